// The patient window base, through a second kind of patient window made on it in a few
// lines, as a result or request window is made.
#include "patients/windows/PatientWindow.h"
#include "data/AppError.h"
#include "data/Messages.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"
#include "ui/FormParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

/// A window bound to one patient: the usual header and one box of work.
class frmPatientNote : public patients::PatientWindow {
    Q_OBJECT
public:
    frmPatientNote()
    {
        setWindowTitle(QStringLiteral("Patient Note"));
        const patients::HeaderBoxes h = buildHeader(this);
        txtNote = ui::box(this, "txtNote", false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(h.fraHospitalInfo);
        layout->addWidget(h.fraPatientInfo);
        layout->addWidget(txtNote);
    }
    void Form_Load() override { found = loadPatient(); }
    bool isUncommitted() const override { return !txtNote->text().isEmpty(); }
    /// Saves the note (nothing to store here) and prints its slip.
    bool save(const std::function<void()>& print)
    {
        txtNote->clear();
        return printSaved(QStringLiteral("The note"), QStringLiteral("N1"), QStringLiteral("the notes list"), print);
    }
    /// Loads the header again for another patient, as a window that finds its patient in
    /// its own record does.
    void reloadFor(const SelectedPatient& p)
    {
        setPatient(p);
        found = loadPatient();
    }
    QString box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }

    QLineEdit* txtNote;
    bool found = false;
};

/// A patient window that watches its controls for changes, as the result windows do.
class frmPatientMemo : public patients::PatientWindow {
    Q_OBJECT
public:
    frmPatientMemo()
    {
        setWindowTitle(QStringLiteral("Patient Memo"));
        txtMemo = ui::box(this, "txtMemo", false);
        chkUrgent = new QCheckBox(QStringLiteral("Urgent"), this);
        txtRemarks = new QPlainTextEdit(this);
        dtpSeen = new QDateEdit(this);
        doctor = buildRequestingDoctor(this);
        watchChanges({txtMemo, chkUrgent, txtRemarks, dtpSeen, doctor.boxes});
    }
    void Form_Load() override { loadPatient(); }
    void saved() { markClean(); }
    void watch(QObject* control) { watchChanges({control}); }

    QLineEdit* txtMemo;
    QCheckBox* chkUrgent;
    QPlainTextEdit* txtRemarks;
    QDateEdit* dtpSeen;
    patients::RequestingDoctor doctor;
};

const SelectedPatient kCruz{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I")};
const SelectedPatient kReyes{QStringLiteral("H2"), QStringLiteral("A2"), QStringLiteral("REYES, ANA"), QStringLiteral("I")};

class PatientWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seeds::Room(db()).id("305").roomClass("D", "PRIVATE").insert();
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Patient(db()).hospNum("H2").name("REYES", "ANA", "B").insert();
        seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").insert();
        seeds::Admission(db()).idNum("A2").hospNum("H2").room("305").insert();
        patients::select(kCruz);
    }
    static frmPatientNote* open(const SelectedPatient& p) { return patients::PatientWindow::openFor<frmPatientNote>(p); }
};

} // namespace

