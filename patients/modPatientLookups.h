#pragma once

#include <QString>
#include <QVariant>
#include <functional>

/// Shared lookups on a patient: the patient header, rate and room class, the ward
/// request window's patient notes, the closed-account, discharge-notice, clearance and
/// patients'-medicine states, and the personal-account rule. Each runs its statements
/// afresh (nothing is cached) and lets a database error go to the calling window.

/// The main window's selected patient.
struct SelectedPatient {
    QString HospNum;
    QString IDNum;
    QString PatName;
    QString PatType;   // "I" in-patient, "O" out-patient, "C" cash
};

/// The selected patient as the main window holds it (empty before the first pick).
SelectedPatient CurrentSelectedPatient();
/// The main window hands over how to read its selected patient.
void SetSelectedPatientSource(std::function<SelectedPatient()> source);

/// A window with a patient header: text boxes named txtId, txtPno, txtInOut,
/// txtLastName, txtFirstName, txtMiddleName, txtSex, txtStatus, txtDob, txtAge,
/// txtRoom, txtCompanyName, txtDateAdmitted and txtAddress.
class PatientHeaderWindow {
public:
    virtual ~PatientHeaderWindow() = default;
    virtual void setHeaderText(const QString& boxName, const QString& text) = 0;
};

/// The per-exam request details dialog's routine (index 0) and stat (index 1) options.
class LabStatOptionWindow {
public:
    virtual ~LabStatOptionWindow() = default;
    /// Selects the option (the other one is then cleared).
    virtual void selectOption(int index) = 0;
    virtual void setOptionEnabled(int index, bool enabled) = 0;
};

/// The ward exam request window as the patient notes see it: its patient's ID number
/// (txtId) and its caption.
class RequestPatientWindow {
public:
    virtual ~RequestPatientWindow() = default;
    virtual QString requestIdNum() const = 0;
    virtual QString requestCaption() const = 0;
    virtual void setRequestCaption(const QString& caption) = 0;
};

/// The request window hands over how to reach its program-wide instance.
void SetRequestWindowSource(std::function<RequestPatientWindow*()> source);

/// Copies the selected patient into the window's txtId, txtPno and txtInOut and fills
/// the rest of the header from the patient's record; sets CurrentRoomClass.
void FillPatientHeader(PatientHeaderWindow& window);

/// A null value becomes one blank; any other its text. Changes the value in place.
QString NullToBlank(QVariant& value);

/// The patient's rate class: "A" for an ordinary out-patient or a patient the patient
/// type lookup does not know, "F" for a special patient, else the room's class. Empty
/// when the room is missing from the room classification.
QString GetPatientRateClass(const QString& idNum, const QString& patientType, const QString& room);
/// The room's class letter, upper-cased; empty when the classification has no class
/// for the room.
QString GetRoomClass(const QString& room);

/// Routine or stat default of a laboratory exam in the request details dialog: always
/// stat, never stat, or stat after 17:00 and on Saturdays by the server's clock.
void SetLabStatOption(const QString& labExamCode, LabStatOptionWindow& window);

/// Stores the request window patient's transplant and dialysis codes.
void UpdatePatientOtherInfo();
void UpdatePatientOtherInfo(RequestPatientWindow& window);
/// Loads the request window patient's transplant and dialysis codes and puts the
/// package, VIP and senior-citizen marks into the window's caption.
void LoadPatientOtherInfo();
void LoadPatientOtherInfo(RequestPatientWindow& window);

bool IsSeniorCitizen(const QString& idNum);
/// The admission package ("I") or the visit's package (any other type); "" for none.
QString GetAdmissionPackage(const QString& idNum, const QString& patientType);

/// True, with a notification, when billing has closed the account of the request
/// window's patient (the patient-search component's current record of PatientType).
bool IsAccountClosed();
/// True when a final or pending discharge order was sent for the patient.
bool IsDischargeNoticeSent(const QString& idNum);
/// The admission's or visit's account number; "" when there is none.
QString SearchAccountNum(const QString& idNum);
/// Sets PostChargeMode: personal-account patients may be charged and requested for.
void LoadPersonalAccountSetting();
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
