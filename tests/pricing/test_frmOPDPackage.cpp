/*
 * Drives the package picker through ShowPackagePicker. Each test registers scripts with
 * dialogs->expect before the call, and those scripts run against the window the call opens. The
 * scripts click the package list, mark items in the items grid, answer any specimen window, and
 * press Accept (cmdOption[1]) or Exit (cmdOption[0]). After the call, the test checks the returned
 * PackagePick (its code, selected and unused lines, and gross) and G.SelectedPackageCode. The
 * fixture runs on the demo database with lab specimens shown and unloads every form afterwards,
 * and one plain test covers PackageCopy::unitPrice.
 */
#include "data/Globals.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSpecimenEntry.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Clicks the centre of the cell's visible rectangle on the viewport, so the grid's own mouse
// handling runs as it would for a user; column 2 is the package list's description, while item
// marks are clicked in column 4.
void clickRow(FlexGrid* g, int row, int col = 2)
{
    const QPoint p = g->visualItemRect(g->item(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
}

// A package line's values in the order a charge grid's row takes them: department,
// code, description, unit price, quantity, amount, location, specimen, laboratory section.
QStringList values(const pricing::PackageLine& l)
{
    return {l.department, l.code, l.description, l.unitPrice, l.quantity, l.amount, l.location, l.specimen, l.labSection};
}

// The cast relies on the script being registered under "frmOPDPackage", so the widget handed over
// is that form.
frmOPDPackage* picker(QWidget* w) { return static_cast<frmOPDPackage*>(w); }

// Clicks the package of the list row, then Accept.
ScriptedDialogs::Script pickAndAccept(int packageRow, std::function<void(frmOPDPackage*)> between = {})
{
    // Captures by value because the script runs later, inside ShowPackagePicker, after this
    // function has returned.
    return [=](QWidget* w) {
        frmOPDPackage* f = picker(w);
        clickRow(f->mshflexPackage, packageRow);
        // The optional step runs once the package's items are shown and before Accept, so it can
        // change the marks that Accept copies.
        if (between)
            between(f);
        f->cmdOption[1]->click();
    };
}

}

class PackagePickerTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        // With this on, lab items carry a specimen and can open the specimen window; the last test
        // turns it off so that blood culture opens none.
        G.IsAllowShowLabSpecimen = true;
    }
    void TearDown() override
    {
        Forms::unloadAll();
        // Lets pending events from the unload run before the database fixture goes away.
        processEvents();
        DemoDbTest::TearDown();
    }
};

