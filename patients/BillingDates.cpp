/*
 * Decides whether a stored billing date counts as set, by the variant's type: numbers by being
 * non-zero, dates by being valid and not day 0, and text through date parsing and then its leading
 * number. The pharmacy check applies it to one record only.
 */
#include "patients/BillingDates.h"

#include "data/Recordset.h"

#include <QDateTime>

bool IsBillingDateSet(const QVariant& billingDate)
{
    if (!billingDate.isValid() || billingDate.isNull())
        return false;
    // Day 0 of the hospital's records is 30 December 1899.
    const QDate zero(1899, 12, 30);
    switch (billingDate.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    // For example, 0 or 0.0 is unset and 45000 is set.
    case QMetaType::Double: return billingDate.toDouble() != 0;
    case QMetaType::QDate: return billingDate.toDate().isValid() && billingDate.toDate() != zero;
    default: break;
    }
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
    return IsBillingDateSet(patientType == QLatin1String("I") ? admissionBillingDate : outPatientBillingDate);
}
