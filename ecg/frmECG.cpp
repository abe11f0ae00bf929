/*
 * Builds the "Electrocardiogram" window on the ECG report frame. The constructor adds a resident
 * row to the exam grid, a time box beside the result date, and a two-tab area for the readings and
 * the clinical diagnosis, then sets up Enter, change-watching and the resident's doctor boxes. The
 * frame calls the overrides to clear, load, check, save and print. Each of these walks the
 * readings table (`ecgValues`) and uses `boxOf` to pair a table name with its box, so the table's
 * names must match the boxes' object names. `reading()` gathers one `EcgReading` that both the
 * save and the print use.
 */
#include "ecg/frmECG.h"

#include "data/Globals.h"
#include "data/ServerDate.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace ecg;

// Enter in the cardiologist's code writes him in `FirstLast`, without the middle initial that
// "..." gives him.
frmECG::frmECG(QWidget* parent) : EcgReportWindow(patients::DoctorNameFormat::FirstLast, parent)
{
    setWindowTitle(QStringLiteral("Electrocardiogram"));

    // The resident row and the readings are built before the tab order and `setUpReadingBoxes`,
    // which name or look up these boxes.
    buildResident();

    dtpExamTime = new QTimeEdit(fraExam);
    dtpExamTime->setObjectName(QStringLiteral("dtpExamTime"));
    dtpExamTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    // Index 1 puts the time right after the first item already in the result date's row.
    resultDateRow()->insertWidget(1, dtpExamTime);

    sstResult = new QTabWidget(this);
    sstResult->setObjectName(QStringLiteral("sstResult"));
    auto* entry = new QWidget(sstResult);
    auto* diagnosis = new QWidget(sstResult);
    sstResult->addTab(entry, QStringLiteral("Result Entry "));
    sstResult->addTab(diagnosis, QStringLiteral("Clinical Diagnosis"));
    buildReadings(entry);
    buildDiagnosis(diagnosis);
    reportArea()->addWidget(sstResult);

    // This runs only after both tabs exist, because it finds boxes by their object names.
    setUpReadingBoxes();

    ui::tabOrder({txtDoctorID, txtDoctor, cmdDoctor, txtCardiologistID, txtReader, cmdReader, dtpResultDate, dtpExamTime,
                  txtExamTime, txtWeight, txtBP, txtResidentID, txtResident, cmdResident, txtArate, txtVrate, txtRhythm,
                  txtAxis, txtPwave, txtPR, txtQRS, txtDuration, txtQT, txtST_Twave, txtTwave, txtTransitionalZone,
                  txtEPosition, txtInterpretation, txtDiagnosis, cmdSave, cmdSavePrint, cmdExit});

    // This comes after `buildResident`, since the doctor boxes take the three widgets. The
    // resident is written in `InitialLast`, and a doctor found marks the report changed.
    Resident = doctorBoxes(txtResidentID, cmdResident, txtResident, patients::DoctorNameFormat::InitialLast);
    resize(ui::twips(10500, this), ui::twips(10200, this));
}

void frmECG::buildResident()
{
    txtResidentID = ui::box(fraExam, "txtResidentID", false);
    txtResidentID->setMaximumWidth(ui::twips(1200, this));
    txtResident = ui::box(fraExam, "txtResident", false);
    cmdResident = ui::button(fraExam, "cmdResident", QStringLiteral("..."));
    cmdResident->setFixedWidth(ui::twips(400, this));
    auto* residentCaption = new QLabel(QStringLiteral("Re&sident "), fraExam);
    residentCaption->setBuddy(txtResidentID);
    // Row 5 sits below the frame's rows and follows the grid's columns: caption, code, name,
    // button.
    examGrid()->addWidget(residentCaption, 5, 0);
    examGrid()->addWidget(txtResidentID, 5, 1);
    examGrid()->addWidget(txtResident, 5, 2);
    examGrid()->addWidget(cmdResident, 5, 3);
}

