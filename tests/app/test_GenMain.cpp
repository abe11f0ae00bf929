/*
 * Tests the main window: the patient boxes and their tooltip, commands refused without a patient,
 * the child windows inside its work area, the questions before unsaved charges are dropped, the
 * blinking pending-requests button, the discharge-notice character and the exit question. The
 * fixture signs in with revenue GC. Each test seeds the rows it needs, calls the handlers
 * directly, and answers message boxes and modal dialogs through the messages and dialogs
 * expectations queued beforehand. The last two tests call the pure rules in MainWindowRules
 * without a window.
 */
#include "assessment/frmAssessmentEntry.h"
#include <QVBoxLayout>
#include <QLabel>
#include "ui/Layout.h"
#include "app/rules/MainWindowRules.h"
#include "patients/BillingDates.h"
#include "app/frmGenMain.h"
#include "rights/frmUserRights.h"
#include "assessment/frmAssessStatus.h"
#include "app/frmSearchPatient.h"
#include "charges/frmPostCharges.h"
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "requests/frmClearPatient.h"
#include "requests/frmDischargeNotice.h"
#include "requests/frmNursingRequest.h"
#include "patients/windows/PatientWindow.h"
#include <QPlainTextEdit>
#include <QTreeWidget>
#include "ui/ListGrid.h"
#include "data/Globals.h"
#include "platform/AgentControl.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/clsPatientSearch.h"
#include "pricing/frmGenericSettings.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/Seeds.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

// GC is both the revenue the user is granted and the current revenue, so pending requests, notices
// and Post Charge all work for GC.
class MainWindowTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // Access to GC is recorded before login(); tests that change rights call login() again.
        access(QStringLiteral("GC"), QStringLiteral("Y"));
        login();
        G.CurrentRevenueCode = QStringLiteral("GC");
        G.CurrentRevenueName = QStringLiteral("GENERIC CHARGING");
    }
    frmGenMain& main() { return Forms::get<frmGenMain>(); }
    // Empties the communication table and inserts count requests numbered 0 to count-1 for the
    // revenue, each with an empty RecordStatus; pending(0) leaves it empty.
    void pending(int count, const QString& revenue = QStringLiteral("GC"))
    {
        exec(QStringLiteral("DELETE FROM Station..tbNurseCommunicationFile"));
        for (int i = 0; i < count; ++i)
            exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, RevenueID, RecordStatus) VALUES (?, ?, '')"),
                 {QString::number(i), revenue});
    }
    // Adds one discharge notice for idNum, with RecordStatus 'F'.
    void notice(const QString& idNum)
    {
        exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeNotice (IdNum, RecordStatus) VALUES (?, 'F')"), {idNum});
    }
};

TEST_F(MainWindowTest, SetPatientFillsTheBoxesAndTheTypeTooltip)
{
    frmGenMain& w = main();
    // The patient frame stays hidden until SetPatient is called.
    EXPECT_FALSE(w.fraPat->isVisibleTo(&w));
    struct Case {
        QString type;
        QString tooltip;
    };
    // An unknown type keeps the tooltip the box had.
    const Case cases[] = {{"I", "In-Patient"}, {"O", "Out-Patient"}, {"X", "Out-Patient"}, {"C", "Cash Patient"}};
    for (const Case& c : cases) {
        w.SetPatient(QStringLiteral("0001"), QStringLiteral("26-1"), QStringLiteral("DOE, JOHN"), c.type);
        EXPECT_EQ(w.txtPatInOut->text(), c.type);
        EXPECT_EQ(w.txtPatInOut->toolTip(), c.tooltip) << c.type.toStdString();
    }
    // Every call passed the same number, ID and name, so only the type differed from case to case.
    EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("0001"));
    EXPECT_EQ(w.txtIDNum->text(), QStringLiteral("26-1"));
    EXPECT_EQ(w.txtPatName->toolTip(), QStringLiteral("DOE, JOHN"));
    EXPECT_TRUE(w.fraPat->isVisibleTo(&w));
}

