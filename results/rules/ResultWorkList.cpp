#include "results/rules/ResultWorkList.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/RowStream.h"
#include "data/TextCollation.h"
#include "patients/SharedChecks.h"

#include <QSet>
#include <QTimer>
#include <limits>

namespace results {

QString modeName(WorkListMode mode) { return mode == WorkListMode::Inquiry ? QStringLiteral("Inquiry") : QStringLiteral("Entry"); }

QString searchCode(SearchBy by)
{
    switch (by) {
    case SearchBy::LastName: return QStringLiteral("2");
    case SearchBy::AdmissionNo: return QStringLiteral("3");
    case SearchBy::HospitalNo: return QStringLiteral("4");
    case SearchBy::None: break;
    }
    return {};
}

std::vector<ResultDepartmentEntry> LoadRevenueList(const QString& employeeCode)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT DISTINCT RevenueID, RevenueName FROM Clinical_Area..tbGenericAccess "
                       "WHERE UserID = ? ORDER BY RevenueName"),
        {employeeCode});
    std::vector<ResultDepartmentEntry> list;
    list.reserve(size_t(rs.RecordCount()));
    for (int i = 0; i < rs.RecordCount(); ++i)
        list.push_back({rs.text(i, QStringLiteral("RevenueID")).trimmed(), rs.text(i, QStringLiteral("RevenueName"))});
    return list;
}

