#pragma once

#include "data/Doctors.h" // DoctorExists, with the doctor master
#include "data/Money.h"
#include "data/Recordset.h"

#include <QList>
#include <QString>

/// One-statement lookups on a patient and an item that the item pricing of the charge,
/// assessment and receivable windows combines into a price. They cache nothing: every
/// call asks the database afresh. Codes and flags the database answers are compared
/// exactly (letter case counts); a missing row or a NULL gives false, 0 or "".

/// The patient's account is an HMO account (`Clinical_Area.dbo.fn_IsHMO` answers "Y").
/// The ID number is trimmed first.
bool IsHMOAccount(const QString& idNum);
/// The out-patient visit came through the emergency room (its `ERNum` is a number).
bool IsERPatient(const QString& idNum);
/// The HMO rate of an other-revenue item for a rate class letter "A" to "J" (exactly
/// so: "b" gives 0). The section is trimmed.
data::Money GetOtherRevenueHMORate(const QString& itemId, const QString& rateLetter, const QString& sectionId);
/// The in-patient's room is in an intensive-care station ("ICU", "NUR" or "PICU").
bool IsPatientInICU(const QString& idNum);
/// The HMO intensive-care rate of a physical-therapy exam. The second argument names
/// the column the caller means and changes nothing.
data::Money GetPTHMOIcuRate(const QString& examId, const QString& columnName = QString());
/// The intensive-care rate of a physical-therapy exam (second argument as above).
data::Money GetPTIcuRate(const QString& examId, const QString& columnName = QString());
/// The item's price may be typed by hand: its exam listing row says `FixRate` "N".
/// Pharmacy ("PH") and central supply ("CS") never are, and are not looked up.
bool IsNonFixRate(const QString& revenueId, const QString& itemId);
/// The rate the patient's company has agreed for the item; 0 when it has none.
data::Money GetItemRate(const QString& accountNum, const QString& revenueId, const QString& itemId);
/// The company lets its patients be charged extra items at agreed rates.
bool CanAddItems(const QString& accountNum);
/// The laboratory section of an exam, trimmed; "" when unknown or NULL.
QString GetLabSectionID(const QString& labExamId);

namespace pricing {
/// One specimen a laboratory exam may be done on.
struct Specimen {
    QString id;
    QString name; // the ID when the specimen master has no name for it
};
/// The specimens of a laboratory exam, by name.
QList<Specimen> specimensOfExam(const QString& labExamId);

/// The revenues the hospital's revenue search finds for the text and the employee:
/// the columns of the revenue search list.
Recordset searchRevenues(const QString& text, const QString& employeeCode);
/// The revenues the employee may work for (status on) whose name begins with the text
/// or whose code is the text: RevenueID, RevenueName, by code.
Recordset userRevenues(const QString& employeeCode, const QString& text);

/// The admission packages of the build file (package type 18): code, name, gross first.
Recordset admissionPackages();
/// The items of one admission package, as the build file lists them.
Recordset packageItems(const QString& packageCode);
/// The laboratory exam's name in the exam master, or empty when it has none.
QString labExamName(const QString& labExamId);
}
