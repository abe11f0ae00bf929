/*
 * Small, stateless rules for the main window: the caption and user-panel text, the patient-type
 * tooltip, the toggle of the blinking button's colour, and the test of whether a billing date
 * closes an account to pharmacy requests.
 */
#include "app/MainWindowRules.h"

#include "common/Recordset.h"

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

bool IsBillingDateSet(const QVariant& billingDate)
{
    if (!billingDate.isValid() || billingDate.isNull())
        return false;
    // Day 0 of the hospital's records is 30 December 1899.
    const QDate zero(1899, 12, 30);
    // Numeric values count days from the zero date, so any non-zero number is a set date. A QDate
    // counts only when it is valid and not the zero date itself.
    switch (billingDate.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return billingDate.toDouble() != 0;
    case QMetaType::QDate: return billingDate.toDate().isValid() && billingDate.toDate() != zero;
    default: break;
    }
    // Any other type is read as text. Blank text is unset. Text that converts to a date-time is
    // set unless it falls on the zero date. Otherwise the leading number of the text must be
    // non-zero.
    const QString text = billingDate.toString().trimmed();
    if (text.isEmpty())
        return false;
    const QDateTime d = toDateTime(billingDate);
    if (d.isValid())
        return d.date() != zero;
    return leadingNumber(text) != 0;
}

bool IsAccountClosedForPharmacy(const QString& patientType, const QVariant& admissionBillingDate,
                                const QVariant& outPatientBillingDate)
{
    // "I" selects the admission's date, and every other type, an empty one included, selects the
    // out-patient date.
    return IsBillingDateSet(patientType == QLatin1String("I") ? admissionBillingDate : outPatientBillingDate);
}
