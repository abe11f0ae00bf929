/*
 * Tests the patient request window frmFinal against a seeded database: opening it for an
 * inpatient, for an outpatient visit and for an unknown patient, reopening it for another patient,
 * the caption note, and its layout at design size and on a smaller screen. SetUp seeds one room,
 * two patients with admissions A1 and A2, one visit, one exam per department and three nurse
 * requests for A1. Every test opens the window through open(), which goes through
 * PatientWindow::openFor and then runs Form_Activate, so assertions see the window after
 * activation. order() writes a row straight into the orders grid, which is enough to give the
 * window unsaved entries.
 */
#include "requests/frmFinal.h"

#include "data/Globals.h"
#include "platform/rules/clsRequest.h"
#include "requests/frmPTFile.h"
#include "requests/rules/ExamLists.h"
#include "requests/rules/OrderSheet.h"
#include "requests/rules/OrdersGrid.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"
#include "ui/CheckList.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "ui/Layout.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {

// The fourth field is the patient type, which the window copies into G.PatientType. kCruz and
// kReyes are inpatients on admissions A1 and A2, both in room 305.
const SelectedPatient kCruz{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I")};
const SelectedPatient kReyes{QStringLiteral("H2"), QStringLiteral("A2"), QStringLiteral("REYES, ANA"), QStringLiteral("I")};
// This is the same hospital number as kReyes, but opened as an outpatient visit under V1B with
// type "O".
const SelectedPatient kVisit{QStringLiteral("H2"), QStringLiteral("V1B"), QStringLiteral("REYES, ANA"), QStringLiteral("O")};

class RequestWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fresh clsRequest for each test keeps request state from an earlier test away from the
        // window.
        G.NurseRequest = std::make_shared<clsRequest>();
        using seeds::Department;
        seeds::Room(db()).id("305").roomClass("D", "PRIVATE").insert();
        seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE", "M").insert();
        seeds::Patient(db()).hospNum("H2").name("REYES", "ANA", "B").insert();
        // Only A1 gets an admission date. The first test expects it shown as "03/08/2026 02:30:00
        // PM".
        seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").admDate("2026-03-08 14:30:00").insert();
        seeds::Admission(db()).idNum("A2").hospNum("H2").room("305").insert();
        seeds::Visit(db()).idNum("V1B").hospNum("H2").admDate("2026-03-10 08:00:00").insert();
        seeds::Exam(db(), Department::Lab).id("1001").name("COMPLETE BLOOD COUNT").labSection("1").insert();
        seeds::Exam(db(), Department::Xray).id("101").name("CHEST PA").insert();
        seeds::Exam(db(), Department::PhysicalTherapy).id("401").name("HOT PACK").insert();
        // This gives the Others list the single entry the first test counts.
        exec("INSERT INTO Station..OtherExams (RevenueID, ItemName) VALUES ('PT', 'PHYSICAL THERAPY')");
        // The statuses '', NULL and 'X' split the rows: R1 and R2 go to the pending history, and
        // R3 goes to the processed grid.
        exec("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, Description, Quantity, "
             "RequestDate, UserID, RecordStatus) VALUES "
             "('R1', 'A1', 'LB', '1001', 'COMPLETE BLOOD COUNT', 1, '2026-03-10 07:00:00', '2001', ''), "
             "('R2', 'A1', 'XR', '101', 'CHEST PA', 1, '2026-03-10 07:05:00', '2001', NULL), "
             "('R3', 'A1', 'XR', '101', 'CHEST PA', 1, '2026-03-09 07:05:00', '2001', 'X')");
    }
    static frmFinal* open(const SelectedPatient& p)
    {
        // openFor returns null when the window refuses the patient. Form_Activate is then skipped,
        // and callers must check the pointer.
        frmFinal* w = patients::PatientWindow::openFor<frmFinal>(p);
        if (w)
            w->Form_Activate();
        return w;
    }
    // The size the window opens at on a 1366 by 768 screen (the test's screen is smaller).
    static void atDesignSize(frmFinal& w)
    {
        // Twips are converted for this widget. processEvents lets the layout settle before any
        // geometry is read.
        w.resize(ui::twips(20300, &w), ui::twips(10600, &w));
        processEvents();
    }
    static void order(frmFinal& w, const QString& code)
    {
        // The row is added through requests::addOrder rather than picked from a list. Only the
        // department LB and the code are set.
        ui::FlexGridRows orders(w.mshflexOrders);
        requests::Order o;
        o.dept = QStringLiteral("LB");
        o.code = code;
        requests::addOrder(orders, o);
    }
};

} // namespace