namespace {

// The filter every part of the list shares, with its values in order.
QString filterSql(const WorkListFilter& f, QVariantList& params)
{
    QString sql;
    const QString text = f.searchText.trimmed();
    if (!text.isEmpty()) {
        switch (f.searchBy) {
        case SearchBy::LastName:
            sql += QStringLiteral(" AND M.LastName LIKE ? ESCAPE '\\'");
            params << likePrefix(text);
            break;
        case SearchBy::AdmissionNo:
            sql += QStringLiteral(" AND A.IdNum = ?");
            params << text;
            break;
        case SearchBy::HospitalNo:
            sql += QStringLiteral(" AND A.HospNum = ?");
            params << text;
            break;
        case SearchBy::None: break;
        }
    }
    if (!f.department.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.RevenueID = ?");
        params << f.department.trimmed();
    }
    sql += QStringLiteral(" AND A.RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess "
                          "WHERE UserID = ? AND Status = 1)");
    params << f.employeeCode;
    return sql;
}

QString cell(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Where the list's rows are read from. The exams a department holds a result for grow
// with its history (ten years of them): listed whole, or by a last name, they are read
// patient by patient in the order of the patients' names, so that a page costs the
// patients it shows and never a sort of every exam. The exams awaiting a result are
// fewer but still thousands in a busy hospital: sorting them by name looks up every
// one's patient before the first row (thousands of reads scattered over the patients'
// index, each read from the file on the first open), so they too are read patient by
// patient, the patients' names walked in order and each patient's awaiting exams found
// among the awaiting ones. An exam whose hospital number has no patient record is then
// found in a last pass. Everything else (an admission's or a patient's exams, a
// department's few results or few exams awaiting one) is a handful, read by their own
// indexes and sorted.
enum class Source { ByPatient, ByPatientMissing, ByExam };

Source firstSource(const WorkListFilter& f)
{
    const bool numberSearch = !f.searchText.trimmed().isEmpty()
        && (f.searchBy == SearchBy::AdmissionNo || f.searchBy == SearchBy::HospitalNo);
    return numberSearch ? Source::ByExam : Source::ByPatient;
}

bool byName(const WorkListFilter& f) { return f.searchBy == SearchBy::LastName && !f.searchText.trimmed().isEmpty(); }

// "Comes after the last patient read" over the patient's name and hospital number, as
// the list orders them (nulls first): each part greater, or equal and the rest after.
QString afterSql(const QStringList& exprs, const QVariantList& key, QVariantList& params)
{
    QString sql;
    // The leading name as a plain bound, so an index on names starts there.
    if (!key[0].isNull()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(exprs[0]);
        params << key[0];
    }
    QString chain;
    QString close;
    for (qsizetype i = 0; i < exprs.size(); ++i) {
        const bool last = i == exprs.size() - 1;
        if (key[i].isNull()) {
            chain += QStringLiteral("%1 IS NOT NULL").arg(exprs[i]);
        } else {
            chain += QStringLiteral("%1 > ?").arg(exprs[i]);
            params << key[i];
        }
        if (last)
            break;
        if (key[i].isNull()) {
            chain += QStringLiteral(" OR (%1 IS NULL AND (").arg(exprs[i]);
        } else {
            chain += QStringLiteral(" OR (%1 = ? AND (").arg(exprs[i]);
            params << key[i];
        }
        close += QStringLiteral("))");
    }
    return sql + QStringLiteral(" AND (") + chain + close + u')';
}

// The exams awaiting a result, with the patient's name left out: the department's
// charged exams without a result and its paid cash lines not linked to one yet (type
// "C"), each part by the index that holds only the lines still awaiting.
QString awaitingSql(const WorkListFilter& f, QVariantList& params)
{
    QString sql = QStringLiteral(
        "SELECT A.RevenueID, A.ItemID, A.TransDate, A.Quantity, A.PatientType, A.HospNum, A.IdNum, A.UserID, "
        "A.RefNum, A.ResultID, A.Amount FROM %1 A WHERE 1 = 1").arg(ResultMasterTableName().toString());
    sql += filterSql(f, params) + QStringLiteral(" AND A.RecordStatus = 'X'");
    sql += QStringLiteral(" UNION ALL "
                          "SELECT A.RevenueID, A.ItemID, A.TransDate, A.Quantity, 'C', A.HospNum, A.IdNum, A.UserID, "
                          "A.RefNum, NULL, A.Amount FROM Billing..tbCashAssessment A WHERE 1 = 1");
    sql += filterSql(f, params);
    sql += QStringLiteral(" AND A.RecordStatus = '1' AND A.GCResultID IS NULL AND A.ORNumber IS NOT NULL"
                          " AND A.RefNum LIKE 'GC%'");
    return sql;
}

// The filter's departments alone (a name searched is matched on the patients).
WorkListFilter departmentsOf(const WorkListFilter& f)
{
    WorkListFilter d = f;
    d.searchBy = SearchBy::None;
    d.searchText.clear();
    return d;
}

const QString kColumns = QStringLiteral(
    "SELECT M.LastName, M.FirstName, M.MiddleName, A.RevenueID, B.Description, A.TransDate, A.ItemID, "
    "A.Quantity, A.PatientType, A.HospNum AS HospNum, A.IdNum, A.UserID, A.RefNum, A.ResultID, A.Amount ");

// One page of the list from `source`, after the patient `key` (none: from the start).
// The walk of the awaiting exams' patients stops at the last name `lastName` when one
// is given; the exams whose patient record is missing are looked for among the
// hospital numbers `among` when they are given.
QString pageSql(const WorkListFilter& f, Source source, const QVariantList& key, QVariantList& params,
                const QVariant& lastName = {}, const QStringList& among = {})
{
    const QString master = ResultMasterTableName().toString();
    const QStringList byExam = {QStringLiteral("M.LastName"), QStringLiteral("M.FirstName"), QStringLiteral("M.MiddleName"),
                                QStringLiteral("A.HospNum")};
    auto after = [&](const QStringList& exprs) { return key.isEmpty() ? QString() : afterSql(exprs, key, params); };
    const QString examListing = QStringLiteral(
        "LEFT OUTER JOIN Billing..tbBillExamListing B ON A.RevenueID = B.RevenueID AND A.ItemID = B.ItemID ");
    const QString inquiry = QStringLiteral(" AND A.RecordStatus = 'W' AND A.ResultID IS NOT NULL");

    const QStringList byPatient = {QStringLiteral("M.LastName"), QStringLiteral("M.FirstName"), QStringLiteral("M.MiddleName"),
                                QStringLiteral("M.HospNum")};
    if (f.mode == WorkListMode::Entry && source == Source::ByPatient) {
        // The patients lead, walked in the order of the names' index that holds their
        // hospital numbers (a cross join keeps the order written on both engines); the
        // awaiting exams are read once into the statement and each patient's are found
        // among them by hospital number.
        QString sql = kColumns
            + QStringLiteral("FROM Patient_Data..tbMaster M CROSS JOIN (%1) A ").arg(awaitingSql(departmentsOf(f), params))
            + examListing + QStringLiteral("WHERE A.HospNum = M.HospNum");
        const QString text = f.searchText.trimmed();
        if (f.searchBy == SearchBy::LastName && !text.isEmpty()) {
            sql += QStringLiteral(" AND M.LastName LIKE ? ESCAPE '\\'");
            params << likePrefix(text);
        }
        if (!lastName.isNull()) {
            sql += QStringLiteral(" AND M.LastName <= ?");
            params << lastName;
        }
        sql += after(byPatient);
        return sql + QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum, A.TransDate, A.RefNum");
    }
    if (f.mode == WorkListMode::Entry && source == Source::ByPatientMissing) {
        QString sql = kColumns + QStringLiteral("FROM (%1) A ").arg(awaitingSql(departmentsOf(f), params)) + examListing
            + QStringLiteral("LEFT OUTER JOIN Patient_Data..tbMaster M ON M.HospNum = A.HospNum WHERE M.HospNum IS NULL");
        if (!among.isEmpty()) {
            sql += QStringLiteral(" AND A.HospNum IN (") + QStringList(among.size(), QStringLiteral("?")).join(u',') + u')';
            for (const QString& h : among)
                params << h;
        }
        sql += after(byExam);
        return sql + QStringLiteral(" ORDER BY A.HospNum, A.TransDate, A.RefNum");
    }
    if (source == Source::ByPatient) {
        // The patients lead (a cross join is the one join both engines keep in the
        // order written): the names' index gives the order, each patient's exams come
        // by hospital number.
        QString sql = kColumns
            + QStringLiteral("FROM Patient_Data..tbMaster M CROSS JOIN %1 A ").arg(master) + examListing
            + QStringLiteral("WHERE A.HospNum = M.HospNum");
        sql += filterSql(f, params) + inquiry;
        sql += after(byPatient);
        return sql + QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum, A.TransDate, A.RefNum");
    }
    if (source == Source::ByPatientMissing) {
        QString sql = kColumns + QStringLiteral("FROM %1 A ").arg(master) + examListing
            + QStringLiteral("LEFT OUTER JOIN Patient_Data..tbMaster M ON M.HospNum = A.HospNum "
                             "WHERE M.HospNum IS NULL");
        sql += filterSql(f, params) + inquiry;
        sql += after(byExam);
        return sql + QStringLiteral(" ORDER BY A.HospNum, A.TransDate, A.RefNum");
    }
    // A search by last name keeps only exams whose patient record matches, so the
    // patients are joined as an inner join: the same rows, and the database may find
    // the patients by name first.
    // Every exam's patient is looked up before the sort by name (thousands awaiting a
    // result): the names are read from the index by hospital number that holds them,
    // one read per exam instead of two (the key's index, then the table's row). The last
    // name is never null, so the term on it keeps every patient; it is what makes that
    // index the better one to the planner (it serves both terms, the key only one),
    // which otherwise takes the key as soon as the rows are sorted by name.
    const QString join = (byName(f) ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT OUTER JOIN"))
        + QStringLiteral(" Patient_Data..tbMaster M ON M.HospNum = A.HospNum AND M.LastName >= ''");
    QString sql = kColumns + QStringLiteral("FROM %1 A ").arg(master) + examListing
        + QStringLiteral("%1 WHERE 1 = 1").arg(join);
    sql += filterSql(f, params);
    if (f.mode == WorkListMode::Inquiry) {
        sql += inquiry;
        sql += after(byExam);
        return sql + QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, A.HospNum, A.TransDate, A.RefNum");
    }
    sql += QStringLiteral(" AND A.RecordStatus = 'X'") + after(byExam);
    sql += QStringLiteral(" UNION ALL "
                          "SELECT M.LastName, M.FirstName, M.MiddleName, A.RevenueID, B.Description, A.TransDate, "
                          "A.ItemID, A.Quantity, 'C', A.HospNum AS HospNum, A.IdNum, A.UserID, A.RefNum, NULL, A.Amount "
                          "FROM Billing..tbCashAssessment A "
                          "%1 "
                          "LEFT OUTER JOIN Billing..tbBillExamListing B ON A.ItemID = B.ItemID AND B.RevenueID = A.RevenueID "
                          "WHERE 1 = 1")
               .arg(join);
    sql += filterSql(f, params);
    // The lines still awaiting their result, as the index on them holds them.
    sql += QStringLiteral(" AND A.RecordStatus = '1' AND A.GCResultID IS NULL AND A.ORNumber IS NOT NULL"
                          " AND A.RefNum LIKE 'GC%'");
    sql += after(byExam);
    return sql + QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, HospNum, TransDate, RefNum");
}

// Whether two patients' keys are the same patient as the database orders them.
bool samePatient(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return false;
        if (!a[i].isNull() && TextCollation::compare(a[i].toString(), b[i].toString()) != 0)
            return false;
    }
    return true;
}

// One read row as the list's 15 cells of text.
QVector<QVariant> workListRow(const QVector<QVariant>& in)
{
    const QString last = cell(in[0]), first = cell(in[1]), middle = cell(in[2]);
    QVector<QVariant> out(kWorkListColumns);
    out[WorkListColumn::PatientName] = last + QStringLiteral(",  ") + first + QStringLiteral("  ") + middle;
    out[WorkListColumn::FirstName] = first;
    out[WorkListColumn::MiddleName] = middle;
    out[WorkListColumn::Revenue] = cell(in[3]);
    out[WorkListColumn::Description] = cell(in[4]);
    out[WorkListColumn::TransDate] = data::formatDate(toDateTime(in[5]), u"yyyy-mm-dd hh:nn:ss");
    out[WorkListColumn::ItemID] = cell(in[6]);
    out[WorkListColumn::Quantity] = in[7].isNull() ? QString() : data::plainNumber(in[7].toDouble());
    out[WorkListColumn::Type] = cell(in[8]);
    out[WorkListColumn::HospNum] = cell(in[9]);
    out[WorkListColumn::IdNum] = cell(in[10]);
    out[WorkListColumn::UserID] = cell(in[11]);
    out[WorkListColumn::RefNum] = cell(in[12]);
    out[WorkListColumn::ResultID] = in[13].isNull() ? QString() : QString::number(in[13].toLongLong());
    out[WorkListColumn::Amount] = in[14].isNull() ? QString() : data::formatMoney(data::Money::fromDb(in[14]), data::fmt::Amount);
    return out;
}

} // namespace

const QStringList& WorkListRows::columns()
{
    static const QStringList names = {
        QStringLiteral("PatName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("Revenue"),
        QStringLiteral("Description"), QStringLiteral("TransDate"), QStringLiteral("ItemID"), QStringLiteral("Qty."),
        QStringLiteral("Type"), QStringLiteral("HospNum"), QStringLiteral("IdNum"), QStringLiteral("UserID"),
        QStringLiteral("RefNum"), QStringLiteral("ResultID"), QStringLiteral("Amount")};
    return names;
}

WorkListRows::WorkListRows(const WorkListFilter& filter, std::optional<int> fewExams)
    : m_filter(filter), m_source(int(firstSource(filter))), m_idle(std::make_unique<QTimer>())
{
    // An open result holds the file's log from being folded back: one left unread for
    // a while is let go (the next page reads again from the last patient shown).
    m_idle->setSingleShot(true);
    m_idle->setInterval(kIdleRelease);
    QObject::connect(m_idle.get(), &QTimer::timeout, [this] {
        m_walk.reset();
        m_held.reset();
    });
    // The master table is named by the session (no revenue chosen: no list).
    const QString master = ResultMasterTableName().toString();
    if (Source(m_source) != Source::ByPatient)
        return;
    // A walk through every patient's name would cost a department with few exams far
    // more than sorting them: its exams of the mode are counted first, as far as
    // `fewExams`, by the indexes on their status.
    const bool entry = m_filter.mode == WorkListMode::Entry;
    const int few = fewExams.value_or(entry ? kFewAwaiting : kFewExams);
    const WorkListFilter departments = departmentsOf(m_filter);
    QVariantList params;
    const QString sql = entry ? awaitingSql(departments, params)
                              : QStringLiteral("SELECT A.HospNum FROM %1 A WHERE 1 = 1").arg(master)
            + filterSql(departments, params) + QStringLiteral(" AND A.RecordStatus = 'W' AND A.ResultID IS NOT NULL");
    std::unique_ptr<RowStream> stream = CurrentConnection().OpenStream(sql, params);
    QVector<QVariant> v;
    int counted = 0;
    while (counted <= few && stream->next(v))
        ++counted;
    if (counted <= few)
        m_source = int(Source::ByExam);
}

namespace {

// The last name of the last patient, in the order of names, with an exam awaiting a
// result (of the filter's departments): the names' index walked from its end to the
// first such patient. Null when no awaiting exam has a patient record.
QVariant lastAwaitingName(const WorkListFilter& f)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT M.LastName FROM Patient_Data..tbMaster M CROSS JOIN (%1) A "
                                       "WHERE A.HospNum = M.HospNum "
                                       "ORDER BY M.LastName DESC, M.FirstName DESC, M.MiddleName DESC, M.HospNum DESC")
                            .arg(awaitingSql(departmentsOf(f), params));
    // The first row alone: the result is let go after it.
    std::unique_ptr<RowStream> stream = CurrentConnection().OpenStream(sql, params);
    QVector<QVariant> v;
    return stream->next(v) ? v[0] : QVariant();
}

// The hospital numbers of the exams awaiting a result (of the filter's departments)
// whose patient the walk did not show, each once: those whose patient record is
// missing are among them. Read by the indexes of the awaiting exams alone.
QStringList notShown(const WorkListFilter& f, const QSet<QString>& shown)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT A.HospNum FROM (%1) A").arg(awaitingSql(departmentsOf(f), params));
    std::unique_ptr<RowStream> stream = CurrentConnection().OpenStream(sql, params);
    QVector<QVariant> v;
    QSet<QString> seen;
    QStringList out;
    while (stream->next(v)) {
        const QString h = cell(v[0]);
        if (!shown.contains(h) && !seen.contains(h)) {
            seen.insert(h);
            out << h;
        }
    }
    return out;
}

