// Holds the patient lookups of Module1 and modFunctions (GetPatientRateClass,
// GetRoomClass, IsAccountClosed, IsClearedByDepartment, ...), with the patient header
// and the request window's patient notes.
#pragma once

#include <optional>

#include "data/Globals.h"
#include "data/Refusal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class PatientRecord;

/// Shared lookups on a patient: the patient header, rate and room class, the ward
/// request window's patient notes, the closed-account, discharge-notice, clearance and
/// patients'-medicine states, and the personal-account rule. Each runs its statements
/// afresh (nothing is cached) and lets a database error go to the calling window.

/// The selected patient (empty before the first pick).
SelectedPatient CurrentSelectedPatient();

namespace patients {
/// Makes a patient the selected patient: the session's value and its patient type. The
/// main window's SetPatient calls this.
void select(const SelectedPatient& patient);

/// The admission (patient type "I") or the out-patient visit (any other type) of an ID
/// number as billing holds it now: made the patient-search component's current record
/// and read afresh. AppError while the component is not started.
const PatientRecord& billingRecord(const QString& idNum, const QString& patientType);

/// A patient's header as the charge, request and result windows show it.
struct PatientHeader {
    bool found = false; // the patient information procedure returned the patient
    QString idNum, hospNum, patientType;
    QString lastName, firstName, middleName, sex, civilStatus, birthDate, age, room, companyName, dateAdmitted, address;
    /// The patient's rate class; empty when the room is missing from the room
    /// classification (pricing must then refuse to price rather than price at 0).
    QString roomClass;
    /// When the patient was admitted or seen (invalid when not known).
    QDateTime admitted;
    /// The admission's or visit's account number, and the attending doctor.
    QString accountNum, doctor;
    /// The header's texts by the names of the boxes that show them (txtId, txtPno,
    /// txtInOut, txtLastName, ... txtAddress); without the patient only the first three.
    QList<std::pair<QString, QString>> boxes() const;
};
/// The header of a patient, read afresh.
PatientHeader header(const SelectedPatient& patient);

/// Routine or stat default of a laboratory exam in the request details dialog.
struct StatDefault {
    bool found = false;        // the exam is in the catalogue; otherwise leave the options as they are
    int option = 0;            // 0 routine, 1 stat
    bool routineEnabled = true;
    bool statEnabled = true;
};
/// Always stat, never stat, or stat after 17:00 and on Saturdays by the server's clock.
StatDefault labStatDefault(const QString& labExamCode);

/// The ward request window patient's notes.
struct PatientNotes {
    bool found = false;  // the patient has a notes row; otherwise nothing changes
    QString transplantCode;
    QString dialysisCode;
    /// The window's caption with the package, VIP and senior-citizen marks put in.
    QString caption;
};
/// Reads the patient's notes and marks the caption (marks already in it are replaced, so
/// loading the notes at every activation does not pile them up).
PatientNotes notes(const QString& idNum, const QString& caption);
/// Stores the patient's transplant and dialysis codes (a patient without notes gets a row).
void saveOtherInfo(const QString& idNum, const QString& transplantCode, const QString& dialysisCode);

/// Personal-account patients may be charged and requested for (generic setting 3).
bool personalAccountsAllowed();

/// A doctor of the doctor master: the code and the name's parts.
struct Doctor {
    QString id, lastName, firstName;
};
/// The doctor with exactly this code; nothing when the master has none.
std::optional<Doctor> doctor(const QString& doctorId);
/// The admission's attending doctor or the visit's first doctor (parts empty when the
/// patient names none or the master lacks it); nothing when the number is neither an
/// admission nor a visit.
std::optional<Doctor> defaultDoctor(const QString& idNum);
}

/// A null value becomes one blank; any other its text. Changes the value in place.
QString NullToBlank(QVariant& value);

/// The patient's rate class: "A" for an ordinary out-patient or a patient the patient
/// type lookup does not know, "F" for a special patient, else the room's class. Empty
/// when the room is missing from the room classification.
QString GetPatientRateClass(const QString& idNum, const QString& patientType, const QString& room);
/// The room's class letter, upper-cased; empty when the classification has no class
/// for the room.
QString GetRoomClass(const QString& room);

bool IsSeniorCitizen(const QString& idNum);
/// The admission package ("I") or the visit's package (any other type); "" for none.
QString GetAdmissionPackage(const QString& idNum, const QString& patientType);

/// The notification (title "Notification") when billing has closed the patient's
/// account: his admission for patient type "I", his visit otherwise, as billing holds
/// it now (`patients::billingRecord`); nothing while it is open.
std::optional<data::Refusal> accountClosedRefusal(const QString& idNum, const QString& patientType);
/// True, with the notification of accountClosedRefusal shown, when the account is closed.
bool IsAccountClosed(const QString& idNum, const QString& patientType);
/// True when a final or pending discharge order was sent for the patient.
bool IsDischargeNoticeSent(const QString& idNum);
/// The admission's or visit's account number; "" when there is none.
QString SearchAccountNum(const QString& idNum);
/// True when the department has already cleared the patient for discharge.
bool IsClearedByDepartment(const QString& idNum, const QString& departmentCode);
/// True when the patient uses medicine of the patient's own.
bool IsPatientsMedicine(const QString& idNum);

/// A personal-account patient: the hospital number is the account number.
bool IsPersonalAccount(const QString& hospNum, const QString& idNum);

/// The main window's Post Charge rule: charges may be posted unless the patient has a
/// personal account and the personal-account setting is off (the user is then told to
/// use cash assessment).
bool PostChargeAllowed(const QString& hospNum, const QString& idNum);

/// The main window's Pharmacy checks for the selected patient: refused, with the
/// message, when the pharmacy has cleared the patient or billing has closed the
/// account; a patient on own medicine is only noted.
bool PharmacyRequestAllowed(const QString& idNum, const QString& patientType);
