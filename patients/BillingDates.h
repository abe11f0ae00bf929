#pragma once

#include <QString>
#include <QVariant>

/// True when a billing date is present and not the zero date.
bool IsBillingDateSet(const QVariant& billingDate);

/// Whether the patient's account is closed for new medicine requests: the billing date
/// of the record of the patient's own type decides ("I": the admission, otherwise the
/// out-patient visit). The other record may still describe an earlier patient, so it
/// is not looked at.
bool IsAccountClosedForPharmacy(const QString& patientType, const QVariant& admissionBillingDate,
                                const QVariant& outPatientBillingDate);