// More hospital numbers than this are looked up by the whole pass instead.
constexpr qsizetype kFewMissing = 200;
// The most exams a page of the walk of the patients' names holds.
constexpr int kWalkPage = 40;

} // namespace

bool WorkListRows::read(int n, QVector<QVector<QVariant>>& out)
{
    if (Source(m_source) == Source::ByExam)
        return readSorted(n, out);
    const bool entry = m_filter.mode == WorkListMode::Entry;
    // Walked patient by patient, a page of exams awaiting a result costs the patients it
    // passes (on ten years about a hundred for each exam): pages of about a screen.
    if (entry && Source(m_source) == Source::ByPatient && !byName(m_filter))
        n = std::min(n, kWalkPage);
    int got = 0;
    while (!m_done) {
        QVariantList params;
        const Source source = Source(m_source);
        // The exams awaiting a result are a few thousand among the hospital's patients:
        // from the second page on, the walk of the patients' names stops at the last
        // awaiting patient's name instead of running on to the end of the index (the
        // first page is not kept waiting for that name).
        const bool walk = entry && source == Source::ByPatient && !byName(m_filter);
        if (walk && m_pagesRead > 0 && !m_boundRead) {
            // The first page's walk ran without the bound: the walk starts again with it.
            m_walk.reset();
            m_held.reset();
            m_lastName = lastAwaitingName(m_filter);
            m_boundRead = true;
            if (m_lastName.isNull()) {
                m_source = int(Source::ByPatientMissing);
                m_after.clear();
                continue;
            }
        }
        // The walk's result stays open from one page to the next while the program's
        // connection runs nothing else (the awaiting exams are then read into it once,
        // and each page costs its own patients alone); any other page's is read and
        // let go.
        std::unique_ptr<RowStream> opened;
        RowStream* stream = nullptr;
        if (walk && m_walk && !m_walk->interrupted()) {
            stream = m_walk.get();
        } else {
            m_walk.reset();
            m_held.reset();
            const QString sql = pageSql(m_filter, source, m_after, params, walk ? m_lastName : QVariant(),
                                        source == Source::ByPatientMissing ? m_among : QStringList());
            opened = CurrentConnection().OpenStream(sql, params);
            stream = opened.get();
        }
        QVector<QVariant> v;
        auto next = [&] {
            if (m_held) {
                v = std::move(*m_held);
                m_held.reset();
                return true;
            }
            return stream->next(v);
        };
        bool more = false;
        while (next()) {
            const QVariantList key{v[0], v[1], v[2], v[9]};
            // A patient's exams are never split between pages.
            if (got >= n && !samePatient(key, m_after)) {
                more = true;
                break;
            }
            out.push_back(workListRow(v));
            if (walk)
                m_shown.insert(cell(v[9]));
            m_after = key;
            ++got;
        }
        if (!more && stream->interrupted()) {
            // Another statement ran meanwhile: the walk goes on from the last patient read.
            m_walk.reset();
            continue;
        }
        ++m_pagesRead;
        if (more) {
            if (walk) {
                // The next page's first row, read already.
                m_held = std::move(v);
                if (opened)
                    m_walk = std::move(opened);
                m_idle->start();
            }
            return true;
        }
        m_walk.reset();
        if (walk && m_boundRead) {
            // The walk reached the last name: a patient after it may have had an exam
            // charged since, so the name is read again, and the walk goes on to it.
            const QVariant last = lastAwaitingName(m_filter);
            if (!last.isNull() && TextCollation::compare(last.toString(), m_lastName.toString()) > 0) {
                m_lastName = last;
                if (got < n)
                    continue;
                return true;
            }
        }
        if (source == Source::ByPatient && !byName(m_filter)) {
            m_idle->stop();
            m_source = int(Source::ByPatientMissing);
            m_after.clear();
            if (entry) {
                // An exam whose patient record is missing was never shown by the walk:
                // only the hospital numbers it did not show are looked up.
                m_among = notShown(m_filter, m_shown);
                m_shown.clear();
                if (m_among.isEmpty()) {
                    m_done = true;
                    break;
                }
                if (m_among.size() > kFewMissing)
                    m_among.clear();
            }
            if (got < n)
                continue;
            return true;
        }
        m_done = true;
    }
    return false;
}

