/*
 * Drives frmFinal, the request window, as a user would. Ticking an exam in one of its check lists
 * runs the window's checks and opens the frmRemarks details dialog; accepting it adds a priced row
 * to mshflexOrders, and unticking takes the row out. The fixture seeds a patient in a class D
 * room, laboratory, x-ray, CT and audiometry exams with rates, a profile 2003 holding 2005, and
 * the other-department entries, then opens the window. The messages and dialogs fakes answer
 * message boxes and dialogs, and their expectations must be set before the click that raises them.
 */
#include "requests/frmFinal.h"

#include "data/Globals.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "requests/PickWindow.h"
#include "requests/frmAudio.h"
#include "requests/frmCTfile.h"
#include "requests/frmHeart.h"
#include "requests/frmNuclear.h"
#include "requests/frmRTfile.h"
#include "requests/frmNeuRoExams.h"
#include "requests/frmPTFile.h"
#include "requests/frmRemarks.h"
#include "requests/rules/ExamLists.h"
#include "requests/rules/ExamPicks.h"
#include "requests/rules/OrdersGrid.h"
#include "requests/rules/SendRequests.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"
#include "ui/CheckList.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "data/DbError.h"

#include <QRadioButton>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace requests;

// This is the patient the window opens on; H1 and A1 match the seeded patient and admission.
const SelectedPatient kPicksPatient{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I")};

class ExamPicksTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both globals must be set before the window opens, and InitConnection must succeed or
        // every test stops here.
        G.NurseRequest = std::make_shared<clsRequest>();
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        using seeds::Department;
        // Room 305 is class D, so exams are priced by their 'D' rate; CT BRAIN's 'F' rate of 4000
        // must not be used.
        seeds::Room(db()).id("305").roomClass("D", "PRIVATE").insert();
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").insert();
        // 1001 has a blank stat flag while the section-2 exams have N. 20099 has a five-character
        // code and a fractional rate.
        seeds::Exam(db(), Department::Lab).id("1001").name("COMPLETE BLOOD COUNT").labSection("1").rate('D', 250).stat("").insert();
        seeds::Exam(db(), Department::Lab).id("2003").name("LIPID PROFILE").labSection("2").rate('D', 900).stat("N").insert();
        seeds::Exam(db(), Department::Lab).id("2005").name("TOTAL CHOLESTEROL").labSection("2").rate('D', 300).stat("N").insert();
        seeds::Exam(db(), Department::Lab).id("20099").name("LONG CODE EXAM").labSection("2").rate('D', 75.5).stat("N").insert();
        // Makes 2003 a profile whose one member is 2005.
        exec("INSERT INTO Station..tbNurseLabProfile (ProfileID, ExamID) VALUES ('2003', '2005')");
        seeds::Exam(db(), Department::Xray).id("101").name("CHEST PA").rate('D', 400).insert();
        // SKULL has a null rate, for the empty-amount case.
        seeds::Exam(db(), Department::Xray).id("102").name("SKULL").rate('D', QVariant()).insert();
        seeds::Exam(db(), Department::CTScan).id("301").name("CT BRAIN").rate('D', 4500).rate('F', 4000).insert();
        seeds::Exam(db(), Department::Audiometry).id("701").name("PURE TONE").insert();
        // These are the items of lstListOthers; CT and NE open their pick windows in later tests.
        exec("INSERT INTO Station..OtherExams (RevenueID, ItemName) VALUES ('CT', 'CT SCAN'), ('NE', 'NEUROLOGY'), "
             "('EY', 'ENDOSCOPY')");
        w = patients::PatientWindow::openFor<frmFinal>(kPicksPatient);
        ASSERT_NE(w, nullptr);
        // The window is activated once here, and tests that seed more exams call Form_Initialize
        // so their lists show them.
        w->Form_Activate();
    }
    // The user ticks or unticks an item of a list.
    static void click(ui::CheckList* list, const QString& code, bool tick = true)
    {
        // Items are matched by the end of their text, where the code sits, so a test names an item
        // by its code alone.
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i).endsWith(code)) {
                list->model()->setData(list->model()->index(i, 0), tick ? Qt::Checked : Qt::Unchecked,
                                       Qt::CheckStateRole); // as the view's click sets it
                return;
            }
        // A missing code fails the test but lets it run on.
        ADD_FAILURE() << "no item " << code.toStdString();
    }
    // Reads the checked items' texts, matched by their ending as in click.
    static bool ticked(ui::CheckList* list, const QString& code)
    {
        for (const QString& t : list->ticked())
            if (t.endsWith(code))
                return true;
        return false;
    }
    // The details dialog of the next pick, accepted with Enter (or left with Esc).
    void details(bool accept = true, std::function<void(frmRemarks&)> more = {})
    {
        // Arms the fake for the frmRemarks dialog that the next pick opens. The callback runs
        // while the dialog is up, so more can set options before Return accepts it or Escape
        // leaves it.
        dialogs->expect(QStringLiteral("frmRemarks"), [=](QWidget* d) {
            auto& f = *static_cast<frmRemarks*>(d);
            if (more)
                more(f);
            QTest::keyClick(f.Command1, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
    // Row 0 is the header, so the first order is row 1.
    QString cell(int row, int col) const { return w->mshflexOrders->TextMatrix(row, col); }
    frmFinal* w = nullptr;
};

} // namespace

// Non-negative values get a leading space where a minus sign would go, decimals appear only as far
// as the value has them, and a null price gives an empty string.
TEST(PriceText, ASignPlaceAndOnlyTheDecimalsAValueHas)
{
    EXPECT_EQ(priceText(350), QStringLiteral(" 350"));
    EXPECT_EQ(priceText(1250.5), QStringLiteral(" 1250.5"));
    EXPECT_EQ(priceText(75.25), QStringLiteral(" 75.25"));
    EXPECT_EQ(priceText(-20), QStringLiteral("-20"));
    EXPECT_EQ(priceText(0), QStringLiteral(" 0"));
    EXPECT_EQ(priceText(QVariant()), QString());
}

TEST(ExamItems, ACodeLongerThanFourCharactersIsReadWhole)
{
    // Builds the laboratory list text for a five-character code and reads it back.
    const QString text = laboratoryItem(QStringLiteral("LONG CODE EXAM"), QStringLiteral("2"), QStringLiteral("20099"));
    // The code and section given beside the text are used as they stand, and the department of a
    // laboratory item is LB.
    const ItemParts lab = listItemParts({text, QStringLiteral("20099"), QStringLiteral("2")}, true);
    EXPECT_EQ(lab.code, QStringLiteral("20099"));
    EXPECT_EQ(lab.section, QStringLiteral("2"));
    EXPECT_EQ(lab.department, QStringLiteral("LB"));
    // An item kept without its code is read from its positions.
    EXPECT_EQ(listItemParts({text, {}, {}}, true).code, QStringLiteral("20099"));
    // Department item text gives back the code and the description in sentence case.
    const ItemParts ct = departmentItemParts(departmentItem(QStringLiteral("CT BRAIN"), QStringLiteral("CT"), QStringLiteral("301")));
    EXPECT_EQ(ct.code, QStringLiteral("301"));
    EXPECT_EQ(ct.description, QStringLiteral("Ct brain"));
}

TEST_F(ExamPicksTest, ALaboratoryExamIsOrderedUnderItsOwnCodeAndSectionWhateverTheSectionsLength)
{
    // Sections of one to six characters, for exams 1004..1009 priced 120..125.
    const char* sections[] = {"C", "CH", "CHE", "CHEM", "CHEMI", "CHEMIS"};
    for (int n = 0; n < 6; ++n) {
        const QString code = QStringLiteral("100%1").arg(n + 4);
        seeds::Exam(db(), seeds::Department::Lab).id(code).name("SECTION TEST").labSection(sections[n]).rate('D', 120 + n).stat("N").insert();
    }
    // Re-reads the lists so the newly seeded exams appear.
    w->Form_Initialize();
    for (int n = 0; n < 6; ++n) {
        const QString code = QStringLiteral("100%1").arg(n + 4);
        SCOPED_TRACE(sections[n]);
        // The dialog is armed before each click because the click opens it.
        details();
        click(w->lstListLaboratory, code);
        // rowOfCode gives 0 when the code is missing, so 0 means no order was added.
        const int row = rowOfCode(ui::FlexGridCells(w->mshflexOrders), code);
        ASSERT_NE(row, 0);
        EXPECT_EQ(cell(row, ocSection), QLatin1String(sections[n]));
        EXPECT_EQ(cell(row, ocAmount), QStringLiteral(" %1").arg(120 + n));
        // The send writes the exam's own code and section.
        const QVariantList logRow = nurseLogBookRow({}, orderAt(ui::FlexGridCells(w->mshflexOrders), row), QString());
        EXPECT_EQ(logRow[3].toString(), code);
        EXPECT_EQ(logRow[7].toString(), QLatin1String(sections[n]));
    }
    // All six section lengths ended as orders.
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 6);
    // Unticked, each takes its own order out.
    click(w->lstListLaboratory, QStringLiteral("1007"), false);
    EXPECT_EQ(rowOfCode(ui::FlexGridCells(w->mshflexOrders), QStringLiteral("1007")), 0);
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 5);
}

