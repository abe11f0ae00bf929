/*
 * Standard-format result entry built on FindingsResultWindow, which receives the window kind and
 * captions. The constructor turns off locking of stored results, uses the verified-date box, hides
 * Edit and adds a Revenue ID box to the transaction frame. Opening an exam fills that box from the
 * exam's department. Printing loads StandardResults.rpt with the hospital's name and address and
 * the result ID, then shows it in the report viewer.
 */
#include "results/frmStandardResult.h"

#include "ui/FormParts.h"
#include "data/Globals.h"
#include "reporting/modReports.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace results;

frmStandardResult::frmStandardResult(QWidget* parent)
    : FindingsResultWindow({ResultWindowKind::Standard, QStringLiteral("Generic - Standard Result Entry"),
                            QStringLiteral("SCREENING RESULTS"), QStringLiteral("Standard Format"),
                            QStringLiteral("&Prepared By:"), QString()},
                           parent)
{
    setObjectName(QStringLiteral("frmStandardResult"));
    setLocksStoredResult(false);
    useVerifiedDateBox();
    cmdEdit->setVisible(false);
    txtRevenueid = ui::box(fraTransaction, "txtRevenueid");
    addTransactionBox(QStringLiteral("Revenue ID"), txtRevenueid);
}

void frmStandardResult::openExam(const ResultExam& exam)
{
    FindingsResultWindow::openExam(exam);
    // The department the result is booked under.
    txtRevenueid->setText(this->exam().department);
}

void frmStandardResult::printResult(const QString& resultId)
{
    // The file's order: the hospital's name and address, then the result.
    const std::shared_ptr<Report> report = LoadReport(ReportPath(QStringLiteral("StandardResults.rpt")),
                                                      {G.HospitalName, G.HospitalAddress, resultId});
    ShowReportViewer(report, false, QStringLiteral("Result"), false);
}
