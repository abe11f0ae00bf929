// The charge grid as the clerk types into it with real keys: the faults of rows lost or
// priced wrong, each as the clerk met it.
#include "charges/PostChargesEntry.h"
#include "tests/charges/PostChargesFixture.h"
#include "data/Globals.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ChargeGridRow;

namespace {

class ChargeGridEntryTest : public PostChargesFixture {
protected:
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        useStartupComponents();
        doctorId = QStringLiteral("104");
        open().show();
        clickCell(grid(), 1, Department);
    }

    void keys(const QString& typed)
    {
        QTest::keyClicks(f->txtEntry, typed);
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
    }
    /// A whole row typed: department, item code, quantity, then Enter through the rest
    /// of the row to the next row's department.
    void row(const QString& dept, const QString& code, const QString& qty)
    {
        keys(dept);
        keys(code);
        keys(qty);
        while (grid()->Col() != Department)
            QTest::keyClick(f->txtEntry, Qt::Key_Return);
    }
    QString total() const { return f->txtGross->text(); }
};

} // namespace

// Delete moves the editor onto the row that moved up: Enter on its unchanged department
// keeps its item.
TEST_F(ChargeGridEntryTest, EnterOnADepartmentThatMovedUpAfterADeleteKeepsItsItem)
{
    row("lb", "1001", "1");
    row("gc", "902", "1");
    row("xr", "101", "1");
    const QString xrItem = at(3, Code);
    const QString xrAmount = at(3, Amount);
    clickCell(grid(), 2, Department);
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    ASSERT_EQ(at(2, Department), QStringLiteral("XR"));
    ASSERT_EQ(f->Entry->editRow(), 2);
    QTest::keyClick(f->txtEntry, Qt::Key_Return);
    EXPECT_EQ(at(2, Code), xrItem);
    EXPECT_EQ(at(2, Description), QStringLiteral("CHEST PA"));
    EXPECT_EQ(at(2, Amount), xrAmount);
    EXPECT_EQ(total(), QStringLiteral("500.00"));
}

// After a delete the clerk types on in the grid: the Delete button keeps no focus for
// the next Enter to ask about another row.
TEST_F(ChargeGridEntryTest, AfterADeleteTheFocusIsBackInTheGrid)
{
    row("lb", "1001", "1");
    row("xr", "101", "1");
    row("gc", "901", "1");
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    clickCell(grid(), 1, Department);
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    ASSERT_EQ(at(1, Department), QStringLiteral("XR"));
    EXPECT_EQ(QApplication::focusWidget(), f->txtEntry);

    // Enter works on the row now under the editor, asking nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(at(1, Code), QStringLiteral("101"));
    EXPECT_EQ(at(2, Code), QStringLiteral("901"));

    // Answered No, the focus comes back to the grid all the same.
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbNo);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), f->txtEntry);
}

// Delete removes the row the clerk picked, whichever cell of it was clicked, and its
// question names that row.
TEST_F(ChargeGridEntryTest, DeleteRemovesTheRowTheClerkPickedAndNamesIt)
{
    row("lb", "1001", "1");
    row("xr", "101", "1");
    row("cs", "20006", "1");
    row("gc", "902", "1");
    clickCell(grid(), 3, Description);
    QTest::keyClick(grid(), Qt::Key_Escape);
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_TRUE(messages->shown().last().text.contains(QStringLiteral("CS 20006 FOLEY CATHETER FR16")))
        << messages->shown().last().text.toStdString();
    QStringList left;
    for (int r = 1; r < grid()->Rows(); ++r)
        left << at(r, Department) + QLatin1Char(' ') + at(r, Code);
    EXPECT_EQ(left, (QStringList{"LB 1001", "XR 101", "GC 902", " "}));
}

// After the stock refusal the offered "1" is selected: the next quantity typed replaces
// it (5, not 15).
TEST_F(ChargeGridEntryTest, TheQuantityOfferedAfterTheStockRefusalIsReplacedByTheNextKeys)
{
    keys("cs");
    keys("20006");
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (25)"));
    keys("30");
    EXPECT_EQ(at(1, Quantity), QStringLiteral("1"));
    EXPECT_EQ(f->txtEntry->selectedText(), QStringLiteral("1"));
    keys("5");
    EXPECT_EQ(at(1, Quantity), QStringLiteral("5"));
    EXPECT_EQ(at(1, Amount), QStringLiteral("900.00")); // 180.00 x 5
}

// One total for every path: what Save would post, the discount taken off, rows without a
// price left out, thousands grouped, whether a quantity, a delete or the discount moved it.
TEST_F(ChargeGridEntryTest, TheTotalIsWhatSaveWouldPostAfterEveryChange)
{
    row("lb", "1001", "5");  // 1,000.00
    row("xr", "101", "1");   //   300.00
    keys("gc");
    keys("902");             // an item without its quantity yet: no charge
    EXPECT_EQ(total(), QStringLiteral("1,300.00"));
    f->chkDiscount->setChecked(true);
    f->txtDiscType->setText(QStringLiteral("SCD"));
    f->txtDiscountRate->setText(QStringLiteral("20"));
    f->cmdDiscount_Click();
    EXPECT_EQ(total(), QStringLiteral("1,040.00"));
    clickCell(grid(), 2, Description);
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(total(), QStringLiteral("800.00")); // 1,000.00 less 20 %
    EXPECT_EQ(f->Rules->GetDiscountAmount(), data::Money::fromPesos(200));
}

