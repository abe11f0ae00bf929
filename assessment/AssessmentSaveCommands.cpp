#include "assessment/AssessmentSaveCommands.h"

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/ChargeRowRule.h"
#include "reporting/modReports.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/windows/PatientWindow.h"
#include "platform/clsCurrentUser.h"
#include "pricing/frmChargeSlipNo.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "ui/Refusals.h"
#include "ui/SavedInput.h"
#include "ui/WaitCursor.h"

#include <exception>

namespace assessment {

namespace {

AssessmentContext sessionContext(const QString& packageCode)
{
    return {platform::loggedInEmployee(), G.RequestDepartment, packageCode};
}

// The save, and its refusal shown in the window with the focus on the box to correct (or
// the grid's editor on the row refused).
SavedAssessment save(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines,
                     const QString& packageCode, QWidget* owner)
{
    SavedAssessment saved;
    // A failure is told here, as every charge window tells one.
    if (!ui::saveUnderHourglass([&] { saved = SaveAssessment(patient, lines, sessionContext(packageCode)); }))
        return saved;
    if (saved.refusal)
        ui::showRefusal(owner, *saved.refusal, QStringLiteral("Assessment"), vbExclamation);
    // Stored: the window that saved closes after the number or the slip, and takes no
    // key or click before (the Enter on the number's box with a click on Save would
    // store the assessment again).
    if (saved.saved && owner)
        ui::closeInput(owner);
    return saved;
}

} // namespace

QVector<AssessmentLine> AssessmentLinesFromGrid(const FlexGrid& grid)
{
    using namespace ChargeGridRow;
    QVector<AssessmentLine> lines;
    const bool hasSpecimen = grid.Cols() > Specimen;
    const ui::FlexGridCells cells(const_cast<FlexGrid*>(&grid));
    const bool hasKind = grid.Cols() > StockItem;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        AssessmentLine line{grid.TextMatrix(r, Department), grid.TextMatrix(r, Code), grid.TextMatrix(r, Description),
                            grid.TextMatrix(r, Price),      grid.TextMatrix(r, Quantity), grid.TextMatrix(r, Amount),
                            hasSpecimen ? grid.TextMatrix(r, Specimen) : QString()};
        if (hasKind) {
            const charges::ChargeLine charge = charges::chargeLineOf(cells, r);
            line.package = charge.package;
            line.departmentTakesCodes = charge.departmentTakesCodes;
            line.quantityRefused = charge.quantityRefused;
        }
        lines.append(line);
    }
    return lines;
}

bool SaveAndShowNumber(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines,
                       const QString& packageCode, QWidget* owner)
{
    const SavedAssessment saved = save(patient, lines, packageCode, owner);
    if (!saved.saved)
        return false;
    ShowChargeSlipNo(saved.number.trimmed(), owner);
    return true;
}

bool SaveAndPrintSlip(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines, const QString& packageCode,
                      QWidget* owner)
{
    const SavedAssessment saved = save(patient, lines, packageCode, owner);
    if (!saved.saved)
        return false;
    const auto print = [&] {
        std::shared_ptr<Report> slip;
        {
            ui::WaitCursor wait(true);
            DumpAssessmentSlip(lines, patient.name, saved.number, sessionContext(packageCode).employeeCode);
            slip = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                              AssessmentSlipParameters(G.HospitalName, G.HospitalAddress, saved.number, patient.idNum,
                                                       QStringLiteral("ORIGINAL COPY")));
        }
        ShowReportViewer(slip, false, QStringLiteral("Print ChargeSlip"), false);
    };
    patients::printSaved(QStringLiteral("The assessment"), saved.number, QStringLiteral("the Assessment Status list"),
                         print, QStringLiteral("Assessment"));
    return true;
}

} // namespace assessment