TEST_F(PackagePickerTest, TheSelectedItemsComeBackWithTheSpecimenAskedAndTheGross)
{
    // The package script runs first; the specimen script below runs inside its click on row 1,
    // before Accept.
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        frmOPDPackage* f = picker(w);
        EXPECT_EQ(f->lblPSI->text(), QStringLiteral("GENERIC PACKAGE"));
        EXPECT_EQ(f->lblMessage[0]->text(), QStringLiteral("Click on the List of Packages to view the details."));
        EXPECT_FALSE(f->cmdOption[1]->isEnabled());
        // Four rows: the heading plus the three demo packages.
        ASSERT_EQ(f->mshflexPackage->Rows(), 4);
        EXPECT_EQ(f->mshflexPackage->TextMatrix(1, 1), QStringLiteral("P01"));
        EXPECT_EQ(f->mshflexPackage->TextMatrix(1, 2), QStringLiteral("EXECUTIVE CHECK-UP"));
        clickRow(f->mshflexPackage, 1); // creatinine asks for its specimen here
        EXPECT_EQ(f->lblInfo[1]->text(), QStringLiteral("EXECUTIVE CHECK-UP"));
        EXPECT_EQ(f->lblInfo[2]->text(), QStringLiteral("Gross: 1800.00"));
        // The clicked package's description turns red and underlined; row 2 keeps its plain font.
        EXPECT_EQ(f->mshflexPackage->CellForeColor(1, 2), QColor(255, 0, 0));
        EXPECT_TRUE(f->mshflexPackage->CellFontUnderline(1, 2));
        EXPECT_FALSE(f->mshflexPackage->CellFontUnderline(2, 2));
        FlexGrid* items = f->mshflexPackageItems;
        // Six rows: the heading and P01's five items; column 9 holds the specimen ID and column 10
        // the laboratory section.
        ASSERT_EQ(items->Rows(), 6);
        EXPECT_EQ(items->TextMatrix(2, 9), QStringLiteral("04"));  // chosen
        EXPECT_EQ(items->TextMatrix(1, 9), QStringLiteral("01"));  // the only one, silently
        EXPECT_EQ(items->TextMatrix(3, 9), QString());             // none
        EXPECT_EQ(items->TextMatrix(2, 10), QStringLiteral("2"));  // laboratory section
        // Column 1 carries a picture for the item's status mark.
        EXPECT_FALSE(items->CellPicture(1, 1).isNull());
        f->cmdOption[1]->click();
    });
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* s = static_cast<frmSpecimenEntry*>(w);
        // Complete blood count's single specimen is answered without this window, while
        // creatinine's two are listed here.
        ASSERT_EQ(s->ItemID(), QStringLiteral("2002"));
        ASSERT_EQ(s->grdSpecimen->Rows(), 2);
        EXPECT_EQ(s->grdSpecimen->TextMatrix(1, 1), QStringLiteral("URINE"));
        const QPoint p = s->grdSpecimen->visualItemRect(s->grdSpecimen->item(1, 1)).center();
        QTest::mouseClick(s->grdSpecimen->viewport(), Qt::LeftButton, {}, p);
        // A click then a double-click on URINE picks it, and cmdEnter_Click closes the window on
        // that choice, giving "04".
        QTest::mouseDClick(s->grdSpecimen->viewport(), Qt::LeftButton, {}, p);
        s->cmdEnter_Click();
    });
    // Blocks until the picker closes; the scripts above run while it is open.
    const std::optional<pricing::PackagePick> package = ShowPackagePicker();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->code, QStringLiteral("P01"));
    EXPECT_EQ(G.SelectedPackageCode, QStringLiteral("P01")); // the run's last package accepted

    ASSERT_EQ(package->selected.size(), 5);
    // The unit price "250" carries no decimals while the amount keeps two, and CBC's lone specimen
    // "01" came without a window.
    EXPECT_EQ(values(package->selected[0]), (QStringList{"LB", "1001", "COMPLETE BLOOD COUNT", "250", "1", "250.00", "", "01", "1"}));
    EXPECT_EQ(values(package->selected[1]), (QStringList{"LB", "2002", "CREATININE", "210", "1", "210.00", "", "04", "2"}));
    // The ECG line is not a lab item, so specimen and section stay empty.
    EXPECT_EQ(values(package->selected[4]), (QStringList{"HS", "701", "ECG 12 LEADS", "350", "1", "350.00", "", "", ""}));
    // The gross is the package's own figure, not a sum of the marked lines.
    EXPECT_EQ(package->gross, QStringLiteral("1800.00"));
    // After Accept the picker is no longer loaded.
    EXPECT_FALSE(Forms::isLoaded<frmOPDPackage>());
}

TEST_F(PackagePickerTest, UnusedItemsAreLeftOutOfTheSelectedOnesAndAClickTurnsAnItemOver)
{
    // P02's items are suturing, gauze, gloves, ceftriaxone and oxygen; column 8 holds the mark,
    // "1" selected and "2" un-used, and a click in column 4 flips it.
    dialogs->expect(QStringLiteral("frmOPDPackage"), pickAndAccept(2, [](frmOPDPackage* f) {
        FlexGrid* items = f->mshflexPackageItems;
        EXPECT_EQ(items->TextMatrix(5, 8), QStringLiteral("2")); // oxygen left out by default
        clickRow(items, 2, 4);                                    // gauze: un-used
        EXPECT_EQ(items->TextMatrix(2, 8), QStringLiteral("2"));
        // An un-used item's text turns red.
        EXPECT_EQ(items->CellForeColor(2, 4), QColor(255, 0, 0));
        clickRow(items, 3, 4);
        clickRow(items, 3, 4); // twice: selected again, in the window's text colour
        EXPECT_EQ(items->TextMatrix(3, 8), QStringLiteral("1"));
        EXPECT_NE(items->CellForeColor(3, 4), QColor(255, 0, 0));
    }));
    const std::optional<pricing::PackagePick> package = ShowPackagePicker();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->code, QStringLiteral("P02"));

    ASSERT_EQ(package->selected.size(), 3);
    EXPECT_EQ(values(package->selected[0]).mid(0, 6), (QStringList{"GC", "903", "MINOR SUTURING", "850", "1", "850.00"}));
    // Gloves: an amount of 60.00 over a quantity of 2 gives the unit price 30.
    EXPECT_EQ(values(package->selected[1]).mid(0, 6), (QStringList{"CS", "20003", "SURGICAL GLOVES 7.5", "30", "2", "60.00"}));
    // A quantity of 0 has no unit price: the amount stands for it.
    EXPECT_EQ(values(package->selected[2]).mid(0, 6), (QStringList{"PH", "10004", "CEFTRIAXONE 1G VIAL", "450", "0", "450.00"}));
    EXPECT_EQ(package->unused.size(), 2); // the gauze and the oxygen
    // 1500.00 is P02's gross even though the selected amounts add up to 1360.00.
    EXPECT_EQ(package->gross, QStringLiteral("1500.00"));
}

