#include "requests/rules/NurseRequests.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/RowStream.h"
#include "data/TextCollation.h"
#include "requests/rules/ItemRequestEntry.h"
#include "rights/rules/clsGlobal.h"

#include <QHash>
#include <limits>

namespace requests {

namespace {

const QString kAuditDepartment = QStringLiteral("GC");

// The patient's name as the list shows it: last name, first name and middle name, the
// parts a patient lacks left out.
QString patientName(const QString& last, const QString& first, const QString& middle)
{
    if (last.isEmpty() && first.isEmpty() && middle.isEmpty())
        return QString();
    QString name = last + QStringLiteral(",  ") + first;
    if (!middle.isEmpty())
        name += QStringLiteral("  ") + middle;
    return name;
}

} // namespace

namespace {

// The list's statement. The pending test is written as the pending-requests indexes are
// (and as the poll's count and the charge save's close-out read it), so the list reads
// the index of the pending requests by their date, newest first. A page's rows after
// the request date `bound` (null: from the newest), or those without a date (`undated`).
// Requests of one date come in a fixed order: the newest request number first, then by
// every value shown, so a list read a page at a time reads the same as at once.
QString pendingSql(bool undated, bool bounded)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT A.IDNum, B.LastName, B.FirstName, B.MiddleName, A.HospNum, A.RevenueID, A.ItemID, "
        "C.Description, A.Description AS RequestDescription, A.RequestDate, A.RecordStatus, A.UserID, "
        "A.RequestNum, A.StationID, A.PatientType, A.DoctorID "
        "FROM Station..tbNurseCommunicationFile A "
        "LEFT OUTER JOIN Patient_Data..tbMaster B ON A.HospNum = B.HospNum "
        "LEFT OUTER JOIN Billing..tbBillExamListing C ON A.RevenueID = C.RevenueID AND A.ItemID = C.ItemID "
        "WHERE (A.RecordStatus = '' OR A.RecordStatus IS NULL) "
        "AND A.RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = ?) ");
    if (undated)
        sql += QStringLiteral("AND A.RequestDate IS NULL ");
    else if (bounded)
        sql += QStringLiteral("AND A.RequestDate < ? ");
    else
        sql += QStringLiteral("AND A.RequestDate IS NOT NULL ");
    return sql
        + QStringLiteral("ORDER BY A.RequestDate DESC, A.RequestNum DESC, A.IDNum, A.HospNum, A.RevenueID, A.ItemID, "
                         "C.Description, RequestDescription, B.LastName, B.FirstName, B.MiddleName, A.RecordStatus, A.UserID, "
                         "A.StationID, A.PatientType, A.DoctorID");
}

// Where the read row's request date is.
constexpr int kRequestDate = 9;

// A read row as the list shows it.
QVector<QVariant> pendingRow(const QVector<QVariant>& v)
{
    // As a recordset gives a value as text (a whole number without ".0").
    auto text = [&v](int i) {
        if (!v[i].isValid() || v[i].isNull())
            return QString();
        return v[i].metaType().id() == QMetaType::Double ? data::plainNumber(v[i].toDouble()) : v[i].toString();
    };
    // An item without a billing listing shows the description the ward sent.
    const QString description = v[7].isNull() ? text(8) : text(7);
    return {text(0), patientName(text(1), text(2), text(3)), text(4), text(5), text(6), description,
            // Dated as the program's other lists date their rows (the patient list).
            data::formatDate(toDateTime(v[kRequestDate]), data::fmt::StoredDateTime), text(10), text(11), text(12),
            text(13), text(14), text(15)};
}

} // namespace

PendingRequestRows::PendingRequestRows(QString employeeCode) : m_employee(std::move(employeeCode)) {}

