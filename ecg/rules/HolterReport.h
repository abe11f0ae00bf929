#pragma once

#include "ecg/rules/EcgReport.h"

#include <QString>
#include <optional>

/// The 24-hour Holter report of an ECG request: its reads, save and print values,
/// without widgets.
namespace ecg {

/// What the Holter window types besides the frame's boxes. The measurements are kept as
/// typed ("72 kg", "120/80"): nothing checks them.
struct HolterReport {
    QString height, weight, bp, examTime, finalReport;
};
/// The longest texts the report keeps (its columns).
namespace HolterLimit {
constexpr int Height = 20;
constexpr int FinalReport = 8000;
}

/// The saved report of a request; nothing when none is saved.
std::optional<HolterReport> loadHolterReport(const QString& requestNum);

/// Saves the report with the frame's bookkeeping (see `saveReport`); the texts are
/// stored with backquotes for apostrophes. Call `checkReport` first. Answers how it
/// saved.
ReportSaved saveHolterReport(const ReportSave& save, const HolterReport& report);

/// The patient as the patients' master keeps it (a saved report shows it so).
struct MasterPatient {
    QString lastName, firstName, middleName, birthDate, age, sex;
};
std::optional<MasterPatient> masterPatient(const QString& hospNum);

/// The patient's address from its parts: each of the first three followed by ", " when
/// given, then the province; a trailing comma left by an empty province is dropped.
QString composeAddress(const QString& houseStreet, const QString& barangay, const QString& town,
                       const QString& province);

/// What the Holter slip prints.
struct HolterPrint {
    QString patientName; ///< family, ", ", given, " ", middle
    QString address;
    QDateTime resultDate;
    QString age, sex, height, weight, bp, finalReport;
    QString readerName; ///< the reader's box, ", M.D." added here
    QString encoder;    ///< the user who prints
};
/// Prepares the slip's row for the user (Clinical_Area..spECG_PrintHolter), apostrophes
/// as backquotes in the names and the measurements, as stored.
void prepareHolterPrint(const HolterPrint& print);

} // namespace ecg