// A slip with one complete row saves, the blank row its quantity's Enter started
// after it.
TEST_F(ChargeGridEntryTest, AOneRowSlipIsSaved)
{
    keys("lb");
    keys("1001");
    keys("1");
    ASSERT_EQ(grid()->Rows(), 3);
    useInstalledReports();
    dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { w->close(); });
    f->cmdSave_Click();
    EXPECT_EQ(messages->shown().size(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G1042C'")).toInt(), 1);
}

// A department or code typed over a row's item and left without Enter (a click on
// another cell) goes back to what the row holds; Save at once stops, the code as typed:
// the row is never posted under a department or code its item and price are not for.
TEST_F(ChargeGridEntryTest, ADepartmentOrCodeTypedWithoutEnterGoesBackToTheRowsItem)
{
    row("lb", "1001", "1");
    row("xr", "101", "1");
    clickCell(grid(), 1, Department);
    QTest::keyClicks(f->txtEntry, QStringLiteral("xr"));
    clickCell(grid(), 2, Quantity);
    EXPECT_EQ(at(1, Department), QStringLiteral("LB"));
    EXPECT_EQ(at(1, Code), QStringLiteral("1001"));

    clickCell(grid(), 2, Code);
    QTest::keyClicks(f->txtEntry, QStringLiteral("102"));
    messages->expect(QStringLiteral("Nothing was saved: the Code \"102\" is not entered yet."));
    f->cmdSave_Click();
    EXPECT_EQ(at(2, Code), QStringLiteral("102"));
    EXPECT_EQ(f->txtEntry->text(), QStringLiteral("102"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G1042C'")).toInt(), 0);
    clickCell(grid(), 1, Quantity);
    EXPECT_EQ(at(2, Code), QStringLiteral("101"));
    useInstalledReports();
    dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { w->close(); });
    f->cmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster "
                                    "WHERE RefNum = 'G1042C' AND ((RevenueID = 'LB' AND ItemID = '1001') "
                                    "OR (RevenueID = 'XR' AND ItemID = '101'))")).toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G1042C'")).toInt(), 2);
}

// Enter on an empty department opens no search that a second Enter could answer: the row
// stays empty (no "AM - AMBULANCE SERVICE").
TEST_F(ChargeGridEntryTest, EnterOnAnEmptyDepartmentOpensNoSearch)
{
    QTest::keyClick(f->txtEntry, Qt::Key_Return);
    QTest::keyClick(f->txtEntry, Qt::Key_Return);
    EXPECT_EQ(at(1, Department), QString());
    EXPECT_EQ(at(1, Description), QString());
    EXPECT_EQ(grid()->Col(), Department);
    EXPECT_EQ(dialogs->shownClasses(), QStringList());
}

// Every quantity, typed or pasted, goes through one parse: what the cell keeps is the
// number charged, and what is no whole number of units is refused.
TEST_F(ChargeGridEntryTest, APastedQuantityIsReadByTheSameParseAsATypedOne)
{
    struct Case {
        const char* pasted;
        const char* refusal; // empty: accepted
        const char* stored;
        const char* amount;
    } const cases[] = {
        {"12abc", "Input quantity.", "", ""},
        {"1e3", "Input quantity.", "", ""},
        {"-1", "Input quantity.", "", ""},
        {"1.5", "Input quantity.", "", ""},
        {"99,999,999,999", "A quantity of at most 9,999,999,999 can be charged.", "", ""},
        {"1,000", "", "1000", "200,000.00"},
        {" 3 ", "", "3", "600.00"},
    };
    keys("lb");
    keys("1001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        editAt(1, Quantity);
        f->txtEntry->selectAll();
        f->txtEntry->insert(QString::fromUtf8(c.pasted)); // what a paste does to the editor
        if (*c.refusal)
            messages->expect(QString::fromUtf8(c.refusal));
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
        if (*c.refusal) {
            EXPECT_EQ(grid()->Col(), Quantity);
            EXPECT_EQ(at(1, Amount), QString());
        } else {
            EXPECT_EQ(at(1, Quantity), QString::fromUtf8(c.stored));
            EXPECT_EQ(total(), QString::fromUtf8(c.amount));
            grid()->setTextMatrix(1, Amount, QString()); // the next case starts unpriced
        }
    }
}

// A value pasted and never entered is refused by the save, before anything is written.
TEST_F(ChargeGridEntryTest, TheSaveRefusesAPastedQuantityThatWasNeverEntered)
{
    keys("lb");
    keys("1001");
    keys("2");
    editAt(1, Quantity);
    f->txtEntry->selectAll();
    f->txtEntry->insert(QStringLiteral("12abc"));
    messages->expect(QStringLiteral("Input quantity."));
    f->cmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum <> 'G1042C'")).toInt());
    EXPECT_EQ(grid()->Row(), 1);
}

// A window smaller than its controls (maximised in a small main window) scrolls: Save
// and the other buttons can still be reached, none is cut off.
TEST_F(ChargeGridEntryTest, ASmallWindowScrollsToItsButtons)
{
    f->resize(700, 400);
    QApplication::processEvents();
    auto* area = f->findChild<QScrollArea*>(QStringLiteral("scrollingContent"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    area->ensureWidgetVisible(f->cmdSave);
    QApplication::processEvents();
    const QRect shown = f->cmdSave->rect().translated(f->cmdSave->mapTo(area->viewport(), QPoint()));
    EXPECT_TRUE(area->viewport()->rect().contains(shown)) << shown.y() << " in " << area->viewport()->height();
    EXPECT_GE(f->cmdSave->height(), f->cmdSave->sizeHint().height());
}