TEST_F(MainWindowTest, CommandsThatNeedAPatientRefuseWithoutOne)
{
    frmGenMain& w = main();
    // Pairs each caption with the handler it is called through, so one loop covers both the
    // buttons and the File menu.
    const std::pair<const char*, void (frmGenMain::*)()> commands[] = {
        {"Post Charge", &frmGenMain::cmdPostCharge_Click},       {"Cash Assess.", &frmGenMain::cmdCash_Click},
        {"CSR Request", &frmGenMain::cmdCSRRequest_Click},       {"Pharmacy", &frmGenMain::cmdPharmacy_Click},
        {"File, Post Charge", &frmGenMain::mnuPostCharge_Click}, {"File, Cash Assessment", &frmGenMain::mnuCashAssessment_Click},
    };
    // With no patient selected, each handler shows exactly one information box titled Message.
    for (const auto& [name, handler] : commands) {
        messages->clear();
        messages->expect(QStringLiteral("Please select a patient first."));
        (w.*handler)();
        ASSERT_EQ(messages->shown().size(), 1) << name;
        EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Message"));
        EXPECT_EQ(messages->shown()[0].icon(), vbInformation);
    }
    // With a patient nothing is refused (the pharmacy checks ask the patient search;
    // Post Charges opens on the patient's record).
    seeds::Patient(db()).hospNum("0001").name("DOE", "JOHN").insert();
    seeds::Company(db()).account("C1").insert();   // a personal account would be refused charges
    seeds::Admission(db()).idNum("26-1").hospNum("0001").account("C1").admDate("2026-03-10 08:00:00").insert();
    G.PatientSearch = std::make_shared<clsPatientSearch>();
    QString mts;
    ASSERT_TRUE(G.PatientSearch->InitConnection(CurrentConnection(), mts));
    w.SetPatient(QStringLiteral("0001"), QStringLiteral("26-1"), QStringLiteral("DOE, JOHN"), QStringLiteral("I"));
    // Each command gets the answer its window needs: the Cash Assessment handler checks the
    // hospital number and closes, the CSR and Pharmacy handlers check the patient ID and close,
    // and Post Charge opens without any box.
    for (const auto& [name, handler] : commands) {
        messages->clear();
        const QString command = QString::fromLatin1(name);
        const bool postCharge = command.contains(QLatin1String("Post Charge"));
        const bool cash = command.contains(QLatin1String("Cash Assess"));
        if (cash)
            dialogs->expect(QStringLiteral("frmAssessmentEntry"), [](QWidget* a) {
                EXPECT_EQ(static_cast<frmAssessmentEntry*>(a)->txtHospNum->text(), QStringLiteral("0001"));
                a->close();
            });
        else if (command.contains(QLatin1String("Result")))
            messages->expect(QStringLiteral("No Deparment Selected."));
        else if (command == QLatin1String("CSR Request") || command == QLatin1String("Pharmacy"))
            dialogs->expect(command == QLatin1String("Pharmacy") ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSEntry"),
                            [](QWidget* r) {
                                // For the main window's selected patient.
                                EXPECT_EQ(static_cast<patients::PatientWindow*>(r)->patient().IDNum, QStringLiteral("26-1"));
                                r->close();
                            });
        else if (!postCharge)
            messages->expect(QStringLiteral("is not available in this version."));
        (w.*handler)();
        // Commands that open a window must show no message box at all.
        const bool opensWindow = postCharge || cash || command == QLatin1String("CSR Request") || command == QLatin1String("Pharmacy");
        EXPECT_EQ(messages->shown().size(), opensWindow ? 0 : 1) << name;
    }
    // Post Charges is not closed by any handler, so it is still loaded after the loop.
    EXPECT_TRUE(Forms::isLoaded<frmPostCharges>());
}

// Receivables needs no selected patient: the list opens among the main window's
// children, and the charge window a double-click there opens joins them.
TEST_F(MainWindowTest, ReceivablesOpensTheListAndItsChargeWindowInsideTheMainWindow)
{
    // The bill receivable row for 25-1 is what the DOE search lists.
    seeds::Patient(db()).hospNum("0001").name("DOE", "JOHN").insert();
    seeds::Admission(db()).idNum("25-1").hospNum("0001").insert();
    exec(QStringLiteral("INSERT INTO Billing..tbBillReceivable (IDNum, HospNum, PatientType) VALUES ('25-1', '0001', 'I')"));
    frmGenMain& w = main();
    w.cmdReceivables_Click();
    ASSERT_TRUE(Forms::isLoaded<frmReceivable>());
    frmReceivable& list = Forms::get<frmReceivable>();
    // An MDI child's parent widget is its QMdiSubWindow, so this checks that the list is in the
    // main window's work area.
    EXPECT_TRUE(w.mdiArea->subWindowList().contains(qobject_cast<QMdiSubWindow*>(list.parentWidget())));

    // Picks the first search option, searches for DOE, and double-clicks row 1, the first data
    // row.
    list.Option1[0]->click();
    list.txtSearch->setText(QStringLiteral("DOE"));
    list.cmdSearch_Click();
    list.mshflexList->setRow(1);
    list.mshflexList_DblClick();
    ASSERT_TRUE(Forms::isLoaded<frmReceivableEntry>());
    frmReceivableEntry& entry = Forms::get<frmReceivableEntry>();
    EXPECT_TRUE(w.mdiArea->subWindowList().contains(qobject_cast<QMdiSubWindow*>(entry.parentWidget())));
    EXPECT_EQ(entry.txtId->text(), QStringLiteral("25-1"));
    EXPECT_EQ(G.Patient.IDNum, QString()); // the main window's selected patient is not touched
}