bool WorkListRows::readSorted(int n, QVector<QVector<QVariant>>& out)
{
    // A handful sorted at once: the sort reads them all before its first row anyway,
    // and a page read again after the last patient shown lets the database walk every
    // patient from that name on to find the rest (seconds on ten years of patients).
    // They are read once and handed out a page at a time.
    if (!m_sortedRead) {
        QVariantList params;
        const QString sql = pageSql(m_filter, Source::ByExam, {}, params);
        std::unique_ptr<RowStream> stream = CurrentConnection().OpenStream(sql, params);
        QVector<QVariant> v;
        while (stream->next(v))
            m_sorted.push_back(v);
        m_sortedRead = true;
    }
    int got = 0;
    while (m_next < m_sorted.size()) {
        const QVector<QVariant>& v = m_sorted[m_next];
        const QVariantList key{v[0], v[1], v[2], v[9]};
        // A patient's exams are never split between pages.
        if (got >= n && !samePatient(key, m_after))
            return true;
        out.push_back(workListRow(v));
        m_after = key;
        ++got;
        ++m_next;
    }
    m_sorted.clear();
    m_done = true;
    return false;
}

WorkListRows::~WorkListRows() = default;

Recordset LoadWorkList(const WorkListFilter& f)
{
    WorkListRows list(f);
    QVector<QVector<QVariant>> rows;
    // A page may hold fewer rows than asked: read to the end.
    while (list.read(std::numeric_limits<int>::max(), rows)) {
    }
    return Recordset(WorkListRows::columns(), std::move(rows));
}

