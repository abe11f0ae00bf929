/*
 * Tests the ward's send of typed orders from the request window and what surrounds it. Each order
 * becomes one call to the log book append procedure with its values in fixed positions, and a
 * failure part way leaves nothing written and the orders kept. Refusals (no orders, no doctor, a
 * refused access code, a closed account, a discharge order) are checked before anything is asked.
 * Also covered are deleting an order, revoking a pending request, and the requesting doctor
 * dialog. The fixture opens the request window for one patient; order() adds grid rows and
 * doctor() scripts the doctor dialog, and each scripted dialog or message is queued with expect()
 * before the action that shows it.
 */
#include "requests/frmFinal.h"

#include "data/DbError.h"
#include "data/Globals.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "requests/frmRequestingDoctor.h"
#include "requests/rules/OrdersGrid.h"
#include "requests/rules/SendRequests.h"
#include "rights/frmTransaction_UserValidation.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/TestSupport.h"
#include "ui/CheckList.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "ui/Events.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace requests;

// The patient the fixture opens: hospital number first, then the ID number that the SQL checks
// below filter on. The apostrophe in the name is why the audit line queries double it.
const SelectedPatient kOBrien{QStringLiteral("00012492"), QStringLiteral("26000201"), QStringLiteral("O'BRIEN, PATRICK"),
                              QStringLiteral("I")};
// A remark made of a quote, a closing parenthesis, a second statement and a comment marker. The
// first test checks that it arrives unchanged as a procedure argument and in the Remarks column,
// and that the log book rows still count two afterwards.
const QString kRemark = QStringLiteral("x');DELETE FROM Station..TBNURSELOGBOOK;--");

// Builds the script for the user validation dialog: the user code and Enter, then the access code
// and Enter. The second test in the file shows that "1357" is accepted for clerk 2001 and "0000"
// is refused.
ScriptedDialogs::Script signIn(const QString& userCode, const QString& accessCode)
{
    // Captures by value because the script runs later, when the save shows the dialog, after the
    // caller's argument temporaries are gone.
    return [=](QWidget* w) {
        auto* d = static_cast<frmTransaction_UserValidation*>(w);
        d->txtUserID->setText(userCode);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        d->txtAccessCode->setText(accessCode);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    };
}

// The demo ward nurse at O'BRIEN, PATRICK's request window.
class SendRequestsTest : public DemoDbTest {
protected:
    // The patient search must connect to the demo database before the window opens. An ASSERT
    // failing here stops the test before its body runs.
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk(QStringLiteral("2001"));
        G.NurseRequest = std::make_shared<clsRequest>();
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        w = patients::PatientWindow::openFor<frmFinal>(kOBrien);
        ASSERT_NE(w, nullptr);
        w->Form_Activate();
    }
    // Appends one ready-made order row through addOrder with fixed values: quantity 1, stat Y,
    // reason FEVER. Only the department, code, remark and portable flag vary between calls.
    void order(const QString& dept, const QString& code, const QString& remarks = QString(), const QString& portable = QString())
    {
        ui::FlexGridRows orders(w->mshflexOrders);
        Order o;
        o.dept = dept;
        o.code = code;
        o.description = QStringLiteral("EXAM ") + code;
        o.qty = QStringLiteral("1");
        // The leading space is trimmed by the send: the first test expects "350" at position five.
        o.amount = QStringLiteral(" 350");
        // Only laboratory orders carry section "2"; every other department gets an empty section.
        o.section = dept == QLatin1String("LB") ? QStringLiteral("2") : QString();
        o.stat = QStringLiteral("Y");
        o.remarks = remarks;
        o.specimen = QStringLiteral("0");
        o.amPickUp = QStringLiteral("0");
        o.portable = portable;
        o.reason = QStringLiteral("FEVER");
        addOrder(orders, o);
    }
    // Queues the requesting doctor dialog's script: type the code into the code box, press Enter
    // to look it up, then click OK. It must be called before the save that opens the dialog.
    void doctor(const QString& code)
    {
        dialogs->expect(QStringLiteral("frmRequestingDoctor"), [code](QWidget* d) {
            auto& f = *static_cast<frmRequestingDoctor*>(d);
            f.txtRequestingDoctor[1]->setText(code);
            QTest::keyClick(f.txtRequestingDoctor[1], Qt::Key_Return);
            f.cmdOption->click();
        });
    }
    // Reads the first column of the query's result as an integer, for the COUNT(*) checks.
    int count(const char* sql) { return scalar(QString::fromLatin1(sql)).toInt(); }
    frmFinal* w = nullptr;
};

} // namespace

