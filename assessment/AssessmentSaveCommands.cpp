#include "assessment/AssessmentSaveCommands.h"

#include "charges/rules/ChargeGridRow.h"
#include "reporting/modReports.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "pricing/frmChargeSlipNo.h"
#include "ui/FlexGrid.h"
#include "ui/WaitCursor.h"

#include <exception>

namespace assessment {

namespace {

AssessmentContext sessionContext(const QString& packageCode)
{
    return {G.CurrentUser ? G.CurrentUser->employeecode : QString(), G.RequestDepartment, packageCode};
}

} // namespace

QVector<AssessmentLine> AssessmentLinesFromGrid(const FlexGrid& grid)
{
    using namespace ChargeGridRow;
    QVector<AssessmentLine> lines;
    const bool hasSpecimen = grid.Cols() > Specimen;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        lines.append({grid.TextMatrix(r, Department), grid.TextMatrix(r, Code), grid.TextMatrix(r, Description),
                      grid.TextMatrix(r, Price), grid.TextMatrix(r, Quantity), grid.TextMatrix(r, Amount),
                      hasSpecimen ? grid.TextMatrix(r, Specimen) : QString()});
    return lines;
}

bool SaveAndShowNumber(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines,
                       const QString& packageCode, QWidget* owner)
{
    SavedAssessment saved;
    {
        ui::WaitCursor wait(true);
        saved = SaveAssessment(patient, lines, sessionContext(packageCode));
    }
    if (!saved.saved)
        return false;
    ShowChargeSlipNo(saved.number.trimmed(), owner);
    return true;
}

bool SaveAndPrintSlip(const AssessmentPatient& patient, const QVector<AssessmentLine>& lines, const QString& packageCode,
                      QWidget* owner)
{
    Q_UNUSED(owner);
    SavedAssessment saved;
    {
        ui::WaitCursor wait(true);
        saved = SaveAssessment(patient, lines, sessionContext(packageCode));
    }
    if (!saved.saved)
        return false;
    std::shared_ptr<Report> slip;
    try {
        ui::WaitCursor wait(true);
        DumpAssessmentSlip(lines, patient.name, saved.number, sessionContext(packageCode).employeeCode);
        slip = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                   AssessmentSlipParameters(G.HospitalName, G.HospitalAddress, saved.number, patient.idNum,
                                            QStringLiteral("ORIGINAL COPY")));
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The assessment was saved as ") + saved.number
                   + QStringLiteral(", but its slip could not be printed:\n") + QString::fromUtf8(e.what())
                   + QStringLiteral("\nReprint it from the Assessment Status list."),
               vbExclamation, QStringLiteral("Assessment"));
        return true;
    }
    ShowReportViewer(slip, false, QStringLiteral("Print ChargeSlip"), false);
    return true;
}

} // namespace assessment