TEST_F(ExamPicksTest, TakingOffATickWithoutAnOrderLeavesAnotherDepartmentsOrderOfTheSameCode)
{
    // An ultrasound exam with the same code, 101, as the x-ray CHEST PA.
    seeds::Exam(db(), seeds::Department::Ultrasound).id("101").name("WHOLE ABDOMEN").rate('D', 1500).insert();
    w->Form_Initialize();
    details(false); // the x-ray 101 left with Esc: ticked, no order
    click(w->lstListXray, QStringLiteral("101"));
    EXPECT_TRUE(ticked(w->lstListXray, QStringLiteral("101")));
    details();
    click(w->lstListUltra, QStringLiteral("101"));
    ASSERT_EQ(cell(1, ocDept), QStringLiteral("US"));

    // The x-ray item has no order of its own, so unticking it must leave the ultrasound row of
    // code 101 in place.
    click(w->lstListXray, QStringLiteral("101"), false);
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 1);
    EXPECT_EQ(cell(1, ocDept), QStringLiteral("US"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("101"));
    click(w->lstListUltra, QStringLiteral("101"), false);
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 0);
}

TEST_F(ExamPicksTest, TheChecksRefuseInTheirOrderWithTheFirstThatApplies)
{
    // These are bit flags. Each case sets two neighbouring conditions, so the expected message is
    // that of the earlier check. This pins the order: clearance, closed account, cash basis,
    // already requested, processed today, already in orders.
    enum Condition { Cleared = 1, Closed = 2, Cash = 4, Requested = 8, Posted = 16, InOrders = 32 };
    struct Case {
        int conditions;
        const char* message;
        // Whether the item stays ticked after the refusal; only the closed-account case leaves it
        // ticked.
        bool stillTicked;
    } cases[] = {
        {Cleared | Closed, "Patient is already cleared by (Laboratory Department). If you have requests", false},
        {Closed | Cash, "The patient's account has already been closed . If you have charges", true},
        {Cash | Requested, "placed under cash basis for ( Laboratory Charges ) by the Billing Officer.", false},
        {Requested | Posted, "Item is already requested. Time: ", false},
        {Posted | InOrders, "This Request has been PROCCESSED TODAY AT ", false},
        {InOrders, "Examination is already in the Orders List!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts with no clearance and no requests.
        exec("DELETE FROM Station..tbNurseDischargeClearance");
        exec("DELETE FROM Station..tbNurseCommunicationFile");
        // A BillingDate makes the account closed, and OkeyLab 0 puts laboratory charges on cash
        // basis.
        exec("UPDATE Patient_Data..tbPatient SET BillingDate = ?, OkeyLab = ?",
             {c.conditions & Closed ? QVariant("2026-03-09 16:00:00") : QVariant(), c.conditions & Cash ? 0 : 1});
        if (c.conditions & Cleared)
            exec("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate) VALUES ('A1', 'LB', '2026-03-10 08:00:00')");
        // A pending request of 1001 with a blank status.
        if (c.conditions & Requested)
            exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate, RecordStatus) "
                 "VALUES ('R1', 'A1', 'LB', '1001', '2026-03-10 07:00:00', '')");
        // A row of 1001 with status X and a process time, for the processed case.
        if (c.conditions & Posted)
            exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate, RecordStatus, "
                 "ProcessDate) VALUES ('R2', 'A1', 'LB', '1001', '2026-03-10 06:00:00', 'X', '2026-03-10 07:30:00')");
        w->Form_Initialize();
        if (c.conditions & InOrders) { // the code ordered already (from another list)
            ui::FlexGridRows orders(w->mshflexOrders);
            Order o;
            o.dept = QStringLiteral("XR");
            o.code = QStringLiteral("1001");
            // The order is under XR, yet the laboratory pick is refused, because this check looks
            // at the code alone.
            addOrder(orders, o);
        }
        // Each message is answered No, which refuses the pick.
        messages->expect(QString::fromUtf8(c.message), vbNo);
        click(w->lstListLaboratory, QStringLiteral("1001"));
        // A pending count of 0 shows that the expected message was shown.
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(ticked(w->lstListLaboratory, QStringLiteral("1001")), c.stillTicked);
        // Only the order added for the InOrders case is left; a refusal adds none.
        EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), c.conditions & InOrders ? 1 : 0);
        messages->clear();
    }
    // Processed today, and the nurse wants it again: the pick goes on.
    exec("UPDATE Patient_Data..tbPatient SET BillingDate = NULL, OkeyLab = 1");
    exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate, RecordStatus, "
         "ProcessDate) VALUES ('R2', 'A1', 'LB', '1001', '2026-03-10 06:00:00', 'X', '2026-03-10 07:30:00')");
    w->Form_Initialize();
    // Answering Yes to the processed-today question lets the pick go on to the details dialog and
    // the order.
    messages->expect(QStringLiteral("PROCCESSED TODAY"), vbYes);
    details();
    click(w->lstListLaboratory, QStringLiteral("1001"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("1001"));
}