const QStringList& PendingRequestRows::columns()
{
    static const QStringList names = {QStringLiteral("ID No."),      QStringLiteral("Patient Name"),
                                      QStringLiteral("Hospital No."), QStringLiteral("Revenue ID"),
                                      QStringLiteral("Item ID"),     QStringLiteral("Description"),
                                      QStringLiteral("Request Date"), QStringLiteral("Status"),
                                      QStringLiteral("Nurse"),       QStringLiteral("Request No."),
                                      QStringLiteral("StationID"),   QStringLiteral("Type"),
                                      QStringLiteral("DoctorID")};
    return names;
}

bool PendingRequestRows::read(int n, QVector<QVector<QVariant>>& out)
{
    int got = 0;
    while (m_stage != Stage::Done) {
        const bool undated = m_stage == Stage::Undated;
        QVariantList params{m_employee};
        if (!undated && !m_after.isNull())
            params << m_after;
        // The page is read and its result let go: nothing stays open between pages.
        std::unique_ptr<RowStream> stream =
            CurrentConnection().OpenStream(pendingSql(undated, !undated && !m_after.isNull()), params);
        QVector<QVariant> v;
        while (stream->next(v)) {
            // A date's requests are never split between pages: the next page starts
            // before that date.
            if (!undated && got >= n && v[kRequestDate] != m_after)
                return true;
            out.push_back(pendingRow(v));
            if (!undated)
                m_after = v[kRequestDate];
            ++got;
        }
        m_stage = undated ? Stage::Done : Stage::Undated;
        if (got >= n && m_stage != Stage::Done)
            return true;
    }
    return false;
}

Recordset pendingRequests(const QString& employeeCode)
{
    PendingRequestRows list(employeeCode);
    QVector<QVector<QVariant>> rows;
    list.read(std::numeric_limits<int>::max(), rows);
    return Recordset(PendingRequestRows::columns(), std::move(rows));
}

namespace {
DepartmentRevoke storeRevoke(const QString& requestNum, const QString& employeeCode, const QString& idNum,
                             const QString& itemId);
}

DepartmentRevoke revokePendingRequest(const QString& requestNum, const QString& employeeCode, const QString& idNum,
                                      const QString& itemId)
{
    try {
        return storeRevoke(requestNum, employeeCode, idNum, itemId);
    } catch (const DbError& e) {
        throw NothingChanged(e, QStringLiteral("The request could not be revoked; it is still pending, nothing was changed."));
    }
}

namespace {
DepartmentRevoke storeRevoke(const QString& requestNum, const QString& employeeCode, const QString& idNum,
                             const QString& itemId)
{
    const QString key = requestNum.trimmed();
    if (key.isEmpty())
        return DepartmentRevoke::NotFound;
    Connection& c = CurrentConnection();
    Transaction tx(c);
    const Recordset rs = c.CallProc(QStringLiteral("RADIOLOGY..spRadio_RevokeNurseRequest"), {key, employeeCode});
    if (rs.isEmpty() || rs.number(0, QStringLiteral("Revoked")) <= 0) {
        // Someone was first: say what became of the request.
        const Recordset now = c.Open(QStringLiteral("SELECT RecordStatus FROM Station..tbNurseCommunicationFile "
                                                    "WHERE RequestNum = ?"),
                                     {key});
        if (now.isEmpty())
            return DepartmentRevoke::NotFound;
        return now.text(0, QStringLiteral("RecordStatus")).trimmed() == QLatin1String("R") ? DepartmentRevoke::AlreadyRevoked
                                                                                            : DepartmentRevoke::AlreadyCharged;
    }
    AuditTrail().SaveAuditTrail_UserLogFile(kAuditDepartment, employeeCode,
                                            QStringLiteral("Revoke Communication Request : ") + idNum.trimmed()
                                                + QStringLiteral("( ") + itemId + QStringLiteral(" ) "));
    tx.commit();
    return DepartmentRevoke::Revoked;
}
} // namespace

