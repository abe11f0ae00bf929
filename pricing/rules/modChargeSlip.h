#pragma once

#include <QString>

/// The next charge-slip number in the format the database keeps (hospitals whose
/// settings have `isForBIR` on), for a department code and a patient type "I" or "O".
/// Answers the number, or "" when the database gave no row or a NULL (never a number
/// asked for earlier); a save must refuse an empty number.
/// The counter is not raised here; the save that uses the number raises it.
QString GenerateChargeSlipNo(const QString& departmentCode, const QString& patientType);

/// Empties the rows of the printed slip's work table that belong to the user (the
/// logged-in user's employee code); the other users' rows stay.
void ClearChargeSlipReport(const QString& employeeCode);
