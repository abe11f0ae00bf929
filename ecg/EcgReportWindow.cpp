// Holds what frmHolter and frmECG share: the ECG report-window frame.
#include "ecg/EcgReportWindow.h"

#include "data/AppError.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/ServerDate.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"
#include "ui/Refusals.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"
#include "ui/SavedInput.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ecg {

namespace {
// A text that reads as a number (digits, possibly a sign or a decimal point).
bool isNumeric(const QString& text)
{
    // For example, "12345" and " 7.5 " read as numbers, while "C-001" and an empty text do not.
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
}

// Builds the window in a fixed order: header frames, exam frame, buttons, the overall layout, tab
// order, doctor boxes and finally the signal wiring.
EcgReportWindow::EcgReportWindow(patients::DoctorNameFormat readerCodeFormat, QWidget* parent)
    : patients::PatientWindow(parent), patients::HeaderBoxes() // the boxes it lacks stay null
{
    // Must come first: the layout below places fraPatientInfo and fraHospitalInfo, which this call
    // creates.
    buildRequestHeader();

    fraExam = ui::frame(this, "fraExam", QString());
    txtExamName = ui::box(fraExam, "txtExamName");
    txtDoctorID = ui::box(fraExam, "txtDoctorID", false);
    txtDoctorID->setMaximumWidth(ui::twips(1200, this));
    txtDoctor = ui::box(fraExam, "txtDoctor", false);
    cmdDoctor = ui::button(fraExam, "cmdDoctor", QStringLiteral("..."));
    cmdDoctor->setFixedWidth(ui::twips(400, this));
    txtCardiologistID = ui::box(fraExam, "txtCardiologistID", false);
    txtCardiologistID->setMaximumWidth(ui::twips(1200, this));
    txtReader = ui::box(fraExam, "txtReader", false);
    cmdReader = ui::button(fraExam, "cmdReader", QStringLiteral("..."));
    cmdReader->setFixedWidth(ui::twips(400, this));
    // The result date is a calendar-popup date edit shown as month/day/year; loadRequest always
    // sets it before the window is used.
    dtpResultDate = new QDateEdit(fraExam);
    dtpResultDate->setObjectName(QStringLiteral("dtpResultDate"));
    dtpResultDate->setCalendarPopup(true);
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtExamTime = ui::box(fraExam, "txtExamTime", false);
    txtWeight = ui::box(fraExam, "txtWeight", false);
    txtBP = ui::box(fraExam, "txtBP", false);
    // The time, weight and BP boxes take at most 20 characters; addMeasure gives the same limit to
    // any box it adds.
    for (QLineEdit* b : {txtExamTime, txtWeight, txtBP})
        ui::limitLength(b, 20);

    // The exam grid, the date row and the measures grid are kept as members; addMeasure puts its
    // box into m_measures.
    auto* exam = m_exam = new QGridLayout(fraExam);
    ui::labelled(exam, 0, 0, QStringLiteral("Exam Name"), txtExamName, 3);
    auto* doctorCaption = new QLabel(QStringLiteral("Attending &Doctor"), fraExam);
    doctorCaption->setBuddy(txtDoctorID);
    exam->addWidget(doctorCaption, 1, 0);
    exam->addWidget(txtDoctorID, 1, 1);
    exam->addWidget(txtDoctor, 1, 2);
    exam->addWidget(cmdDoctor, 1, 3);
    auto* readerCaption = new QLabel(QStringLiteral("Ca&rdiologist"), fraExam);
    readerCaption->setBuddy(txtCardiologistID);
    exam->addWidget(readerCaption, 2, 0);
    exam->addWidget(txtCardiologistID, 2, 1);
    exam->addWidget(txtReader, 2, 2);
    exam->addWidget(cmdReader, 2, 3);
    auto* dateCaption = new QLabel(QStringLiteral("Result Da&te"), fraExam);
    dateCaption->setBuddy(dtpResultDate);
    exam->addWidget(dateCaption, 3, 0);
    m_dateRow = new QHBoxLayout;
    m_dateRow->addWidget(dtpResultDate);
    m_dateRow->addStretch();
    // The date row spans columns 1 to 3, and its stretch keeps the date edit at its own width.
    exam->addLayout(m_dateRow, 3, 1, 1, 3);
    m_measures = new QGridLayout;
    ui::labelled(m_measures, 0, 0, QStringLiteral("Exam Ti&me"), txtExamTime);
    ui::labelled(m_measures, 0, 2, QStringLiteral("&Weight"), txtWeight);
    ui::labelled(m_measures, 0, 4, QStringLiteral("&BP"), txtBP);
    exam->addLayout(m_measures, 4, 0, 1, 4);

    cmdSave = ui::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdSavePrint = ui::button(this, "cmdSavePrint", QStringLiteral("Save and &Print"));
    cmdExit = ui::button(this, "cmdExit", QStringLiteral("&Exit"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
    // The design's Cancel does nothing; a button that does nothing is not shown.
    cmdCancel->setVisible(false);
    // Exit, not the hidden Cancel, is the window's cancel button.
    setCancelButton(cmdExit);

    m_reportArea = new QVBoxLayout;
    auto* top = new QVBoxLayout;
    top->addWidget(fraPatientInfo);
    top->addWidget(fraHospitalInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdExit, cmdCancel}) {
        b->setMinimumWidth(ui::twips(1400, this));
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraExam);
    // Stretch factor 1 gives the report area all the spare height, while the frames and buttons
    // keep their own.
    layout->addLayout(m_reportArea, 1);
    layout->addLayout(buttons);

    // The hidden Cancel is left out of the tab order.
    ui::tabOrder({txtDoctorID, txtDoctor, cmdDoctor, txtCardiologistID, txtReader, cmdReader, dtpResultDate, txtExamTime,
                  txtWeight, txtBP, cmdSave, cmdSavePrint, cmdExit});
    // In these boxes Enter moves to the next field through eventFilter, instead of going to a
    // default button.
    for (QWidget* w : {static_cast<QWidget*>(dtpResultDate), static_cast<QWidget*>(txtExamTime),
                       static_cast<QWidget*>(txtWeight), static_cast<QWidget*>(txtBP)})
        enterMovesOn(w);
    watchChanges({txtDoctorID, txtDoctor, txtCardiologistID, txtReader, dtpResultDate, txtExamTime, txtWeight, txtBP});
    // The attending doctor's name shows first-last; the cardiologist's shows first-initial-last,
    // with its code shown in readerCodeFormat.
    Doctor = doctorBoxes(txtDoctorID, cmdDoctor, txtDoctor, patients::DoctorNameFormat::FirstLast);
    Cardiologist = doctorBoxes(txtCardiologistID, cmdReader, txtReader, patients::DoctorNameFormat::FirstInitialLast,
                               readerCodeFormat);
    // Wired last, once every button it connects exists.
    wireEvents();
}

void EcgReportWindow::buildRequestHeader()
{
    // Pairs the member a new box is stored in with the box's object name and caption.
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* caption;
    };
    // A frame of six boxes in two rows of three, each after its caption and wide enough
    // to show a name or a date whole.
    const auto frame = [this](const char* name, const QString& caption, std::initializer_list<Box> boxes) {
        QGroupBox* f = ui::frame(this, name, caption);
        auto* grid = new QGridLayout(f);
        int i = 0;
        for (const Box& b : boxes) {
            QLineEdit* box = *b.box = ui::box(f, b.name);
            box->setMinimumWidth(ui::twips(1500, this));
            // Box i goes to row i / 3 and column i % 3 * 2, two grid columns per caption and box.
            // For example, the fifth box (i = 4), Age or Room No., lands in row 1 at column 2.
            ui::labelled(grid, i / 3, i % 3 * 2, QString::fromLatin1(b.caption), box);
            ++i;
        }
        return f;
    };
    fraPatientInfo = frame("fraPatient", QStringLiteral("Patient's Information"),
                           {{&txtLastName, "txtLname", "Family Name"},
                            {&txtFirstName, "txtFname", "Given Name"},
                            {&txtMiddleName, "txtMname", "Middle Name"},
                            {&txtDob, "txtBdate", "Birth Date"},
                            {&txtAge, "txtAge", "Age"},
                            {&txtSex, "txtSex", "Sex"}});
    fraHospitalInfo = frame("fraHospital", QStringLiteral("Hospital Information"),
                            {{&txtPno, "txtHospNum", "Hospital No."},
                             {&txtId, "txtIDNum", "Admission No."},
                             {&txtRoom, "txtRoom", "Room No."},
                             {&txtDateAdmitted, "txtAdmDate", "Admission Date"},
                             {&txtRequestNum, "txtRequestNum", "Trans. No."},
                             {&txtTransDate, "txtTransDate", "Trans. Date"}});
}

patients::DoctorBoxes::Settings EcgReportWindow::doctorSettings(patients::DoctorNameFormat format,
                                                                std::optional<patients::DoctorNameFormat> codeFormat)
{
    // Both doctor pickers share these settings and differ only in the two formats. They have no
    // by-name code, no typed name, a search by name, and a search button that does not move focus.
    patients::DoctorBoxes::Settings s;
    s.byNameCode = std::nullopt;
    s.nameFormat = format;
    s.codeNameFormat = codeFormat;
    s.nameTyped = false;
    s.searchesByName = true;
    s.buttonGoesOn = false;
    return s;
}

patients::DoctorBoxes* EcgReportWindow::doctorBoxes(QLineEdit* code, QPushButton* search, QLineEdit* name,
                                                    patients::DoctorNameFormat format,
                                                    std::optional<patients::DoctorNameFormat> codeFormat)
{
    // The boxes are parented to the window and watched like the text boxes.
    auto* boxes = new patients::DoctorBoxes(code, search, name, doctorSettings(format, codeFormat), this);
    watchChanges({boxes});
    // When a doctor is given, focus moves on, the same as Enter does in the other boxes.
    ui::on(boxes, &patients::DoctorBoxes::given, this, [this] { focusNextChild(); });
    return boxes;
}

void EcgReportWindow::wireEvents()
{
    ui::on(cmdSave, &QPushButton::clicked, this, &EcgReportWindow::cmdSave_Click);
    ui::on(cmdSavePrint, &QPushButton::clicked, this, &EcgReportWindow::cmdSavePrint_Click);
    ui::on(cmdExit, &QPushButton::clicked, this, &EcgReportWindow::cmdExit_Click);
}

void EcgReportWindow::addMeasure(const QString& caption, QLineEdit* box)
{
    // The box is reparented to the exam frame and takes row 1 of the measures grid, under Exam
    // Time.
    box->setParent(fraExam);
    ui::limitLength(box, 20);
    ui::labelled(m_measures, 1, 0, caption, box);
    enterMovesOn(box);
    watchChanges({box});
}

void EcgReportWindow::enterMovesOn(QWidget* w) { w->installEventFilter(this); }

bool EcgReportWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Only a bare Return or Enter is taken. Shift, Ctrl or any other key goes on to the base
        // class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // The check is only that the watched object is a widget, not that enterMovesOn was
            // called for it.
            if (qobject_cast<QWidget*>(watched)) {
                focusNextChild();
                return true;
            }
        }
    }
    // Anything not consumed above keeps the base window's handling.
    return patients::PatientWindow::eventFilter(watched, e);
}

