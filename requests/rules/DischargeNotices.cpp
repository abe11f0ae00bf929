/*
 * Reads the ward's discharge notices and one notice's patient through stored procedures of the
 * current connection, asks whether an admission still has pending requests, and clears a patient
 * for discharge. The reads copy each row's named columns into plain structs, with null dates left
 * as invalid QDateTime values. A clearing runs its procedure and its audit line inside one
 * Transaction and commits only when the procedure reports a positive Cleared count. Any DbError
 * raised along that path leaves as NothingSaved.
 */
#include "requests/rules/DischargeNotices.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Recordset.h"
#include "rights/rules/clsGlobal.h"

namespace requests {

namespace {

// Reads row 0 only, so it serves the single-row result of noticePatient.
QDateTime dateOf(const Recordset& rs, const QString& column)
{
    return rs.isNull(0, column) ? QDateTime() : rs.date(0, column);
}

} // namespace

QVector<DischargeNotice> dischargeNotices(const QString& revenueCode)
{
    const Recordset rs =
        CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNotice"), {revenueCode});
    QVector<DischargeNotice> notices;
    notices.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        DischargeNotice n;
        n.patientName = rs.text(r, QStringLiteral("PatientName"));
        n.roomId = rs.text(r, QStringLiteral("RoomID"));
        n.idNum = rs.text(r, QStringLiteral("IdNum"));
        n.dischargeNurse = rs.text(r, QStringLiteral("DischargeNurse"));
        // A null noticedate leaves the default, invalid QDateTime in place.
        if (!rs.isNull(r, QStringLiteral("noticedate")))
            n.noticeDate = rs.date(r, QStringLiteral("noticedate"));
        // Cleared depends only on whether ClearDate is present, not on what date it holds.
        n.cleared = !rs.isNull(r, QStringLiteral("ClearDate"));
        notices.append(n);
    }
    return notices;
}

bool hasPendingRequests(const QString& idNum, const QString& revenueCode)
{
    // Only the ID number is trimmed; the revenue code is passed as it came.
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..Generic_CheckWithPending"),
                                                      {idNum.trimmed(), revenueCode});
    // The checks run in order, so that Total is read only from a row that exists and holds a
    // value: a Total of 0 is false, a Total of 3 is true.
    return !rs.isEmpty() && !rs.isNull(0, QStringLiteral("Total")) && rs.number(0, QStringLiteral("Total")) > 0;
}

std::optional<NoticePatient> noticePatient(const QString& revenueCode, const QString& idNum)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticePatient"),
                                                      {revenueCode, idNum});
    // With no row the caller gets nullopt rather than a patient with empty fields.
    if (rs.isEmpty())
        return std::nullopt;
    NoticePatient p;
    p.hospNum = rs.text(0, QStringLiteral("HospNum"));
    p.idNum = rs.text(0, QStringLiteral("IdNum"));
    p.admDate = dateOf(rs, QStringLiteral("AdmDate"));
    p.roomId = rs.text(0, QStringLiteral("RoomID"));
    p.doctor = rs.text(0, QStringLiteral("Doctor"));
    p.lastName = rs.text(0, QStringLiteral("LastName"));
    p.firstName = rs.text(0, QStringLiteral("FirstName"));
    p.middleName = rs.text(0, QStringLiteral("MiddleName"));
    p.noticeDate = dateOf(rs, QStringLiteral("noticedate"));
    p.orderedDate = dateOf(rs, QStringLiteral("OrderedDate"));
    p.dischargeNurse = rs.text(0, QStringLiteral("DischargeNurse"));
    p.remarks = rs.text(0, QStringLiteral("remarks"));
    p.clearDate = dateOf(rs, QStringLiteral("ClearDate"));
    // This flag tells a null UserID apart from a stored one, whatever text the null reads as.
    p.hasClearedBy = !rs.isNull(0, QStringLiteral("UserID"));
    p.clearedBy = rs.text(0, QStringLiteral("UserID"));
    p.clearRemarks = rs.text(0, QStringLiteral("ClearRemarks"));
    return p;
}

QString storedClearRemarks(const QString& typed)
{
    QString remarks = typed;
    // Works on a copy: "O'NEIL" is stored as "O`NEIL".
    return remarks.replace(u'\'', u'`');
}

QString clearAuditRemark(const QString& lastName, const QString& firstName)
{
    return QStringLiteral("Clear Patient for Discharge : ") + lastName + QStringLiteral(", ") + firstName;
}

namespace {
// Declared ahead so that the public wrapper can stand before the definition.
bool storeClearing(const QString& revenueCode, const QString& idNum, const QString& employeeCode,
                   const QString& remarks, const QString& lastName, const QString& firstName);
}

bool clearPatientForDischarge(const QString& revenueCode, const QString& idNum, const QString& employeeCode,
                              const QString& remarks, const QString& lastName, const QString& firstName)
{
    try {
        // Only DbError is converted; any other exception passes through unchanged.
        return storeClearing(revenueCode, idNum, employeeCode, remarks, lastName, firstName);
    } catch (const DbError& e) {
        throw NothingSaved(e, QStringLiteral("The clearing of the patient for discharge"));
    }
}

namespace {
bool storeClearing(const QString& revenueCode, const QString& idNum, const QString& employeeCode,
                   const QString& remarks, const QString& lastName, const QString& firstName)
{
    Connection& c = CurrentConnection();
    Transaction tx(c);
    const Recordset rs = c.CallProc(QStringLiteral("Clinical_Area..spGeneric_ClearPatientForDischarge"),
                                    {revenueCode, idNum, employeeCode, storedClearRemarks(remarks)});
    // With no row or a Cleared of 0 or less, the function returns before commit(), so no audit
    // line is written and nothing is committed.
    if (rs.isEmpty() || rs.number(0, QStringLiteral("Cleared")) <= 0)
        return false;
    // The audit line is written before commit(), so if it fails, the clearing is not committed
    // either.
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), employeeCode, clearAuditRemark(lastName, firstName));
    tx.commit();
    return true;
}
} // namespace

} // namespace requests