TEST_F(ExamPicksTest, PicksFillTheOrdersGridPricedForTheRoomClassAndUntickingTakesThemOut)
{
    // Option1[1] marks the order STAT, giving stat Y and remarks STAT.
    details(true, [](frmRemarks& f) { f.Option1[1]->click(); });
    click(w->lstListLaboratory, QStringLiteral("1001"));
    ASSERT_EQ(w->mshflexOrders->Rows(), 2);
    EXPECT_EQ(cell(1, ocDept), QStringLiteral("LB"));
    EXPECT_EQ(cell(1, ocDescription), QStringLiteral("Complete blood count"));
    EXPECT_EQ(cell(1, ocAmount), QStringLiteral(" 250"));
    EXPECT_EQ(cell(1, ocSection), QStringLiteral("1"));
    EXPECT_EQ(cell(1, ocStat), QStringLiteral("Y"));
    EXPECT_EQ(cell(1, ocRemarks), QStringLiteral("STAT"));
    // ocList records which list the pick came from. A laboratory row has 0 for specimen and AM
    // pickup and a blank portable cell.
    EXPECT_EQ(cell(1, ocList), QStringLiteral("lstListLaboratory"));
    EXPECT_EQ(cell(1, ocSpecimen), QStringLiteral("0"));
    EXPECT_EQ(cell(1, ocAmPickUp), QStringLiteral("0"));
    EXPECT_EQ(cell(1, ocPortable), QString());

    // With portable checked, the x-ray row's portable cell reads 1; x-ray rows have no section.
    details(true, [](frmRemarks& f) { f.chkPortable->setChecked(true); });
    click(w->lstListXray, QStringLiteral("101"));
    ASSERT_EQ(w->mshflexOrders->Rows(), 3);
    EXPECT_EQ(cell(2, ocAmount), QStringLiteral(" 400"));
    EXPECT_EQ(cell(2, ocPortable), QStringLiteral("1"));
    EXPECT_EQ(cell(2, ocSection), QString());

    // A null price: an empty cell, the row is still added.
    details();
    click(w->lstListXray, QStringLiteral("102"));
    EXPECT_EQ(cell(3, ocAmount), QString());

    // Removing 1001 and 102 leaves 101 in row 1.
    click(w->lstListLaboratory, QStringLiteral("1001"), false);
    click(w->lstListXray, QStringLiteral("102"), false);
    ASSERT_EQ(w->mshflexOrders->Rows(), 2);
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("101"));
    click(w->lstListXray, QStringLiteral("101"), false);
    // With the last order gone, the grid keeps one data row, blank in every column checked.
    EXPECT_EQ(w->mshflexOrders->Rows(), 2);
    EXPECT_EQ(cell(1, ocDept), QString());
    EXPECT_EQ(cell(1, ocPortable), QString()); // nothing of the removed order is left

    // A code of five characters is priced and ordered whole.
    details();
    // 20099 is read and priced whole, at 75.5.
    click(w->lstListLaboratory, QStringLiteral("20099"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("20099"));
    EXPECT_EQ(cell(1, ocAmount), QStringLiteral(" 75.5"));
}