void EcgReportWindow::Form_Load()
{
    // A title already set is kept; only an empty one becomes "ECG Report".
    setWindowTitle(windowTitle().isEmpty() ? QStringLiteral("ECG Report") : windowTitle());
    loadRequest();
}

// Chooses the patient source by the request. Patient type "I" looks up the admission header. A
// numeric hospital number searches out-patients by ID number. Anything else searches the cash
// patients by hospital number.
RequestPatient EcgReportWindow::findPatient() const
{
    RequestPatient p;
    const clsECGMaster& r = m_request;
    if (r.PatientType() == QLatin1String("I")) {
        const patients::PatientHeader h = patients::header({r.HospNum(), r.IdNum(), QString(), QStringLiteral("I")});
        // An in-patient missing from the header, or found without an ID number, answers found =
        // false with empty fields.
        if (!h.found || h.idNum.isEmpty())
            return p;
        p.found = true;
        p.lastName = h.lastName;
        p.firstName = h.firstName;
        p.middleName = h.middleName;
        p.birthDate = h.birthDate;
        p.age = h.age;
        p.sex = h.sex;
        p.admissionDate = h.dateAdmitted;
        p.room = h.room;
        // The master keeps the barangay line of the address.
        p.barangay = h.address;
        return p;
    }
    if (isOutPatientRequest(r)) {
        clsOutpatientSearch& out = OutpatientLookup();
        if (!out.ValidatePatient(r.IdNum()))
            return p;
        p.found = true;
        p.lastName = out.LastName();
        p.firstName = out.FirstName();
        p.middleName = out.MiddleName();
        p.birthDate = out.BirthDate();
        p.age = out.Age();
        p.sex = out.Sex();
        // The visit's date and time are joined with a space to stand as the admission date.
        p.admissionDate = out.AdmDate() + QLatin1Char(' ') + out.AdmTime();
        p.room = QStringLiteral("OPD");
        p.houseStreet = out.HouseStreet();
        p.barangay = out.Barangay();
        p.town = out.Town();
        p.province = out.Province();
        return p;
    }
    clsCashPatient cash;
    cash.Search(r.HospNum());
    p.found = true;
    p.lastName = cash.LastName();
    p.firstName = cash.FirstName();
    p.middleName = cash.MiddleName();
    p.birthDate = cash.BirthDate();
    p.age = cash.Age();
    p.sex = cash.Sex();
    // A cash patient has no admission, so the request's transaction date is shown instead.
    p.admissionDate = r.TransDate();
    p.room = QStringLiteral("OPD");
    p.houseStreet = cash.HouseStreet();
    p.barangay = cash.Barangay();
    p.town = cash.Town();
    p.province = cash.Province();
    return p;
}