TEST_F(RequestWindowTest, OpensWithThePatientTheListsAndTheHistory)
{
    frmFinal* w = open(kCruz);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("A1"));
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("305"));
    EXPECT_EQ(w->txtDateAdmitted->text(), QStringLiteral("03/08/2026 02:30:00 PM"));
    EXPECT_EQ(G.PatientType, QStringLiteral("I"));
    EXPECT_EQ(G.CurrentRoomClass, QStringLiteral("D"));
    EXPECT_TRUE(w->cmdSave->isEnabled());

    ASSERT_EQ(w->lstListLaboratory->ListCount(), 1);
    EXPECT_EQ(requests::itemCode(w->lstListLaboratory->List(0)), QStringLiteral("1001"));
    EXPECT_EQ(w->lstListXray->ListCount(), 1);
    EXPECT_EQ(w->lstListUltra->ListCount(), 0);
    EXPECT_EQ(w->lstListOthers->ListCount(), 1);
    // A pick window is not made with the window; asked for, it is loaded hidden with its
    // list read.
    EXPECT_FALSE(Forms::isLoaded<frmPTFile>());
    // The list name "lstListPT" maps to frmPTFile, which is loaded on demand by this call and not
    // before it.
    ASSERT_EQ(w->pickWindow(QStringLiteral("lstListPT")), &Forms::get<frmPTFile>());
    EXPECT_FALSE(Forms::get<frmPTFile>().isVisible());
    EXPECT_EQ(Forms::get<frmPTFile>().lstListPT->ListCount(), 1);

    // The history: two pending, one processed, none with results.
    FlexGrid* pending = w->mshflexProcessed[1];
    // Three rows are the header plus the two pending requests, R1 and R2.
    EXPECT_EQ(pending->Rows(), 3);
    EXPECT_TRUE(pending->isEnabled());
    EXPECT_EQ(pending->TextMatrix(1, 1), QStringLiteral("COMPLETE BLOOD COUNT"));
    // Column 12 holds the request number.
    EXPECT_EQ(pending->TextMatrix(2, 12), QStringLiteral("R2"));
    EXPECT_EQ(pending->TextMatrix(0, 4), QStringLiteral("REQUEST DATE/TIME"));
    EXPECT_EQ(w->mshflexProcessed[0]->Rows(), 2);
    EXPECT_EQ(w->mshflexProcessed[0]->TextMatrix(1, 5), QStringLiteral("101"));
    // The results grid has a header and one blank row, and it is disabled because no request has
    // results.
    EXPECT_EQ(w->mshflexProcessed[2]->Rows(), 2);
    EXPECT_FALSE(w->mshflexProcessed[2]->isEnabled());
    EXPECT_FALSE(w->pctMeter->isVisible());

    // An empty orders grid: its header and one blank row; nothing to lose on closing.
    EXPECT_EQ(w->mshflexOrders->Rows(), 2);
    EXPECT_EQ(w->mshflexOrders->Cols(), requests::kOrderCols);
    EXPECT_EQ(w->mshflexOrders->TextMatrix(0, requests::ocDept), QStringLiteral("DEPT"));
    EXPECT_EQ(w->mshflexProfileList->Cols(), requests::kProfileCols);
    EXPECT_FALSE(w->isUncommitted());
    // "0" is the sheet's value for no code; transplantCode returns to it after Form_Initialize.
    EXPECT_EQ(w->sheet().specimenCode, QStringLiteral("0"));
}

TEST_F(RequestWindowTest, AnotherPatientGetsTheWindowAfreshAndNeverThePreviousOrders)
{
    frmFinal* w = open(kCruz);
    ASSERT_NE(w, nullptr);
    // Selecting a list item is not an order, so opening for another patient still rebuilds the
    // window.
    w->lstListLaboratory->setSelected(0, true);
    w = open(kReyes);                                  // nothing ordered: the window starts over
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->patient().IDNum, QStringLiteral("A2"));
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("REYES"));
    EXPECT_FALSE(w->lstListLaboratory->Selected(0));
    // A2 has no nurse requests, so the pending grid is empty and disabled.
    EXPECT_EQ(w->mshflexProcessed[1]->Rows(), 2);      // her history: nothing pending
    EXPECT_FALSE(w->mshflexProcessed[1]->isEnabled());

    order(*w, QStringLiteral("1001"));
    EXPECT_TRUE(w->isUncommitted());
    // The expected message is registered before the refused open, which shows it.
    messages->expect(QStringLiteral("with entries not saved yet"));
    EXPECT_EQ(open(kCruz), nullptr);                   // her orders are never shown under his name
    EXPECT_EQ(Forms::get<frmFinal>().patient().IDNum, QStringLiteral("A2"));
    EXPECT_EQ(Forms::get<frmFinal>().txtLastName->text(), QStringLiteral("REYES"));

    // The same patient again: the window as it stands, her order kept.
    EXPECT_EQ(open(kReyes), w);
    EXPECT_TRUE(w->isUncommitted());
}

