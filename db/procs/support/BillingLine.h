#pragma once

#include <QString>
#include <QVariant>

class Connection;

/// One line of a patient's bill as the posting procedures write it.
struct BillingLine {
    QString hospNum, idNum, itemId, revenueId, description;
    QVariant quantity, amount;
    QString transDate;  ///< as the caller sent it: "MM/DD/YYYY hh:mm:ss AM/PM"
    QString drcr;       ///< "D" charges the patient, "C" credits
    QString summaryCode, userId, patientType, roomId, doctorId, refNum, requestNum, arCode;
};

/// Appends the line to the out-patients' bill when the patient type is "O", else to the
/// in-patients'. A credit is kept as a negative amount (and quantity), whatever sign
/// the caller gave, so that a patient's lines add up to what is owed.
void appendBillingLine(Connection& c, const BillingLine& line);