QVariantList requestFormParameters(const RequestFormRow& row, const QString& hospitalName,
                                   const QString& hospitalAddress, const QString& userName)
{
    return {row.idNum,      row.requestNum, hospitalName, hospitalAddress, row.patientName,
            row.hospNum,    row.requestDate, row.nurse,   userName};
}

void auditRequestFormPrint(const QString& patientName, const QString& employeeCode)
{
    AuditTrail().SaveAuditTrail_UserLogFile(kAuditDepartment, employeeCode,
                                            QStringLiteral("Print Communication Request for Patient : ")
                                                + patientName.trimmed() + QStringLiteral("; "));
}

QString accountNumber(const QString& idNum, const QString& patientType)
{
    const QString sql = patientType == QLatin1String("O")
        ? QStringLiteral("SELECT AccountNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?")
        : QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = ?");
    const Recordset rs = CurrentConnection().Open(sql, {idNum});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("AccountNum"));
}

bool RequestDoctor::sameAs(const RequestDoctor& other) const
{
    if (code.trimmed() != other.code.trimmed())
        return false;
    return code.trimmed() != QLatin1String("0") || TextCollation::compare(typedName.trimmed(), other.typedName.trimmed()) == 0;
}

std::optional<RequestDoctor> requestDoctor(const QString& requestNum)
{
    const Recordset rs = CurrentConnection().Open(QStringLiteral("SELECT DoctorID, DoctorName FROM Station..tbNurseCommunicationFile "
                                                                 "WHERE RequestNum = ?"),
                                                  {requestNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return RequestDoctor(rs.text(0, QStringLiteral("DoctorID")).trimmed(), rs.text(0, QStringLiteral("DoctorName")).trimmed());
}

QVector<charges::WardRequest> requestedExams(const QString& idNum, const QString& employeeCode, const RequestDoctor& doctor)
{
    Connection& c = CurrentConnection();
    const Recordset rs = c.CallProc(QStringLiteral("CLinical_Area..spGeneric_LoadExamEntry"), {idNum, employeeCode});
    // Each pending request's own doctor, by its number.
    QHash<QString, RequestDoctor> doctorOf;
    const Recordset doctors = c.Open(QStringLiteral("SELECT RequestNum, DoctorID, DoctorName FROM Station..tbNurseCommunicationFile "
                                                    "WHERE IDNum = ? AND (RecordStatus = '' OR RecordStatus IS NULL)"),
                                     {idNum});
    for (int r = 0; r < doctors.RecordCount(); ++r)
        doctorOf.insert(doctors.text(r, QStringLiteral("RequestNum")).trimmed(),
                        RequestDoctor(doctors.text(r, QStringLiteral("DoctorID")), doctors.text(r, QStringLiteral("DoctorName"))));
    QVector<charges::WardRequest> rows;
    rows.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        charges::WardRequest w;
        w.department = rs.text(r, QStringLiteral("Department")).trimmed().toUpper();
        w.code = rs.text(r, QStringLiteral("Code")).trimmed();
        if (isMedicineFromHome(w.department, w.code))
            continue;
        w.requestNum = rs.text(r, QStringLiteral("NurseRequest")).trimmed();
        if (!doctorOf.value(w.requestNum).sameAs(doctor))
            continue;
        w.description = rs.text(r, QStringLiteral("Description"));
        w.quantity = rs.number(r, QStringLiteral("Quantity"));
        w.amount = rs.money(r, QStringLiteral("Amount"));
        w.withItems = rs.text(r, QStringLiteral("WithItems"));
        w.stockItem = rs.flag(r, QStringLiteral("SearchInventory"));
        w.location = rs.text(r, QStringLiteral("Location"));
        w.stat = rs.text(r, QStringLiteral("Stat")).trimmed();
        w.specimen = rs.text(r, QStringLiteral("Specimen")).trimmed();
        w.labSection = rs.text(r, QStringLiteral("LabSection")).trimmed();
        rows.append(w);
    }
    return rows;
}

} // namespace requests
