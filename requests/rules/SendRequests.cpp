/*
 * Prepares and writes a nurse's send of orders, and revokes a pending request. checkSendRequests
 * decides whether a send may start and patientMovedMessage reports a room change. sendRequests
 * then writes, inside one transaction on the current connection, each order's log-book row, its
 * audit line and, for "LB" orders, a stat request. revokeRequest locks the request's
 * communication-file row, refuses it once the row carries a status, calls the revoke procedure and
 * writes its audit line before committing. Database errors leave both functions rethrown with
 * their own leading message.
 */
#include "requests/rules/SendRequests.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/ServerDate.h"
#include "patients/modPatientLookups.h"
#include "requests/rules/ExamPicks.h"
#include "requests/rules/ExamLists.h"
#include "rights/rules/clsGlobal.h"

namespace requests {

namespace {
// The department code under which every log-book row and audit line of this file is stored.
const QString kDepartment = QStringLiteral("GC");
}

QString requestDateText(const QDateTime& serverTime) { return data::formatDate(serverTime, data::fmt::StoredDateTime); }

// Values go to the procedure by position, so the list's order must follow its parameters. Two
// positions hold a single blank, and one holds "0". Texts are trimmed. The morning pick-up and
// portable flags become ints: an empty or non-numeric text gives 0 either way.
QVariantList nurseLogBookRow(const SendHeader& h, const Order& o, const QString& requestDate)
{
    const QString blank = QStringLiteral(" ");
    const QString portable = o.portable.trimmed();
    return {h.hospNum,
            h.idNum,
            patientTypeOf(h.idNum),
            o.code.trimmed(),
            o.amount.trimmed(),
            o.qty.trimmed(),
            blank,
            o.section.trimmed(),
            requestDate,
            o.dept.trimmed(),
            h.doctorCode,
            blank,
            h.requestingUser,
            o.remarks.trimmed(),
            o.description.trimmed(),
            kDepartment,
            o.stat.trimmed(),
            QStringLiteral("0"),
            o.specimen.trimmed(),
            h.transplantCode.trimmed(),
            h.dialysisCode.trimmed(),
            o.amPickUp.trimmed().toInt(),
            h.doctorName,
            portable.isEmpty() ? 0 : portable.toInt(),
            o.reason.trimmed(),
            o.extra1.trimmed(),
            o.extra2.trimmed()};
}

QString sendAuditRemark(const SendHeader& h, const Order& o)
{
    // Example: last name "A", first name "B", department "LB" and code "X1" give "Request Exam to
    // Department for Patient : A,B ( LB - X1 ) ".
    return QStringLiteral("Request Exam to Department for Patient : ") + h.lastName + u',' + h.firstName + QStringLiteral(" ( ")
        + o.dept.trimmed() + QStringLiteral(" - ") + o.code.trimmed() + QStringLiteral(" ) ");
}

std::optional<data::Refusal> checkSendRequests(const OrderPatient& patient, const data::GridCells& orders)
{
    // An account-closed refusal is checked first and is returned with whatever icon it already
    // carries.
    if (std::optional<data::Refusal> closed = accountClosedRefusal(patient.idNum, patient.type))
        return closed;
    // Wraps a message and an icon into a Refusal, so each check below is a single return.
    auto refusal = [](const QString& message, int icon) {
        data::Refusal r{message};
        r.icon = icon;
        return r;
    };
    // A sent discharge notice stops the send with a critical icon before the grid is looked at.
    if (IsDischargeNoticeSent(patient.idNum))
        return refusal(dischargeMessage(patient.lastName, patient.firstName), vbCritical);
    // Only the first row's department is looked at: the grid keeps its orders from the top.
    if (orders.rows() < 2 || orders.text(1, ocDept).isEmpty())
        return refusal(QStringLiteral("No data to save!"), vbInformation);
    return std::nullopt;
}

std::optional<QString> patientMovedMessage(const QString& idNum, const QString& hospNum, const QString& room)
{
    // An empty result means the patient is still in `room`. Otherwise the first row's RoomID and
    // StationID form the message, for example "Patient is transfered to room R1  -S1".
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("STATION..Nurse_CheckPatientRoom"), {idNum, hospNum, room});
    if (rs.isEmpty())
        return std::nullopt;
    return QStringLiteral("Patient is transfered to room ") + rs.text(0, QStringLiteral("RoomID")) + QStringLiteral("  -")
        + rs.text(0, QStringLiteral("StationID"));
}