ResultWindowKind routeFor(const QString& department, const QString& itemId)
{
    if (department == QLatin1String("HC") && (itemId == QLatin1String("846") || itemId == QLatin1String("847")))
        return ResultWindowKind::EarCare;
    if (department == QLatin1String("EG"))
        return ResultWindowKind::EarCare;
    if (department == QLatin1String("MG"))
        return ResultWindowKind::Emg;
    return ResultWindowKind::Dental;
}

ResultExam examOfRow(const QStringList& cells, WorkListMode mode)
{
    auto at = [&](int col) { return col < cells.size() ? cells[col].trimmed() : QString(); };
    ResultExam e;
    e.hospNum = at(WorkListColumn::HospNum);
    e.idNum = at(WorkListColumn::IdNum);
    e.patientName = at(WorkListColumn::PatientName);
    e.patientType = at(WorkListColumn::Type);
    e.refNum = at(WorkListColumn::RefNum);
    e.itemId = at(WorkListColumn::ItemID);
    e.amount = at(WorkListColumn::Amount);
    e.department = at(WorkListColumn::Revenue);
    e.editMode = mode == WorkListMode::Inquiry;
    e.resultId = e.editMode ? at(WorkListColumn::ResultID) : QStringLiteral("NEW");
    return e;
}

} // namespace results