TEST_F(MainWindowTest, AssessmentStatusOpensTheUsersAssessmentsModally)
{
    frmGenMain& w = main();
    // The status list is modal; the handler checks its title and closes it, and the list is
    // unloaded once the call returns.
    dialogs->expect(QStringLiteral("frmAssessStatus"), [](QWidget* window) {
        auto* list = qobject_cast<frmAssessStatus*>(window);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Assessment Status"));
        list->cmdClose_Click();
    });
    w.mnuAssessmentStatus_Click();
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_FALSE(Forms::isLoaded<frmAssessStatus>());
}

TEST_F(MainWindowTest, PostChargeOpensPostChargesForTheSelectedPatientInsideTheMainWindow)
{
    seeds::Patient(db()).hospNum("0001").name("DOE", "JOHN").insert();
    seeds::Company(db()).account("C1").insert();   // a personal account would be refused charges
    seeds::Admission(db()).idNum("26-1").hospNum("0001").account("C1").admDate("2026-03-10 08:00:00").insert();
    frmGenMain& w = main();
    w.SetPatient(QStringLiteral("0001"), QStringLiteral("26-1"), QStringLiteral("DOE, JOHN"), QStringLiteral("I"));
    w.mnuPostCharge_Click();
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    frmPostCharges& f = Forms::get<frmPostCharges>();
    EXPECT_TRUE(f.isVisible());
    auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(w.mdiArea->subWindowList().contains(sub));
    EXPECT_EQ(f.txtLastName->text(), QStringLiteral("DOE"));
    EXPECT_EQ(f.txtId->text(), QStringLiteral("26-1"));

    // While the child is active its own Alt+letters win: Alt+S is Post Charges' Save,
    // not the strip's "C&SR Request". The strip's keys come back with no child active.
    w.mdiArea->setActiveSubWindow(sub);
    // With Post Charges active, the strip's shortcuts are cleared.
    EXPECT_TRUE(w.cmdCSRRequest->shortcut().isEmpty());
    EXPECT_TRUE(w.cmdPatientList->shortcut().isEmpty());
    w.mdiArea->setActiveSubWindow(nullptr);
    EXPECT_EQ(w.cmdCSRRequest->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));

    // A patient without a record: refused, nothing opens.
    Forms::unload<frmPostCharges>();
    w.SetPatient(QStringLiteral("0002"), QStringLiteral("26-2"), QStringLiteral("ROE, JANE"), QStringLiteral("I"));
    // Patient 0002 has no seeded record, so Post Charge is refused and nothing loads.
    messages->expect(QStringLiteral("was not found"));
    w.cmdPostCharge_Click();
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
}

TEST_F(MainWindowTest, UnsavedChargesCloseOnlyAfterAQuestionAndExitSaysSo)
{
    seeds::Patient(db()).hospNum("0001").name("DOE", "JOHN").insert();
    seeds::Company(db()).account("C1").insert();
    seeds::Admission(db()).idNum("26-1").hospNum("0001").account("C1").admDate("2026-03-10 08:00:00").insert();
    frmGenMain& w = main();
    w.Show();
    w.SetPatient(QStringLiteral("0001"), QStringLiteral("26-1"), QStringLiteral("DOE, JOHN"), QStringLiteral("I"));
    // Gives the QMdiSubWindow that holds the form, or null if the form is not an MDI child.
    const auto subOf = [](frmPostCharges& f) { return qobject_cast<QMdiSubWindow*>(f.parentWidget()); };

    // Nothing typed: the window's close box closes it, without a question.
    w.mnuPostCharge_Click();
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    ASSERT_NE(subOf(Forms::get<frmPostCharges>()), nullptr);
    // A QPointer turns null when the sub window is deleted, which shows that closing the form also
    // removed its frame.
    const QPointer<QMdiSubWindow> sub = subOf(Forms::get<frmPostCharges>());
    EXPECT_TRUE(sub->close());
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
    EXPECT_TRUE(sub.isNull());

    // A row typed: the close box and Exit ask; No keeps the window and the row.
    w.mnuPostCharge_Click();
    frmPostCharges& f = Forms::get<frmPostCharges>();
    // Writing a department into row 1 is enough to count as an unsaved entry.
    f.grdTable->setTextMatrix(1, ChargeGridRow::Department, QStringLiteral("GC"));
    // The close box and the Exit button are checked in turn, each answered No, and the window and
    // row must survive both.
    const std::function<void()> closes[] = {[&] { subOf(f)->close(); }, [&] { f.cmdExit_Click(); }};
    for (const auto& close : closes) {
        messages->expect(QStringLiteral("The entries for DOE, JOHN are not saved yet.\nClose Post Charges and discard them?"),
                         vbNo);
        close();
        processEvents();
        ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
        EXPECT_EQ(f.grdTable->TextMatrix(1, ChargeGridRow::Department), QStringLiteral("GC"));
    }

    // The program's Exit names the window in its question, and Enter there keeps the
    // rows: Cancel is its default.
    messages->expect(QStringLiteral("Post Charges holds entries that are not saved yet; they will be lost.\n"
                                    "Are you sure you want to exit this program?"),
                     vbCancel);
    w.mnuExit_Click();
    // OK/Cancel with Cancel as the default; with nothing unsaved the exit question defaults to OK
    // instead, as the last main-window test checks.
    EXPECT_EQ(messages->shown().last().style, vbOKCancel | vbQuestion | vbDefaultButton2);
    EXPECT_TRUE(Forms::isLoaded<frmPostCharges>());

    // Yes to the Exit button's own question unloads the window, and no queued answer is left over.
    messages->expect(QStringLiteral("discard them?"), vbYes);
    f.cmdExit_Click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(messages->pending(), 0);
}

