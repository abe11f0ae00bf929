#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

/// A patient's electrocardiogram ledger, without widgets: the admission it is printed
/// for, the header values and the hospital's texts the printed ledger carries, and the
/// preparation of its lines.
namespace ecg {

/// An in-patient's admission as the ledger's window shows it, with the twelve header
/// values the printed ledger receives (named after the report's parameters). A part the
/// admission lacks reads as empty text; the separators stay whatever the parts hold.
struct LedgerAdmission {
    QString idNumber, hospitalNumber, lastName, firstName, middleName;
    QString PATIENT, ADDRESS1, ADDRESS2, ACCTNO, COMPANY, ADMISSION, HOSPITALNO, ROOM, ADMITTED, ADMITTEDTIME, DISCHARGED,
        DISCHARGEDTIME;
};

/// The admission with this number (blanks around it ignored); nothing when there is none.
std::optional<LedgerAdmission> findLedgerAdmission(const QString& idNum);

/// The hospital's texts printed on the ledger: its name, its address line and its tax
/// number line ("TIN: ..."; empty when the hospital information keeps no tax number).
struct InstallationTexts {
    QString hospital, address, tin;
};
InstallationTexts installationTexts();

/// Prepares the ledger's lines for the user (Clinical_Area..spECG_Ledger): the patient
/// type ("I" or "O") and the admission the lines are for.
void prepareLedger(const QString& patientType, const QString& admission, const QString& employeeCode);

/// The title the printed ledger carries.
QString ledgerTitle();

/// The printed ledger's parameters by name: the hospital's texts, the title, the user,
/// then the admission's twelve header values.
QList<std::pair<QString, QVariant>> ledgerParameters(const LedgerAdmission& admission, const InstallationTexts& texts,
                                                     const QString& employeeCode);

} // namespace ecg
