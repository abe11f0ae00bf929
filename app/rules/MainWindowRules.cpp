/*
 * Builds the main window's caption, status-bar text, patient-type tooltip and blink colour from
 * plain values, and reads the pending-request and discharge-notice counts by calling stored
 * procedures on the connection passed in.
 */
#include "app/rules/MainWindowRules.h"

#include "data/Connection.h"
#include "data/Recordset.h"

QString MainWindowCaption(int major, int minor, int revision)
{
    return QStringLiteral("QUAVEN Brevanta. Version: %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString UserPanelText(const QString& employeeName, const QString& serverName)
{
    return QStringLiteral("User: ") + employeeName + QStringLiteral("           SERVER NAME: ") + serverName;
}

QString PatientTypeTooltip(const QString& patientType)
{
    // Types compare exactly, so a lower-case "i" or a padded " I" gets the null string.
    if (patientType == QLatin1String("I"))
        return QStringLiteral("In-Patient");
    if (patientType == QLatin1String("O"))
        return QStringLiteral("Out-Patient");
    if (patientType == QLatin1String("C"))
        return QStringLiteral("Cash Patient");
    return QString();
}

QRgb NextBlinkColor(QRgb current) { return current == kBlinkGrey ? kBlinkWhite : kBlinkGrey; }

int app::pendingRequestCount(Connection& c, const QString& employeeCode)
{
    const Recordset rs = c.CallProc(QStringLiteral("Clinical_Area..spGeneric_CheckPending"), {employeeCode});
    return int(rs.number(0, QStringLiteral("TotalPending")));
}

int app::dischargeNoticeCount(Connection& c, const QString& revenueCode)
{
    // A code made only of blanks counts as no revenue: "   " answers 0 without calling the
    // database.
    if (revenueCode.trimmed().isEmpty())
        return 0;
    QString code = revenueCode;
    // Only trailing spaces are dropped: "GC  " is sent as "GC", while leading blanks stay as
    // given.
    while (code.endsWith(u' '))
        code.chop(1);
    const Recordset rs = c.CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {code});
    return int(rs.number(0, QStringLiteral("recCount")));
}