TEST_F(SendRequestsTest, OneLogBookRowPerOrderWithItsValuesInOneSend)
{
    // Records the argument list of each call to the named procedure, in call order. Here that
    // means one call per order, in the order the rows were added.
    ProcCallRecorder calls(QStringLiteral("Station..Nurse_AppendNurseLogBook"));
    order(QStringLiteral("LB"), QStringLiteral("2002"), kRemark);
    order(QStringLiteral("XR"), QStringLiteral("101"), QString(), QStringLiteral("1"));
    doctor(QStringLiteral("104"));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("2001"), QStringLiteral("1357")));
    w->cmdSave_Click();
    EXPECT_EQ(dialogs->pending(), 0);

    ASSERT_EQ(calls.calls.size(), 2);
    const QVariantList& lab = calls.calls[0];
    // The expected values are positional and reported 1-based. Position 4 is the code, 11 the
    // doctor code, 13 the clerk, 14 the remark, 17 stat, and 23 the doctor's name looked up from
    // code 104. Position 24 is the portable flag as an integer, 0 for the laboratory order.
    ASSERT_EQ(lab.size(), 27);
    const QVariantList expected = {QStringLiteral("00012492"), QStringLiteral("26000201"), QStringLiteral("I"),
                                   QStringLiteral("2002"), QStringLiteral("350"), QStringLiteral("1"), QStringLiteral(" "),
                                   QStringLiteral("2"), QStringLiteral("03/10/2026 10:00:00 AM"), QStringLiteral("LB"),
                                   QStringLiteral("104"), QStringLiteral(" "), QStringLiteral("2001"), kRemark,
                                   QStringLiteral("EXAM 2002"), QStringLiteral("GC"), QStringLiteral("Y"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 0,
                                   QStringLiteral("D'ANGELO, MARCO"), 0, QStringLiteral("FEVER"), QString(), QString()};
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(lab[i], expected[i]) << "position " << i + 1;
    // The x-ray order was given portable "1", which arrives as the integer 1 at the same position.
    EXPECT_EQ(calls.calls[1][23], 1); // the x-ray's portable machine

    // Each order once in the log book and once in the department's file, under one
    // number; the laboratory row staged as a stat request; an audit line each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000201' AND RecordStatus = ''"), 2);
    // Joining on RequestNum proves that each department row shares its number with a log book row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile C JOIN Station..TBNURSELOGBOOK L "
                    "ON L.RequestNum = C.RequestNum WHERE C.IDNum = '26000201' AND C.RecordStatus = '' "
                    "AND C.DoctorID = '104' AND C.StationID IS NOT NULL"),
              2);
    EXPECT_EQ(scalar("SELECT Remarks FROM Station..TBNURSELOGBOOK WHERE ItemID = '2002' AND IDNum = '26000201'").toString(), kRemark);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurse_StatRequest WHERE UserID = '2001'"), 1);
    // The audit text writes the name without the space after the comma, and the quote doubled for
    // SQL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE "
                    "'Request Exam to Department for Patient : O''BRIEN,PATRICK ( %'"),
              2);
    // The history shows them; the window starts over.
    EXPECT_EQ(w->mshflexProcessed[1]->Rows(), 3);
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 0);
    EXPECT_TRUE(w->cmdSave->isEnabled());
}

