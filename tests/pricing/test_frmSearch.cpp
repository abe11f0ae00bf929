/*
 * Exercises three searches against a seeded database. frmSearch::Ask is the department search and
 * answers with a SearchAnswer. frmSearchRevenue::Pick writes the chosen revenue into a
 * RevenueSearchTarget. clsRevenueCode::ValidateRevenue falls back to Ask when the typed text is
 * not a code but candidates exist. The fixture seeds four revenue codes, one of them holding a
 * literal "%", plus access rows for user 1002 and another user, and makes 1002 the current user.
 * Scripts registered with dialogs->expect drive each window while its call is blocked.
 */
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/clsRevenueCode.h"
#include "pricing/frmSearch.h"
#include "pricing/frmSearchRevenue.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class SearchDialogsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // 'X%' lets the tests check that a typed "%" matches only itself.
        exec(QStringLiteral(
            "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DRCR, RecordStatus, WithItems, SearchInventory) VALUES "
            "('LB', 'LABORATORY', 'D', 'A', 'Y', 0), ('LX', 'LABORATORY ANNEX', 'D', 'A', 'Y', 0), "
            "('PH', 'PHARMACY', 'D', 'A', 'Y', 1), ('X%', 'ODD CODE', 'D', 'A', 'N', 0)"));
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        // The revenue search test expects only LB and PH from these rows, since XR has status 0
        // and CS belongs to user 1001.
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) VALUES "
                            "('1002', 'LB', 'LABORATORY', 'Y', 1), ('1002', 'PH', 'PHARMACY', 'Y', 1), "
                            "('1002', 'XR', 'X-RAY', 'Y', 0), ('1001', 'CS', 'CENTRAL SUPPLY', 'Y', 1)"));
    }
    // Starts at FixedRows so the heading row is left out; an empty result gives an empty list.
    static QStringList column(FlexGrid* g, int col)
    {
        QStringList out;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
};

TEST_F(SearchDialogsTest, TheDepartmentSearchOpensWholeNarrowsAsTypedAndHandsBackTheCode)
{
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* f = static_cast<frmSearch*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search Department"));
        EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Products "));
        EXPECT_EQ(f->lblSTitle->text(), QStringLiteral("Products"));
        EXPECT_TRUE(f->lblSTitle->isVisibleTo(f));
        EXPECT_EQ(f->Criteria(), QStringLiteral("LAB")); // kept, and the list is whole anyway
        EXPECT_EQ(column(f->grdDispWindow, 2),
                  (QStringList{QStringLiteral("LB"), QStringLiteral("LX"), QStringLiteral("PH"), QStringLiteral("X%")}));
        // The first data row is current, and Select is enabled as soon as the list fills.
        EXPECT_EQ(f->grdDispWindow->Row(), 1);
        EXPECT_TRUE(f->cmdSelect->isEnabled());
        // Row 0 is the heading, drawn bold.
        EXPECT_TRUE(f->grdDispWindow->item(0, 1)->font().bold());

        // Typed keys search, upper-cased.
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("lab"));
        EXPECT_EQ(f->txtSearchStr->text(), QStringLiteral("LAB"));
        EXPECT_EQ(column(f->grdDispWindow, 2), (QStringList{QStringLiteral("LB"), QStringLiteral("LX")}));
        // A wildcard typed is a character: only the code that holds it.
        f->txtSearchStr->clear();
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("x%"));
        EXPECT_EQ(column(f->grdDispWindow, 2), QStringList{QStringLiteral("X%")});
        // Appended to "X%", the quote text leaves only the heading row, so Select turns off.
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("' OR '1'='1"));
        EXPECT_EQ(f->grdDispWindow->Rows(), 1);
        EXPECT_FALSE(f->cmdSelect->isEnabled());

        // Back to "L": a row change by the program shows the row in the box, no search.
        f->txtSearchStr->clear();
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("l"));
        QTest::keyClick(f->txtSearchStr, Qt::Key_Down);
        f->grdDispWindow->setCurrentCell(2, 1);
        EXPECT_EQ(f->txtSearchStr->text(), QStringLiteral("LX - LABORATORY ANNEX"));
        // Still three rows (heading, LB and LX), so writing "LX - LABORATORY ANNEX" into the box
        // did not search.
        EXPECT_EQ(f->grdDispWindow->Rows(), 3);
        // Return in the list takes the current row, LX.
        QTest::keyClick(f->grdDispWindow, Qt::Key_Return);
    });
    const clsRevenueCode::SearchAnswer a = frmSearch::Ask({QStringLiteral("Revenue Codes"), QStringLiteral("LAB"), QString()});
    EXPECT_TRUE(a.Valid);
    EXPECT_EQ(a.ResultCode, QStringLiteral("LX"));
    // The static ResultCode keeps the same code after Ask returns.
    EXPECT_EQ(frmSearch::ResultCode(), QStringLiteral("LX"));
    // No script is left unused, so the window was shown exactly once.
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(SearchDialogsTest, CancelOrTheCloseBoxIsNoChoiceAndEnterInTheBoxTakesTheTopRow)
{
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) { static_cast<frmSearch*>(w)->cmdCancel->click(); });
    // An empty request still opens the window; Cancel answers invalid.
    EXPECT_FALSE(frmSearch::Ask({}).Valid);
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) { w->close(); });
    EXPECT_FALSE(frmSearch::Ask({}).Valid);
    // Esc is Cancel, in the box and in the list.
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* f = static_cast<frmSearch*>(w);
        QTest::keyClick(f->txtSearchStr, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_FALSE(frmSearch::Ask({}).Valid);
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* f = static_cast<frmSearch*>(w);
        QTest::keyClick(f->grdDispWindow, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_FALSE(frmSearch::Ask({}).Valid);
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* f = static_cast<frmSearch*>(w);
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("ph"));
        // Enter in the box takes the top row for "PH", which is PH.
        QTest::keyClick(f->txtSearchStr, Qt::Key_Return);
    });
    const auto a = frmSearch::Ask({});
    EXPECT_TRUE(a.Valid);
    EXPECT_EQ(a.ResultCode, QStringLiteral("PH"));
}