void frmECG::buildReadings(QWidget* entry)
{
    auto reading = [&](const char* name) { return ui::box(entry, name, false); };
    txtArate = reading("txtArate");
    txtVrate = reading("txtVrate");
    txtRhythm = reading("txtRhythm");
    txtAxis = reading("txtAxis");
    txtPwave = reading("txtPwave");
    txtPR = reading("txtPR");
    txtQRS = reading("txtQRS");
    txtDuration = reading("txtDuration");
    txtQT = reading("txtQT");
    txtST_Twave = reading("txtST_Twave");
    txtTwave = reading("txtTwave");
    txtTransitionalZone = reading("txtTransitionalZone");
    txtEPosition = reading("txtEPosition");
    txtInterpretation = reading("txtInterpretation");
    auto* readings = new QGridLayout(entry);
    ui::labelled(readings, 0, 0, QStringLiteral("Atrial Rate:"), txtArate);
    ui::labelled(readings, 0, 2, QStringLiteral("Ventricular Rate"), txtVrate);
    ui::labelled(readings, 1, 0, QStringLiteral("Rhythm"), txtRhythm);
    ui::labelled(readings, 1, 2, QStringLiteral("Axis"), txtAxis);
    ui::labelled(readings, 2, 0, QStringLiteral("P wave"), txtPwave);
    ui::labelled(readings, 2, 2, QStringLiteral("PR interval"), txtPR);
    ui::labelled(readings, 3, 0, QStringLiteral("QRS complex"), txtQRS);
    ui::labelled(readings, 3, 2, QStringLiteral("QRS Duration"), txtDuration);
    ui::labelled(readings, 4, 0, QStringLiteral("QT"), txtQT);
    ui::labelled(readings, 4, 2, QStringLiteral("ST Segment"), txtST_Twave);
    ui::labelled(readings, 5, 0, QStringLiteral("T Wave"), txtTwave);
    ui::labelled(readings, 5, 2, QStringLiteral("Transitional Zone"), txtTransitionalZone);
    ui::labelled(readings, 6, 0, QStringLiteral("Electical Position"), txtEPosition);
    ui::labelled(readings, 7, 0, QStringLiteral("Comments"), txtInterpretation, 3);
    // The empty stretching row 8 keeps the readings packed at the top of the tab.
    readings->setRowStretch(8, 1);
}

void frmECG::buildDiagnosis(QWidget* diagnosis)
{
    txtDiagnosis = new QPlainTextEdit(diagnosis);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    // Tab moves to the next control instead of typing a tab into the diagnosis.
    txtDiagnosis->setTabChangesFocus(true);
    auto* diag = new QVBoxLayout(diagnosis);
    diag->addWidget(new QLabel(QStringLiteral("Comments"), diagnosis));
    diag->addWidget(txtDiagnosis);
}

void frmECG::setUpReadingBoxes()
{
    // Each box takes no more than its column keeps, the diagnosis's several lines too.
    for (const EcgValue& v : ecgValues())
        if (v.width > 0)
            ui::limitLength(boxOf(v.name), v.width);

    // Enter moves on in every one-line reading (the diagnosis takes Enter as a new line).
    QList<QObject*> watched{txtResidentID, txtResident, txtDiagnosis, dtpExamTime};
    for (QLineEdit* b : {txtArate, txtVrate, txtRhythm, txtAxis, txtPwave, txtPR, txtQRS, txtDuration, txtQT, txtST_Twave,
                         txtTwave, txtTransitionalZone, txtEPosition, txtInterpretation}) {
        enterMovesOn(b);
        watched << b;
    }
    // Besides the readings, the resident's boxes, the diagnosis and the exam time are watched for
    // changes.
    watchChanges(watched);
    // The first reading brings its tab to the front.
    txtArate->installEventFilter(this);
}

QWidget* frmECG::boxOf(const char* name) const
{
    // Only `QLineEdit` children are found by name, so the diagnosis, a `QPlainTextEdit`, needs the
    // fallback. Any other name yields nullptr.
    if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name)))
        return box;
    if (qstrcmp(name, "txtDiagnosis") == 0)
        return txtDiagnosis;
    return nullptr;
}

bool frmECG::eventFilter(QObject* watched, QEvent* e)
{
    // When focus enters the first reading while "Clinical Diagnosis" is showing, the readings tab
    // comes to the front. The event is never consumed.
    if (watched == txtArate && e->type() == QEvent::FocusIn)
        sstResult->setCurrentIndex(0);
    return EcgReportWindow::eventFilter(watched, e);
}

bool frmECG::isOutPatientRequest(const clsECGMaster& request) const
{
    // A numeric hospital number whose admission number begins with "T" is a cash patient's.
    return EcgReportWindow::isOutPatientRequest(request) && !request.IdNum().trimmed().startsWith(QLatin1Char('T'));
}

