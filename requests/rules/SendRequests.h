#pragma once

#include "data/Refusal.h"
#include "requests/rules/OrderSheet.h"
#include "requests/rules/OrdersGrid.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

/// Sending a patient's orders to the departments through the nurse log book, and
/// revoking a request still pending.
namespace requests {

/// Who and what a send is for, as its log-book rows and audit lines carry them.
struct SendHeader {
    QString hospNum, idNum, room, lastName, firstName;
    QString doctorCode, doctorName;   ///< the requesting doctor
    QString requestingUser;           ///< the user validated by the access code
    QString employeeCode;             ///< the logged-in user, who signs the audit lines
    QString transplantCode = QStringLiteral("0");
    QString dialysisCode = QStringLiteral("0");
};

/// The longest texts a send stores (the communication file's and the nurse log book's
/// columns, the shorter of the two).
namespace TextLimit {
constexpr int Remarks = 250;            ///< Remarks
constexpr int Description = 150;        ///< Description, an item the ward names itself
constexpr int ReasonOfProcedure = 1000; ///< ReasonOfProcedure
constexpr int DoctorName = 150;         ///< DoctorName, a doctor typed by name
constexpr int DoctorId = 20;            ///< DoctorID
}

/// The request date text of a send: "03/07/2026 02:05:09 PM".
QString requestDateText(const QDateTime& serverTime);

/// The 27 values of `STATION..Nurse_AppendNurseLogBook` for one order (the
/// `NurseLogBookRow`): texts trimmed as sent; the morning pick-up (22) and portable
/// machine (24) flags as numbers, an empty portable flag 0.
QVariantList nurseLogBookRow(const SendHeader& h, const Order& o, const QString& requestDate);

/// The audit line of one sent order.
QString sendAuditRemark(const SendHeader& h, const Order& o);

/// What stops a send for the patient before the requesting doctor and the access code
/// are asked, in this order: his account closed (`accountClosedRefusal`), a final
/// discharge order sent for him, no order in the grid's first row. Each carries its
/// icon; the window shows it under "Notification". Nothing when the send may go on.
std::optional<data::Refusal> checkSendRequests(const OrderPatient& patient, const data::GridCells& orders);

/// The transfer message when the in-patient has moved from the room the window shows
/// (`STATION..Nurse_CheckPatientRoom`); nothing when he has not.
std::optional<QString> patientMovedMessage(const QString& idNum, const QString& hospNum, const QString& room);

/// Sends the orders in one transaction: the sending user's staging rows emptied, then
/// per order its log-book row, its audit line and, for the laboratory, its stat request;
/// all rows carry one request date from the server's clock. A database error undoes
/// everything and is thrown as "nothing was saved" with the database's words.
void sendRequests(const SendHeader& h, const QVector<Order>& orders);

enum class RevokeOutcome {
    Revoked,
    NoRequest,        ///< an empty key or a request not found: nothing revoked
    AlreadyProcessed, ///< the department has taken the request up (or it was revoked)
};
/// Revokes a pending request in one transaction with its audit line; nothing is stored
/// unless both are. A database error is thrown with the database's words.
RevokeOutcome revokeRequest(const QString& requestKey, const QString& validatedUser, const QString& employeeCode,
                            const QString& lastName, const QString& firstName);

} // namespace requests