// Post Charges holds a row for one patient; another is picked in the patient list, in
// front of it: the refusal is right, and after it Post Charges is the window in front,
// where its row can be saved or dropped.
TEST_F(MainWindowTest, AWindowRefusedForAnotherPatientComesToTheFront)
{
    // Two patients on the same company account with admissions on the same day, so only the
    // patient differs.
    seeds::Patient(db()).hospNum("0001").name("DOE", "JOHN").insert();
    seeds::Patient(db()).hospNum("0002").name("ROE", "JANE").insert();
    seeds::Company(db()).account("C1").insert();
    seeds::Admission(db()).idNum("26-1").hospNum("0001").account("C1").admDate("2026-03-10 08:00:00").insert();
    seeds::Admission(db()).idNum("26-2").hospNum("0002").account("C1").admDate("2026-03-10 08:00:00").insert();
    frmGenMain& w = main();
    w.Show();
    w.SetPatient(QStringLiteral("0001"), QStringLiteral("26-1"), QStringLiteral("DOE, JOHN"), QStringLiteral("I"));
    w.cmdPostCharge_Click();
    frmPostCharges& f = Forms::get<frmPostCharges>();
    f.grdTable->setTextMatrix(1, ChargeGridRow::Department, QStringLiteral("GC"));
    const auto subOf = [&w](QWidget& child) { return qobject_cast<QMdiSubWindow*>(child.parentWidget()); };

    // The patient list in front, ROE picked there.
    w.cmdPatientList_Click();
    ASSERT_NE(subOf(Forms::get<frmSearchPatient>()), nullptr);
    w.mdiArea->setActiveSubWindow(subOf(Forms::get<frmSearchPatient>()));
    ASSERT_EQ(w.mdiArea->activeSubWindow(), subOf(Forms::get<frmSearchPatient>()));
    w.SetPatient(QStringLiteral("0002"), QStringLiteral("26-2"), QStringLiteral("ROE, JANE"), QStringLiteral("I"));
    // The refusal names the patient whose rows are unsaved, not the newly picked one.
    messages->expect(QStringLiteral("Post Charges is open for JOHN DOE with charges not saved yet."));
    w.cmdPostCharge_Click();
    EXPECT_EQ(messages->pending(), 0);
    // After the refusal Post Charges is active, still on 26-1, with its typed row kept.
    EXPECT_EQ(w.mdiArea->activeSubWindow(), subOf(f));
    EXPECT_EQ(f.txtId->text(), QStringLiteral("26-1"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, ChargeGridRow::Department), QStringLiteral("GC"));
}

TEST_F(MainWindowTest, PostChargeWithoutARevenueSaysSo)
{
    // An empty revenue code makes Post Charge refuse with a box, even though a patient is set.
    G.CurrentRevenueCode.clear();
    frmGenMain& w = main();
    w.SetPatient(QStringLiteral("0001"), QStringLiteral("26-1"), QStringLiteral("DOE, JOHN"), QStringLiteral("I"));
    messages->expect(QStringLiteral("no revenue to work for"));
    w.cmdPostCharge_Click();
}

TEST_F(MainWindowTest, PendingRequestsMakeTheButtonBlinkUntilNoneWait)
{
    // Requests are seeded before main(), so the poll during load already finds them.
    pending(3);
    frmGenMain& w = main();   // the load polls once
    EXPECT_TRUE(w.tmrCheckPending->isActive());
    // The check timer polls every 60000 ms, once a minute.
    EXPECT_EQ(w.tmrCheckPending->interval(), 60000);
    EXPECT_TRUE(w.tmrPending->isActive());
    EXPECT_EQ(w.communicationBackColor(), kBlinkGrey);
    w.tmrPending_Timer();
    EXPECT_EQ(w.communicationBackColor(), kBlinkWhite);
    w.tmrPending_Timer();
    EXPECT_EQ(w.communicationBackColor(), kBlinkGrey);
    // After three ticks the colours go grey, white, grey, white, so white is the colour left when
    // blinking stops below.
    w.tmrPending_Timer();

    pending(0);
    // A poll that finds nothing stops the blink timer but leaves the button shown.
    w.tmrCheckPending_Timer();
    EXPECT_FALSE(w.tmrPending->isActive());
    EXPECT_EQ(w.communicationBackColor(), kBlinkWhite);   // keeps its last colour
    EXPECT_TRUE(w.cmdCommunication->isVisibleTo(&w));

    // A request for XR, which is not among the user's revenues, does not start blinking.
    pending(1, QStringLiteral("XR"));   // not one of the user's revenues
    w.tmrCheckPending_Timer();
    EXPECT_FALSE(w.tmrPending->isActive());
}

