#include "patients/windows/PatientWindow.h"

#include "data/AppError.h"
#include "data/Messages.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridEntryEngine.h"
#include "ui/Layout.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <exception>

namespace patients {

namespace {
// The box is never laid out narrower than its text, so what it shows is read whole.
void keepTextWhole(QLineEdit* box)
{
    // A text longer than a line of the header is cut as before, not made to push the
    // window wider than the screen.
    const auto fit = [box] {
        const QMargins text = box->textMargins();
        const int chrome = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 4
                           + text.left() + text.right() + 2;
        const QFontMetrics fm = box->fontMetrics();
        const int longest = fm.averageCharWidth() * 24;
        box->setMinimumWidth(qMin(fm.horizontalAdvance(box->text()), longest) + chrome);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

} // namespace

PatientWindow::PatientWindow(QWidget* parent) : Form(parent), m_patient(CurrentSelectedPatient()) {}

bool PatientWindow::isForPatient(const SelectedPatient& p) const
{
    return m_patient.IDNum == p.IDNum && m_patient.HospNum == p.HospNum && m_patient.PatType == p.PatType;
}

QString PatientWindow::patientName() const
{
    // The name the window was opened with, as a person reads it: a hand-over from Pending
    // Requests selects the patient as the main window's name box shows him, the list's
    // double blanks and the hospital number after a comma ("LAST,  FIRST  MIDDLE,00012377").
    QString opened = m_patient.PatName.simplified();
    const QString number = QStringLiteral(",") + m_patient.HospNum.trimmed();
    if (!m_patient.HospNum.trimmed().isEmpty() && opened.endsWith(number))
        opened = opened.chopped(number.size()).trimmed();
    if (!opened.isEmpty())
        return opened;
    QStringList given;
    for (const QString& part : {m_header.firstName, m_header.middleName})
        if (!part.trimmed().isEmpty())
            given << part.trimmed();
    const QString last = m_header.lastName.trimmed();
    if (last.isEmpty() && given.isEmpty())
        return m_patient.IDNum.trimmed();
    return last.isEmpty() ? given.join(u' ') : given.isEmpty() ? last : last + QStringLiteral(", ") + given.join(u' ');
}

HeaderBoxes PatientWindow::buildHeader(QWidget* parent, const HeaderCaptions& captions)
{
    HeaderBoxes b;
    b.fraHospitalInfo = ui::frame(parent, "fraHospitalInfo", QStringLiteral("Hospital Info"));
    b.txtPno = ui::box(b.fraHospitalInfo, "txtPno");
    b.txtId = ui::box(b.fraHospitalInfo, "txtId");
    b.txtRoom = ui::box(b.fraHospitalInfo, "txtRoom");
    b.txtDateAdmitted = ui::box(b.fraHospitalInfo, "txtDateAdmitted");
    b.txtCompanyName = ui::box(b.fraHospitalInfo, "txtCompanyName");
    b.txtDoctorName = ui::box(b.fraHospitalInfo, "txtDoctorName");
    b.txtInOut = ui::box(b.fraHospitalInfo, "txtInOut");
    b.txtInOut->setVisible(false);
    auto* hosp = new QGridLayout(b.fraHospitalInfo);
    ui::labelled(hosp, 0, 0, captions.hospitalNo, b.txtPno);
    ui::labelled(hosp, 0, 2, captions.idNo, b.txtId);
    ui::labelled(hosp, 1, 0, captions.room, b.txtRoom);
    ui::labelled(hosp, 1, 2, captions.admissionDate, b.txtDateAdmitted);
    ui::labelled(hosp, 2, 0, captions.company, b.txtCompanyName, 3);
    ui::labelled(hosp, 3, 0, QStringLiteral("Attending Dr.:"), b.txtDoctorName, 3);

    b.fraPatientInfo = ui::frame(parent, "fraPatientInfo", QStringLiteral("Patient Info"));
    b.txtLastName = ui::box(b.fraPatientInfo, "txtLastName");
    b.txtFirstName = ui::box(b.fraPatientInfo, "txtFirstName");
    b.txtMiddleName = ui::box(b.fraPatientInfo, "txtMiddleName");
    b.txtSex = ui::box(b.fraPatientInfo, "txtSex");
    b.txtStatus = ui::box(b.fraPatientInfo, "txtStatus");
    b.txtDob = ui::box(b.fraPatientInfo, "txtDob");
    b.txtAge = ui::box(b.fraPatientInfo, "txtAge");
    b.txtAddress = ui::box(b.fraPatientInfo, "txtAddress");
    // Two columns of four rows, as many as the hospital frame beside it has: the names
    // and the address on the left, the short values on the right. Three pairs a row left
    // each box a third of the frame, and on a 1024-wide screen the names and the
    // birthdate showed only their first letters.
    auto* pat = new QGridLayout(b.fraPatientInfo);
    ui::labelled(pat, 0, 0, QStringLiteral("Last Name"), b.txtLastName);
    ui::labelled(pat, 1, 0, QStringLiteral("First Name"), b.txtFirstName);
    ui::labelled(pat, 2, 0, QStringLiteral("Middle Name"), b.txtMiddleName);
    ui::labelled(pat, 3, 0, QStringLiteral("Address"), b.txtAddress);
    ui::labelled(pat, 0, 2, QStringLiteral("Sex"), b.txtSex);
    ui::labelled(pat, 1, 2, QStringLiteral("Status"), b.txtStatus);
    ui::labelled(pat, 2, 2, QStringLiteral("Birthdate"), b.txtDob);
    ui::labelled(pat, 3, 2, QStringLiteral("Age"), b.txtAge);
    pat->setColumnStretch(1, 3);
    pat->setColumnStretch(3, 2);
    // The boxes read whole are never made narrower than what they show: the frames
    // beside them and the address give way first.
    for (QLineEdit* whole : {b.txtLastName, b.txtFirstName, b.txtMiddleName, b.txtStatus, b.txtDob})
        keepTextWhole(whole);
    m_headerBoxes = b;
    return b;
}

RequestingDoctor PatientWindow::buildRequestingDoctor(QWidget* parent)
{
    RequestingDoctor d;
    d.txtDoctorID = ui::box(parent, "txtDoctorID", false);
    d.txtDoctorID->setMaximumWidth(ui::twips(1400, this));
    d.caption = ui::label(parent, "lblDoctorID", QStringLiteral("Requesting &Doctor"));
    d.caption->setBuddy(d.txtDoctorID);
    d.cmdDoctor = ui::button(parent, "cmdDoctor", QStringLiteral("..."));
    d.cmdDoctor->setFixedWidth(ui::twips(400, this));
    d.txtDoctor = ui::box(parent, "txtDoctor", false);
    d.boxes = new DoctorBoxes(d.txtDoctorID, d.cmdDoctor, d.txtDoctor, {}, this);
    return d;
}

bool PatientWindow::loadPatient()
{
    m_header = header(m_patient);
    showPatient(m_header);
    return m_header.found;
}

void PatientWindow::showPatient(const PatientHeader& h)
{
    if (m_headerBoxes)
        showHeader(*m_headerBoxes, h);
}

void showHeader(const HeaderBoxes& b, const PatientHeader& h)
{
    const std::pair<QLineEdit*, const QString*> shown[] = {
        {b.txtId, &h.idNum},
        {b.txtPno, &h.hospNum},
        {b.txtInOut, &h.patientType},
        {b.txtLastName, &h.lastName},
        {b.txtFirstName, &h.firstName},
        {b.txtMiddleName, &h.middleName},
        {b.txtSex, &h.sex},
        {b.txtStatus, &h.civilStatus},
        {b.txtDob, &h.birthDate},
        {b.txtAge, &h.age},
        {b.txtRoom, &h.room},
        {b.txtCompanyName, &h.companyName},
        {b.txtDateAdmitted, &h.dateAdmitted},
        {b.txtAddress, &h.address},
        {b.txtDoctorName, &h.doctor},
    };
    // The three numbers always; the rest only from the patient's record.
    int n = 0;
    for (const auto& [box, text] : shown)
        box->setText(n++ < 3 || h.found ? *text : QString());
}

void PatientWindow::watchChanges(const QList<QObject*>& controls)
{
    for (QObject* control : controls) {
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            connect(box, &QLineEdit::textEdited, this, &PatientWindow::markDirty);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            connect(button, &QAbstractButton::clicked, this, &PatientWindow::markDirty);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
            // These tell every change, the window's own filling too: the user's has the focus.
            connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
                if (text->hasFocus())
                    markDirty();
            });
        } else if (auto* moment = qobject_cast<QDateTimeEdit*>(control)) {
            connect(moment, &QDateTimeEdit::dateTimeChanged, this, [this, moment] {
                if (moment->hasFocus())
                    markDirty();
            });
        } else if (auto* doctor = qobject_cast<DoctorBoxes*>(control)) {
            connect(doctor, &DoctorBoxes::found, this, &PatientWindow::markDirty);
        } else if (auto* grid = qobject_cast<GridEntryEngine*>(control)) {
            m_grids << grid;
        } else {
            throw AppError(QStringLiteral("%1 cannot tell its changes: it is no box, button or doctor's boxes.")
                               .arg(control ? control->objectName() : QStringLiteral("A control")));
        }
    }
}