// For example, hospital number "004512" counts as out-patient and "W-0012" does not.
bool EcgReportWindow::isOutPatientRequest(const clsECGMaster& request) const { return isNumeric(request.HospNum()); }

void EcgReportWindow::showRequestPatient(const RequestPatient& p)
{
    // A patient not found leaves the header boxes as clearReport left them.
    if (!p.found)
        return;
    txtLastName->setText(p.lastName);
    txtFirstName->setText(p.firstName);
    txtMiddleName->setText(p.middleName);
    txtDob->setText(p.birthDate);
    txtAge->setText(p.age);
    // Only "M" shows as Male; any other value, an empty one included, shows as Female.
    txtSex->setText(p.sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"));
    txtDateAdmitted->setText(p.admissionDate);
    txtRoom->setText(p.room);
}

// Reloads the window from m_requestNum. It clears the report, searches the request, and either
// disables saving or fills the header, exam, doctors and dates. Status "Z" makes it an update and
// loads the saved report.
void EcgReportWindow::loadRequest()
{
    clearReport();
    m_request.Search(m_requestNum);
    // When no request is found, the number shows as it was asked for.
    txtRequestNum->setText(m_request.found() ? m_request.RequestNum() : m_requestNum);
    if (!m_request.found()) {
        // An unknown request can't be saved; the date still gets the server's date so the window
        // shows a valid one.
        m_update = false;
        dtpResultDate->setDate(GetServerDate().date());
        cmdSave->setEnabled(false);
        cmdSavePrint->setEnabled(false);
        MsgBox(QStringLiteral("ECG request %1 was not found. The report cannot be saved.").arg(m_requestNum),
               vbExclamation, QStringLiteral("Message"));
        return;
    }
    m_update = m_request.ResultStatus().trimmed() == QLatin1String("Z");
    txtPno->setText(m_request.HospNum());
    txtId->setText(m_request.IdNum());
    txtTransDate->setText(m_request.TransDate());

    const RequestPatient patient = findPatient();
    // The patient name is "Last, First", or empty when no patient was found.
    setPatient({m_request.HospNum(), m_request.IdNum(),
                patient.found ? patient.lastName + QStringLiteral(", ") + patient.firstName : QString(),
                m_request.PatientType()});
    showRequestPatient(patient);

    clsECGExam exam;
    exam.Search(m_request.ItemID());
    txtExamName->setText(exam.Exam());

    Doctor->showCode(m_request.DoctorID());

    // A request without a transaction date starts from the server's date.
    const QDateTime trans = m_request.transDateTime();
    dtpResultDate->setDate(trans.isValid() ? trans.date() : GetServerDate().date());

    // On an update, the log book's result date and doctor replace the request's values only when
    // they are present. The cardiologist is always taken from it, even if empty.
    if (m_update) {
        if (const std::optional<LogBookLine> line = logBookLine(m_request.RequestNum())) {
            if (line->resultDate.isValid())
                dtpResultDate->setDate(line->resultDate.date());
            if (!line->doctorId.isEmpty())
                Doctor->showCode(line->doctorId);
            Cardiologist->showCode(line->cardioId);
        }
        loadSavedReport();
    }
    // Marks the loaded values as clean, so only the user's later edits count as changes.
    markClean();
}

void EcgReportWindow::cmdDoctor_Click() { Doctor->search(); }

void EcgReportWindow::txtDoctorID_KeyPress(int& keyAscii) { Doctor->codeKeyPress(keyAscii); }

void EcgReportWindow::cmdReader_Click() { Cardiologist->search(); }

void EcgReportWindow::txtCardiologistID_KeyPress(int& keyAscii) { Cardiologist->codeKeyPress(keyAscii); }

// Gathers what a save writes. The header numbers come from the boxes, the item, patient type and
// transaction date from the request, the doctors from their code boxes, and the employee from the
// logged-in user.
ReportSave EcgReportWindow::reportSave() const
{
    ReportSave s;
    s.hospNum = txtPno->text();
    s.idNum = txtId->text();
    s.requestNum = txtRequestNum->text();
    s.itemId = m_request.ItemID();
    s.patientType = m_request.PatientType();
    s.employeeCode = platform::loggedInEmployee();
    s.doctorId = txtDoctorID->text();
    s.cardioId = txtCardiologistID->text();
    s.transDate = m_request.transDateTime();
    // Only the result date is kept; its time is set to midnight.
    s.resultDate = QDateTime(dtpResultDate->date(), QTime(0, 0));
    s.update = m_update;
    return s;
}

// Printed as "Last, First Middle", with a trailing space when there is no middle name.
QString EcgReportWindow::printedPatientName() const
{
    return txtLastName->text() + QStringLiteral(", ") + txtFirstName->text() + QLatin1Char(' ') + txtMiddleName->text();
}

bool EcgReportWindow::save()
{
    // A code typed over and never searched names its own doctor: the report stores and
    // prints one doctor.
    Doctor->confirmCode();
    Cardiologist->confirmCode();
    // Doctor codes are confirmed before reportSave, so the saved IDs are the confirmed ones.
    confirmOwnDoctors();
    const ReportSave s = reportSave();
    // The first refusal wins; checkOwnReport runs only when the shared checks pass.
    std::optional<data::Refusal> refusal = checkReport(s);
    if (!refusal)
        refusal = checkOwnReport();
    if (refusal) {
        ui::showRefusal(this, *refusal, QStringLiteral("Message"), vbExclamation);
        return false;
    }
    ReportSaved saved = ReportSaved::First;
    // A false result from the hourglass run means the save failed, and nothing more is done.
    if (!ui::saveUnderHourglass([&] {
            try {
                saved = saveOwnReport(s);
            } catch (const DbError& e) {
                // The heart station's own words of the failure follow the program's.
                throw NothingSaved(DbError(e.operation(), QStringLiteral("Data NOT Saved. Error Message: ") + e.message(),
                                           e.retry()),
                                   reportName());
            }
        }))
        return false;
    // A report saved by someone else after this one opened is not overwritten silently. The
    // default button is No.
    if (saved == ReportSaved::SavedMeanwhile) {
        // Nothing was written: the report saved meanwhile is replaced only when the user says so.
        if (MsgBox(QStringLiteral("%1 of request %2 was saved from another window or workstation after this one "
                                  "opened it.\nReplace that report with this one?")
                       .arg(reportName(), m_request.RequestNum()),
                   vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Warning"))
            != vbYes)
            return false;
        // Setting m_update before saving again turns the second save into an update of that
        // report.
        m_update = true;
        return save();
    }
    // Stored: every caller closes the window after its box or its print, and nothing
    // that comes meanwhile saves the report again.
    ui::closeInput(this);
    markClean();
    // After a successful save, any further save from this window is an update.
    m_update = true;
    return true;
}

void EcgReportWindow::cmdSave_Click()
{
    // A refused or failed save keeps the window open, with no message.
    if (!save())
        return;
    MsgBox(QStringLiteral("Data Successfully Saved."), vbInformation);
    Unload();
}

void EcgReportWindow::cmdSavePrint_Click()
{
    if (!save())
        return;
    // Prints after the save with a report name, a description and a way to print again, then
    // closes the window whatever the print did.
    printSaved(reportName(), QStringLiteral("the report of request %1").arg(m_request.RequestNum()),
               QStringLiteral("this window: open the request again and press \"Save and Print\""),
               [this] { printReport(); });
    Unload();
}

void EcgReportWindow::cmdExit_Click()
{
    // A declined question keeps the window open with its edits.
    if (!data::askBeforeDropping(QStringLiteral("Changes will be ignored! Do you wish to exit?"), vbQuestion,
                                 QStringLiteral("Warning")))
        return;
    Unload();
}

// No closes the window without saving. Yes returns save()'s result, so a refused or failed save
// returns false.
bool EcgReportWindow::confirmDiscard()
{
    // The close box on a report typed and not saved.
    if (MsgBox(QStringLiteral("Save Changes?"), vbYesNo | vbQuestion, QStringLiteral("Warning")) == vbNo)
        return true;
    return save();
}

} // namespace ecg