namespace {
// Answers a box after running a poll of its own, as a timer tick would while the box
// is open.
class ReenteringMessages : public MessageService {
public:
    std::function<void()> whileOpen;
    QStringList shown;
    int show(const MessageRequest& r) override
    {
        shown << r.text;
        if (whileOpen) {
            // whileOpen is moved out before it runs, so the nested poll's own box finds it empty
            // and the recursion stops after one level.
            auto again = std::move(whileOpen);
            again();
        }
        return vbOK;
    }
};
}

TEST_F(MainWindowTest, APollErrorIsShownWithoutStackingBoxes)
{
    frmGenMain& w = main();
    // Dropping the table makes every poll fail and show its error.
    exec(QStringLiteral("DROP TABLE Station..tbNurseCommunicationFile"));
    ReenteringMessages boxes;
    // setMessageService returns the service it replaces, which is restored at the end.
    MessageService* previous = setMessageService(&boxes);
    boxes.whileOpen = [&] { w.tmrCheckPending_Timer(); };
    w.tmrCheckPending_Timer();
    // The poll run while the first error box is open adds no second box.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("tbNurseCommunicationFile")));
    // The next tick tries again and tells again.
    w.tmrCheckPending_Timer();
    // A later tick, with no box open, reports the error again, and the check timer keeps running.
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(w.tmrCheckPending->isActive());
    setMessageService(previous);
}