bool PatientWindow::isUncommitted() const
{
    if (m_dirty)
        return true;
    for (const QPointer<GridEntryEngine>& entry : m_grids) {
        if (!entry)
            continue;
        // Text typed and not entered; an editor emptied holds nothing to lose.
        if (entry->typingPending() && !entry->editor()->text().trimmed().isEmpty())
            return true;
        for (int r = entry->grid()->FixedRows(); r < entry->grid()->Rows(); ++r)
            if (entry->QualifiedRow(r))
                return true;
    }
    return false;
}

void PatientWindow::refuseAnotherPatient()
{
    MsgBox(QStringLiteral("%1 is open for %2 with entries not saved yet.\n"
                          "Please save or close it before opening it for another patient.")
               .arg(windowTitle().trimmed(), patientName()),
           vbExclamation, windowTitle().trimmed());
}

bool PatientWindow::confirmDiscard()
{
    return data::askBeforeDropping(QStringLiteral("The entries for %1 are not saved yet.\nClose %2 and discard them?")
                                       .arg(patientName(), windowTitle().trimmed()),
                                   vbQuestion, windowTitle().trimmed());
}

bool PatientWindow::closeWindow() { return close(); }

void PatientWindow::closeEvent(QCloseEvent* e)
{
    if (!isUnloading() && isUncommitted() && !confirmDiscard()) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
    if (e->isAccepted())
        m_dirty = false;
}

QStringList PatientWindow::uncommittedWindows()
{
    QStringList out;
    for (Form* f : Forms::loaded())
        if (auto* w = qobject_cast<PatientWindow*>(f); w && !w->isUnloading() && w->isUncommitted())
            out << w->windowTitle().trimmed();
    return out;
}

bool PatientWindow::printSaved(const QString& what, const QString& number, const QString& reprintFrom,
                               const std::function<void()>& print) const
{
    return patients::printSaved(what, number, reprintFrom, print, windowTitle().trimmed());
}

bool printSaved(const QString& what, const QString& number, const QString& reprintFrom,
                const std::function<void()>& print, const QString& title)
{
    try {
        print();
        return true;
    } catch (const std::exception& e) {
        // The save has stood since its commit: say so, and where the slip comes again.
        MsgBox(QStringLiteral("%1 was saved as %2, but its slip could not be printed:\n%3\nReprint it from %4.")
                   .arg(what, number, QString::fromUtf8(e.what()), reprintFrom),
               vbExclamation, title);
        return false;
    }
}

} // namespace patients