TEST_F(SearchDialogsTest, DisableSearchKeepsTheBoxOffAndThePictureBlinks)
{
    // Set through the class before Ask, so the window reads it when it opens.
    frmSearch::setDisableSearch(true);
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* f = static_cast<frmSearch*>(w);
        EXPECT_FALSE(f->txtSearchStr->isEnabled());
        EXPECT_EQ(f->Timer1->interval(), 500);
        EXPECT_TRUE(f->Timer1->isActive());
        // Each Timer1 tick swaps the shown image, and two ticks bring back the first.
        const int first = f->shownImage();
        f->Timer1_Timer();
        EXPECT_NE(f->shownImage(), first);
        f->Timer1_Timer();
        EXPECT_EQ(f->shownImage(), first);
        f->cmdCancel->click();
    });
    EXPECT_FALSE(frmSearch::Ask({}).Valid);
}

namespace {
// Records what Pick does with its target: revenueIdText seeds the first search, and takeRevenue
// stores the choice and turns okEnabled on, so okEnabled stays false when nothing is taken.
struct ReportBox : RevenueSearchTarget {
    QString id, name;
    bool okEnabled = false;
    QString revenueIdText() const override { return id; }
    void takeRevenue(const QString& revenueId, const QString& revenueName) override
    {
        id = revenueId;
        name = revenueName;
        okEnabled = true;
    }
};
}

TEST_F(SearchDialogsTest, TheRevenueSearchListsTheUsersAccessesAndWritesTheChoiceIntoItsTarget)
{
    ReportBox box;
    box.id = QStringLiteral("PH");
    dialogs->expect(QStringLiteral("frmSearchRevenue"), [](QWidget* w) {
        auto* f = static_cast<frmSearchRevenue*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search Revenue"));
        EXPECT_EQ(column(f->grdDispWindow, 1), QStringList{QStringLiteral("PH")}); // first search: the box's code
        f->txtSearchStr->clear();
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("LAB"));
        EXPECT_EQ(column(f->grdDispWindow, 1), QStringList{QStringLiteral("LB")});
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("%"));
        EXPECT_EQ(f->grdDispWindow->Rows(), 1); // "%" is a character, not "anything"
        f->txtSearchStr->clear();
        QTest::keyClicks(f->txtSearchStr, QStringLiteral("l"));
        EXPECT_EQ(f->txtSearchStr->text(), QStringLiteral("l")); // not upper-cased
        QTest::keyClick(f->txtSearchStr, Qt::Key_Backspace);
        // Emptying the box lists every access the user holds: LB and PH.
        EXPECT_EQ(column(f->grdDispWindow, 1), (QStringList{QStringLiteral("LB"), QStringLiteral("PH")}));
        f->grdDispWindow->setCurrentCell(1, 1);
        // Select with row 1 current hands LB and its name to takeRevenue.
        f->cmdSelect->click();
    });
    frmSearchRevenue::Pick(box);
    EXPECT_EQ(box.id, QStringLiteral("LB"));
    EXPECT_EQ(box.name, QStringLiteral("LABORATORY"));
    EXPECT_TRUE(box.okEnabled);

    ReportBox untouched;
    dialogs->expect(QStringLiteral("frmSearchRevenue"), [](QWidget* w) { static_cast<frmSearchRevenue*>(w)->cmdCancel->click(); });
    frmSearchRevenue::Pick(untouched);
    // Cancel leaves the target as it was.
    EXPECT_FALSE(untouched.okEnabled);
}

TEST_F(SearchDialogsTest, ADepartmentTypedWrongOpensTheSearchWhenCandidatesExist)
{
    // The search is handed in, so ValidateRevenue opens frmSearch::Ask for a code it cannot match.
    clsRevenueCode rc(&frmSearch::Ask);
    dialogs->expect(QStringLiteral("frmSearch"), [](QWidget* w) {
        auto* f = static_cast<frmSearch*>(w);
        f->grdDispWindow->setCurrentCell(2, 1);
        // Double-clicking row 2 chooses LX.
        f->grdDispWindow_DblClick();
    });
    // "LAB" is not a code but has candidates, so the search opens and its choice becomes the code
    // and name.
    ASSERT_TRUE(rc.ValidateRevenue(QStringLiteral("LAB")));
    EXPECT_EQ(rc.RevenueID(), QStringLiteral("LX"));
    EXPECT_EQ(rc.Revenue(), QStringLiteral("LABORATORY ANNEX"));
    // No candidate: the message and no window.
    messages->expect(QStringLiteral("Item does not exists."));
    EXPECT_FALSE(rc.ValidateRevenue(QStringLiteral("QQ")));
    // Only the one window from the first validation was shown.
    EXPECT_EQ(dialogs->shownClasses(), QStringList{QStringLiteral("frmSearch")});
}