TEST_F(MainWindowTest, ADischargeNoticeIsAnnouncedOnceAtATime)
{
    notice(QStringLiteral("26-7"));
    frmGenMain& w = main();
    // The poll runs from the load on.
    EXPECT_TRUE(w.tmrNotice->isActive());
    // The character exists from load on but is hidden until a notice is found.
    AgentCharacter* merlin = w.merlin();
    ASSERT_TRUE(merlin);
    EXPECT_FALSE(merlin->isVisible());

    w.tmrNotice_Timer();
    // The full request sequence queued for one announcement, in order.
    const QStringList announcement = {"Show", "MoveTo 630,1", "Play announce", "Speak You have a discharge notice!",
                                      "Speak Double Click on the wizard.", "Balloon hidden", "Play idle1_1"};
    EXPECT_EQ(merlin->requestLog(), announcement);
    EXPECT_TRUE(w.tmrNotice->isActive());

    // Still playing: nothing more is queued.
    w.tmrNotice_Timer();
    // While the announcement is still playing, another tick adds no requests.
    EXPECT_EQ(merlin->requestLog(), announcement);

    // Played to the end: the next poll announces again.
    merlin->finishAll();
    // Emptying the log means the next comparison sees only what the following tick queues.
    merlin->clearRequestLog();
    w.tmrNotice_Timer();
    EXPECT_EQ(merlin->requestLog(), announcement);

    // Cleared by the revenue: the character goes.
    merlin->finishAll();
    merlin->clearRequestLog();
    // A clearance for 26-7 from revenue GC removes the notice, so the next poll only hides the
    // character.
    exec(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('26-7', 'GC', '2026-03-10 10:00:00')"));
    w.tmrNotice_Timer();
    merlin->finishAll();
    EXPECT_EQ(merlin->requestLog(), QStringList({"Hide"}));
    EXPECT_FALSE(merlin->isVisible());
}

TEST_F(MainWindowTest, NoRevenueNoAnnouncementAndAFailingPollTellsOnce)
{
    notice(QStringLiteral("26-7"));
    G.CurrentRevenueCode.clear();
    frmGenMain& w = main();
    w.tmrNotice_Timer();
    // With no current revenue, a poll queues nothing for the character.
    EXPECT_TRUE(w.merlin()->requestLog().isEmpty());

    G.CurrentRevenueCode = QStringLiteral("GC");
    // The table the embedded poll counts from goes missing.
    exec(QStringLiteral("DROP TABLE Station..tbNurseDischargeNoticeChanges"));
    messages->expect(QStringLiteral("tbNurseDischargeNotice"));
    w.tmrNotice_Timer();
    w.tmrNotice_Timer();   // the same outage is not told again
    EXPECT_TRUE(w.tmrNotice->isActive());
    // Two failing polls produce one box, and the notice timer keeps running.
    EXPECT_EQ(messages->shown().size(), 1);
}

TEST_F(MainWindowTest, DoubleClickOnTheCharacterSilencesIt)
{
    notice(QStringLiteral("26-7"));
    frmGenMain& w = main();
    w.tmrNotice_Timer();
    AgentCharacter* merlin = w.merlin();
    merlin->clearRequestLog();
    // The event for a character named genie is ignored; only merlin's double-click acts.
    w.Agent1_DblClick(QStringLiteral("genie"), 1, 0, 0, 0);   // another character: nothing
    EXPECT_TRUE(merlin->requestLog().isEmpty());

    dialogs->expect(QStringLiteral("frmDischargeNotice"), [&](QWidget* list) {
        // The poll stays off and the character silent while the list is open.
        EXPECT_FALSE(w.tmrNotice->isActive());
        static_cast<frmDischargeNotice*>(list)->cmdClose_Click();
    });
    w.Agent1_DblClick(QStringLiteral("merlin"), 1, 0, 0, 0);
    // The double-click first stops and hides the character, then opens the notice list.
    EXPECT_EQ(merlin->requestLog().mid(0, 2), QStringList({"Stop", "Hide"}));
    // The poll runs once at once and goes on.
    EXPECT_TRUE(w.tmrNotice->isActive());
}

// The character's notice, the list, the clearing: the notice count drops and the
// character goes.
TEST_F(MainWindowTest, ANoticeChosenFromTheCharacterIsClearedAndTheCountDrops)
{
    notice(QStringLiteral("26-7"));
    frmGenMain& w = main();
    w.tmrNotice_Timer();
    ASSERT_TRUE(w.merlin()->isVisible());
    dialogs->expect(QStringLiteral("frmDischargeNotice"), [&](QWidget* window) {
        auto* list = static_cast<frmDischargeNotice*>(window);
        // The only notice seeded, 26-7, is the single list item that gets selected.
        ASSERT_EQ(list->lvwRequest->topLevelItemCount(), 1);
        list->lvwRequest->setCurrentItem(list->lvwRequest->topLevelItem(0));
        list->cmdSelect_Click();
    });
    dialogs->expect(QStringLiteral("frmClearPatient"), [&](QWidget* window) {
        auto* clear = static_cast<frmClearPatient*>(window);
        EXPECT_EQ(clear->txtAdmNo->text(), QStringLiteral("26-7"));
        messages->expect(QStringLiteral("Patient has been cleared for discharge."));
        clear->cmdSave_Click();
    });
    w.Agent1_DblClick(QStringLiteral("merlin"), 1, 0, 0, 0);
    EXPECT_EQ(dialogs->pending(), 0);
    // Once the patient is cleared, GC's notice count is zero.
    EXPECT_EQ(app::dischargeNoticeCount(CurrentConnection(), QStringLiteral("GC")), 0);
    w.merlin()->finishAll();
    // finishAll plays out the queued hide, after which the character is hidden.
    EXPECT_FALSE(w.merlin()->isVisible());
}

TEST_F(MainWindowTest, PendingRequestsOpensTheListAmongTheChildrenAndBringsItForwardUnchanged)
{
    pending(1);
    frmGenMain& w = main();
    w.cmdCommunication_Click();
    ASSERT_TRUE(Forms::isLoaded<frmNursingRequest>());
    frmNursingRequest& list = Forms::get<frmNursingRequest>();
    EXPECT_TRUE(w.mdiArea->subWindowList().contains(qobject_cast<QMdiSubWindow*>(list.parentWidget())));
    const int rows = list.grdRequest->Rows();
    pending(3);
    w.cmdCommunication_Click();
    // A second click returns the same list instance.
    EXPECT_EQ(&Forms::get<frmNursingRequest>(), &list);
    // The row count is unchanged although two more requests now wait, so bringing the list forward
    // does not reload it.
    EXPECT_EQ(list.grdRequest->Rows(), rows);
}

TEST_F(MainWindowTest, ResultsButtonClearsTheEditModeTheMenuKeepsIt)
{
    frmGenMain& w = main();
    // Each call below shows the no-department box, because the current revenue GC is not a
    // department listed here.
    G.ResultEditMode = true;
    // Without a revenue there is no department to list.
    messages->expect(QStringLiteral("No Deparment Selected."));
    w.mnuResultEntry_Click();
    EXPECT_TRUE(G.ResultEditMode);
    messages->expect(QStringLiteral("No Deparment Selected."));
    w.cmdResultEntry_Click();
    // The Results button clears ResultEditMode, while the menu item leaves it true.
    EXPECT_FALSE(G.ResultEditMode);
}

TEST_F(MainWindowTest, ModuleSettingNeedsTheAdministratorRight)
{
    frmGenMain& w = main();
    messages->expect(QStringLiteral("Invalid entry."));
    w.mnuModSetting_Click();
    // Without the administrator right, the refusal has the program's title and no icon (icon 0).
    EXPECT_EQ(messages->shown()[0].title, programTitle());
    EXPECT_EQ(messages->shown()[0].icon(), 0);
}

TEST_F(MainWindowTest, ToolbarAndMenuTitlesHaveTheirAccessKeys)
{
    frmGenMain& w = main();
    // Every access key of the strip and the menu bar is one command's: Pharmacy takes
    // Alt+H, Alt+P being the patient list's; Receivables and the menu titles get free
    // letters too.
    const std::pair<QString, QString> captions[] = {
        {w.cmdPatientList->text(), "&Patient List"},     {w.cmdCash->text(), "Cash &Assess."},
        {w.cmdPostCharge->text(), "Post &Charge"},       {w.cmdResultEntry->text(), "&Results"},
        {w.cmdReceivables->text(), "Rece&ivables"},      {w.cmdCSRRequest->text(), "C&SR Request"},
        {w.cmdPharmacy->text(), "P&harmacy "},           {w.cmdCommunication->text(), "Pending Req&uests"},
        {w.mnuFile->title(), "&File"},                   {w.mnurReport->title(), "R&eports"},
        {w.mnuAssessment->title(), "Assess&ment"},       {w.mnuResult->title(), "Resu&lts"},
    };
    // Counts the uppercased letter after each '&'; for example, "P&harmacy " gives H and "&Patient
    // List" gives P, and every letter must be counted once.
    QMap<QChar, int> keys;
    for (const auto& [caption, expected] : captions) {
        EXPECT_EQ(caption, expected);
        const int amp = int(caption.indexOf(u'&'));
        // Every caption must have an access key; without one, amp + 1 would point at the wrong
        // character.
        ASSERT_GE(amp, 0) << caption.toStdString();
        ++keys[caption.at(amp + 1).toUpper()];
    }
    for (auto it = keys.begin(); it != keys.end(); ++it)
        EXPECT_EQ(it.value(), 1) << QString(it.key()).toStdString();

    // One picture size for every button.
    for (QToolButton* b : w.picToolBar->findChildren<QToolButton*>())
        EXPECT_EQ(b->icon().availableSizes(), QList<QSize>({QSize(28, 28)})) << b->objectName().toStdString();
}

// A child window opened from the menu stands in the middle of the work area, not in a
// corner beside the windows already open; opened again while open it keeps its place.
TEST_F(MainWindowTest, DepartmentAccessOpensInTheMiddleOfTheWorkArea)
{
    frmGenMain& w = main();
    w.showNormal();
    // A fixed window size gives a known work-area centre to measure the child against.
    w.resize(1300, 740);
    processEvents();
    w.mCurrentUserRights->trigger();
    processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(Forms::get<frmUserRights>().parentWidget());
    ASSERT_TRUE(sub);
    const QPoint middle = w.mdiArea->viewport()->rect().center();
    // The child's centre may be off by at most 2 pixels (Manhattan distance) from the viewport's
    // centre.
    EXPECT_LE((sub->geometry().center() - middle).manhattanLength(), 2)
        << sub->geometry().x() << "," << sub->geometry().y() << " in " << middle.x() << "," << middle.y();

    // Moved by hand to (5, 5), the child must keep that place when the menu item is triggered
    // again.
    sub->move(5, 5);
    w.mCurrentUserRights->trigger();
    processEvents();
    EXPECT_EQ(sub->pos(), QPoint(5, 5));
}

TEST_F(MainWindowTest, ChildWindowsStayWholeInsideASmallerWindow)
{
    frmGenMain& w = main();
    w.showNormal();
    w.resize(1400, 1000);
    processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(Forms::get<frmSearchPatient>().parentWidget());
    ASSERT_TRUE(sub);
    // A 1000 by 700 child at (300, 200) reaches x 1300 and y 900, beyond a 1024 by 720 window, so
    // it must be moved or shrunk to fit.
    sub->setGeometry(300, 200, 1000, 700);
    // Restored to a smaller size: the child's whole frame is still in the work area.
    w.resize(1024, 720);
    processEvents();
    const QRect room = w.mdiArea->viewport()->rect();
    EXPECT_TRUE(room.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y() << " "
                                                << sub->width() << "x" << sub->height();
}

// A child window whose form scrolls opens at the size it gave itself (as far as the
// work area has room), not as small as its scroll area asks to be.
TEST_F(MainWindowTest, AChildWindowOpensAtItsOwnSize)
{
    frmGenMain& w = main();
    w.showNormal();
    w.resize(1400, 1000);
    processEvents();
    auto* child = new Form;
    // The label goes into the scrolling content, so the form's own minimum size is small.
    auto* layout = new QVBoxLayout(ui::scrollingContent(child));
    layout->addWidget(new QLabel(QStringLiteral("a form of many boxes")));
    // The form sizes itself before ShowChild, and that size must survive being wrapped in a sub
    // window.
    child->resize(900, 600);
    w.ShowChild(*child);
    processEvents();
    EXPECT_EQ(child->size(), QSize(900, 600));
    child->Unload();
}

TEST_F(MainWindowTest, ModuleSettingOpensTheRatesDialogForAnAdministrator)
{
    // Right 'A' for employee 0042 and a stored STATRATE of 20; login() runs again so the new right
    // takes effect.
    exec(QStringLiteral("UPDATE Password..tbPasswordMain SET Right_Code1 = 'A' WHERE EmployeeID = '0042'"));
    exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET STATRATE = 20"));
    login();
    frmGenMain& w = main();
    dialogs->expect(QStringLiteral("frmGenericSettings"), [](QWidget* d) {
        auto* f = static_cast<frmGenericSettings*>(d);
        EXPECT_EQ(f->txtStatRate->text(), QStringLiteral("20")); // loaded at each opening
        f->txtStatRate->setText(QStringLiteral("25"));
        f->cmdExit_Click();
    });
    w.mnuModSetting_Click();
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->shown().size(), 0);
    // The typed 25 was left with Exit, so the stored rate is still 20.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT STATRATE FROM Clinical_Area..TbGenericModuleSettings")).toDouble(), 20);
}

TEST_F(MainWindowTest, ExitAsksFirstAndCancelClosesNothing)
{
    // File, Exit and the window's close box ask the same question before anything closes.
    const std::pair<const char*, std::function<void(frmGenMain&)>> routes[] = {
        {"File, Exit", [](frmGenMain& w) { w.mnuExit_Click(); }},
        {"close box", [](frmGenMain& w) { w.close(); }},
    };
    // Each route starts from a fresh main window and ends by closing it.
    for (const auto& [route, exit] : routes) {
        SCOPED_TRACE(route);
        frmGenMain& w = main();
        w.Show();
        ASSERT_TRUE(Forms::isLoaded<frmSearchPatient>());
        frmSearchPatient& list = Forms::get<frmSearchPatient>();
        // Notes, at each question, whether the patient list is still open.
        struct Probe : MessageService {
            MessageService* next;
            QPointer<frmSearchPatient> list;
            QList<bool> listShown;
            int show(const MessageRequest& r) override
            {
                listShown << (list && list->isVisible());
                return next->show(r);
            }
        } probe;
        probe.list = &list;
        probe.next = setMessageService(&probe);
        messages->clear();
        messages->expect(QStringLiteral("Are you sure you want to exit this program?"), vbCancel);
        exit(w);
        EXPECT_EQ(messages->shown().size(), 1);
        EXPECT_EQ(messages->shown()[0].style, vbOKCancel | vbQuestion); // nothing unsaved: OK is the default
        EXPECT_TRUE(Forms::isLoaded<frmGenMain>());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Forms::isLoaded<frmSearchPatient>());
        EXPECT_TRUE(list.isVisible());

        messages->expect(QStringLiteral("Are you sure"), vbOK);
        exit(w);
        // After OK, the main window and the patient list are unloaded and the notice poll stops.
        EXPECT_FALSE(Forms::isLoaded<frmGenMain>());
        EXPECT_FALSE(Forms::isLoaded<frmSearchPatient>());
        EXPECT_FALSE(w.tmrNotice->isActive());
        // The list was shown at both questions, the cancelled one and the confirmed one.
        EXPECT_EQ(probe.listShown, QList<bool>({true, true}));
        setMessageService(probe.next);
        processEvents();
        // The main window was unloaded, so the next route logs in again before opening a new one.
        login();
    }
}