// Checks that the send is all or nothing: four appends succeed, the fifth throws, and every table
// is left as before.
TEST_F(SendRequestsTest, AFailureOnTheFifthRowWritesNothingAndKeepsTheOrders)
{
    // Kept by value so the wrapper can still call the original after add() replaces the
    // registration.
    const ProcStandIn standIn = *ProcRegistry::find(QStringLiteral("Station..Nurse_AppendNurseLogBook"));
    int n = 0;
    // Calls 1 to 4 write through the original and call 5 throws. The zero counts below therefore
    // show that the four earlier rows were undone too.
    ProcRegistry::add(QStringLiteral("Station..Nurse_AppendNurseLogBook"), [&](Connection& c, const QVariantList& args) {
        if (++n == 5)
            throw DbError(QStringLiteral("Nurse_AppendNurseLogBook"), QStringLiteral("disk full"));
        return standIn(c, args);
    });
    // Codes starting with 2, except 201, go to the laboratory. So 2002, 2005 and 2006 are
    // laboratory orders, and 101, 201 and 102 are x-ray orders.
    for (const char* code : {"2002", "2005", "2006", "101", "201", "102"})
        order(QString::fromLatin1(code).startsWith(u'2') && QString::fromLatin1(code) != QLatin1String("201")
                  ? QStringLiteral("LB") : QStringLiteral("XR"),
              QString::fromLatin1(code));
    // The audit row count before the send, so the check afterwards shows that no audit line
    // survived.
    const int logs = count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs");
    doctor(QStringLiteral("104"));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("2001"), QStringLiteral("1357")));
    messages->expect(QStringLiteral("Error While Saving Request  disk full"));
    ui::deliver([&] { w->cmdSave_Click(); });
    // Five calls mean the sixth order was never reached.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000201'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE IDNum = '26000201' AND RecordStatus = ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurse_StatRequest"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), logs);
    // All six orders stay in the grid and Save stays enabled, so the ward can send them again.
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 6);
    EXPECT_TRUE(w->cmdSave->isEnabled());
}

// Each refusal below ends the save before the append procedure runs.
TEST_F(SendRequestsTest, RefusalsBeforeTheSendWriteNothing)
{
    // With no orders, the save is refused before any dialog is shown.
    messages->expect(QStringLiteral("No data to save!"));
    w->cmdSave_Click();

    order(QStringLiteral("XR"), QStringLiteral("101"));
    // No doctor: the dialog closed without one, and the ward is told nothing was sent.
    dialogs->expect(QStringLiteral("frmRequestingDoctor"), [](QWidget* d) { d->close(); });
    messages->expect(QStringLiteral("No requesting doctor was given: the request(s) were not sent."));
    w->cmdSave_Click();
    // A refused access code, and No to the retry.
    doctor(QStringLiteral("104"));
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("2001"), QStringLiteral("0000")));
    messages->expect(QStringLiteral("Unauthorized User"));
    // Answering No to the retry ends the save; the one order stays in the grid.
    messages->expect(QStringLiteral("Entered request(s) were not saved!"), vbNo);
    ui::deliver([&] { w->cmdSave_Click(); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000201'"), 0);
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 1);
}