TEST_F(ExamPicksTest, AProfileTakesItsOrderedMembersOutAndEscTakesItsMembersBack)
{
    // 2005 is ordered alone first.
    details();
    click(w->lstListLaboratory, QStringLiteral("2005"));
    ASSERT_EQ(cell(1, ocCode), QStringLiteral("2005"));

    // Ticking profile 2003 while its member is ordered shows the message. The member's row then
    // gives way to the profile's, the member is unticked, and it is recorded in
    // mshflexProfileList.
    messages->expect(QStringLiteral("in the ORDER LIST is included in this Profile("));
    details();
    click(w->lstListLaboratory, QStringLiteral("2003"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("2003"));
    EXPECT_EQ(w->mshflexOrders->Rows(), 2);
    EXPECT_FALSE(ticked(w->lstListLaboratory, QStringLiteral("2005")));
    EXPECT_EQ(w->mshflexProfileList->TextMatrix(1, pcExamID), QStringLiteral("2005"));

    // A member of an ordered profile is refused.
    messages->expect(QStringLiteral("is included in this Profile("));
    // The recorded member is refused while its profile is ordered, and it stays unticked.
    click(w->lstListLaboratory, QStringLiteral("2005"));
    EXPECT_FALSE(ticked(w->lstListLaboratory, QStringLiteral("2005")));

    // The profile taken off, then ticked and left with Esc: its members are not kept, so
    // the member may be ordered on its own.
    click(w->lstListLaboratory, QStringLiteral("2003"), false);
    details(false);
    click(w->lstListLaboratory, QStringLiteral("2003"));
    // Esc on the profile clears its recorded members and adds no order.
    EXPECT_EQ(w->mshflexProfileList->TextMatrix(1, pcExamID), QString());
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 0);
    details();
    click(w->lstListLaboratory, QStringLiteral("2005"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("2005"));
}

TEST_F(ExamPicksTest, ADatabaseErrorOfTheAmountIsToldAndAddsNoRow)
{
    // Replaces the amount procedure with one that throws DbError, so pricing fails.
    ProcRegistry::add(QStringLiteral("Station..Nurse_GetExamAmount"), [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("Nurse_GetExamAmount"), QStringLiteral("the ward database is not reachable"));
    });
    // The error text is shown as the message, and 2003, though a profile, adds no row and records
    // no member.
    details();
    messages->expect(QStringLiteral("the ward database is not reachable"));
    click(w->lstListLaboratory, QStringLiteral("2003"));
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 0);
    EXPECT_EQ(w->mshflexProfileList->TextMatrix(1, pcExamID), QString());
}