TEST_F(PackagePickerTest, TheKeyboardShowsAPackageMarksItsItemsAndAccepts)
{
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        frmOPDPackage* f = picker(w);
        FlexGrid* list = f->mshflexPackage;
        list->setFocus();
        // Home lands on the first package row, and Down moves to row 2, P02.
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->Row(), 2);
        EXPECT_EQ(f->lblInfo[1]->text(), QString()) << "a move alone shows nothing";
        QTest::keyClick(list, Qt::Key_Return); // as a click: the package's items
        EXPECT_EQ(f->lblInfo[1]->text(), list->TextMatrix(2, 2));
        ASSERT_TRUE(f->cmdOption[1]->isEnabled());

        // Space marks the current item as a click does (gauze: un-used), once.
        FlexGrid* items = f->mshflexPackageItems;
        items->setFocus();
        QTest::keyClick(items, Qt::Key_Home);
        QTest::keyClick(items, Qt::Key_Down);
        ASSERT_EQ(items->Row(), 2);
        QTest::keyClick(items, Qt::Key_Space);
        EXPECT_EQ(items->TextMatrix(2, 8), QStringLiteral("2"));
        f->cmdOption[1]->setFocus();
        // Return on the focused Accept button accepts as a click would.
        QTest::keyClick(f->cmdOption[1], Qt::Key_Return);
    });
    const std::optional<pricing::PackagePick> package = ShowPackagePicker();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->code, QStringLiteral("P02"));
    EXPECT_EQ(package->selected.size(), 3); // three of P02's selected items, the gauze left out
}

TEST_F(PackagePickerTest, UnusedItemsComeBackApartFromTheSelectedOnes)
{
    // No marks are changed, so P02's default marks decide the split.
    dialogs->expect(QStringLiteral("frmOPDPackage"), pickAndAccept(2));
    const std::optional<pricing::PackagePick> package = ShowPackagePicker();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->selected.size(), 4); // the four selected items; the oxygen apart
    ASSERT_EQ(package->unused.size(), 1);
    const pricing::PackageLine& oxygen = package->unused[0];
    // The unused line keeps its quantity and unit price, and the package code comes from the pick
    // itself.
    EXPECT_EQ((QStringList{oxygen.code, oxygen.department, oxygen.description, oxygen.quantity, oxygen.unitPrice,
                           oxygen.location, package->code}),
              (QStringList{"902", "GC", "OXYGEN PER HOUR", "3", "120", "", "P02"}));
}

TEST_F(PackagePickerTest, AcceptWithEveryItemUnusedIsRefusedAndTheWindowStays)
{
    // Registered first because the refusal's message box appears while the picker script is still
    // running.
    messages->expect(QStringLiteral("Please select Package Items!"));
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        frmOPDPackage* f = picker(w);
        clickRow(f->mshflexPackage, 3); // blood culture: three specimens asked
        // Clicking both of blood culture's items marks every item un-used.
        clickRow(f->mshflexPackageItems, 1, 4);
        clickRow(f->mshflexPackageItems, 2, 4);
        f->cmdOption[1]->click();
        // The refusal leaves the window open, so Exit is still needed to close it.
        EXPECT_FALSE(f->isUnloading());
        f->cmdOption[0]->click(); // Exit
    });
    // Blood culture's specimen window opens on the row click; Enter with no choice answers blank.
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) { static_cast<frmSpecimenEntry*>(w)->cmdEnter_Click(); });
    G.SelectedPackageCode = QStringLiteral("P02"); // accepted earlier
    EXPECT_FALSE(ShowPackagePicker()); // nothing accepted, nothing for the opener's grid
    // The earlier accepted code survives an Exit.
    EXPECT_EQ(G.SelectedPackageCode, QStringLiteral("P02"));
    // The refusal comes as a critical box titled "Message".
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Message"));
    EXPECT_EQ(messages->shown().last().icon(), int(vbCritical));
}

