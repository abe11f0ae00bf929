#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>

/// Doctors' professional fees.
namespace pricing {

struct DoctorFee {
    QString description;
    data::Money amount;
};

/// True when the doctor has at least one active fee.
bool doctorHasActiveFees(const QString& doctorCode);
/// The doctor's active fees, by description.
QList<DoctorFee> activeFeesOfDoctor(const QString& doctorCode);

} // namespace pricing
