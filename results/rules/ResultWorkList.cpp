#include "results/rules/ResultWorkList.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "patients/SharedChecks.h"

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

} // namespace

namespace {

// A search by last name only keeps exams whose patient record matches, so the patients
// can be joined as an inner join: the same rows, and the database may then find the
// patients by name first and their exams by hospital number, instead of reading every
// exam of the department (ten years of them) to test each one's name.
QString patientJoin(const WorkListFilter& f)
{
    const bool byName = f.searchBy == SearchBy::LastName && !f.searchText.trimmed().isEmpty();
    return byName ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT OUTER JOIN");
}

// The exams of the filter as read, in the list's order.
Recordset readWorkList(const WorkListFilter& f)
{
    QVariantList params;
    const QString master = ResultMasterTableName().toString();
    QString sql = QStringLiteral(
                      "SELECT M.LastName, M.FirstName, M.MiddleName, A.RevenueID, B.Description, A.TransDate, A.ItemID, "
                      "A.Quantity, A.PatientType, A.HospNum, A.IdNum, A.UserID, A.RefNum, A.ResultID, A.Amount "
                      "FROM %1 A "
                      "LEFT OUTER JOIN Billing..tbBillExamListing B ON A.RevenueID = B.RevenueID AND A.ItemID = B.ItemID "
                      "%2 Patient_Data..tbMaster M ON M.HospNum = A.HospNum "
                      "WHERE 1 = 1")
                      .arg(master, patientJoin(f))
        + filterSql(f, params);
    if (f.mode == WorkListMode::Inquiry) {
        sql += QStringLiteral(" AND A.RecordStatus = 'W' AND A.ResultID IS NOT NULL");
    } else {
        sql += QStringLiteral(" AND A.RecordStatus = 'X'"
                              " UNION ALL "
                              "SELECT M.LastName, M.FirstName, M.MiddleName, A.RevenueID, B.Description, A.TransDate, "
                              "A.ItemID, A.Quantity, 'C', A.HospNum, A.IdNum, A.UserID, A.RefNum, NULL, A.Amount "
                              "FROM Billing..tbCashAssessment A "
                              "%1 Patient_Data..tbMaster M ON A.HospNum = M.HospNum "
                              "LEFT OUTER JOIN Billing..tbBillExamListing B ON A.ItemID = B.ItemID AND B.RevenueID = A.RevenueID "
                              "WHERE 1 = 1")
                              .arg(patientJoin(f))
            + filterSql(f, params)
            + QStringLiteral(" AND A.RefNum LIKE 'GC%' AND A.ORNumber IS NOT NULL AND A.RecordStatus = '1'"
                             " AND A.GCResultID IS NULL");
    }
    sql += QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, TransDate, RefNum");

    return CurrentConnection().Open(sql, params);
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

WorkListRows::WorkListRows(const WorkListFilter& filter) : m_read(readWorkList(filter)) {}

bool WorkListRows::read(int n, QVector<QVector<QVariant>>& out)
{
    const QVector<QVector<QVariant>>& rows = m_read.rows();
    for (; n > 0 && m_next < rows.size(); --n, ++m_next)
        out.push_back(workListRow(rows[m_next]));
    return m_next < rows.size();
}

Recordset LoadWorkList(const WorkListFilter& f)
{
    WorkListRows list(f);
    QVector<QVector<QVariant>> rows;
    list.read(std::numeric_limits<int>::max(), rows);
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