TEST(MainWindowRules, BillingDateOfThePatientsOwnRecordDecides)
{
    const QVariant none;
    const QVariant zero(0);
    const QVariant zeroDate(QStringLiteral("1899-12-30 00:00:00"));
    const QVariant billed(QStringLiteral("2026-03-01 00:00:00"));
    struct Case {
        const char* type;
        QVariant admission;
        QVariant outPatient;
        bool closed;
    };
    const Case cases[] = {
        {"I", billed, none, true},   {"I", none, billed, false},   // the visit may be an earlier patient's
        {"O", billed, none, false},  {"O", none, billed, true},    {"C", none, billed, true},
        {"I", zero, none, false},    {"I", zeroDate, none, false}, {"I", QVariant(QString()), none, false},
        {"O", none, QVariant(QDateTime(QDate(2026, 3, 1), QTime())), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAccountClosedForPharmacy(QString::fromLatin1(c.type), c.admission, c.outPatient), c.closed)
            << c.type << " " << c.admission.toString().toStdString() << " / " << c.outPatient.toString().toStdString();
}

TEST(MainWindowRules, BlinkAlternatesGreyAndWhite)
{
    // Any colour that is not grey, such as 0, gives grey; grey and white then alternate.
    EXPECT_EQ(NextBlinkColor(0), kBlinkGrey);
    EXPECT_EQ(NextBlinkColor(kBlinkGrey), kBlinkWhite);
    EXPECT_EQ(NextBlinkColor(kBlinkWhite), kBlinkGrey);
}