// Each check speaks only once the earlier one is mended, which shows their order: closed account,
// then discharge order, then no orders.
TEST_F(SendRequestsTest, AClosedAccountADischargeOrderAndNoOrderRefuseInThisOrderBeforeAnythingIsAsked)
{
    order(QStringLiteral("XR"), QStringLiteral("101"));
    // A billing date marks the account closed, and a discharge notice with status F blocks the
    // send.
    exec("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-03-09 16:00:00' WHERE IDNum = '26000201'");
    exec("INSERT INTO Station..tbNurseDischargeNotice (IdNum, HospNum, RecordStatus) VALUES ('26000201', '00012492', 'F')");
    struct Refused {
        const char* text;
        int icon;
    };
    // Each entry gives the expected text and icon, in the order the checks must fire.
    const Refused refused[] = {
        {"The patient's account has already been closed. ", vbExclamation},
        {"Final discharge order was already sent for O'BRIEN PATRICK.\r\n\r\nYou have to revoke", vbCritical},
        {"No data to save!", vbInformation},
    };
    for (const Refused& r : refused) {
        messages->expect(QString::fromLatin1(r.text));
        // If the doctor or the access code were asked for, an unscripted dialog would appear and
        // fail the test.
        w->cmdSave_Click(); // neither the doctor nor the access code is asked: no dialog is scripted
        ASSERT_FALSE(messages->shown().isEmpty());
        EXPECT_EQ(messages->shown().last().icon(), r.icon) << r.text;
        EXPECT_EQ(messages->shown().last().title, QStringLiteral("Notification")) << r.text;
        // Mend what was refused, and the next check speaks.
        if (r.icon == vbExclamation) {
            EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 1); // a refusal keeps the orders
            exec("UPDATE Patient_Data..tbPatient SET BillingDate = NULL WHERE IDNum = '26000201'");
        } else if (r.icon == vbCritical) {
            EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 1);
            exec("DELETE FROM Station..tbNurseDischargeNotice WHERE IdNum = '26000201'");
            // Empties the grid, so the last check can only be the no-data refusal.
            w->Form_Initialize(); // the orders gone
        }
    }
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000201'"), 0);
}