TEST_F(PackagePickerTest, WithoutPackagesOnlyExitIsLeft)
{
    // Emptying the package table leaves the list with no package to show.
    exec(QStringLiteral("DELETE FROM Station..tbGenericPackage"));
    messages->expect(QStringLiteral("There is no Package Build in Buildfile Program.."));
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        frmOPDPackage* f = picker(w);
        EXPECT_FALSE(f->mshflexPackage->isEnabled());
        EXPECT_FALSE(f->cmdOption[1]->isEnabled());
        // With the list and Accept disabled, the script leaves through imgLegend_Click(0).
        f->imgLegend_Click(0);
    });
    EXPECT_FALSE(ShowPackagePicker());
    // The empty-list notice comes titled "Information".
    EXPECT_EQ(messages->shown().last().title, QStringLiteral("Information"));
}

TEST(PackageUnitPrice, AmountOverQuantity)
{
    // The quotient drops trailing zeros along with the amount's two decimals, and 100/3 shows
    // fifteen significant digits; a quantity of 0, a blank, or text that is not a number gives the
    // amount itself, so 450.00 becomes 450.
    const struct {
        const char *amount, *quantity, *expected;
    } cases[] = {
        {"1000.00", "4", "250"},
        {"100.00", "3", "33.3333333333333"},
        {"450.00", "0", "450"},
        {"450.00", "", "450"},
        {"450.00", "abc", "450"},
        {"80.00", "10", "8"},
        {"10.00", "2.5", "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackageCopy::unitPrice(QString::fromLatin1(c.amount), QString::fromLatin1(c.quantity)),
                  QString::fromLatin1(c.expected))
            << c.amount << " / " << c.quantity;
}

TEST_F(PackagePickerTest, OnlyItemsMarkedSelectedCountAndAreCopied)
{
    // A status other than "1" or "2" is neither selected nor un-used.
    exec(QStringLiteral("INSERT INTO Station..tbGenericPackage (PackageID, Description, GrossAmount, PackageType) "
                        "VALUES ('P00', 'ODD STATUSES', 500, 18)"));
    // P00 sorts ahead of P01, so it is list row 1; status 'X' gets no mark, while the oxygen's '2'
    // leaves it un-used.
    exec(QStringLiteral("INSERT INTO Station..tbGenericPackageItem (PackageID, LineNo, ItemID, RevenueID, Description, "
                        "Quantity, Amount, Status) VALUES ('P00', 1, '901', 'GC', 'NURSING CARE SERVICE', 1, 150, 'X'), "
                        "('P00', 2, '902', 'GC', 'OXYGEN PER HOUR', 1, 120, '2')"));
    messages->expect(QStringLiteral("Please select Package Items!"));
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        frmOPDPackage* f = picker(w);
        clickRow(f->mshflexPackage, 1);
        EXPECT_TRUE(f->mshflexPackageItems->CellPicture(1, 1).isNull()); // no picture for an odd status
        f->cmdOption[1]->click();                                          // refused: nothing is selected
        clickRow(f->mshflexPackageItems, 1, 4);                            // the first click selects it
        EXPECT_EQ(f->mshflexPackageItems->TextMatrix(1, 8), QStringLiteral("1"));
        f->cmdOption[1]->click();
    });
    const std::optional<pricing::PackagePick> package = ShowPackagePicker();
    ASSERT_TRUE(package);
    ASSERT_EQ(package->selected.size(), 1);
    EXPECT_EQ(package->selected[0].code, QStringLiteral("901"));
    // The gross is P00's GrossAmount of 500, not the selected item's 150.
    EXPECT_EQ(package->gross, QStringLiteral("500.00"));
}

// Beside the package's gross, the picker shows what its rows will charge: the amounts of
// the items marked selected, following each mark.
TEST_F(PackagePickerTest, ThePickerShowsWhatTheSelectedItemsCharge)
{
    // Turned off so blood culture opens no specimen window and needs no script for one.
    G.IsAllowShowLabSpecimen = false;
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        frmOPDPackage* f = picker(w);
        clickRow(f->mshflexPackage, 3);
        ASSERT_EQ(f->lblInfo[1]->text(), QStringLiteral("BLOOD CULTURE WORK-UP"));
        EXPECT_EQ(f->lblInfo[2]->text(), QStringLiteral("Gross: 1350.00"));
        // Items charged adds the selected amounts to 1,500.00 against the gross of 1350.00, with a
        // thousands separator that the gross label lacks.
        EXPECT_EQ(f->lblCharged->text(), QStringLiteral("Items charged: 1,500.00"));
        clickRow(f->mshflexPackageItems, 2, 4); // the gram stain un-used
        // Un-using the gram stain takes its 300.00 off at once.
        EXPECT_EQ(f->lblCharged->text(), QStringLiteral("Items charged: 1,200.00"));
        f->cmdOption[0]->click();
    });
    ShowPackagePicker();
}
