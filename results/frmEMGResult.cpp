/*
 * Configures the EMG result window on the shared findings window, with an extra caption asking for
 * numbered other findings. It sets the window to stay open after a save and prints a saved result
 * through the EMGResults report.
 */
#include "results/frmEMGResult.h"

#include "data/Globals.h"
#include "reporting/modReports.h"
#include "ui/WaitCursor.h"

#include <QLineEdit>
#include <QPushButton>

using namespace results;

frmEMGResult::frmEMGResult(QWidget* parent)
    : FindingsResultWindow({ResultWindowKind::Emg, QStringLiteral("EMG - Result Entry"), QStringLiteral("SCREENING RESULTS"),
                            QStringLiteral("EMG"), QStringLiteral("Audio&metrist:"),
                            QStringLiteral("Other Findings. Please number it accordingly.")},
                           parent)
{
    setObjectName(QStringLiteral("frmEMGResult"));
    setStaysOpenAfterSave(true);
    setLocksStoredResult(false);
}

void frmEMGResult::printResult(const QString& resultId)
{
    std::shared_ptr<Report> report;
    {
        // The wait cursor covers only the report load and is gone before the viewer opens.
        const ui::WaitCursor wait;
        report = LoadReport(ReportPath(QStringLiteral("EMGResults.rpt")),
                            {resultId, txtPicker->text(), G.HospitalName, G.HospitalAddress});
    }
    ShowReportViewer(report, false, QStringLiteral("EMG - Exam Result"), false);
}