// The send's checks are for the patient they are given, whoever the main window has
// selected and whichever patient the patient search last loaded: TAN, ROBERTO's account
// is closed, O'BRIEN, PATRICK's open.
TEST_F(SendRequestsTest, TheChecksAnswerForTheGivenPatientNotTheSelectedOne)
{
    order(QStringLiteral("XR"), QStringLiteral("101"));
    const ui::FlexGridCells orders(w->mshflexOrders);
    const SelectedPatient tan{QStringLiteral("00012415"), QStringLiteral("26000160"), QStringLiteral("TAN, ROBERTO"),
                              QStringLiteral("I")};
    // Pairs the patient selected in the main window with the patient handed to the check. In each
    // case the closed-account patient is either the selected one or the given one, never both.
    struct Case {
        SelectedPatient selected;
        OrderPatient given;
        bool closed;
    } cases[] = {
        {tan, {QStringLiteral("26000201"), QStringLiteral("00012492"), QStringLiteral("201"), QStringLiteral("O'BRIEN"),
               QStringLiteral("PATRICK"), QStringLiteral("I"), QStringLiteral("C")},
         false},
        {kOBrien, {QStringLiteral("26000160"), QStringLiteral("00012415"), QStringLiteral("102"), QStringLiteral("TAN"),
                   QStringLiteral("ROBERTO"), QStringLiteral("I"), QStringLiteral("C")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.idNum.toStdString());
        patients::select(c.selected);
        // Loads the selected patient into the patient search, so a check reading from it would
        // answer for the wrong patient.
        ASSERT_TRUE(G.PatientSearch->LoadPatient(c.selected.IDNum));
        // Returns a refusal when the send must not go ahead, and nothing otherwise.
        const std::optional<data::Refusal> refusal = checkSendRequests(c.given, orders);
        EXPECT_EQ(refusal.has_value(), c.closed);
        if (refusal)
            EXPECT_TRUE(refusal->message.startsWith(QStringLiteral("The patient's account has already been closed.")));
    }
}

TEST_F(SendRequestsTest, RemovingAnOrderUnticksItsItemByTextAndDeleteRecounts)
{
    // Ticks the first x-ray list item and links an order to it by list name and item text.
    w->lstListXray->setSelected(0, true);
    const QString item = w->lstListXray->List(0);
    ui::FlexGridRows orders(w->mshflexOrders);
    Order o;
    o.dept = QStringLiteral("XR");
    o.code = QStringLiteral("X1");
    o.description = QStringLiteral("Chest pa");
    o.list = QStringLiteral("lstListXray");
    o.item = item;
    // Index 7 does not match the ticked item; unticking has to find the item by its text instead.
    o.index = QStringLiteral("7"); // a stale position: the text finds it
    addOrder(orders, o);
    order(QStringLiteral("LB"), QStringLiteral("2002"));
    // Picks the linked order's row, the one the Delete button acts on.
    w->mshflexOrders->setRow(1);
    // One Enter on the question keeps the order.
    messages->expect(QStringLiteral("This transaction will remove CHEST PA from the list."), ScriptedMessages::Enter);
    // Enter takes the question's default answer, which keeps the order: the grid still has its
    // header and two orders.
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(w->mshflexOrders->Rows(), 3);
    EXPECT_TRUE(w->lstListXray->Selected(w->lstListXray->indexOf(item)));
    // Yes removes the order, unticks its item by text, and recounts the total to 1.
    messages->expect(QStringLiteral("This transaction will remove CHEST PA from the list."), vbYes);
    w->cmdDelete_Click();
    EXPECT_FALSE(w->lstListXray->Selected(w->lstListXray->indexOf(item)));
    EXPECT_EQ(w->mshflexOrders->Rows(), 2);
    EXPECT_EQ(w->lblTotalRequests->text(), QStringLiteral("1"));
    // An empty row asks nothing.
    messages->expect(QStringLiteral("EXAM 2002"), vbYes);
    w->cmdDelete_Click();
    w->cmdDelete_Click();
    EXPECT_EQ(w->lblTotalRequests->text(), QStringLiteral("0"));
}

TEST_F(SendRequestsTest, ARevokeIsStoredWithItsAuditLineAndAProcessedRequestSaysSo)
{
    // A pending request, marked so by its empty RecordStatus. Reloading shows it below the header
    // row.
    exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, ItemID, Description, "
         "Quantity, RequestDate, UserID, RecordStatus) VALUES ('R900', '00012492', '26000201', 'LB', '2002', 'CREATININE', 1, "
         "'2026-03-10 09:00:00', '2001', '')");
    w->Get_CanPenProc();
    FlexGrid* pending = w->mshflexProcessed[1];
    ASSERT_EQ(pending->Rows(), 2);
    // A double-click on the request in the history tab, then one Enter on the question:
    // No, nothing is asked or written after it.
    w->show();
    // Clicks the history tab so the pending grid is visible and can take mouse clicks.
    QTest::mouseClick(w->SSTab1->tabBar(), Qt::LeftButton, {}, w->SSTab1->tabBar()->tabRect(1).center());
    ASSERT_TRUE(pending->isVisible());
    const QPoint line = pending->visualItemRect(pending->item(1, 1)).center();
    messages->expect(QStringLiteral("Are you sure you want to Cancel this request?"), ScriptedMessages::Enter);
    // Were Enter a Yes, the access code would be asked for: leaving it is answered No
    // here, so that the test ends instead of asking for it again.
    messages->expect(QStringLiteral("Do you want to save and send the request(s)?"), vbNo);
    // The single click picks the row before the double click acts on it.
    QTest::mouseClick(pending->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(pending->viewport(), Qt::LeftButton, {}, line);
    // Only the cancel question was shown. The queued save question never appeared, and clear()
    // drops it.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Are you sure you want to Cancel this request?")});
    EXPECT_TRUE(dialogs->shownClasses().isEmpty());
    messages->clear();
    EXPECT_EQ(scalar("SELECT COALESCE(RecordStatus, '') FROM Station..tbNurseCommunicationFile WHERE RequestNum = 'R900'")
                  .toString(),
              QString());

    // The same revoke through the handler directly, with the row picked by code.
    pending->setRow(1);
    messages->expect(QStringLiteral("Are you sure you want to Cancel this request?"), vbYes);
    dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), signIn(QStringLiteral("2001"), QStringLiteral("1357")));
    messages->expect(QStringLiteral("Request has been revoked."));
    w->mshflexProcessed_DblClick(1);
    // The status becomes R and the revoking user is stored, so the concatenation reads R2001.
    EXPECT_EQ(scalar("SELECT RecordStatus || RevokedBy FROM Station..tbNurseCommunicationFile WHERE RequestNum = 'R900'").toString(),
              QStringLiteral("R2001"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = "
                    "'Cancel Requested Exam for Patient : O''BRIEN,PATRICK ( R900 ) '"),
              1);
    // The grid is disabled once no pending request remains.
    EXPECT_FALSE(pending->isEnabled()); // nothing pending any more

    // Processed by the department meanwhile: said so, nothing changed.
    EXPECT_EQ(revokeRequest(QStringLiteral("R900"), QStringLiteral("2001"), QStringLiteral("2001"), {}, {}),
              RevokeOutcome::AlreadyProcessed);
    EXPECT_EQ(revokeRequest(QStringLiteral("  "), QStringLiteral("2001"), QStringLiteral("2001"), {}, {}), RevokeOutcome::NoRequest);

    // A revoke whose audit line fails is not stored.
    exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RecordStatus) "
         "VALUES ('R901', '26000201', 'LB', '2005', '')");
    // Every audit write now fails. The revoke throws the error, and R901's status stays empty, so
    // the status change and its audit line are stored together or not at all.
    ProcRegistry::add(QStringLiteral("Clinical_Area..spSaveUserLogs"), [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("spSaveUserLogs"), QStringLiteral("log full"));
    });
    EXPECT_THROW(revokeRequest(QStringLiteral("R901"), QStringLiteral("2001"), QStringLiteral("2001"), {}, {}), DbError);
    EXPECT_EQ(scalar("SELECT RecordStatus FROM Station..tbNurseCommunicationFile WHERE RequestNum = 'R901'").toString(), QString());
}