// The resident's code is checked as typed, untrimmed.
std::optional<data::Refusal> frmECG::checkOwnReport() const { return checkResident(txtResidentID->text()); }

// Before the save, the resident's name is set from his code as it stands.
void frmECG::confirmOwnDoctors() { Resident->confirmCode(); }

void frmECG::clearReport()
{
    for (const EcgValue& v : ecgValues()) {
        // Entries with width 0 are left alone. The diagnosis fails the `QLineEdit` cast, so it is
        // cleared separately below.
        if (v.width == 0)
            continue;
        if (auto* box = qobject_cast<QLineEdit*>(boxOf(v.name)))
            box->clear();
    }
    txtDiagnosis->clear();
    txtResident->clear();
    // A new reading starts at the server's time.
    dtpExamTime->setTime(GetServerDate().time());
}

void frmECG::loadSavedReport()
{
    // When no result is saved, the boxes stay as `clearReport` left them.
    const std::optional<EcgReading> saved = loadEcgResult(requestNumber());
    if (!saved)
        return;
    for (const EcgValue& v : ecgValues()) {
        // Only entries that have both a column and a width are loaded.
        if (!v.column || v.width == 0)
            continue;
        const QString text = saved->value(QString::fromLatin1(v.name)).toString();
        if (auto* box = qobject_cast<QLineEdit*>(boxOf(v.name)))
            box->setText(text);
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(boxOf(v.name)))
            edit->setPlainText(text);
    }
    // One stored date-time fills both the result date and the exam time. An invalid value leaves
    // both unchanged.
    const QDateTime result = saved->value(QStringLiteral("ResultDateTime")).toDateTime();
    if (result.isValid()) {
        dtpResultDate->setDate(result.date());
        dtpExamTime->setTime(result.time());
    }
    // The resident's name is shown from whatever code is now in `txtResidentID`.
    showResident();
}

void frmECG::showResident() { Resident->showCode(txtResidentID->text()); }

EcgReading frmECG::reading() const
{
    EcgReading r;
    // Unlike clear and load, this takes every table entry that has a box, whatever its width or
    // column.
    for (const EcgValue& v : ecgValues()) {
        const QString name = QString::fromLatin1(v.name);
        if (auto* box = qobject_cast<QLineEdit*>(boxOf(v.name)))
            r.insert(name, box->text());
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(boxOf(v.name)))
            r.insert(name, edit->toPlainText());
    }
    r.insert(QStringLiteral("txtRequestNum"), txtRequestNum->text().trimmed());
    r.insert(QStringLiteral("ResultDateTime"), QDateTime(dtpResultDate->date(), dtpExamTime->time()));
    // `ResultDate` is the result date at midnight, while `ResultDateTime` adds the exam time.
    r.insert(QStringLiteral("ResultDate"), QDateTime(dtpResultDate->date(), QTime(0, 0)));
    r.insert(QStringLiteral("PatientName"), printedPatientName());
    // The reader's name as shown, followed by ", M.D.".
    r.insert(QStringLiteral("ReaderName"), txtReader->text() + QStringLiteral(", M.D."));
    r.insert(QStringLiteral("Encoder"), platform::loggedInEmployee());
    return r;
}

// The frame's common save values go in together with this window's readings.
ReportSaved frmECG::saveOwnReport(const ReportSave& save) { return saveEcgResult(save, reading()); }

void frmECG::printReport()
{
    std::shared_ptr<Report> report;
    {
        // The wait cursor lasts only while the data is prepared and the report is loaded, not
        // while the viewer is open.
        const ui::WaitCursor wait;
        prepareEcgPrint(reading());
        // The report is opened with the trimmed request number, after `prepareEcgPrint` has been
        // given the same readings the save uses.
        report = LoadReport(ReportPath(QStringLiteral("ECGResult.rpt")), {txtRequestNum->text().trimmed()});
    }
    ShowReportViewer(report, false, QStringLiteral("ELECTROCARDIGRAPHIC REPORT"), false);
    // The current report is cleared once the viewer call returns.
    G.CurrentReport.reset();
}

// The resident's "..." search runs through his doctor boxes.
void frmECG::cmdResident_Click() { Resident->search(); }

// Keys typed in the resident's code go to his doctor boxes, which handle Enter on a found doctor.
void frmECG::txtResidentID_KeyPress(int& keyAscii) { Resident->codeKeyPress(keyAscii); }