TEST_F(RequestWindowTest, AnOutPatientVisitAndAPatientNotFound)
{
    frmFinal* w = open(kVisit);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(G.PatientType, QStringLiteral("O"));
    // An outpatient gets room class "A" and the room text "ER/OPD". The visit date is shown
    // without its time.
    EXPECT_EQ(G.CurrentRoomClass, QStringLiteral("A"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(w->txtDateAdmitted->text(), QStringLiteral("03/10/2026"));
    EXPECT_TRUE(w->txtCompanyName->text().isEmpty());
    // The window is closed first so the next open builds it for the unknown patient.
    w->closeWindow();
    processEvents();

    // H9/A9 are not seeded. The window keeps the id, leaves the other fields empty, and disables
    // Save and the lists while the tabs stay enabled.
    const SelectedPatient gone{QStringLiteral("H9"), QStringLiteral("A9"), QStringLiteral("NOBODY"), QStringLiteral("I")};
    w = open(gone);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("A9"));
    EXPECT_TRUE(w->txtLastName->text().isEmpty());
    EXPECT_TRUE(w->txtRoom->text().isEmpty());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->lstListLaboratory->isEnabled());
    EXPECT_TRUE(w->SSTab1->isEnabled());
}

TEST_F(RequestWindowTest, ANoteMarksTheCaptionOnceHoweverOftenTheWindowIsActivated)
{
    // This row marks A1 as VIP, with transplant code 1 and dialysis code 2.
    exec("INSERT INTO Patient_Data..tbPatient2 (IDNum, transplantID, dialysisID, VIP) VALUES ('A1', '1', '2', 1)");
    frmFinal* w = open(kCruz);
    ASSERT_NE(w, nullptr);
    // This is the second activation, after the one in open(). The note must still appear in the
    // caption once.
    w->Form_Activate();
    EXPECT_EQ(w->windowTitle().count(QStringLiteral("VIP PATIENT")), 1);
    EXPECT_EQ(w->sheet().transplantCode, QStringLiteral("1"));
    EXPECT_EQ(w->sheet().dialysisCode, QStringLiteral("2"));
    w->Form_Initialize();                              // starts over: the codes back to none
    EXPECT_EQ(w->sheet().transplantCode, QStringLiteral("0"));
}

// On a 1366-pixel screen the window fits, and an order shows its department, code,
// description, quantity and amount without scrolling the orders sideways.
TEST_F(RequestWindowTest, AtItsOpeningSizeAnOrderShowsItsAmount)
{
    frmFinal* w = open(kCruz);
    ASSERT_NE(w, nullptr);
    order(*w, QStringLiteral("1001"));
    w->show();
    atDesignSize(*w);
    // frameGeometry includes the window frame, so the whole window must fit within 1366 pixels.
    EXPECT_LE(w->frameGeometry().width(), 1366);
    FlexGrid* g = w->mshflexOrders;
    // The amount column's right edge must lie inside the viewport, so no sideways scrolling is
    // needed to see it.
    EXPECT_LE(g->columnViewportPosition(requests::ocAmount) + g->columnWidth(requests::ocAmount), g->viewport()->width())
        << "the orders show " << g->viewport()->width() << " pixels";
}

// At its opening size (a 1366 by 768 screen) the orders, the profile and each history
// list have room for more than three rows under their heading.
TEST_F(RequestWindowTest, AtItsOpeningSizeEachListShowsMoreThanThreeRows)
{
    frmFinal* w = open(kCruz);
    ASSERT_NE(w, nullptr);
    w->show();
    atDesignSize(*w);
    // Page 0 holds the orders and the profile, and page 1 holds the three history grids. Each page
    // is made current so its grids get a real size.
    for (int page = 0; page < 2; ++page) {
        w->SSTab1->setCurrentIndex(page);
        processEvents();
        const QList<FlexGrid*> lists = page == 0 ? QList<FlexGrid*>{w->mshflexOrders, w->mshflexProfileList}
                                                 : QList<FlexGrid*>{w->mshflexProcessed[0], w->mshflexProcessed[1], w->mshflexProcessed[2]};
        for (FlexGrid* g : lists) {
            // rowHeight(1) needs a data row, which every grid has because of its blank row.
            ASSERT_GE(g->Rows(), 2) << g->objectName().toStdString();
            // Five row heights cover the header plus more than three rows, assuming the header is
            // no taller than a row.
            EXPECT_GE(g->viewport()->height(), 5 * g->rowHeight(1))
                << g->objectName().toStdString() << ": " << g->viewport()->height() << " pixels, rows of " << g->rowHeight(1);
        }
    }
}

// Opened from the patient list on a screen smaller than its design (1024 by 768, or the
// tests' own), the window stands whole on the screen, centred, its buttons and close box
// in reach.
TEST_F(RequestWindowTest, OnAScreenSmallerThanItsDesignTheWindowOpensWholeAndCentred)
{
    frmFinal* w = open(kCruz);
    ASSERT_NE(w, nullptr);
    // Show() is used, as the patient list uses it, because it places the window on the screen;
    // show() is not enough here.
    w->Show();
    processEvents();
    const QRect screen = w->screen()->availableGeometry();
    // This precondition makes sure the test really runs on a screen narrower than the design
    // width.
    ASSERT_LT(screen.width(), ui::twips(20300, w)) << "the screen is as wide as the design";
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The window must be centred horizontally within 8 pixels. Its vertical position is only
    // checked for containment.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 8);
    // Each button's rectangle, mapped to global coordinates, must lie inside the available screen
    // area.
    for (QPushButton* b : {w->cmdSave, w->cmdDelete, w->cmdExit})
        EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
}
