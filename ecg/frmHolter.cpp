/*
 * Builds the Holter result window on the shared ECG report window, adding a height box and a final
 * report editor, and fills in the report hooks the base window calls. Loading puts the saved
 * Holter values into the boxes and then replaces the shown name, birth date, age and sex with the
 * patients' master. Clearing empties the boxes and the remembered address. Showing a request's
 * patient composes the address that only the print uses, and printing prepares the print row from
 * the boxes before opening ECGHolter.rpt with the encoder's code.
 */
#include "ecg/frmHolter.h"

#include "data/Globals.h"
#include "ecg/rules/HolterReport.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/WaitCursor.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace ecg;

frmHolter::frmHolter(QWidget* parent) : EcgReportWindow(patients::DoctorNameFormat::FirstInitialLast, parent)
{
    setWindowTitle(QStringLiteral("24 Hour Holter Monitoring"));
    txtHeight = ui::box(this, "txtHeight", false);
    addMeasure(QStringLiteral("&Height"), txtHeight);
    ui::limitLength(txtHeight, HolterLimit::Height);

    fraFinalReport = ui::frame(this, "fraFinalReport", QStringLiteral("Final Report"));
    rtfFinalReport = new QPlainTextEdit(fraFinalReport);
    rtfFinalReport->setObjectName(QStringLiteral("rtfFinalReport"));
    // Tab moves focus instead of inserting a tab character, so the tab order below can leave the
    // report for the Save buttons.
    rtfFinalReport->setTabChangesFocus(true);
    ui::limitLength(rtfFinalReport, HolterLimit::FinalReport);
    auto* report = new QVBoxLayout(fraFinalReport);
    report->addWidget(rtfFinalReport);
    reportArea()->addWidget(fraFinalReport);
    watchChanges({rtfFinalReport});

    // The inherited doctor, reader and measure boxes come first, then this window's Height and
    // Final Report, and the three buttons last.
    ui::tabOrder({txtDoctorID, txtDoctor, cmdDoctor, txtCardiologistID, txtReader, cmdReader, dtpResultDate, txtExamTime,
                  txtWeight, txtBP, txtHeight, rtfFinalReport, cmdSave, cmdSavePrint, cmdExit});
    resize(ui::twips(10500, this), ui::twips(8400, this));
}

void frmHolter::showRequestPatient(const RequestPatient& p)
{
    EcgReportWindow::showRequestPatient(p);
    // A request whose patient was not found sets the address to empty, so a later print never
    // carries the previous patient's address.
    m_address = p.found ? composeAddress(p.houseStreet, p.barangay, p.town, p.province) : QString();
}

void frmHolter::clearReport()
{
    txtHeight->clear();
    txtWeight->clear();
    txtBP->clear();
    txtExamTime->clear();
    rtfFinalReport->clear();
    // The address belongs to the patient just cleared; showRequestPatient sets it again.
    m_address.clear();
}

void frmHolter::loadSavedReport()
{
    // The two lookups are independent: a request with no saved Holter report leaves its boxes
    // untouched but still takes the master's patient details.
    if (const std::optional<HolterReport> r = loadHolterReport(requestNumber())) {
        txtHeight->setText(r->height);
        txtWeight->setText(r->weight);
        txtBP->setText(r->bp);
        rtfFinalReport->setPlainText(r->finalReport);
        txtExamTime->setText(r->examTime);
    }
    // A saved report shows the patient as the patients' master keeps it.
    if (const std::optional<MasterPatient> m = masterPatient(request().HospNum())) {
        txtLastName->setText(m->lastName);
        txtFirstName->setText(m->firstName);
        txtMiddleName->setText(m->middleName);
        txtDob->setText(m->birthDate);
        txtAge->setText(m->age);
        txtSex->setText(m->sex);
    }
}

ReportSaved frmHolter::saveOwnReport(const ReportSave& save)
{
    // The braced values fill the saved record by position (height, weight, BP, exam time, final
    // report), so their order must match the record's fields.
    return saveHolterReport(save, {txtHeight->text(), txtWeight->text(), txtBP->text(), txtExamTime->text(),
                            rtfFinalReport->toPlainText()});
}

void frmHolter::printReport()
{
    // Read once so the prepared print row and the report's ENCODER parameter carry the same user.
    const QString encoder = platform::loggedInEmployee();
    std::shared_ptr<Report> report;
    {
        // The wait cursor lasts only through the preparation and the report load, because the
        // block ends before the viewer opens.
        const ui::WaitCursor wait;
        // Only a date is entered, so the result date is sent at midnight.
        prepareHolterPrint({printedPatientName(), m_address, QDateTime(dtpResultDate->date(), QTime(0, 0)),
                            txtAge->text(), txtSex->text(), txtHeight->text(), txtWeight->text(), txtBP->text(),
                            rtfFinalReport->toPlainText(), txtReader->text(), encoder});
        report = LoadReportByName(ReportPath(QStringLiteral("ECGHolter.rpt")), {{QStringLiteral("ENCODER"), encoder}});
    }
    ShowReportViewer(report, false, QStringLiteral("24 HOUR HOLTER MONITORING"), false);
    // The global current report is released once the viewer call returns.
    G.CurrentReport.reset();
}
