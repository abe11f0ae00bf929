#pragma once

#include "data/Refusal.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class Connection;

/// What every ECG report (the Holter report, the ECG readings) saves around its own
/// result, without widgets: the checks before the save, the log-book line, and on the
/// request's first save the request's status and the ward's records, all in one
/// transaction with the report itself.
namespace ecg {

/// The values a report's save takes from its window.
struct ReportSave {
    QString hospNum, idNum, requestNum, itemId, patientType;
    /// Who saves it.
    QString employeeCode;
    /// The attending doctor and the reading cardiologist (doctors' codes).
    QString doctorId, cardioId;
    /// The request's transaction date; the server's date when it has none.
    QDateTime transDate;
    QDateTime resultDate;
    /// The window opened the request with its report saved already (or was told so).
    bool update = false;
};

/// What stops a save before anything is written: the request must have been found, the
/// reading cardiologist given, and every doctor's code given must be a doctor of the
/// doctors' master. The refusal names the box to correct (txtRequestNum, txtDoctorID,
/// txtCardiologistID).
std::optional<data::Refusal> checkReport(const ReportSave& save);

/// How a report's save went.
enum class ReportSaved {
    First,     ///< the request's first report, with the request's status and the ward's records
    Update,    ///< the saved report changed
    /// Nothing written: the window took the request for one without a report, and a
    /// report was saved on it since (from another window or workstation). Saving it
    /// again as an update would silently replace that report.
    SavedMeanwhile,
};

/// Saves a report in one transaction: the log-book line, the window's own result
/// statement (`writeResult`, told whether it updates a saved report), and, on the
/// request's first save, the request's status and the ward's two records. Whether it is
/// the first save is read again inside the transaction: a first save of a request whose
/// report was saved meanwhile writes nothing and answers so, and the window asks before
/// saving it again as an update. A database error rolls everything back and reaches the
/// caller.
ReportSaved saveReport(const ReportSave& save, const std::function<void(Connection&, bool update)>& writeResult);

/// A request's log-book line, as a saved report shows it again.
struct LogBookLine {
    QDateTime resultDate;
    QString doctorId, cardioId;
};
std::optional<LogBookLine> logBookLine(const QString& requestNum);

/// Stored texts keep the backquote where an apostrophe was typed, as the hospital's other
/// programs that read these reports expect.
QString backquoted(const QString& text);

} // namespace ecg