// The doctor dialog refuses an empty code and an unknown one, and takes code 0 only with a typed
// name.
TEST_F(SendRequestsTest, TheDoctorDialogWantsACodeFoundOrZeroWithAName)
{
    dialogs->expect(QStringLiteral("frmRequestingDoctor"), [this](QWidget* d) {
        auto& f = *static_cast<frmRequestingDoctor*>(d);
        // Queued inside the script, because the message appears only when OK is pressed inside the
        // dialog.
        messages->expect(QStringLiteral("Please provide requesting doctor."));
        f.cmdOption->setFocus();
        QTest::keyClick(f.cmdOption, Qt::Key_Return);
        // A code the list lacks: the code search offers its list, closed without a pick.
        QTest::keyClicks(f.txtRequestingDoctor[1], QStringLiteral("999"));
        dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* s) { s->close(); });
        messages->expect(QStringLiteral("Doctor code not exist!"));
        QTest::keyClick(f.txtRequestingDoctor[1], Qt::Key_Return);
        // Code 0 asks for a name and enables the name box for it.
        f.txtRequestingDoctor[1]->setText(QStringLiteral("0"));
        messages->expect(QStringLiteral("Please Enter the Name of the requesting Doctor!"));
        QTest::keyClick(f.txtRequestingDoctor[1], Qt::Key_Return);
        EXPECT_TRUE(f.txtRequestingDoctor[0]->isEnabled());
        QTest::keyClicks(f.txtRequestingDoctor[0], QStringLiteral("dr. o'hara"));
        f.cmdOption->click();
    });
    // Empty when the dialog gives no doctor; here it holds the code and name that were typed.
    const std::optional<RequestingDoctor> d = AskRequestingDoctor();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, QStringLiteral("0"));
    // The typed name comes back upper-cased with its apostrophe removed.
    EXPECT_EQ(d->name, QStringLiteral("DR. OHARA"));
}