TEST_F(PatientWindowTest, OpensForItsPatientAndKeepsHimWhoeverIsSelectedAfter)
{
    frmPatientNote* f = open(kCruz);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->found);
    EXPECT_EQ(f->box("txtId"), QStringLiteral("A1"));
    EXPECT_EQ(f->box("txtPno"), QStringLiteral("H1"));
    EXPECT_EQ(f->box("txtLastName"), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(f->box("txtRoom"), QStringLiteral("305"));
    EXPECT_EQ(f->patientHeader().roomClass, QStringLiteral("D"));

    // The main window selects another patient: the window's own patient stands, through
    // a reload too.
    patients::select(kReyes);
    f->Form_Load();
    EXPECT_EQ(f->patient().IDNum, QStringLiteral("A1"));
    EXPECT_EQ(f->box("txtLastName"), QStringLiteral("DELA CRUZ"));

    // The same patient again: the window as it stands, its work with it.
    f->txtNote->setText(QStringLiteral("typed"));
    EXPECT_EQ(open(kCruz), f);
    EXPECT_EQ(f->txtNote->text(), QStringLiteral("typed"));

    // Another patient while work is unsaved: refused, the window untouched.
    messages->expect(QStringLiteral("Patient Note is open for DELA CRUZ, JOSE with entries not saved yet."));
    EXPECT_EQ(open(kReyes), nullptr);
    EXPECT_EQ(&Forms::get<frmPatientNote>(), f);
    EXPECT_EQ(f->txtNote->text(), QStringLiteral("typed"));

    // Nothing unsaved: loaded afresh for the other patient.
    f->txtNote->clear();
    frmPatientNote* g = open(kReyes);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->box("txtLastName"), QStringLiteral("REYES"));
    EXPECT_EQ(g->patient().PatName, QStringLiteral("REYES, ANA"));

    // A patient not on file: the numbers only, and the window says it was not found.
    frmPatientNote& none = patients::PatientWindow::openFresh<frmPatientNote>(
        SelectedPatient{QStringLiteral("H9"), QStringLiteral("A9"), QStringLiteral("NOBODY"), QStringLiteral("I")});
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.box("txtId"), QStringLiteral("A9"));
    EXPECT_EQ(none.box("txtLastName"), QString());
}

// Refused for another patient, a window of its own comes in front of the window the
// other patient was picked in, active.
TEST_F(PatientWindowTest, AWindowRefusedForAnotherPatientComesToTheFront)
{
    frmPatientNote* f = open(kCruz);
    ASSERT_NE(f, nullptr);
    f->Show();
    f->txtNote->setText(QStringLiteral("typed"));
    QWidget list;
    list.setWindowTitle(QStringLiteral("Patient list"));
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));

    messages->expect(QStringLiteral("Patient Note is open for DELA CRUZ, JOSE with entries not saved yet."));
    EXPECT_EQ(open(kReyes), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(QApplication::activeWindow(), f);
}

TEST_F(PatientWindowTest, AHeaderLoadedAgainForAPatientNotOnFileKeepsNothingOfThePatientBefore)
{
    frmPatientNote* f = open(kCruz);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->box("txtRoom"), QStringLiteral("305"));

    f->reloadFor(SelectedPatient{QStringLiteral("H9"), QStringLiteral("A9"), QStringLiteral("NOBODY"), QStringLiteral("I")});
    EXPECT_FALSE(f->found);
    EXPECT_EQ(f->box("txtId"), QStringLiteral("A9"));
    EXPECT_EQ(f->box("txtPno"), QStringLiteral("H9"));
    for (const char* name : {"txtLastName", "txtFirstName", "txtRoom", "txtDateAdmitted", "txtAge", "txtDoctorName"})
        EXPECT_EQ(f->box(name), QString()) << name;
}

TEST_F(PatientWindowTest, ClosingUnsavedWorkAsksAndTheProgramsExitNamesTheWindow)
{
    frmPatientNote* f = open(kCruz);
    ASSERT_NE(f, nullptr);
    f->Show();
    EXPECT_TRUE(patients::PatientWindow::uncommittedWindows().isEmpty());

    f->txtNote->setText(QStringLiteral("typed"));
    EXPECT_EQ(patients::PatientWindow::uncommittedWindows(), QStringList{QStringLiteral("Patient Note")});
    messages->expect(QStringLiteral("The entries for DELA CRUZ, JOSE are not saved yet.\nClose Patient Note and discard them?"),
                     vbNo);
    EXPECT_FALSE(f->closeWindow());
    EXPECT_EQ(messages->shown().last().buttons(), vbYesNo);
    EXPECT_TRUE(Forms::isLoaded<frmPatientNote>());
    EXPECT_EQ(f->txtNote->text(), QStringLiteral("typed"));

    messages->expect(QStringLiteral("discard them?"), vbYes);
    EXPECT_TRUE(f->closeWindow());
    EXPECT_FALSE(Forms::isLoaded<frmPatientNote>());

    // Nothing typed: closes without a question.
    frmPatientNote* g = open(kCruz);
    ASSERT_NE(g, nullptr);
    g->Show();
    EXPECT_TRUE(g->closeWindow());
    EXPECT_FALSE(Forms::isLoaded<frmPatientNote>());
    EXPECT_EQ(messages->pending(), 0);

    // Selected by a hand-over from Pending Requests, as the main window's name box shows
    // him: the question names him alone.
    SelectedPatient handedOver = kCruz;
    handedOver.PatName = QStringLiteral("DELA CRUZ,  JOSE  MARTINEZ,H1");
    frmPatientNote* h = open(handedOver);
    ASSERT_NE(h, nullptr);
    h->Show();
    h->txtNote->setText(QStringLiteral("typed"));
    messages->expect(QStringLiteral("The entries for DELA CRUZ, JOSE MARTINEZ are not saved yet.\nClose Patient Note"), vbYes);
    EXPECT_TRUE(h->closeWindow());
}

