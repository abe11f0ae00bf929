#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

/// Discharge notices on the department's side: the revenue's notices, the pending
/// check that keeps a patient from being cleared, one notice with its patient, and the
/// clearing itself. No widgets.
namespace requests {

/// One row of the discharge notice list.
struct DischargeNotice {
    QString patientName;
    QString roomId;
    QString idNum;
    QString dischargeNurse;
    QDateTime noticeDate; ///< invalid when the notice has none
    bool cleared = false; ///< the revenue has cleared the patient
};

/// The revenue's notices still open on the ward (Clinical_Area..spGeneric_LoadDischargeNotice),
/// in the order the procedure gives them; none for an empty revenue.
QVector<DischargeNotice> dischargeNotices(const QString& revenueCode);

/// The admission still has ward requests pending in the revenue
/// (Clinical_Area..Generic_CheckWithPending, the number trimmed): no row, a total of 0
/// or none at all is false.
bool hasPendingRequests(const QString& idNum, const QString& revenueCode);

/// One notice of the revenue with its patient, admission and clearing, as the clearing
/// window shows it (Clinical_Area..spGeneric_LoadDischargeNoticePatient). Dates are
/// invalid where the row has none.
struct NoticePatient {
    QString hospNum, idNum, roomId, doctor;
    QDateTime admDate;
    QString lastName, firstName, middleName;
    QDateTime noticeDate, orderedDate;
    QString dischargeNurse, remarks;
    QDateTime clearDate; ///< invalid while the revenue has not cleared the patient
    QString clearedBy;   ///< the clearing user's code; empty when none is stored
    bool hasClearedBy = false;
    QString clearRemarks;
    bool cleared() const { return clearDate.isValid(); }
};
std::optional<NoticePatient> noticePatient(const QString& revenueCode, const QString& idNum);

/// The longest clearing remarks the notice keeps (ClearRemarks).
constexpr int kClearRemarksLength = 500;

/// The clearing remarks as the hospital's programs store them: each apostrophe a
/// backquote, everything else as typed.
QString storedClearRemarks(const QString& typed);

/// The audit remark of a clearing: "Clear Patient for Discharge : <last>, <first>".
QString clearAuditRemark(const QString& lastName, const QString& firstName);

/// Clears the admission's patient for discharge on behalf of the revenue
/// (Clinical_Area..spGeneric_ClearPatientForDischarge) and writes the audit line, in
/// one transaction. True only when the procedure reports that it cleared the patient;
/// otherwise nothing is written (no audit line either).
bool clearPatientForDischarge(const QString& revenueCode, const QString& idNum, const QString& employeeCode,
                              const QString& remarks, const QString& lastName, const QString& firstName);

} // namespace requests