// The dialog as a clerk types it: the focus starts in the code box, so "104" and Enter
// finds the doctor; Tab goes on to "OK" (never to the search); a code typed over the
// doctor found empties his name, and a click on "OK" that the code check refuses as the
// focus leaves the box does nothing more: no second message, no doctor answered.
TEST_F(SendRequestsTest, TheDoctorDialogIsTypedFromTheCodeAndARefusedClickDoesNothing)
{
    dialogs->expect(QStringLiteral("frmRequestingDoctor"), [this](QWidget* d) {
        auto& f = *static_cast<frmRequestingDoctor*>(d);
        // Lets the dialog settle its initial focus before the check.
        processEvents();
        EXPECT_EQ(f.focusWidget(), f.txtRequestingDoctor[1]);
        QTest::keyClicks(f.focusWidget(), QStringLiteral("104"));
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.txtRequestingDoctor[0]->text(), QStringLiteral("D'ANGELO, MARCO"));
        // Tab from the code box lands on OK, not on the search.
        QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.cmdOption);
        EXPECT_EQ(dialogs->shownClasses().count(QStringLiteral("frmCodeSearch")), 0);

        f.txtRequestingDoctor[1]->setFocus();
        f.txtRequestingDoctor[1]->selectAll();
        // Typing over the code empties the name found earlier.
        QTest::keyClicks(f.txtRequestingDoctor[1], QStringLiteral("999"));
        EXPECT_EQ(f.txtRequestingDoctor[0]->text(), QString());
        dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* s) { s->close(); });
        messages->expect(QStringLiteral("Doctor code not exist!"));
        // Leaving the code box runs the code check, which opens the search and the message. The
        // click itself then answers nothing and returns the focus to the code box.
        QTest::mouseClick(f.cmdOption, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_FALSE(f.answer());
        EXPECT_EQ(f.focusWidget(), f.txtRequestingDoctor[1]);

        // Corrected, the click answers the doctor (the dialog active again after the
        // search window and the message).
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtRequestingDoctor[1]->setFocus();
        f.txtRequestingDoctor[1]->selectAll();
        QTest::keyClicks(f.txtRequestingDoctor[1], QStringLiteral("105"));
        QTest::mouseClick(f.cmdOption, Qt::LeftButton);
    });
    const std::optional<RequestingDoctor> d = AskRequestingDoctor();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, QStringLiteral("105"));
    EXPECT_EQ(d->name, QStringLiteral("TAN, GRACE"));
}

// Enter at once, the focus in the empty code box: the dialog's own "OK" message, not
// the doctors' list and "Doctor code not exist!"; the focus stays for the code.
TEST_F(SendRequestsTest, EnterAtOnceInTheDoctorDialogAsksForTheDoctor)
{
    dialogs->expect(QStringLiteral("frmRequestingDoctor"), [this](QWidget* d) {
        auto& f = *static_cast<frmRequestingDoctor*>(d);
        processEvents();
        ASSERT_EQ(f.focusWidget(), f.txtRequestingDoctor[1]);
        // The first pass types nothing; the second adds three spaces. A blank code counts as
        // empty, not as an unknown code.
        for (const char* typed : {"", "   "}) {
            QTest::keyClicks(f.txtRequestingDoctor[1], QString::fromLatin1(typed));
            messages->expect(QStringLiteral("Please provide requesting doctor."));
            QTest::keyClick(f.focusWidget(), Qt::Key_Return);
            EXPECT_EQ(messages->shown().last().style, vbInformation);
            EXPECT_EQ(messages->shown().last().title, QStringLiteral("Notification"));
            EXPECT_EQ(messages->pending(), 0);
            EXPECT_FALSE(f.answer());
            EXPECT_EQ(f.focusWidget(), f.txtRequestingDoctor[1]);
        }
        EXPECT_EQ(dialogs->shownClasses().count(QStringLiteral("frmCodeSearch")), 0);
        // The three spaces are still in the box, so it is cleared before the valid code is typed.
        f.txtRequestingDoctor[1]->clear();
        QTest::keyClicks(f.txtRequestingDoctor[1], QStringLiteral("104"));
        QTest::keyClick(f.txtRequestingDoctor[1], Qt::Key_Return);
        // Enter looks the code up, and OK then answers the doctor.
        f.cmdOption->click();
    });
    const std::optional<RequestingDoctor> d = AskRequestingDoctor();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, QStringLiteral("104"));
}
