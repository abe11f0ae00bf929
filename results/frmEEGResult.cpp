/*
 * Configures the EEG result window on the shared findings window, giving it its kind, title, two
 * headings and staff caption, and prints a saved result through the EEGResults report under its
 * own viewer title.
 */
#include "results/frmEEGResult.h"

#include "data/Globals.h"
#include "reporting/modReports.h"

#include <QLineEdit>
#include <QPushButton>

using namespace results;

frmEEGResult::frmEEGResult(QWidget* parent)
    : FindingsResultWindow({ResultWindowKind::Eeg, QStringLiteral("EEG - Result Entry"),
                            QStringLiteral("ELECTROENCEPHALOGRPAHY LABORATORY"), QStringLiteral("SCREENING RESULTS"),
                            QStringLiteral("&Prepared By:"), QString()},
                           parent)
{
    setObjectName(QStringLiteral("frmEEGResult"));
    setLocksStoredResult(false);
}

void frmEEGResult::printResult(const QString& resultId)
{
    // The report receives the result ID, txtPicker's text and the hospital's name and address, in
    // that order.
    const std::shared_ptr<Report> report = LoadReport(ReportPath(QStringLiteral("EEGResults.rpt")),
                                                      {resultId, txtPicker->text(), G.HospitalName, G.HospitalAddress});
    ShowReportViewer(report, false, QStringLiteral("EEG - Exam Result"), false);
}
