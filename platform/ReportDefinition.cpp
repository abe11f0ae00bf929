#include "platform/ReportDefinition.h"

#include "platform/ReportError.h"
#include "platform/ReportFileTrust.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <QRectF>
#include <QRegularExpression>

namespace {

// Where the text after a query's first ";" starts, when more SQL follows it; -1 when the
// query is one statement (a ";" at its end alone included). `end` is where that first
// ";" stands (-1 when none). Quoted values ('' inside), [names], "names", {fields} and
// comments are not looked into.
qsizetype secondStatement(const QString& sql, qsizetype* end)
{
    *end = -1;
    const qsizetype n = sql.size();
    bool ended = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c.isSpace())
            continue;
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            i = eol < 0 ? n : eol;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (ended)
            return i;
        if (c == u';') {
            ended = true;
            *end = i;
            continue;
        }
        const auto skipTo = [&](QChar close) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close == u'\'' && j + 1 < n && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j;
        };
        if (c == u'\'')
            skipTo(u'\'');
        else if (c == u'"')
            skipTo(u'"');
        else if (c == u'[')
            skipTo(u']');
        else if (c == u'{')
            skipTo(u'}');
    }
    return -1;
}

class FileParser {
public:
    FileParser(const QString& text, const QString& path) : m_path(path)
    {
        m_def.filePath = path;
        m_lines = text.split(QLatin1Char('\n'));
    }

