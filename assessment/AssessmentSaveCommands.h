#pragma once

#include "assessment/rules/AssessmentSave.h"

class FlexGrid;
class QWidget;

/// The two save commands of the cash assessment window, apart from the window: it
/// reads its boxes and grid, runs one of these and, on true, empties the name box and
/// unloads itself. On false the window keeps everything as typed.
namespace assessment {

/// The grid's data rows (1 to the last) as the save reads them.
QVector<AssessmentLine> AssessmentLinesFromGrid(const FlexGrid& grid);

/// The package code is the one the window's package picker left (empty without one).

/// "&Save": stores the assessment and shows its number in the "Charge Slip" window.
bool SaveAndShowNumber(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines,
                       const QString& packageCode, QWidget* owner);

/// "S&ave/Print": stores the assessment, hands its slip lines to the database and shows
/// the slip ("ChargeSlipNew.rpt", kind "1") in the viewer. Once the assessment is
/// stored the answer is true: a slip that cannot be printed is reported with the
/// number the assessment was stored under, so it is never saved twice.
bool SaveAndPrintSlip(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines, const QString& packageCode,
                      QWidget* owner);

} // namespace assessment
