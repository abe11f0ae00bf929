#include "platform/Report.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SqlNames.h"
#include "platform/ReportError.h"
#include "platform/ReportGlyphs.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>

// ---------------------------------------------------------------------------------
// The open report

std::shared_ptr<Report> Report::open(const QString& path)
{
    return std::make_shared<Report>(ReportDefinition::load(path));
}

std::shared_ptr<Report> Report::fromText(const QString& text, const QString& name)
{
    return std::make_shared<Report>(ReportDefinition::parse(text, name));
}

Report::Report(ReportDefinition definition) : m_def(std::move(definition))
{
    for (const auto& p : m_def.parameters) {
        ParameterField f;
        f.m_name = p.name;
        f.m_type = p.type;
        f.m_report = m_def.fileName();
        // The file's own value; an empty one leaves a number or date field without value.
        if (p.type == ReportDefinition::ParamType::Text)
            f.m_value = p.value;
        else if (!p.value.isEmpty())
            f.setValue(p.value);
        m_params.push_back(f);
    }
    for (const auto& t : m_def.tables)
        m_tables.push_back({t.name, t.location, false});
}

void Report::ParameterField::setValue(const QVariant& value)
{
    auto refuse = [&](const QString& expected) {
        throw ReportError(QStringLiteral("The report \"%1\" cannot take \"%2\" for its parameter %3: %4 is expected.")
                              .arg(m_report, ReportValues::toText(value), m_name, expected));
    };
    switch (m_type) {
    case ReportDefinition::ParamType::Text:
        m_value = ReportValues::toText(value);
        return;
    case ReportDefinition::ParamType::Number: {
        if (ReportValues::isNumber(value)) {
            m_value = value.toDouble();
            return;
        }
        bool ok = false;
        const double d = ReportValues::toText(value).trimmed().toDouble(&ok);
        if (!ok)
            refuse(QStringLiteral("a number"));
        m_value = d;
        return;
    }
    case ReportDefinition::ParamType::Date: {
        QDateTime d = toDateTime(value);
        if (!d.isValid()) {
            const QString s = ReportValues::toText(value).trimmed();
            // The report dialogs pass their periods as "yyyy/mm/dd".
            for (const char* fmt : {"yyyy/MM/dd", "yyyy/MM/dd hh:mm:ss", "M/d/yyyy"}) {
                d = QDateTime::fromString(s, QLatin1String(fmt));
                if (d.isValid())
                    break;
            }
        }
        if (!d.isValid())
            refuse(QStringLiteral("a date"));
        m_value = d;
        return;
    }
    }
}

