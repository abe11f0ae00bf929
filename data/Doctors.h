#pragma once

#include <QString>

/// The doctor master (`Build_File..tbCoDoctor`) as the charge windows, the saves and the
/// result and ECG checks read it: whether a code is a doctor's, and how a doctor's fee
/// line names him. Every caller asks these two here, so a doctor is one thing wherever
/// he is typed.

/// Some doctor of the doctor master has exactly this code (an empty code included: no
/// doctor has it). Read on the program's connection, inside the caller's transaction
/// when a save runs one.
bool DoctorExists(const QString& doctorId);

namespace data {

/// The description of a doctor's fee line in a charge grid, on the slip and on the bill:
/// "(PF) DR. ", the last name, ", " and the first name ("(PF) DR. D'ANGELO, MARCO").
QString doctorFeeLine(const QString& lastName, const QString& firstName);

} // namespace data
