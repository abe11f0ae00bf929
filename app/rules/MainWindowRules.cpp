#include "app/rules/MainWindowRules.h"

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
    if (patientType == QLatin1String("I"))
        return QStringLiteral("In-Patient");
    if (patientType == QLatin1String("O"))
        return QStringLiteral("Out-Patient");
    if (patientType == QLatin1String("C"))
        return QStringLiteral("Cash Patient");
    return QString();
}

QRgb NextBlinkColor(QRgb current) { return current == kBlinkGrey ? kBlinkWhite : kBlinkGrey; }