TEST_F(ExamPicksTest, TheSevenPickWindowsAreOneWindowConfigured)
{
    struct Case {
        PickWindow* window;
        const char* caption;
        const char* list;
        const char* box;
        const char* close;
        // Whether the window has a title-bar close button; only neurology's does.
        bool closeBox;
    } cases[] = {
        {&Forms::get<frmPTFile>(), "PTExaminations", "lstListPT", "txtPtDept", "cmdPTExit", false},
        {&Forms::get<frmCTfile>(), "CT Scan Examinations", "lstListCT", "txtCtdept", "cmdCtexit", false},
        {&Forms::get<frmAudio>(), "Audiometry Examinations", "lstListAudio", "txtAUDept", "cmdAUexit", false},
        {&Forms::get<frmNeuRoExams>(), "Neurology Examinations", "lstListNeuro", "txtNEDept", "cmdNEexit", true},
        // Each loads its list from its own catalogue as it opens, which no other test reaches.
        {&Forms::get<frmRTfile>(), "Pulmonary Examinations", "lstListRTS", "txtRTdept", "cmdRTExit", false},
        {&Forms::get<frmHeart>(), "Heart Station Examinations", "lstListHS", "txtHSDept", "cmdHSexit", false},
        {&Forms::get<frmNuclear>(), "Nuclear Medicine Examinations", "lstListNuclear", "txtNUDept", "cmdNUexit", false},
    };
    // Each window is checked for its caption, list name, department box name, close button name
    // and close hint.
    for (const Case& c : cases) {
        EXPECT_EQ(c.window->windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(c.window->list()->objectName(), QLatin1String(c.list));
        EXPECT_EQ(c.window->departmentBox()->objectName(), QLatin1String(c.box));
        EXPECT_EQ(c.window->cmdClose->objectName(), QLatin1String(c.close));
        EXPECT_EQ(bool(c.window->windowFlags() & Qt::WindowCloseButtonHint), c.closeBox);
    }
    // pickWindowKinds lists all seven.
    EXPECT_EQ(pickWindowKinds().size(), 7);
}

TEST_F(ExamPicksTest, OtherDepartmentsOpenThePickWindowWhoseTicksAddRowsAndCloseUnticks)
{
    // The fake handles the CT pick window when it opens. Inside it the department box ends in CT,
    // the pick runs its own details dialog, and the close button hands control back.
    dialogs->expect(QStringLiteral("frmCTfile"), [this](QWidget* d) {
        auto& f = *static_cast<frmCTfile*>(d);
        EXPECT_EQ(f.txtCtdept->text().right(2), QStringLiteral("CT"));
        details();
        click(f.lstListCT, QStringLiteral("301"));
        f.cmdCtexit->click();
    });
    click(w->lstListOthers, QStringLiteral("CT"));
    // The others item does not stay ticked. The row comes from the pick window, priced at the D
    // rate of 4500, with lstListCT as its list.
    EXPECT_FALSE(ticked(w->lstListOthers, QStringLiteral("CT")));
    EXPECT_EQ(cell(1, ocDept), QStringLiteral("CT"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("301"));
    EXPECT_EQ(cell(1, ocAmount), QStringLiteral(" 4500"));
    EXPECT_EQ(cell(1, ocList), QStringLiteral("lstListCT"));
    // The window was hidden, not unloaded: its tick waits for the next showing.
    EXPECT_TRUE(ticked(Forms::get<frmCTfile>().lstListCT, QStringLiteral("301")));
    // Unticked in the pick window, the row goes.
    click(Forms::get<frmCTfile>().lstListCT, QStringLiteral("301"), false);
    EXPECT_EQ(orderCount(ui::FlexGridCells(w->mshflexOrders)), 0);
}

// A pick window is made, and its list read, the first time the request window needs
// it: what the catalogue holds then is listed, and its ticks go onto this window's
// sheet. Made, it is read again whenever the request window starts over; a list that
// cannot be read leaves no window behind, so the next opening reads it again.
TEST_F(ExamPicksTest, APickWindowIsMadeAndReadWhenFirstNeededAndReadAgainOnEveryReset)
{
    // No CT window exists before the first pick.
    EXPECT_FALSE(Forms::isLoaded<frmCTfile>());
    // Seeded before the window is made, so its first read lists 302 beside 301.
    seeds::Exam(db(), seeds::Department::CTScan).id("302").name("CT CHEST").rate('D', 5200).insert();
    dialogs->expect(QStringLiteral("frmCTfile"), [this](QWidget* d) {
        auto& f = *static_cast<frmCTfile*>(d);
        EXPECT_EQ(f.lstListCT->ListCount(), 2);
        details();
        click(f.lstListCT, QStringLiteral("302"));
        f.cmdCtexit->click();
    });
    click(w->lstListOthers, QStringLiteral("CT"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("302"));
    EXPECT_EQ(cell(1, ocAmount), QStringLiteral(" 5200"));

    // With 301 deleted, starting over re-reads the window already made: one item, and 302's
    // earlier tick is gone.
    exec("DELETE FROM Build_File..tbCoCTExam WHERE CTExamID = '301'");
    w->Form_Initialize();
    ui::CheckList* ct = Forms::get<frmCTfile>().lstListCT;
    ASSERT_EQ(ct->ListCount(), 1);
    EXPECT_FALSE(ct->Selected(0));

    // With the window unloaded and its view dropped, the next opening shows an error naming
    // CTExams and leaves no window.
    Forms::unload<frmCTfile>();
    exec("DROP VIEW Station..CTExams");
    messages->expect(QStringLiteral("CTExams"));
    click(w->lstListOthers, QStringLiteral("CT"));
    EXPECT_FALSE(Forms::isLoaded<frmCTfile>());
    // Restoring the view lets the next opening read the list again.
    exec("CREATE VIEW Station..CTExams AS SELECT CTExamID AS Code, CTExam AS Description, Status FROM Build_File..tbCoCTExam");
    dialogs->expect(QStringLiteral("frmCTfile"), [](QWidget* d) {
        EXPECT_EQ(static_cast<frmCTfile*>(d)->lstListCT->ListCount(), 1);
        d->close();
    });
    click(w->lstListOthers, QStringLiteral("CT"));
}

TEST_F(ExamPicksTest, TheNeurologyCloseBoxHidesAndUnticksKeepingTheList)
{
    // The close box hides the neurology window: it stays loaded but not visible, and its others
    // tick is cleared.
    dialogs->expect(QStringLiteral("frmNeuRoExams"), [](QWidget* d) { d->close(); });
    click(w->lstListOthers, QStringLiteral("NE"));
    EXPECT_FALSE(ticked(w->lstListOthers, QStringLiteral("NE")));
    ASSERT_TRUE(Forms::isLoaded<frmNeuRoExams>());
    EXPECT_FALSE(Forms::get<frmNeuRoExams>().isVisible());
}

TEST_F(ExamPicksTest, AudiometryRowsGoWithoutAmountAndStat)
{
    w->pickWindow(QStringLiteral("lstListAudio")); // loaded, its picks going onto the window's sheet
    details(true, [](frmRemarks& f) { f.Option1[1]->click(); });
    click(Forms::get<frmAudio>().lstListAudio, QStringLiteral("701"));
    EXPECT_EQ(cell(1, ocCode), QStringLiteral("701"));
    // Even with STAT chosen, audiometry rows keep amount and stat empty.
    EXPECT_EQ(cell(1, ocAmount), QString());
    EXPECT_EQ(cell(1, ocStat), QString());
}

TEST_F(ExamPicksTest, OtherDepartmentsAndMoreButtonsRefuseAClosedAccountADischargeOrderAndCashBasis)
{
    // A closed account refuses both the others list and the More buttons.
    exec("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-03-09 16:00:00'");
    messages->expect(QStringLiteral("The patient's account has already been closed. "));
    click(w->lstListOthers, QStringLiteral("CT"));
    messages->expect(QStringLiteral("The patient's account has already been closed. "));
    w->cmdXrayMore->click();

    // OkeyCT 0 puts CT charges on cash basis, so the CT entry is refused and left unticked.
    exec("UPDATE Patient_Data..tbPatient SET BillingDate = NULL, OkeyCT = 0");
    w->Form_Initialize();
    messages->expect(QStringLiteral("for ( CT-SCAN Charges ) by the Billing Officer. "));
    click(w->lstListOthers, QStringLiteral("CT"));
    EXPECT_FALSE(ticked(w->lstListOthers, QStringLiteral("CT")));

    // A discharge notice with RecordStatus F counts as a final discharge order. It refuses other
    // picks, naming the patient, and refuses the laboratory More button.
    exec("INSERT INTO Station..tbNurseDischargeNotice (IdNum, HospNum, RecordStatus) VALUES ('A1', 'H1', 'F')");
    messages->expect(QStringLiteral("Final discharge order was already sent for DELA CRUZ JOSE."));
    click(w->lstListOthers, QStringLiteral("EY"));
    EXPECT_FALSE(ticked(w->lstListOthers, QStringLiteral("EY")));
    messages->expect(QStringLiteral("You have to revoke the discharge order"));
    w->cmdLabMore->click();
}