TEST_F(PatientWindowTest, AWindowThatMarksItsChangesAsksOnlyUntilTheyAreSaved)
{
    auto* f = patients::PatientWindow::openFor<frmPatientMemo>(kCruz);
    ASSERT_NE(f, nullptr);
    f->Show();
    EXPECT_FALSE(f->isUncommitted());

    QTest::keyClicks(f->txtMemo, QStringLiteral("typed"));
    EXPECT_EQ(patients::PatientWindow::uncommittedWindows(), QStringList{QStringLiteral("Patient Memo")});
    messages->expect(QStringLiteral("Patient Memo is open for DELA CRUZ, JOSE with entries not saved yet."));
    EXPECT_EQ(patients::PatientWindow::openFor<frmPatientMemo>(kReyes), nullptr);
    messages->expect(QStringLiteral("discard them?"), vbNo);
    EXPECT_FALSE(f->closeWindow());

    f->saved();
    EXPECT_TRUE(patients::PatientWindow::uncommittedWindows().isEmpty());
    EXPECT_TRUE(f->closeWindow());
    EXPECT_FALSE(Forms::isLoaded<frmPatientMemo>());
    EXPECT_EQ(messages->pending(), 0);
}

// Every kind of control a window watches marks the user's change; the window filling a
// box itself marks nothing.
TEST_F(PatientWindowTest, EachWatchedControlMarksTheUsersChangesOnly)
{
    auto* f = patients::PatientWindow::openFor<frmPatientMemo>(kCruz);
    ASSERT_NE(f, nullptr);
    f->Show();
    struct Change {
        const char* what;
        std::function<void()> make;
        bool marks;
    } changes[] = {
        {"a line box filled", [f] { f->txtMemo->setText(QStringLiteral("filled")); }, false},
        {"a text box filled", [f] { f->txtRemarks->setPlainText(QStringLiteral("filled")); }, false},
        {"a date box filled", [f] { f->dtpSeen->setDate(QDate(2026, 3, 1)); }, false},
        {"a line box typed", [f] { QTest::keyClicks(f->txtMemo, QStringLiteral("typed")); }, true},
        {"a check box clicked", [f] { f->chkUrgent->click(); }, true},
        {"a doctor found", [f] { Q_EMIT f->doctor.boxes->found(); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        f->saved();
        c.make();
        EXPECT_EQ(f->isUncommitted(), c.marks);
    }
    EXPECT_THROW(f->watch(new QLabel(f)), AppError);
    f->saved();
}

TEST_F(PatientWindowTest, ASlipThatCannotBePrintedIsToldAsSavedButNotPrinted)
{
    frmPatientNote* f = open(kCruz);
    ASSERT_NE(f, nullptr);
    bool printed = false;
    EXPECT_TRUE(f->save([&] { printed = true; }));
    EXPECT_TRUE(printed);

    messages->expect(QStringLiteral("The note was saved as N1, but its slip could not be printed:\n"
                                    "no printer\nReprint it from the notes list."));
    EXPECT_FALSE(f->save([] { throw std::runtime_error("no printer"); }));
    EXPECT_EQ(messages->shown().last().icon(), int(vbExclamation));
    EXPECT_FALSE(f->isUncommitted());
}

#include "test_PatientWindow.moc"
