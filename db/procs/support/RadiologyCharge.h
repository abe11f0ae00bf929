#pragma once

#include <QString>
#include <QVariantList>

class Connection;

/// The radiology charge procedures' work (their arguments as they receive them): the
/// request row and the bill line of the patient type given ("I" or "O").
void saveRadiologyCharge(Connection& c, const QVariantList& args, const QString& patientType);
