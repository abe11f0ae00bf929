#pragma once

#include <QRgb>
#include <QString>
#include <QVariant>

/// The main window's caption with the program's version from the build.
QString MainWindowCaption(int major, int minor, int revision);

/// Panel 1 of the main window's status bar.
QString UserPanelText(const QString& employeeName, const QString& serverName);

/// The tooltip of the patient-type box for a type, or a null string for a type that
/// leaves the tooltip as it was.
QString PatientTypeTooltip(const QString& patientType);

/// The next colour of the blinking Pending Requests button: light grey becomes white,
/// any other colour light grey.
QRgb NextBlinkColor(QRgb current);
constexpr QRgb kBlinkGrey = 0xFFE0E0E0;
constexpr QRgb kBlinkWhite = 0xFFFFFFFF;

/// True when a billing date is present and not the zero date.
bool IsBillingDateSet(const QVariant& billingDate);

/// Whether the patient's account is closed for new medicine requests: the billing date
/// of the record of the patient's own type decides ("I": the admission, otherwise the
/// out-patient visit). The other record may still describe an earlier patient, so it
/// is not looked at.
bool IsAccountClosedForPharmacy(const QString& patientType, const QVariant& admissionBillingDate,
                                const QVariant& outPatientBillingDate);
