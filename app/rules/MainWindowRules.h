#pragma once

#include <QRgb>
#include <QString>

class Connection;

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

namespace app {
/// The nurses' requests still waiting for the employee (the Pending Requests button
/// blinks while there are any), read through the connection given.
int pendingRequestCount(Connection& c, const QString& employeeCode);
/// The discharge notices waiting for the revenue's department; 0 without a revenue
/// (no department to clear a patient for). Trailing blanks of the code do not count.
int dischargeNoticeCount(Connection& c, const QString& revenueCode);
}