    ReportDefinition run()
    {
        for (m_no = 1; m_no <= int(m_lines.size()); ++m_no) {
            QString raw = m_lines[m_no - 1];
            if (raw.endsWith(QLatin1Char('\r')))
                raw.chop(1);
            if (m_no == 1 && raw.startsWith(QChar(0xFEFF)))
                raw.remove(0, 1);
            const QString line = raw.trimmed();
            if (isSectionHeader(line))
                continue;
            if (m_section == Section::Query) {
                if (line.startsWith(QLatin1Char(';')))
                    continue;
                m_query.sql += raw + QLatin1Char('\n');
                continue;
            }
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            handle(line);
        }
        finishQuery();
        finish();
        return std::move(m_def);
    }

private:
    enum class Section { None, Report, Parameters, Tables, Query, Formulas, Columns, Group, Band };

    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: line %2: %3")
                              .arg(QDir::toNativeSeparators(m_path))
                              .arg(m_no)
                              .arg(what));
    }
    [[noreturn]] void failFile(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: %2")
                              .arg(QDir::toNativeSeparators(m_path), what));
    }

    bool isSectionHeader(const QString& line)
    {
        static const QRegularExpression re(QStringLiteral("^\\[\\s*([A-Za-z]+)(?:\\s+([^\\]]*?))?\\s*\\]$"));
        const auto m = re.match(line);
        if (!m.hasMatch())
            return false;
        const QString word = m.captured(1).toLower();
        const QString arg = m.captured(2).trimmed();
        static const QStringList known = {
            QStringLiteral("report"),      QStringLiteral("parameters"),  QStringLiteral("tables"),
            QStringLiteral("query"),       QStringLiteral("formulas"),    QStringLiteral("columns"),
            QStringLiteral("group"),       QStringLiteral("reportheader"), QStringLiteral("pageheader"),
            QStringLiteral("groupheader"), QStringLiteral("detail"),      QStringLiteral("groupfooter"),
            QStringLiteral("reportfooter"), QStringLiteral("pagefooter"),
        };
        if (!known.contains(word)) {
            // Inside a query a bracketed line is the query's own ([dbo].[tbX]).
            if (m_section == Section::Query)
                return false;
            fail(QStringLiteral("there is no section called [%1]").arg(m.captured(1)));
        }
        finishQuery();
        m_band = nullptr;
        m_group = -1;
        const bool takesName = word == QLatin1String("query") || word == QLatin1String("group") ||
                               word == QLatin1String("groupheader") || word == QLatin1String("groupfooter");
        if (!takesName && !arg.isEmpty())
            fail(QStringLiteral("the section [%1] takes no name").arg(m.captured(1)));
        const QString key = word + QLatin1Char(' ') + arg.toLower();
        if (m_seen.contains(key))
            fail(QStringLiteral("the section [%1] is written twice").arg(line.mid(1, line.size() - 2).trimmed()));
        m_seen << key;

        if (word == QLatin1String("report"))
            m_section = Section::Report;
        else if (word == QLatin1String("parameters"))
            m_section = Section::Parameters;
        else if (word == QLatin1String("tables"))
            m_section = Section::Tables;
        else if (word == QLatin1String("formulas"))
            m_section = Section::Formulas;
        else if (word == QLatin1String("columns"))
            m_section = Section::Columns;
        else if (word == QLatin1String("query")) {
            m_section = Section::Query;
            m_query = ReportDefinition::Query{arg, QString(), m_no};
            m_inQuery = true;
        } else if (word == QLatin1String("group")) {
            if (arg.isEmpty())
                fail(QStringLiteral("a [Group] needs a name, as in [Group Department]"));
            for (const auto& g : m_def.groups)
                if (g.name.compare(arg, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("the group %1 is written twice").arg(arg));
            m_section = Section::Group;
            ReportDefinition::Group g;
            g.name = arg;
            g.line = m_no;
            m_def.groups.push_back(std::move(g));
            m_group = int(m_def.groups.size()) - 1;
        } else {
            m_section = Section::Band;
            if (word == QLatin1String("reportheader"))
                m_band = &m_def.reportHeader;
            else if (word == QLatin1String("pageheader"))
                m_band = &m_def.pageHeader;
            else if (word == QLatin1String("detail"))
                m_band = &m_def.detail;
            else if (word == QLatin1String("reportfooter"))
                m_band = &m_def.reportFooter;
            else if (word == QLatin1String("pagefooter"))
                m_band = &m_def.pageFooter;
            else {
                if (arg.isEmpty())
                    fail(QStringLiteral("[%1] needs the name of its group").arg(m.captured(1)));
                const int gi = m_def.groupIndex(arg);
                if (gi < 0)
                    fail(QStringLiteral("there is no [Group %1] before this section").arg(arg));
                m_band = word == QLatin1String("groupheader") ? &m_def.groups[gi].header : &m_def.groups[gi].footer;
            }
        }
        return true;
    }

    void finishQuery()
    {
        if (!m_inQuery)
            return;
        m_inQuery = false;
        m_query.sql = m_query.sql.trimmed();
        if (m_query.sql.isEmpty()) {
            m_no = m_query.line;
            fail(QStringLiteral("the query has no SQL text"));
        }
        // A query is one statement: a ";" and more after it would run a second one (on
        // SQL Server a batch runs each; the embedded engine would stop at the first).
        qsizetype end = -1;
        const qsizetype second = secondStatement(m_query.sql, &end);
        if (second >= 0) {
            m_no = m_query.line;
            fail(QStringLiteral("the query holds more than one statement (\"%1\" follows a \";\"); a report's query is "
                                "one statement")
                     .arg(m_query.sql.mid(second).simplified().left(40)));
        }
        // The ";" that ends the one statement, and what follows it, go: the embedded
        // engine takes no text after a statement, a comment included.
        if (end >= 0)
            m_query.sql = m_query.sql.left(end).trimmed();
        for (const auto& q : m_def.queries)
            if (q.name.compare(m_query.name, Qt::CaseInsensitive) == 0) {
                m_no = m_query.line;
                fail(m_query.name.isEmpty() ? QStringLiteral("there are two [Query] sections without a name")
                                            : QStringLiteral("there are two queries called %1").arg(m_query.name));
            }
        m_def.queries.push_back(m_query);
    }

    bool splitKey(const QString& line, QString& key, QString& value) const
    {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            return false;
        key = line.left(eq).trimmed();
        value = line.mid(eq + 1).trimmed();
        return true;
    }

    static QString unquote(const QString& v)
    {
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            return v.mid(1, v.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        return v;
    }

    // A value without a trailing comment (";" outside quotes).
    static QString stripComment(const QString& v)
    {
        bool inQuote = false;
        for (int i = 0; i < v.size(); ++i) {
            if (v[i] == QLatin1Char('"'))
                inQuote = !inQuote;
            else if (v[i] == QLatin1Char(';') && !inQuote && (i == 0 || v[i - 1].isSpace()))
                return v.left(i).trimmed();
        }
        return v.trimmed();
    }

    bool yesNo(const QString& v)
    {
        const QString s = v.toLower();
        if (s == QLatin1String("yes") || s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("no") || s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
        fail(QStringLiteral("\"%1\" should be yes or no").arg(v));
    }

    double number(const QString& v, const QString& what)
    {
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        if (!ok || d < 0)
            fail(QStringLiteral("%1 should be a number, not \"%2\"").arg(what, v));
        return d;
    }

    ReportExpression expression(const QString& text)
    {
        try {
            return ReportExpression::parse(text);
        } catch (const ReportError& e) {
            fail(e.message());
        }
    }

    ReportTemplate templ(const QString& text)
    {
        try {
            return ReportTemplate::parse(text);
        } catch (const ReportError& e) {
            fail(e.message());
        }
    }

    static bool isName(const QString& s)
    {
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        return re.match(s).hasMatch();
    }

    void handle(const QString& line)
    {
        switch (m_section) {
        case Section::None:
            fail(QStringLiteral("text before the first section (a report file starts with [Report])"));
        case Section::Report: return reportKey(line);
        case Section::Parameters: return parameterLine(line);
        case Section::Tables: return tableLine(line);
        case Section::Formulas: return formulaLine(line);
        case Section::Columns: return columnLine(line);
        case Section::Group: return groupKey(line);
        case Section::Band: return bandLine(line);
        case Section::Query: return;
        }
    }

    void reportKey(const QString& line)
    {
        QString key, value;
        if (!splitKey(line, key, value))
            fail(QStringLiteral("\"%1\" should be written as a setting = value").arg(line));
        value = stripComment(value);
        const QString k = key.toLower();
        if (k == QLatin1String("title")) {
            m_def.title = unquote(value);
        } else if (k == QLatin1String("paper")) {
            const QString v = value.toLower();
            if (v == QLatin1String("letter"))
                m_def.paper = QPageSize::Letter;
            else if (v == QLatin1String("legal"))
                m_def.paper = QPageSize::Legal;
            else if (v == QLatin1String("a4"))
                m_def.paper = QPageSize::A4;
            else if (v == QLatin1String("a5"))
                m_def.paper = QPageSize::A5;
            else
                fail(QStringLiteral("the paper \"%1\" is not known (Letter, Legal, A4 or A5)").arg(value));
        } else if (k == QLatin1String("orientation")) {
            const QString v = value.toLower();
            if (v == QLatin1String("portrait"))
                m_def.orientation = QPageLayout::Portrait;
            else if (v == QLatin1String("landscape"))
                m_def.orientation = QPageLayout::Landscape;
            else
                fail(QStringLiteral("the orientation should be Portrait or Landscape, not \"%1\"").arg(value));
        } else if (k == QLatin1String("margins")) {
            const QStringList parts = value.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
            if (parts.size() == 1) {
                const double m = number(parts[0], QStringLiteral("Margins"));
                for (double& x : m_def.margins)
                    x = m;
            } else if (parts.size() == 4) {
                for (int i = 0; i < 4; ++i)
                    m_def.margins[i] = number(parts[i], QStringLiteral("Margins"));
            } else {
                fail(QStringLiteral("Margins takes one number or four (left, top, right, bottom) in millimetres"));
            }
        } else if (k == QLatin1String("font")) {
            const int comma = int(value.lastIndexOf(QLatin1Char(',')));
            if (comma < 0)
                fail(QStringLiteral("Font should be written as family, size (DejaVu Sans, 9)"));
            m_def.fontFamily = unquote(value.left(comma).trimmed());
            m_def.fontSize = number(value.mid(comma + 1), QStringLiteral("The font size"));
            if (m_def.fontSize < 4 || m_def.fontSize > 72)
                fail(QStringLiteral("the font size should be between 4 and 72 points"));
        } else {
            fail(QStringLiteral("[Report] has no setting called %1").arg(key));
        }
    }

    void parameterLine(const QString& line)
    {
        QString head = line, value;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq >= 0) {
            head = line.left(eq).trimmed();
            value = unquote(stripComment(line.mid(eq + 1)));
        }
        ReportDefinition::Parameter p;
        p.line = m_no;
        const int colon = int(head.indexOf(QLatin1Char(':')));
        p.name = (colon < 0 ? head : head.left(colon)).trimmed();
        if (!isName(p.name))
            fail(QStringLiteral("\"%1\" is not a parameter name (letters, digits and _)").arg(p.name));
        if (colon >= 0) {
            const QString t = head.mid(colon + 1).trimmed().toLower();
            if (t == QLatin1String("text"))
                p.type = ReportDefinition::ParamType::Text;
            else if (t == QLatin1String("number"))
                p.type = ReportDefinition::ParamType::Number;
            else if (t == QLatin1String("date"))
                p.type = ReportDefinition::ParamType::Date;
            else
                fail(QStringLiteral("the parameter type should be text, number or date, not \"%1\"").arg(t));
        }
        if (m_def.parameter(p.name))
            fail(QStringLiteral("the parameter %1 is written twice").arg(p.name));
        p.value = value;
        m_def.parameters.push_back(p);
    }

    void tableLine(const QString& line)
    {
        QString key, value;
        if (!splitKey(line, key, value) || !isName(key))
            fail(QStringLiteral("a table is written as name = database.owner.table"));
        value = stripComment(value);
        if (value.isEmpty())
            fail(QStringLiteral("the table %1 has no location").arg(key));
        if (m_def.table(key))
            fail(QStringLiteral("the table %1 is written twice").arg(key));
        m_def.tables.push_back({key, value});
    }

    void formulaLine(const QString& line)
    {
        QString key, value;
        if (!splitKey(line, key, value) || !isName(key))
            fail(QStringLiteral("a formula is written as name = expression"));
        if (m_def.formula(key))
            fail(QStringLiteral("the formula %1 is written twice").arg(key));
        m_def.formulas.push_back({key, expression(value), m_no});
    }

    void columnLine(const QString& line)
    {
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            fail(QStringLiteral("a column is written as name width [left|center|right] [format]"));
        ReportDefinition::Column c;
        c.name = parts[0];
        if (!isName(c.name))
            fail(QStringLiteral("\"%1\" is not a column name").arg(c.name));
        c.widthMm = number(parts[1], QStringLiteral("The width of column %1").arg(c.name));
        int next = 2;
        if (parts.size() > 2) {
            const QString a = parts[2].toLower();
            if (a == QLatin1String("left"))
                c.align = Qt::AlignLeft, next = 3;
            else if (a == QLatin1String("right"))
                c.align = Qt::AlignRight, next = 3;
            else if (a == QLatin1String("center") || a == QLatin1String("centre"))
                c.align = Qt::AlignHCenter, next = 3;
        }
        c.format = QStringList(parts.mid(next)).join(QLatin1Char(' '));
        c.format = stripComment(c.format);
        for (const auto& o : m_def.columns)
            if (o.name.compare(c.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("the column %1 is written twice").arg(c.name));
        m_def.columns.push_back(c);
    }

    void groupKey(const QString& line)
    {
        QString key, value;
        if (!splitKey(line, key, value))
            fail(QStringLiteral("\"%1\" should be written as a setting = value").arg(line));
        auto& g = m_def.groups[m_group];
        const QString k = key.toLower();
        if (k == QLatin1String("by")) {
            g.by = expression(value);
        } else if (k == QLatin1String("tree")) {
            g.tree = expression(value);
        } else if (k == QLatin1String("newpage")) {
            g.newPage = yesNo(stripComment(value));
        } else if (k == QLatin1String("repeatheader")) {
            g.repeatHeader = yesNo(stripComment(value));
        } else if (k == QLatin1String("sort")) {
            const QString v = stripComment(value).toLower();
            if (v == QLatin1String("original"))
                g.sort = ReportDefinition::GroupSort::Original;
            else if (v == QLatin1String("ascending"))
                g.sort = ReportDefinition::GroupSort::Ascending;
            else if (v == QLatin1String("descending"))
                g.sort = ReportDefinition::GroupSort::Descending;
            else
                fail(QStringLiteral("Sort should be original, ascending or descending"));
        } else {
            fail(QStringLiteral("[Group] has no setting called %1").arg(key));
        }
    }

    // Splits at "|" outside braces and quoted texts.
    QStringList splitCells(const QString& line)
    {
        QStringList out;
        QString cur;
        int depth = 0;
        QChar quote;
        for (const QChar c : line) {
            if (!quote.isNull()) {
                cur += c;
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (depth > 0 && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
                quote = c;
            } else if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                --depth;
            } else if (c == QLatin1Char('|') && depth == 0) {
                out << cur;
                cur.clear();
                continue;
            }
            cur += c;
        }
        out << cur;
        return out;
    }

    void bandLine(const QString& line)
    {
        const QStringList parts = splitCells(line);
        if (parts.size() < 2)
            fail(QStringLiteral("a line of a band is written as [options] | cell | cell ... (it has no \"|\")"));
        ReportDefinition::Line l;
        l.line = m_no;
        lineOptions(parts[0], l);
        for (int i = 1; i < parts.size(); ++i)
            l.cells.push_back(templ(parts[i].trimmed()));
        // A line that ends with "|" has no last cell.
        if (l.cells.size() > 1 && parts.last().trimmed().isEmpty())
            l.cells.pop_back();
        if (l.cells.size() > 1) {
            if (m_def.columns.empty())
                fail(QStringLiteral("a line with several cells needs a [Columns] section before it"));
            if (l.cells.size() > m_def.columns.size())
                fail(QStringLiteral("the line has %1 cells but [Columns] lists %2")
                         .arg(l.cells.size())
                         .arg(m_def.columns.size()));
        }
        m_band->lines.push_back(std::move(l));
    }

    void lineOptions(const QString& text, ReportDefinition::Line& l)
    {
        QString rest = text.trimmed();
        static const QRegularExpression whenRe(QStringLiteral("(^|\\s)when(\\s|$)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = whenRe.match(rest);
        if (m.hasMatch()) {
            const QString cond = rest.mid(m.capturedEnd()).trimmed();
            if (cond.isEmpty())
                fail(QStringLiteral("\"when\" needs a condition after it"));
            l.when = expression(cond);
            rest = rest.left(m.capturedStart()).trimmed();
        }
        const QStringList opts = rest.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        for (const QString& o : opts) {
            const QString k = o.toLower();
            if (k == QLatin1String("bold"))
                l.bold = true;
            else if (k == QLatin1String("italic"))
                l.italic = true;
            else if (k == QLatin1String("underline"))
                l.underline = true;
            else if (k == QLatin1String("left"))
                l.align = Qt::AlignLeft;
            else if (k == QLatin1String("right"))
                l.align = Qt::AlignRight;
            else if (k == QLatin1String("center") || k == QLatin1String("centre"))
                l.align = Qt::AlignHCenter;
            else if (k == QLatin1String("rule-above"))
                l.ruleAbove = true;
            else if (k == QLatin1String("rule-below"))
                l.ruleBelow = true;
            else if (k.startsWith(QLatin1String("size="))) {
                l.size = number(o.mid(5), QStringLiteral("size"));
                if (l.size < 4 || l.size > 72)
                    fail(QStringLiteral("size should be between 4 and 72 points"));
            } else if (k.startsWith(QLatin1String("gap=")))
                l.gapMm = number(o.mid(4), QStringLiteral("gap"));
            else
                fail(QStringLiteral("the line option \"%1\" is not known").arg(o));
        }
    }

    void finish()
    {
        for (const auto& g : m_def.groups)
            if (g.by.isEmpty()) {
                m_no = g.line;
                fail(QStringLiteral("[Group %1] needs By = the field the rows are grouped on").arg(g.name));
            }
        double width = 0;
        for (const auto& c : m_def.columns)
            width += c.widthMm;
        const QPageLayout layout(QPageSize(m_def.paper), m_def.orientation, QMarginsF());
        const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
        const double usable = paper.width() - m_def.margins[0] - m_def.margins[2];
        if (usable <= 10 || paper.height() - m_def.margins[1] - m_def.margins[3] <= 10)
            failFile(QStringLiteral("the margins leave no room on the page"));
        if (width > usable + 0.05)
            failFile(QStringLiteral("the columns are %1 mm wide but the page has room for %2 mm")
                         .arg(width, 0, 'f', 1)
                         .arg(usable, 0, 'f', 1));
        // Names in the queries must be parameters or tables.
        static const QRegularExpression brace(QStringLiteral("\\{([^{}]*)\\}"));
        for (const auto& q : m_def.queries) {
            for (auto it = brace.globalMatch(q.sql); it.hasNext();) {
                QString name = it.next().captured(1).trimmed();
                // "{?ToDate + 1}": a date parameter some days on.
                static const QRegularExpression daysAfter(QStringLiteral("^(\\?\\w+)\\s*\\+\\s*\\d+$"));
                if (const auto d = daysAfter.match(name); d.hasMatch()) {
                    name = d.captured(1);
                    const auto* p = m_def.parameter(name.mid(1));
                    if (p && p->type != ReportDefinition::ParamType::Date) {
                        m_no = q.line;
                        fail(QStringLiteral("the query adds days to {%1}, which is not a date parameter").arg(name));
                    }
                }
                const bool ok = name.startsWith(QLatin1Char('?')) ? m_def.parameter(name.mid(1)) != nullptr
                                                                   : m_def.table(name) != nullptr;
                if (!ok) {
                    m_no = q.line;
                    fail(QStringLiteral("the query uses {%1}, which is neither a parameter nor a table of the report")
                             .arg(name));
                }
            }
        }
    }

    QString m_path;
    QStringList m_lines;
    int m_no = 0;
    Section m_section = Section::None;
    ReportDefinition m_def;
    ReportDefinition::Band* m_band = nullptr;
    int m_group = -1;
    ReportDefinition::Query m_query;
    bool m_inQuery = false;
    QStringList m_seen;
};

} // namespace

ReportDefinition ReportDefinition::load(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFileInfo fi(path);
    if (!fi.exists())
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: it does not exist.").arg(shown));
    if (!fi.isFile())
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: it is not a file.").arg(shown));
    // A report's queries run on the user's own connection, with the user's rights: a
    // file that another account may change, or put another in place of, is not run.
    const ReportFileTrust::Verdict trust =
        ReportFileTrust::check(fi.absoluteFilePath(), ReportFileTrust::configuredAdministratorsGroup());
    if (trust.missing)
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: it is not a file.").arg(shown));
    if (!trust.refusal.isEmpty())
        throw ReportError(QStringLiteral("The report file \"%1\" is not opened: %2, and a report reads the database with "
                                         "your rights. Ask the hospital's administrators to let only themselves change "
                                         "the Reports folder, its files and the folders above it.")
                              .arg(shown, trust.refusal));
    // The file checked is the file read: opened where the links lead, and compared.
    QFile f(trust.resolved);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: %2.").arg(shown, f.errorString()));
#ifdef Q_OS_UNIX
    struct stat opened {};
    if (::fstat(f.handle(), &opened) != 0 || quint64(opened.st_dev) != trust.device
        || quint64(opened.st_ino) != trust.inode)
        throw ReportError(QStringLiteral("The report file \"%1\" is not opened: it was replaced while it was being "
                                         "opened. Try again, and tell the hospital's administrators.")
                              .arg(shown));
#endif
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0'))
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: it is not a text file.").arg(shown));
    return parse(QString::fromUtf8(bytes), path);
}

ReportDefinition ReportDefinition::parse(const QString& text, const QString& path)
{
    FileParser p(text, path);
    ReportDefinition d = p.run();
    if (!text.contains(QRegularExpression(QStringLiteral("^\\s*\\[\\s*Report\\s*\\]"), QRegularExpression::MultilineOption |
                                                                                       QRegularExpression::CaseInsensitiveOption)))
        throw ReportError(QStringLiteral("The report file \"%1\" is not a valid report: it has no [Report] section.")
                              .arg(QDir::toNativeSeparators(path)));
    return d;
}

const ReportDefinition::Query* ReportDefinition::mainQuery() const { return query(QString()); }

const ReportDefinition::Query* ReportDefinition::query(const QString& name) const
{
    for (const auto& q : queries)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

const ReportDefinition::Formula* ReportDefinition::formula(const QString& name) const
{
    for (const auto& f : formulas)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const ReportDefinition::Parameter* ReportDefinition::parameter(const QString& name) const
{
    for (const auto& p : parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const ReportDefinition::Table* ReportDefinition::table(const QString& name) const
{
    for (const auto& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

int ReportDefinition::groupIndex(const QString& name) const
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString ReportDefinition::fileName() const { return QFileInfo(filePath).fileName(); }