void sendRequests(const SendHeader& h, const QVector<Order>& orders)
{
    Connection& c = CurrentConnection();
    try {
        Transaction tx(c);
        // One server time is read for the whole send, so every log-book row and stat request
        // carries the same request date.
        const QString date = requestDateText(GetServerDate());
        // The requesting user's staging rows in both tables are emptied before any order is
        // written, inside the same transaction.
        c.Execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest WHERE UserID = ?"), {h.requestingUser});
        c.Execute(QStringLiteral("DELETE FROM STATION..tbNurse_DepartmentCharging WHERE UserID = ?"), {h.requestingUser});
        for (const Order& o : orders) {
            c.CallProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), nurseLogBookRow(h, o, date));
            AuditTrail().SaveAuditTrail_UserLogFile(kDepartment, h.employeeCode, sendAuditRemark(h, o));
            // Only laboratory orders, with a trimmed department of exactly "LB", also get a stat
            // request. Its sixth value is an empty string.
            if (o.dept.trimmed() == QLatin1String("LB"))
                c.CallProc(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                           {o.code.trimmed(), o.specimen.trimmed(), o.section.trimmed(), h.requestingUser, o.stat.trimmed(),
                            QString(), date});
        }
        tx.commit();
    } catch (const DbError& e) {
        // Because the commit was not reached, the header's contract is that nothing of the send
        // stays. The error is rethrown as NothingSaved, keeping its operation and retry flag and
        // prefixing the message.
        throw NothingSaved(DbError(e.operation(), QStringLiteral("Error While Saving Request  ") + e.message(), e.retry()));
    }
}

RevokeOutcome revokeRequest(const QString& requestKey, const QString& validatedUser, const QString& employeeCode,
                            const QString& lastName, const QString& firstName)
{
    // A blank or all-space key returns NoRequest without touching the database.
    const QString key = requestKey.trimmed();
    if (key.isEmpty())
        return RevokeOutcome::NoRequest;
    Connection& c = CurrentConnection();
    try {
        Transaction tx(c);
        // Held to the end of the revoke, so no hand-over or other revoke changes it meanwhile.
        const Recordset status = c.Open(
            QStringLiteral("SELECT COALESCE(RecordStatus, '') AS RecordStatus FROM Station..tbNurseCommunicationFile "
                           "WITH (UPDLOCK, HOLDLOCK) WHERE RequestNum = ?"),
            {key});
        // No row under the key means there is nothing to revoke; the transaction ends without a
        // commit.
        if (status.isEmpty())
            return RevokeOutcome::NoRequest;
        // RecordStatus is read with NULL as empty. Any non-empty status means the request has
        // already been taken up.
        if (!status.text(0, QStringLiteral("RecordStatus")).isEmpty())
            return RevokeOutcome::AlreadyProcessed;
        const Recordset rs = c.CallProc(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), {key, validatedUser});
        // The procedure can refuse through a Revoked column holding 0. A result without that
        // column, or with no rows, is treated as a revoke that went through.
        if (rs.columnNames().contains(QStringLiteral("Revoked")) && !rs.isEmpty() && rs.number(0, QStringLiteral("Revoked")) == 0)
            return RevokeOutcome::AlreadyProcessed;
        // The audit line belongs to the revoke: both are stored, or neither.
        AuditTrail().SaveAuditTrail_UserLogFile(kDepartment, employeeCode,
                                                QStringLiteral("Cancel Requested Exam for Patient : ") + lastName + u','
                                                    + firstName + QStringLiteral(" ( ") + key + QStringLiteral(" ) "));
        tx.commit();
        return RevokeOutcome::Revoked;
    } catch (const DbError& e) {
        // Unlike sendRequests, the error is rethrown as a plain DbError with its own prefix, not
        // wrapped in NothingSaved.
        throw DbError(e.operation(), QStringLiteral("Error While Canceling Request  ") + e.message(), e.retry());
    }
}

} // namespace requests
