#pragma once

#include "ecg/rules/EcgReport.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

/// The electrocardiogram readings of an ECG request, without widgets: one table says for
/// every value of the readings window where it is loaded from, where it goes in the
/// result's save and in its print, and whether its apostrophes are stored as
/// backquotes. The save, the print and the load are all driven by that table.
namespace ecg {

/// One value of the readings window.
struct EcgValue {
    /// The window's box that holds it, or the name of a value the window composes
    /// ("UpdateFlag", "ResultDateTime", "ResultDate", "PatientName", "ReaderName",
    /// "Encoder").
    const char* name;
    /// Its column of the readings table (Clinical_Area..tbHrtECG); nullptr when it is
    /// not loaded from there.
    const char* column;
    /// Its place among the result save's 23 values (from 1); 0 when not saved.
    int saveAt;
    /// Apostrophes in it are saved as backquotes.
    bool escaped;
    /// Its place among the print's 21 values (from 1); 0 when not printed.
    int printAt;
    /// The longest text its box takes (its column's width); 0 for a composed value.
    int width;
};

/// Every value of the readings window, in the order the window lays its boxes out.
const std::vector<EcgValue>& ecgValues();

/// The number of values the result save and the print send.
inline constexpr int kEcgSaveValues = 23;
inline constexpr int kEcgPrintValues = 21;

/// The values of one reading by name (the names of `ecgValues`). A box's value is its
/// text; "ResultDateTime" and "ResultDate" are dates; a name not given is sent as empty
/// text.
using EcgReading = QHash<QString, QVariant>;

/// The result save's values in their order, escaped as the table says.
QVariantList resultSaveValues(const EcgReading& reading);
/// The print's values in their order, as typed.
QVariantList printValues(const EcgReading& reading);

/// A saved reading by the names of the values loaded from the readings table (a null as
/// empty text; "ResultDateTime" the stored date and time); nothing when none is saved.
std::optional<EcgReading> loadEcgResult(const QString& requestNum);

/// Saves the reading with the frame's bookkeeping (`saveReport`): the update flag is the
/// save's own answer to whether a report is saved already. Call `checkReport` and
/// `checkResident` first. Answers how it saved.
ReportSaved saveEcgResult(const ReportSave& save, EcgReading reading);

/// A resident's code given must be a doctor of the doctors' master; the refusal names
/// txtResidentID.
std::optional<data::Refusal> checkResident(const QString& residentId);

/// Prepares the printed report's row for the user (Clinical_Area..spECG_PrintResult).
void prepareEcgPrint(const EcgReading& reading);

} // namespace ecg