Report::ParameterField* Report::parameterField(const QString& name)
{
    for (auto& p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void Report::setConnection(Connection* connection)
{
    m_connection = connection;
    for (auto& t : m_tables)
        t.connected = connection != nullptr;
}

// ---------------------------------------------------------------------------------
// The document

std::vector<QStringList> ReportDocument::pageLines(int page) const
{
    std::vector<QStringList> out;
    if (page < 0 || page >= pageCount())
        return out;
    std::vector<const Text*> texts;
    for (const Text& t : pages[page].texts)
        texts.push_back(&t);
    // A line's texts end where the line ends (a figure made smaller to fit its cell
    // starts lower, on the line's baseline).
    std::stable_sort(texts.begin(), texts.end(), [](const Text* a, const Text* b) {
        const double ya = std::round(a->rect.bottom()), yb = std::round(b->rect.bottom());
        if (ya != yb)
            return ya < yb;
        return a->rect.left() < b->rect.left();
    });
    double lastY = -1e9;
    for (const Text* t : texts) {
        const double y = std::round(t->rect.bottom());
        if (out.empty() || y != lastY)
            out.emplace_back();
        out.back() << t->text;
        lastY = y;
    }
    return out;
}

QString ReportDocument::pageText(int page) const
{
    QStringList lines;
    for (const QStringList& l : pageLines(page))
        lines << l.join(QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n'));
}

QString ReportDocument::allText() const
{
    QStringList out;
    for (int p = 0; p < pageCount(); ++p)
        out << pageText(p);
    return out.join(QLatin1Char('\f'));
}

// ---------------------------------------------------------------------------------
// Running and laying out

namespace {

// "Database.owner.table" or "Database..table": a database of the hospital's, then
// letters, digits and underscores only.
bool isPlainTableName(const QString& location)
{
    static const QRegularExpression plain(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)?\\.[A-Za-z_][A-Za-z0-9_]*$"));
    const auto m = plain.match(location);
    if (!m.hasMatch())
        return false;
    for (const QString& db : hospitalDatabases())
        if (db.compare(m.captured(1), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}

// The layout engine: named, not file-local, since the public ReportLayout holds one.
namespace reportengine {

using Def = ReportDefinition;

const double kCellPad = ReportDocument::mm(0.8);
const double kRuleSpace = ReportDocument::mm(1.0);

struct GroupInst {
    int level = 0;
    QVariant key;
    int begin = 0, end = 0; // positions in the ordered rows
    int parent = -1;
    std::vector<int> children;
    bool headerPlaced = false;
    int treeNode = -1;
    // Grouped as the rows are read: whether its last row has been read, the text of its
    // key, and the keys of its subgroups that have ended.
    bool closed = true;
    QString keyText;
    QSet<QString> endedKeys;
};

struct Block {
    const Def::Band* band = nullptr;
    int row = -1;
    int scopeInst = -1;     // the group whose rows its summaries run over; -1: the whole report
    int inst = -1;          // the group instance of a group header or footer
    bool header = false;
    std::vector<int> chain; // open group instances, outermost first
};

// Rows read as the report is laid out came in an order its groups cannot follow: the
// layout starts again from every row, grouped as a whole.
struct RowsOutOfGroupOrder {};

struct Laid {
    double height = 0;
    std::vector<ReportDocument::Text> texts;
    std::vector<ReportDocument::Rule> rules;
    std::vector<double> lineEnds; // where each printed line ends (each line of a wrapped text too)
};

struct TreeEntry {
    QString label;
    int page = 0;
    double y = 0;
    int parent = -1;
};

// What a report read: the main query's rows in the order read, the other queries' rows
// and the time it was printed.
struct Rows {
    QStringList columns;
    std::vector<QVector<QVariant>> data;
    QHash<QString, Recordset> named;
    QDateTime printDate;
};

class Engine : public ReportScope {
public:
    // Lays the report out into `doc`.
    Engine(const Report& r, ReportDocument& doc) : m_r(r), m_d(r.definition()), m_doc(doc) {}

    // The whole report at once.
    void run(const ReportProgress& progress)
    {
        start(Reading::AllFirst);
        if (layOut([](size_t) { return false; }, progress) == Laying::Stopped)
            throw ReportCancelled();
    }

    enum class Reading {
        AllFirst,  // every row read and grouped before the layout starts
        AsLaidOut, // when the groups follow the query's order: rows read as the layout needs them
    };
    // Reads the data, or its start, and gets the first page ready to be filled.
    void start(Reading reading)
    {
        readData(reading);
        startLayout();
    }
    // The same with the data already read.
    void start(Rows rows)
    {
        readData(Reading::AllFirst, &rows);
        startLayout();
    }

    enum class Laying { Finished, Paused, Stopped };
    // Lays out block after block until every block is laid out and the pages finished
    // (Finished), `pause(next block)` says to pause before the next block (Paused), or
    // `progress` says stop (Stopped, asked every 512 blocks). Paused or stopped, the
    // layout goes on from where it stands at the next call.
    template <class Pause>
    Laying layOut(Pause pause, const ReportProgress& progress)
    {
        while (haveBlock(m_next)) {
            if (pause(m_next))
                return Laying::Paused;
            if (progress && m_next % 512 == 0 && !progress(int(m_next), int(m_blocks.size())))
                return Laying::Stopped;
            layBlock(m_next);
            ++m_next;
        }
        if (!m_finished) {
            resolvePending();
            finishPages();
            buildTree();
            m_finished = true;
        }
        return Laying::Finished;
    }

    bool finished() const { return m_finished; }
    size_t blocksLaid() const { return m_next; }
    // Pages no block will be added to any more: every page but the one being filled.
    int pagesComplete() const { return m_finished ? m_doc.pageCount() : m_doc.pageCount() - 1; }
    // Pages framed before the end (frameEarly).
    std::vector<int> pagesFramedEarly() const
    {
        std::vector<int> out;
        for (int p = 0; p < int(m_framed.size()); ++p)
            if (m_framed[p])
                out.push_back(p);
        return out;
    }

    // Reads every row still to come (rows read as the layout needs them).
    void readAll()
    {
        while (pullRow()) {
        }
    }
    // What was read, every row of it, for a layout that starts again.
    Rows takeRows()
    {
        readAllPlain();
        return {m_columns, std::move(m_data), m_named, m_printDate};
    }

    // A complete page shown while the pages after it are still being laid out: its
    // page header and footer as they read before the number of pages is known
    // ({TotalPages} prints "..."). The finished layout lays them again.
    void frameEarly(int page)
    {
        if (m_finished || page < 0 || page >= pagesComplete() || (page < int(m_framed.size()) && m_framed[page]))
            return;
        if (int(m_framed.size()) <= page) {
            m_framed.resize(page + 1, false);
            m_bodySize.resize(page + 1, {0, 0});
        }
        const auto& p = m_doc.pages[page];
        m_bodySize[page] = {p.texts.size(), p.rules.size()};
        // The layout goes on from the page, row and rows it stands at.
        const int atPage = m_page, atRow = m_row;
        const std::pair<int, int> atScope = m_scope;
        m_pagesKnown = false;
        frame(page, rowsOfFrame(page));
        m_pagesKnown = true;
        m_page = atPage;
        m_row = atRow;
        m_scope = atScope;
        m_framed[page] = true;
    }

    // ReportScope
    QVariant value(const ReportName& n) override
    {
        switch (n.kind) {
        case ReportName::Parameter: {
            const auto it = m_params.constFind(n.name.toLower());
            return it == m_params.constEnd() ? QVariant() : it.value();
        }
        case ReportName::Formula:
            return formula(n.name);
        case ReportName::QueryField: {
            const auto it = m_named.constFind(n.query.toLower());
            if (it == m_named.constEnd() || it->isEmpty())
                return QVariant();
            const int c = it->columnIndex(n.name);
            return c < 0 ? QVariant() : it->rowAt(0)[c];
        }
        case ReportName::Field:
            break;
        }
        // Keyed by the name as written: a field is looked up for every row of every
        // layout, and lower-casing it each time showed in a month's report.
        auto ci = m_columnIndex.constFind(n.name);
        if (ci == m_columnIndex.constEnd())
            ci = m_columnIndex.insert(n.name, columnIndex(n.name));
        if (ci.value() >= 0) {
            if (m_row < 0 || m_row >= int(m_order.size()))
                return QVariant();
            return m_data[m_order[m_row]][ci.value()];
        }
        return special(n.name.toLower());
    }
    std::pair<int, int> summaryRows() const override { return m_scope; }
    int currentRow() const override { return m_row; }
    void setCurrentRow(int row) override { m_row = row; }

private:
    [[noreturn]] void fileFault(int line, const QString& what) const
    {
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: line %2: %3")
                              .arg(QDir::toNativeSeparators(m_d.filePath))
                              .arg(line)
                              .arg(what));
    }

    static bool isSpecial(const QString& key)
    {
        static const QSet<QString> names = {
            QStringLiteral("pagenumber"),   QStringLiteral("totalpages"),      QStringLiteral("printdate"),
            QStringLiteral("hospitalname"), QStringLiteral("hospitaladdress"), QStringLiteral("reporttitle"),
            QStringLiteral("recordnumber"),
        };
        return names.contains(key);
    }

    QVariant special(const QString& key) const
    {
        if (key == QLatin1String("pagenumber"))
            return double(m_page + 1);
        if (key == QLatin1String("totalpages"))
            return m_pagesKnown ? QVariant(double(m_pages)) : QVariant(QStringLiteral("..."));
        if (key == QLatin1String("printdate"))
            return m_printDate;
        if (key == QLatin1String("hospitalname"))
            return m_r.HospitalName;
        if (key == QLatin1String("hospitaladdress"))
            return m_r.HospitalAddress;
        if (key == QLatin1String("reporttitle"))
            return m_d.title;
        if (key == QLatin1String("recordnumber"))
            return m_row < 0 ? QVariant() : QVariant(double(m_row + 1));
        return QVariant();
    }

    QVariant formula(const QString& name)
    {
        const Def::Formula* f = m_d.formula(name);
        if (!f)
            return QVariant();
        const QString key = f->name.toLower();
        if (m_evaluating.contains(key))
            fileFault(f->line, QStringLiteral("the formula %1 refers to itself").arg(f->name));
        m_evaluating.insert(key);
        const QVariant v = f->expr.evaluate(*this);
        m_evaluating.remove(key);
        return v;
    }

    void startLayout()
    {
        checkNames();
        setUpPage();
        if (m_stream) {
            m_keys.resize(m_d.groups.size());
            m_keyTexts.resize(m_d.groups.size());
            // The report's header, then the rows' blocks as they are read.
            Block rh;
            rh.band = &m_d.reportHeader;
            rh.row = 0;
            m_blocks.push_back(rh);
            if (!pullRow())
                m_blocks.front().row = -1;
        } else {
            arrangeRows();
            buildBlocks();
        }
        setUpBody();
        startPage();
    }

    // -- rows read as the layout needs them -------------------------------------

    // Whether block k is there, reading rows until it is; false past the last block.
    bool haveBlock(size_t k)
    {
        while (k >= m_blocks.size() && pullRow()) {
        }
        return k < m_blocks.size();
    }

    // Reads the next row and groups it; false once every row has been read.
    bool pullRow()
    {
        if (m_allRead)
            return false;
        QVector<QVariant> row;
        if (!nextRow(row)) {
            const int n = int(m_order.size());
            while (!m_open.empty())
                endGroup(n);
            Block rf;
            rf.band = &m_d.reportFooter;
            rf.row = n ? n - 1 : -1;
            m_blocks.push_back(rf);
            return false;
        }
        m_order.push_back(int(m_data.size()) - 1);
        groupAsRead(int(m_order.size()) - 1);
        return true;
    }

    // Reads the next row into the rows; false after the last.
    bool nextRow(QVector<QVariant>& row)
    {
        bool got = false;
        try {
            got = m_stream->next(row);
        } catch (const DbError& e) {
            m_stream.reset();
            m_allRead = true;
            throw readError(m_mainLine, e);
        }
        if (!got) {
            m_stream.reset();
            m_allRead = true;
            return false;
        }
        // A text the row before holds too (the revenue, the clerk, the patient of a slip)
        // is kept once.
        if (!m_data.empty()) {
            const QVector<QVariant>& before = m_data.back();
            for (int i = 0; i < row.size() && i < before.size(); ++i) {
                const QVariant& was = before[i];
                QVariant& now = row[i];
                if (now.metaType().id() != QMetaType::QString || was.metaType().id() != QMetaType::QString)
                    continue;
                const auto* a = static_cast<const QString*>(now.constData());
                const auto* b = static_cast<const QString*>(was.constData());
                if (a->isNull() == b->isNull() && *a == *b)
                    now = was;
            }
        }
        m_data.push_back(std::move(row));
        return true;
    }

    // Reads the rows still to come without grouping them.
    void readAllPlain()
    {
        QVector<QVariant> row;
        while (!m_allRead && nextRow(row)) {
        }
    }

    // Groups row r, the last one read, as the whole report would: a group ends where
    // its key changes. A key that comes again after its group has ended cannot be
    // followed (the rows are then grouped as a whole: RowsOutOfGroupOrder).
    void groupAsRead(int r)
    {
        const int depth = int(m_d.groups.size());
        const int savedRow = m_row;
        const std::pair<int, int> savedScope = m_scope;
        m_row = r;
        int level = depth; // the first level whose key changes here
        for (int l = 0; l < depth; ++l) {
            m_keys[l] = m_d.groups[l].by.evaluate(*this);
            m_keyTexts[l] = ReportValues::toText(m_keys[l]);
            if (level == depth && (l >= int(m_open.size()) || m_insts[m_open[l]].keyText != m_keyTexts[l]))
                level = l;
        }
        m_row = savedRow;
        m_scope = savedScope;
        while (int(m_open.size()) > level)
            endGroup(r);
        for (int l = level; l < depth; ++l) {
            const int parent = l == 0 ? -1 : m_open[l - 1];
            if ((parent < 0 ? m_endedTopKeys : m_insts[parent].endedKeys).contains(m_keyTexts[l]))
                throw RowsOutOfGroupOrder();
            GroupInst inst;
            inst.level = l;
            inst.key = m_keys[l];
            inst.keyText = m_keyTexts[l];
            inst.parent = parent;
            inst.begin = r;
            inst.closed = false;
            const int id = addGroup(std::move(inst));
            m_open.push_back(id);
            Block h;
            h.band = &m_d.groups[l].header;
            h.row = r;
            h.scopeInst = id;
            h.inst = id;
            h.header = true;
            h.chain = m_open;
            m_blocks.push_back(h);
        }
        for (int id : m_open)
            m_insts[id].end = r + 1;
        Block d;
        d.band = &m_d.detail;
        d.row = r;
        d.scopeInst = m_open.empty() ? -1 : m_open.back();
        d.chain = m_open;
        m_blocks.push_back(d);
    }

    // The innermost open group ends before row `end`: its footer follows.
    void endGroup(int end)
    {
        const int id = m_open.back();
        GroupInst& g = m_insts[id];
        g.end = end;
        g.closed = true;
        Block f;
        f.band = &m_d.groups[g.level].footer;
        f.row = end - 1;
        f.scopeInst = id;
        f.inst = id;
        f.chain = m_open;
        m_blocks.push_back(f);
        m_open.pop_back();
        (g.parent >= 0 ? m_insts[g.parent].endedKeys : m_endedTopKeys).insert(g.keyText);
    }

    // The rows a block's summaries run over.
    std::pair<int, int> scopeOf(int inst) const
    {
        if (inst < 0)
            return {0, int(m_order.size())};
        return {m_insts[inst].begin, m_insts[inst].end};
    }

    // Before a band is laid out over the rows of group `inst` (-1: the whole report):
    // when it summarizes them, every one of them is read.
    void needRows(const Def::Band& band, int inst)
    {
        if (m_allRead || !summarizes(band))
            return;
        needRows(inst);
    }
    void needRows(int inst)
    {
        if (inst < 0)
            readAll();
        else
            while (!m_insts[inst].closed && pullRow()) {
            }
    }

    bool summarizes(const Def::Band& band)
    {
        const auto known = m_bandSummarizes.constFind(&band);
        if (known != m_bandSummarizes.constEnd())
            return known.value();
        bool any = false;
        for (const Def::Line& l : band.lines) {
            for (const ReportTemplate& c : l.cells)
                any = any || c.summarizes() || formulasSummarize(c.names());
            if (l.when)
                any = any || summarizes(*l.when);
        }
        m_bandSummarizes.insert(&band, any);
        return any;
    }
    bool summarizes(const ReportExpression& e) { return e.summarizes() || formulasSummarize(e.names()); }
    bool formulasSummarize(const std::vector<ReportName>& names)
    {
        for (const ReportName& n : names) {
            if (n.kind != ReportName::Formula)
                continue;
            const Def::Formula* f = m_d.formula(n.name);
            const QString key = n.name.toLower();
            // A formula that refers to itself is told as such when it is evaluated.
            if (!f || m_checking.contains(key))
                continue;
            m_checking.insert(key);
            const bool yes = summarizes(f->expr);
            m_checking.remove(key);
            if (yes)
                return true;
        }
        return false;
    }

    // Whether the rows can be grouped as they are read: every group keeps the query's
    // order (Sort = original) and is by a field the query orders by, the first group by
    // the first, and so on.
    bool groupsFollowQueryOrder(const QString& sql) const
    {
        const QStringList order = orderByTerms(sql);
        if (order.size() < qsizetype(m_d.groups.size()))
            return false;
        for (size_t i = 0; i < m_d.groups.size(); ++i) {
            const Def::Group& g = m_d.groups[i];
            if (g.sort != Def::GroupSort::Original)
                return false;
            const std::vector<ReportName> names = g.by.names();
            if (names.size() != 1 || names[0].kind != ReportName::Field || isSpecial(names[0].name.toLower()))
                return false;
            QString by = g.by.source();
            if (by.startsWith(QLatin1Char('{')) && by.endsWith(QLatin1Char('}')))
                by = by.mid(1, by.size() - 2).trimmed();
            if (by.compare(names[0].name, Qt::CaseInsensitive) != 0 || order[int(i)].compare(by, Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    }

    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
    // Whether the word `w` (upper case) stands at `at`, a whole word.
    static bool word(const QString& sql, qsizetype at, QStringView w)
    {
        const qsizetype end = at + w.size();
        return end <= sql.size() && QStringView(sql).mid(at, w.size()).compare(w, Qt::CaseInsensitive) == 0
            && (end == sql.size() || !isWordChar(sql[end]));
    }

    // The columns a statement's last ORDER BY names, each without its table's alias
    // ("l.RevenueID" is "RevenueID"); a term that is not a plain column is kept whole.
    static QStringList orderByTerms(const QString& sql)
    {
        // Where the statement's own ORDER BY starts: outside brackets, quotes and comments.
        qsizetype from = -1;
        int depth = 0;
        const qsizetype n = sql.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = sql[i];
            if (c == u'\'' || c == u'"' || c == u'[') {
                const QChar close = c == u'[' ? QChar(u']') : c;
                for (++i; i < n && sql[i] != close; ++i) {
                }
            } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
                while (i < n && sql[i] != u'\n')
                    ++i;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            } else if (depth == 0 && (i == 0 || !isWordChar(sql[i - 1])) && word(sql, i, u"ORDER")) {
                qsizetype j = i + 5;
                while (j < n && sql[j].isSpace())
                    ++j;
                if (j > i + 5 && word(sql, j, u"BY"))
                    from = j + 2;
            }
        }
        QStringList terms;
        if (from < 0)
            return terms;
        QString term;
        depth = 0;
        for (qsizetype i = from; i <= n; ++i) {
            const QChar c = i < n ? sql[i] : QChar(u',');
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            if (c == u',' && depth == 0) {
                QString t = term.simplified();
                for (const char* dir : {" ASC", " DESC"})
                    if (t.endsWith(QLatin1String(dir), Qt::CaseInsensitive))
                        t.chop(qsizetype(std::strlen(dir)));
                static const QRegularExpression column(QStringLiteral("^(?:[A-Za-z_]\\w*\\.)?([A-Za-z_]\\w*)$"));
                const auto m = column.match(t);
                terms << (m.hasMatch() ? m.captured(1) : t);
                term.clear();
                continue;
            }
            term += c;
        }
        return terms;
    }

    // -- data --------------------------------------------------------------------

    void readData(Reading reading, Rows* given = nullptr)
    {
        for (const auto& p : m_r.parameterFields())
            m_params.insert(p.name().toLower(), p.value());
        if (given) {
            m_columns = std::move(given->columns);
            m_data = std::move(given->data);
            m_named = std::move(given->named);
            m_printDate = given->printDate;
            return;
        }
        if (m_d.queries.empty()) {
            m_printDate = QDateTime::currentDateTime();
            if (Connection* c = m_r.connection())
                m_printDate = c->serverNow();
            return;
        }
        Connection* c = m_r.connection();
        if (!c)
            throw ReportError(QStringLiteral("The report \"%1\" is not connected to the database.").arg(m_d.fileName()));
        m_printDate = c->serverNow();
        // The other queries first: the main query's rows may still be read after them.
        const Def::Query* main = nullptr;
        for (const auto& q : m_d.queries) {
            if (q.name.isEmpty()) {
                main = &q;
                continue;
            }
            const auto st = statement(q);
            m_named.insert(q.name.toLower(), queried(q, [&] { return c->Open(st.first, st.second); }));
        }
        if (!main)
            return;
        m_mainLine = main->line;
        const auto st = statement(*main);
        if (reading == Reading::AsLaidOut && groupsFollowQueryOrder(main->sql)) {
            // Read as the layout goes; should the program need the connection meanwhile,
            // the rest is read first, so that the report is of the rows as they stood.
            m_stream = queried(*main, [&] {
                return c->OpenStream(st.first, st.second, Connection::BeforeOtherStatements::ReadTheRest);
            });
            m_columns = m_stream->columns();
            m_allRead = false;
            return;
        }
        const Recordset rs = queried(*main, [&] { return c->Open(st.first, st.second); });
        m_columns = rs.columnNames();
        m_data.assign(rs.rows().begin(), rs.rows().end());
    }

    // A query's statement with its values bound: {?Parameter} and {?Parameter + days}
    // become bound values, {Table} the table's plain name.
    std::pair<QString, QVariantList> statement(const Def::Query& q) const
    {
        static const QRegularExpression brace(QStringLiteral("\\{([^{}]*)\\}"));
        QString sql;
        QVariantList binds;
        int last = 0;
        for (auto it = brace.globalMatch(q.sql); it.hasNext();) {
            const auto m = it.next();
            sql += q.sql.mid(last, m.capturedStart() - last);
            last = int(m.capturedEnd());
            const QString name = m.captured(1).trimmed();
            static const QRegularExpression daysAfter(QStringLiteral("^\\?(\\w+)\\s*\\+\\s*(\\d+)$"));
            if (const auto d = daysAfter.match(name); d.hasMatch()) {
                // A date parameter some days on: "{?ToDate + 1}" is the day after the
                // period, so that its last day counts whole.
                const QDateTime date = toDateTime(m_params.value(d.captured(1).toLower()));
                if (!date.isValid())
                    throw ReportError(QStringLiteral("The report \"%1\" adds days to %2, which holds no date.")
                                          .arg(m_d.fileName(), d.captured(1)));
                sql += QLatin1Char('?');
                binds << QVariant(date.addDays(d.captured(2).toInt()));
            } else if (name.startsWith(QLatin1Char('?'))) {
                sql += QLatin1Char('?');
                binds << m_params.value(name.mid(1).toLower());
            } else {
                QString location;
                for (const auto& t : m_r.tables())
                    if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                        location = t.location.trimmed();
                // The location comes from the file or the settings' database: only a
                // plain name of the hospital's databases goes into the statement.
                if (!isPlainTableName(location))
                    throw ReportError(QStringLiteral("The report \"%1\" names its table %2 as \"%3\", which is not a plain "
                                                     "table name of the hospital's databases.")
                                          .arg(m_d.fileName(), name, location));
                sql += location;
            }
        }
        sql += q.sql.mid(last);
        return {sql, binds};
    }

    ReportError readError(int line, const DbError& e) const
    {
        return ReportError(QStringLiteral("The report \"%1\" could not read its data (the query at line %2): %3")
                               .arg(m_d.fileName())
                               .arg(line)
                               .arg(e.message()));
    }

    template <class Run>
    auto queried(const Def::Query& q, Run run) const -> decltype(run())
    {
        try {
            return run();
        } catch (const DbError& e) {
            throw readError(q.line, e);
        }
    }

    int columnIndex(const QString& name) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    void checkName(const ReportName& n, int line)
    {
        switch (n.kind) {
        case ReportName::Parameter:
            if (!m_d.parameter(n.name))
                fileFault(line, QStringLiteral("%1 is not a parameter of the report").arg(n.written()));
            return;
        case ReportName::Formula:
            if (!m_d.formula(n.name))
                fileFault(line, QStringLiteral("%1 is not a formula of the report").arg(n.written()));
            return;
        case ReportName::QueryField: {
            const auto it = m_named.constFind(n.query.toLower());
            if (it == m_named.constEnd())
                fileFault(line, QStringLiteral("%1: the report has no query called %2").arg(n.written(), n.query));
            if (!it->columnNames().isEmpty() && !it->hasColumn(n.name))
                fileFault(line, QStringLiteral("%1: the query %2 has no field %3").arg(n.written(), n.query, n.name));
            return;
        }
        case ReportName::Field:
            if (columnIndex(n.name) >= 0 || isSpecial(n.name.toLower()))
                return;
            // Without a main query, or one whose result named no fields, nothing can be told.
            if (m_d.mainQuery() && m_columns.isEmpty())
                return;
            fileFault(line, QStringLiteral("%1 is not a field of the report's query, nor one of its own fields").arg(n.written()));
        }
    }

    void checkNames()
    {
        auto each = [&](const std::vector<ReportName>& names, int line) {
            for (const auto& n : names)
                checkName(n, line);
        };
        for (const auto& f : m_d.formulas)
            each(f.expr.names(), f.line);
        auto band = [&](const Def::Band& b) {
            for (const auto& l : b.lines) {
                for (const auto& c : l.cells)
                    each(c.names(), l.line);
                if (l.when)
                    each(l.when->names(), l.line);
            }
        };
        for (const auto& g : m_d.groups) {
            each(g.by.names(), g.line);
            if (g.tree)
                each(g.tree->names(), g.line);
            band(g.header);
            band(g.footer);
        }
        band(m_d.reportHeader);
        band(m_d.pageHeader);
        band(m_d.detail);
        band(m_d.reportFooter);
        band(m_d.pageFooter);
    }

    // -- grouping ----------------------------------------------------------------

    // Splits record numbers into the instances of group `level`, each holding its
    // rows, in the group's order.
    // A new group instance, under its parent or at the top: its number.
    int addGroup(GroupInst inst)
    {
        const int id = int(m_insts.size());
        const int parent = inst.parent;
        m_insts.push_back(std::move(inst));
        if (parent >= 0)
            m_insts[parent].children.push_back(id);
        else
            m_topGroups.push_back(id);
        return id;
    }

    void partition(const std::vector<int>& records, int level, int parent, std::vector<int>& ordered)
    {
        if (level >= int(m_d.groups.size())) {
            ordered.insert(ordered.end(), records.begin(), records.end());
            return;
        }
        const Def::Group& g = m_d.groups[level];
        struct Bucket {
            QVariant key;
            std::vector<int> records;
        };
        std::vector<Bucket> buckets;
        QHash<QString, int> index;
        for (int rec : records) {
            m_order.assign(1, rec);
            m_row = 0;
            const QVariant key = g.by.evaluate(*this);
            const QString text = ReportValues::toText(key);
            auto it = index.constFind(text);
            if (it == index.constEnd()) {
                it = index.insert(text, int(buckets.size()));
                buckets.push_back({key, {}});
            }
            buckets[it.value()].records.push_back(rec);
        }
        if (g.sort != Def::GroupSort::Original) {
            const bool desc = g.sort == Def::GroupSort::Descending;
            std::stable_sort(buckets.begin(), buckets.end(), [&](const Bucket& a, const Bucket& b) {
                return desc ? lessThan(b.key, a.key) : lessThan(a.key, b.key);
            });
        }
        for (Bucket& b : buckets) {
            GroupInst inst;
            inst.level = level;
            inst.key = b.key;
            inst.parent = parent;
            inst.begin = int(ordered.size());
            const int id = addGroup(std::move(inst));
            partition(b.records, level + 1, id, ordered);
            m_insts[id].end = int(ordered.size());
        }
    }

    static bool lessThan(const QVariant& a, const QVariant& b)
    {
        // Numbers by value, dates by date, everything else as text.
        if (ReportValues::isNumber(a) && ReportValues::isNumber(b))
            return a.toDouble() < b.toDouble();
        return ReportValues::toText(a).compare(ReportValues::toText(b), Qt::CaseInsensitive) < 0;
    }

    void arrangeRows()
    {
        std::vector<int> records(m_data.size());
        for (int i = 0; i < int(records.size()); ++i)
            records[i] = i;
        std::vector<int> ordered;
        ordered.reserve(records.size());
        partition(records, 0, -1, ordered);
        m_order = std::move(ordered);
        m_row = -1;
    }

    // -- page ----------------------------------------------------------------------

    void setUpPage()
    {
        m_doc.title = m_d.title.isEmpty() ? m_d.fileName() : m_d.title;
        m_doc.pageSize = QPageSize(m_d.paper);
        m_doc.orientation = m_d.orientation;
        QSizeF inches = m_doc.pageSize.size(QPageSize::Inch);
        if (m_d.orientation == QPageLayout::Landscape)
            inches.transpose();
        m_doc.size = inches * ReportDocument::DotsPerInch;
        m_left = ReportDocument::mm(m_d.margins[0]);
        m_top = ReportDocument::mm(m_d.margins[1]);
        m_width = m_doc.size.width() - m_left - ReportDocument::mm(m_d.margins[2]);
        m_bottom = m_doc.size.height() - ReportDocument::mm(m_d.margins[3]);
        double x = m_left;
        for (const auto& c : m_d.columns) {
            m_colX.push_back(x);
            const double w = ReportDocument::mm(c.widthMm);
            m_colW.push_back(w);
            x += w;
        }
    }

    int fontFor(const Def::Line& l)
    {
        // Asked for every line of every row: answered from the line once known.
        if (const auto known = m_lineFont.constFind(&l); known != m_lineFont.constEnd())
            return known.value();
        const int idx = newFontFor(l);
        m_lineFont.insert(&l, idx);
        return idx;
    }

    int newFontFor(const Def::Line& l)
    {
        const double pt = l.size > 0 ? l.size : m_d.fontSize;
        return fontOfSize(l, int(std::lround(pt / 72.0 * ReportDocument::DotsPerInch)));
    }

    // The line's font at another size (in dots).
    int fontOfSize(const Def::Line& l, int px)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(px).arg(l.bold).arg(l.italic).arg(l.underline);
        auto it = m_fontIndex.constFind(key);
        if (it != m_fontIndex.constEnd())
            return it.value();
        QFont f(m_d.fontFamily);
        f.setPixelSize(px);
        f.setBold(l.bold);
        f.setItalic(l.italic);
        f.setUnderline(l.underline);
        f.setStyleStrategy(QFont::PreferOutline);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        const int idx = int(m_doc.fonts.size());
        m_doc.fonts.push_back(f);
        m_metrics.emplace_back(f);
        m_glyphs.push_back(std::make_unique<ReportGlyphs>(f));
        m_widths.emplace_back();
        m_fontIndex.insert(key, idx);
        return idx;
    }

    // The width of a text in a font. Plain text is added up glyph by glyph; other text
    // is shaped, once: a report repeats its texts (items, patients, amounts, the page
    // header on every page).
    double textWidth(const QString& text, int font)
    {
        if (!m_doc.fonts[font].underline())
            if (const double plain = m_glyphs[font]->width(text); plain >= 0)
                return plain;
        QHash<QString, double>& widths = m_widths[font];
        auto it = widths.constFind(text);
        if (it == widths.constEnd())
            it = widths.insert(text, m_metrics[font].horizontalAdvance(text));
        return it.value();
    }

    QStringList wrap(const QString& text, int font, double width)
    {
        QStringList out;
        if (!text.contains(QLatin1Char('\n')) && (width <= 0 || textWidth(text, font) <= width)) {
            out << text;
            return out;
        }
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString& para : paragraphs) {
            if (width <= 0 || textWidth(para, font) <= width) {
                out << para;
                continue;
            }
            QTextLayout layout(para, m_doc.fonts[font]);
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opt);
            layout.beginLayout();
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                out << para.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        }
        return out;
    }

    // A figure: a number, an amount, a date or a time as a format writes it, without a
    // letter or a blank. Read in pieces it reads as other figures ("1," over
    // "438,560.00"), so it is never broken across lines.
    static bool isFigure(const QString& text)
    {
        bool digit = false;
        for (const QChar c : text) {
            if (c.isLetter() || c.isSpace())
                return false;
            digit = digit || (c >= u'0' && c <= u'9');
        }
        return digit;
    }

    // A figure wider than its cell, after the empty cells beside it: on its one line in
    // the line's font made smaller until it fits, its baseline kept on the line's.
    ReportDocument::Text fittedFigure(const Def::Line& l, int font, const QString& text, double x, double y, double w,
                                      double ls, Qt::Alignment align)
    {
        const int px = m_doc.fonts[font].pixelSize();
        int size = std::max(1, int(std::floor(px * w / textWidth(text, font))));
        int small = fontOfSize(l, size);
        while (size > 1 && textWidth(text, small) > w)
            small = fontOfSize(l, --size);
        const double lift = std::max(0.0, m_glyphs[font]->ascent() - m_glyphs[small]->ascent());
        return {QRectF(x, y + lift, w, ls - lift), text, small, align};
    }

    Laid layoutBand(const Def::Band& band)
    {
        Laid laid;
        laid.texts.reserve(band.lines.size() * std::max<size_t>(1, m_d.columns.size()));
        double y = 0;
        for (const Def::Line& l : band.lines) {
            if (l.when && !ReportValues::truth(l.when->evaluate(*this)))
                continue;
            const int font = fontFor(l);
            const double ls = m_metrics[font].lineSpacing();
            if (l.ruleAbove) {
                laid.rules.push_back({QLineF(m_left, y + kRuleSpace / 2, m_left + m_width, y + kRuleSpace / 2)});
                y += kRuleSpace;
            }
            struct Cell {
                QString text;
                double x0, x1;
                Qt::Alignment align;
            };
            std::vector<Cell> cells;
            if (l.cells.size() == 1) {
                cells.push_back({l.cells[0].evaluate(*this), m_left, m_left + m_width, l.align ? l.align : Qt::AlignLeft});
            } else {
                const size_t n = m_d.columns.size();
                cells.resize(n);
                for (size_t i = 0; i < n; ++i) {
                    cells[i].text = i < l.cells.size() ? l.cells[i].evaluate(*this, m_d.columns[i].format) : QString();
                    cells[i].x0 = m_colX[i];
                    cells[i].x1 = m_colX[i] + m_colW[i];
                    cells[i].align = l.align ? l.align : m_d.columns[i].align;
                }
                // Text runs on into empty neighbouring cells, as in a spreadsheet: left
                // aligned text to the right, right aligned text to the left; each only
                // as far as it needs, so that a short text on the left (a footer's
                // title) leaves the cells between to a long one on the right (its page
                // number).
                std::vector<bool> claimed(n, false);
                auto needsMore = [&](const Cell& c) {
                    return c.text.contains(QLatin1Char('\n')) || textWidth(c.text, font) > c.x1 - c.x0 - 2 * kCellPad;
                };
                for (size_t i = 0; i < n; ++i) {
                    if (cells[i].text.isEmpty() || !(cells[i].align & Qt::AlignLeft))
                        continue;
                    size_t j = i + 1;
                    while (j < n && cells[j].text.isEmpty() && !claimed[j] && needsMore(cells[i])) {
                        claimed[j] = true;
                        cells[i].x1 = cells[j].x1;
                        ++j;
                    }
                }
                for (size_t i = n; i-- > 0;) {
                    if (cells[i].text.isEmpty() || !(cells[i].align & Qt::AlignRight))
                        continue;
                    size_t j = i;
                    while (j > 0 && cells[j - 1].text.isEmpty() && !claimed[j - 1] && needsMore(cells[i])) {
                        claimed[j - 1] = true;
                        cells[i].x0 = cells[j - 1].x0;
                        --j;
                    }
                }
            }
            const double textTop = y;
            int lines = 1;
            for (const Cell& c : cells) {
                if (c.text.isEmpty())
                    continue;
                const double w = c.x1 - c.x0 - 2 * kCellPad;
                // Most cells hold one line that fits: no list of lines for them.
                if (!c.text.contains(QLatin1Char('\n')) && (w <= 0 || textWidth(c.text, font) <= w)) {
                    laid.texts.push_back({QRectF(c.x0 + kCellPad, y, w, ls), c.text, font, c.align});
                    continue;
                }
                if (w > 0 && isFigure(c.text)) {
                    laid.texts.push_back(fittedFigure(l, font, c.text, c.x0 + kCellPad, y, w, ls, c.align));
                    continue;
                }
                const QStringList parts = wrap(c.text, font, w);
                for (int k = 0; k < parts.size(); ++k) {
                    if (parts[k].isEmpty())
                        continue;
                    laid.texts.push_back({QRectF(c.x0 + kCellPad, y + k * ls, w, ls), parts[k], font, c.align});
                }
                lines = std::max(lines, int(parts.size()));
            }
            // A text of many lines may be split between pages after any of its lines.
            for (int k = 1; k < lines; ++k)
                laid.lineEnds.push_back(textTop + k * ls);
            y += lines * ls;
            if (l.ruleBelow) {
                laid.rules.push_back({QLineF(m_left, y + kRuleSpace / 2, m_left + m_width, y + kRuleSpace / 2)});
                y += kRuleSpace;
            }
            y += ReportDocument::mm(l.gapMm);
            laid.lineEnds.push_back(y);
        }
        laid.height = y;
        return laid;
    }

    Laid layoutBlock(const Block& b)
    {
        needRows(*b.band, b.scopeInst);
        m_row = b.row;
        m_scope = scopeOf(b.scopeInst);
        return layoutBand(*b.band);
    }

    // -- blocks --------------------------------------------------------------------

    void addGroup(int id, std::vector<int> chain)
    {
        chain.push_back(id);
        const GroupInst& g = m_insts[id];
        const Def::Group& def = m_d.groups[g.level];
        Block h;
        h.band = &def.header;
        h.row = g.begin;
        h.scopeInst = id;
        h.inst = id;
        h.header = true;
        h.chain = chain;
        m_blocks.push_back(h);
        if (!g.children.empty()) {
            for (int c : g.children)
                addGroup(c, chain);
        } else {
            for (int r = g.begin; r < g.end; ++r) {
                Block d;
                d.band = &m_d.detail;
                d.row = r;
                d.scopeInst = id;
                d.chain = chain;
                m_blocks.push_back(d);
            }
        }
        Block f;
        f.band = &def.footer;
        f.row = g.end - 1;
        f.scopeInst = id;
        f.inst = id;
        f.chain = chain;
        m_blocks.push_back(f);
    }

    void buildBlocks()
    {
        const int n = int(m_order.size());
        Block rh;
        rh.band = &m_d.reportHeader;
        rh.row = n ? 0 : -1;
        m_blocks.push_back(rh);
        if (m_d.groups.empty()) {
            for (int r = 0; r < n; ++r) {
                Block d;
                d.band = &m_d.detail;
                d.row = r;
                m_blocks.push_back(d);
            }
        } else {
            for (int id : m_topGroups)
                addGroup(id, {});
        }
        Block rf;
        rf.band = &m_d.reportFooter;
        rf.row = n ? n - 1 : -1;
        m_blocks.push_back(rf);
    }

    // -- pages ---------------------------------------------------------------------

    void setUpBody()
    {
        m_page = 0;
        m_pages = 1;
        needRows(m_d.pageHeader, -1);
        needRows(m_d.pageFooter, -1);
        m_row = m_order.empty() ? -1 : 0;
        m_scope = {0, int(m_order.size())};
        m_headerHeight = layoutBand(m_d.pageHeader).height;
        m_footerHeight = layoutBand(m_d.pageFooter).height;
        m_bodyTop = m_top + m_headerHeight;
        m_bodyBottom = m_bottom - m_footerHeight;
        if (m_bodyBottom - m_bodyTop < ReportDocument::mm(10))
            throw ReportError(QStringLiteral("The report \"%1\" cannot be printed: its page header and footer leave no room on the page.")
                                  .arg(m_d.fileName()));
    }

    void startPage()
    {
        // A page holds about as many texts as the one before it: room for them at once,
        // instead of moving them as the page fills.
        const size_t before = m_doc.pages.empty() ? 0 : m_doc.pages.back().texts.size();
        m_doc.pages.emplace_back();
        m_doc.pages.back().texts.reserve(before + before / 8);
        m_pageRows.push_back({-1, -1});
        m_y = m_bodyTop;
        m_page = int(m_doc.pages.size()) - 1;
    }

    void put(const Laid& laid, double from, double to)
    {
        auto& page = m_doc.pages.back();
        const double shift = m_y - from;
        for (const auto& t : laid.texts) {
            if (t.rect.top() < from - 0.01 || t.rect.top() >= to - 0.01)
                continue;
            auto copy = t;
            copy.rect.translate(0, shift);
            page.texts.push_back(copy);
        }
        for (const auto& r : laid.rules) {
            if (r.line.y1() < from - 0.01 || r.line.y1() >= to - 0.01)
                continue;
            page.rules.push_back({r.line.translated(0, shift)});
        }
        m_y += to - from;
    }

    void noteRow(int row)
    {
        if (row < 0)
            return;
        auto& pr = m_pageRows.back();
        if (pr.first < 0)
            pr.first = row;
        pr.second = row;
    }

    void resolvePending()
    {
        for (int id : m_pendingTree) {
            m_tree[m_insts[id].treeNode].page = m_page;
            m_tree[m_insts[id].treeNode].y = m_y;
        }
        m_pendingTree.clear();
    }

    void newPage(const std::vector<int>& chain, int skipInst)
    {
        startPage();
        // The headers of the groups that go on, so the reader knows where he is.
        for (int id : chain) {
            if (id == skipInst)
                break;
            const GroupInst& g = m_insts[id];
            const Def::Group& def = m_d.groups[g.level];
            if (!def.repeatHeader || !g.headerPlaced)
                continue;
            Block h;
            h.band = &def.header;
            h.row = g.begin;
            h.scopeInst = id;
            const Laid laid = layoutBlock(h);
            put(laid, 0, laid.height);
        }
    }

    // Block i laid out on the current page. Deciding where a page breaks looks at a row
    // and the footers after it before placing them, so each block would otherwise be
    // laid out three or four times; a block is laid out again only on another page,
    // where {PageNumber} may read differently.
    const Laid& laidAt(size_t i)
    {
        const Block& b = m_blocks[i];
        auto it = m_laid.find(i);
        if (it != m_laid.end() && it->second.first == m_page) {
            m_row = b.row;
            m_scope = scopeOf(b.scopeInst);
            return it->second.second;
        }
        Laid laid = layoutBlock(b);
        if (it != m_laid.end())
            it->second = {m_page, std::move(laid)};
        else
            it = m_laid.emplace(i, std::make_pair(m_page, std::move(laid))).first;
        return it->second.second;
    }

    void place(size_t i)
    {
        const Block& b = m_blocks[i];
        const Laid& laid = laidAt(i);
        if (laid.height <= 0)
            return;
        const double room = m_bodyBottom - m_bodyTop;
        if (laid.height <= room + 0.01) {
            // It fits on a page: kept whole, on the next page when this one is too full.
            if (m_y + laid.height > m_bodyBottom + 0.01 && m_y > m_bodyTop + 0.01)
                newPage(b.chain, b.header ? b.inst : -1);
            resolvePending();
            noteRow(b.row);
            put(laid, 0, laid.height);
            return;
        }
        // Taller than a page (a long result text): it starts where it stands and runs on
        // line by line, each page under its header and above its footer.
        double from = 0;
        for (double end : laid.lineEnds) {
            if (m_y + (end - from) > m_bodyBottom + 0.01 && m_y > m_bodyTop + 0.01)
                newPage(b.chain, b.header ? b.inst : -1);
            resolvePending();
            noteRow(b.row);
            put(laid, from, end);
            from = end;
        }
    }

    void layBlock(size_t i)
    {
        const Block& b = m_blocks[i];
        if (b.header) {
            GroupInst& g = m_insts[b.inst];
            const Def::Group& def = m_d.groups[g.level];
            // Every group after the first starts on a page of its own.
            if (def.newPage && m_seenOfLevel[g.level]++ > 0 && m_y > m_bodyTop + 0.01)
                newPage(b.chain, b.inst);
            // A group's header stays with what follows it, not alone at a page's foot.
            else if (m_y > m_bodyTop + 0.01 && m_y + headerWithNext(i) > m_bodyBottom + 0.01)
                newPage(b.chain, b.inst);
            if (def.tree && !m_allRead && summarizes(*def.tree))
                needRows(b.inst);
            m_row = g.begin;
            m_scope = {g.begin, g.end};
            const QVariant label = def.tree ? def.tree->evaluate(*this) : g.key;
            TreeEntry e;
            e.label = ReportValues::toText(label);
            e.parent = g.parent >= 0 ? m_insts[g.parent].treeNode : -1;
            e.page = m_page;
            e.y = m_y;
            g.treeNode = int(m_tree.size());
            m_tree.push_back(e);
            m_pendingTree.push_back(b.inst);
            place(i);
            g.headerPlaced = true;
        } else {
            // A group's footer, and the report's grand total, go with at least the
            // last row, never alone under a repeated heading on a page of their own.
            if (isDetail(b) && m_y > m_bodyTop + 0.01 && m_y + rowWithFooters(i) > m_bodyBottom + 0.01
                && rowWithFooters(i) > laidAt(i).height)
                newPage(b.chain, -1);
            place(i);
        }
        m_laid.erase(m_laid.begin(), m_laid.upper_bound(i));
    }

    bool isDetail(const Block& b) const { return b.band == &m_d.detail; }
    // A group's footer, or the report's (its grand total): what a last row takes along.
    bool isFooter(const Block& b) const { return (b.inst >= 0 && !b.header) || b.band == &m_d.reportFooter; }

    // The height of a row and the footers that follow it straight away: its groups'
    // and, after the last row, the report's.
    double rowWithFooters(size_t i)
    {
        double h = laidAt(i).height;
        for (size_t k = i + 1; haveBlock(k) && isFooter(m_blocks[k]); ++k)
            h += laidAt(k).height;
        return std::min(h, m_bodyBottom - m_bodyTop);
    }

    // The height of a run of group headers and the first block after them that prints.
    // A first row that is also its group's last takes its footers along (it never
    // leaves them behind), so the headers are measured with them too: otherwise the
    // row would go over to the next page alone and leave its heading at this one's foot.
    double headerWithNext(size_t i)
    {
        double h = 0;
        for (size_t k = i; haveBlock(k); ++k) {
            const double one = laidAt(k).height;
            if (!m_blocks[k].header && one > 0) {
                h += isDetail(m_blocks[k]) ? rowWithFooters(k) : one;
                break;
            }
            h += one;
        }
        return std::min(h, m_bodyBottom - m_bodyTop);
    }

    // The rows a page's header and footer read: the page's first row, and its last;
    // a page without rows of its own reads the last row of the pages before it.
    std::pair<int, int> rowsOfFrame(int page) const
    {
        int lastRow = m_order.empty() ? -1 : 0;
        for (int p = page - 1; p >= 0; --p)
            if (m_pageRows[p].second >= 0) {
                lastRow = m_pageRows[p].second;
                break;
            }
        const auto rows = m_pageRows[page];
        return {rows.first >= 0 ? rows.first : lastRow, rows.second >= 0 ? rows.second : lastRow};
    }

    // Lays the page header and footer onto a page.
    void frame(int p, std::pair<int, int> rows)
    {
        needRows(m_d.pageHeader, -1);
        needRows(m_d.pageFooter, -1);
        m_page = p;
        m_scope = {0, int(m_order.size())};
        auto& page = m_doc.pages[p];
        m_row = rows.first;
        const Laid head = layoutBand(m_d.pageHeader);
        m_row = rows.second;
        const Laid foot = layoutBand(m_d.pageFooter);
        for (auto t : head.texts) {
            t.rect.translate(0, m_top);
            page.texts.push_back(t);
        }
        for (const auto& r : head.rules)
            page.rules.push_back({r.line.translated(0, m_top)});
        const double footTop = m_bottom - foot.height;
        for (auto t : foot.texts) {
            t.rect.translate(0, footTop);
            page.texts.push_back(t);
        }
        for (const auto& r : foot.rules)
            page.rules.push_back({r.line.translated(0, footTop)});
    }

    void finishPages()
    {
        m_pages = int(m_doc.pages.size());
        int lastRow = m_order.empty() ? -1 : 0;
        for (int p = 0; p < m_pages; ++p) {
            // A page framed early loses that frame: the count of pages is known now.
            if (p < int(m_framed.size()) && m_framed[p]) {
                m_doc.pages[p].texts.resize(m_bodySize[p].first);
                m_doc.pages[p].rules.resize(m_bodySize[p].second);
            }
            const auto rows = m_pageRows[p];
            const int head = rows.first >= 0 ? rows.first : lastRow;
            if (rows.second >= 0)
                lastRow = rows.second;
            frame(p, {head, lastRow});
        }
        m_framed.clear();
    }

    void buildTree()
    {
        std::vector<std::vector<int>> kids(m_tree.size());
        std::vector<int> roots;
        for (int i = 0; i < int(m_tree.size()); ++i) {
            if (m_tree[i].parent >= 0)
                kids[m_tree[i].parent].push_back(i);
            else
                roots.push_back(i);
        }
        std::function<ReportDocument::TreeNode(int)> make = [&](int i) {
            ReportDocument::TreeNode n;
            n.label = m_tree[i].label;
            n.page = m_tree[i].page;
            n.y = m_tree[i].y;
            for (int k : kids[i])
                n.children.push_back(make(k));
            return n;
        };
        for (int r : roots)
            m_doc.tree.push_back(make(r));
    }

    const Report& m_r;
    const Def& m_d;
    ReportDocument& m_doc;
    size_t m_next = 0;        // the next block to lay out
    bool m_finished = false;
    bool m_pagesKnown = true; // false while a page is framed before the end
    std::vector<bool> m_framed;                       // by page: framed early
    std::vector<std::pair<size_t, size_t>> m_bodySize; // by page framed early: its texts and rules before the frame

    QStringList m_columns;                // the main query's
    std::vector<QVector<QVariant>> m_data; // its rows, in the order read
    int m_mainLine = 0;                    // its line in the file
    // Rows read as the layout needs them: the rows still to come, whether every row is
    // read, the groups open at the last row read, the keys of the top groups that have
    // ended, and the last row's keys.
    std::unique_ptr<RowStream> m_stream;
    bool m_allRead = true;
    std::vector<int> m_open;
    QSet<QString> m_endedTopKeys;
    std::vector<QVariant> m_keys;
    std::vector<QString> m_keyTexts;
    QHash<const Def::Band*, bool> m_bandSummarizes;
    QSet<QString> m_checking; // formulas being looked into
    QHash<QString, Recordset> m_named;
    QHash<QString, QVariant> m_params;
    QHash<QString, int> m_columnIndex;
    QDateTime m_printDate;
    std::vector<int> m_order;
    // Deques: a block or group in use stays where it is while rows read add more.
    std::deque<GroupInst> m_insts;
    std::vector<int> m_topGroups;
    std::deque<Block> m_blocks;
    std::map<size_t, std::pair<int, Laid>> m_laid; // by block: the page it was laid out on, the layout

    int m_row = -1;
    std::pair<int, int> m_scope{0, 0};
    int m_page = 0;
    int m_pages = 1;
    QSet<QString> m_evaluating;

    QHash<QString, int> m_fontIndex;
    QHash<const Def::Line*, int> m_lineFont;
    std::vector<std::unique_ptr<ReportGlyphs>> m_glyphs; // by font
    std::vector<QFontMetricsF> m_metrics;
    std::vector<QHash<QString, double>> m_widths; // by font
    double m_left = 0, m_top = 0, m_width = 0, m_bottom = 0;
    std::vector<double> m_colX, m_colW;
    double m_headerHeight = 0, m_footerHeight = 0, m_bodyTop = 0, m_bodyBottom = 0;
    double m_y = 0;
    std::vector<std::pair<int, int>> m_pageRows;
    std::vector<TreeEntry> m_tree;
    std::vector<int> m_pendingTree;
    QHash<int, int> m_seenOfLevel;
};

} // namespace reportengine

using reportengine::Engine;

ReportDocument Report::render(const ReportProgress& progress) const
{
    ReportDocument doc;
    Engine e(*this, doc);
    e.run(progress);
    return doc;
}

// ---------------------------------------------------------------------------------
// Laid out a part at a time

class ReportLayout::Impl {
public:
    explicit Impl(std::shared_ptr<const Report> r) : report(std::move(r))
    {
        engine = std::make_unique<Engine>(*report, doc);
        try {
            engine->start(Engine::Reading::AsLaidOut);
        } catch (const reportengine::RowsOutOfGroupOrder&) {
            startAgain();
        }
    }

    // The rows read so far came in an order the groups cannot follow: the layout starts
    // again from every row, grouped as a whole, and is taken as far as it had come, the
    // pages that were shown framed again.
    void startAgain()
    {
        const int ready = engine->pagesComplete();
        const std::vector<int> framed = engine->pagesFramedEarly();
        reportengine::Rows rows = engine->takeRows();
        engine.reset();
        doc = ReportDocument();
        engine = std::make_unique<Engine>(*report, doc);
        engine->start(std::move(rows));
        engine->layOut([&](size_t) { return engine->pagesComplete() >= ready; }, {});
        for (int p : framed)
            engine->frameEarly(p);
        ++startedAgain;
    }

    std::shared_ptr<const Report> report; // kept while its layout lives
    ReportDocument doc;                   // stays where it is when the layout starts again
    std::unique_ptr<Engine> engine;
    int startedAgain = 0;
};

template <class Work>
auto ReportLayout::guarded(Work work)
{
    if (m_failed)
        throw ReportError(*m_failed);
    try {
        for (;;) {
            try {
                return work(*m_impl->engine);
            } catch (const reportengine::RowsOutOfGroupOrder&) {
                m_impl->startAgain();
            }
        }
    } catch (const ReportError& e) {
        m_failed = e.message();
        throw;
    }
}

ReportLayout::ReportLayout(std::shared_ptr<const Report> report) : m_impl(std::make_unique<Impl>(std::move(report))) {}
ReportLayout::~ReportLayout() = default;

bool ReportLayout::layOutTo(int page, const ReportProgress& progress, int blocks)
{
    return guarded([&](Engine& e) {
        const size_t least = size_t(std::max(blocks, 0));
        return e.layOut([&](size_t next) { return e.pagesComplete() > page && next >= least; }, progress)
            != Engine::Laying::Stopped;
    });
}

bool ReportLayout::layOutAll(const ReportProgress& progress)
{
    return guarded([&](Engine& e) {
        // Every row first: then the progress counts up to the whole.
        e.readAll();
        return e.layOut([](size_t) { return false; }, progress) != Engine::Laying::Stopped;
    });
}

void ReportLayout::layOutFor(std::chrono::microseconds budget)
{
    guarded([&](Engine& e) {
        const auto until = std::chrono::steady_clock::now() + budget;
        const size_t from = e.blocksLaid();
        // The clock is read every few blocks: a block costs microseconds.
        e.layOut([&](size_t next) { return (next - from) % 32 == 31 && std::chrono::steady_clock::now() >= until; }, {});
        return 0;
    });
}

bool ReportLayout::finished() const { return m_impl->engine->finished(); }

int ReportLayout::pagesReady() const { return m_impl->engine->pagesComplete(); }

const ReportDocument& ReportLayout::document() const { return m_impl->doc; }

int ReportLayout::startedAgain() const { return m_impl->startedAgain; }

void ReportLayout::readyToShow(int page)
{
    guarded([&](Engine& e) {
        e.frameEarly(page);
        return 0;
    });
}

ReportDocument ReportLayout::take() { return std::move(m_impl->doc); }

