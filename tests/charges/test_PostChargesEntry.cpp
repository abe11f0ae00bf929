#include "charges/PostChargesEntry.h"
#include "tests/charges/PostChargesFixture.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/SearchListForm.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "pricing/frmDiscountType.h"
#include "pricing/frmGenericSettings.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSpecimenEntry.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace ChargeGridRow;

namespace {

/// A row as the item lookups leave it before the quantity is typed.
struct LookedUp {
    const char* dept;
    const char* code;
    const char* description;
    const char* price;
    const char* stockItem = "N"; // column 9
    const char* location = "";   // column 10 (and 7 for a stock item)
};

/// The Post Charges window on the demo hospital, for the demo clerk and the ward patient
/// in 306 (PHIC-valid), the item lookups' part of each row written as they write it.
class PostChargesEntryTest : public PostChargesFixture {
protected:
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        useStartupComponents();
        G.IsAllowShowLabSpecimen = true;
        open();
    }

    /// Writes the looked-up part of a row, adding rows as the engine does.
    void lookedUp(int row, const LookedUp& r)
    {
        while (grid()->Rows() <= row)
            grid()->AddItem(QString());
        grid()->setTextMatrix(row, Department, QString::fromUtf8(r.dept));
        grid()->setTextMatrix(row, Code, QString::fromUtf8(r.code));
        grid()->setTextMatrix(row, Description, QString::fromUtf8(r.description));
        grid()->setTextMatrix(row, Price, QString::fromUtf8(r.price));
        grid()->setTextMatrix(row, WithItems, QString::fromUtf8(r.location));
        grid()->setTextMatrix(row, ZeroPrice, QStringLiteral("N"));
        grid()->setTextMatrix(row, StockItem, QString::fromUtf8(r.stockItem));
        grid()->setTextMatrix(row, Location, QString::fromUtf8(r.location));
    }
    void quantity(int row, const QString& qty)
    {
        editAt(row, Quantity);
        typeEnter(qty);
    }
};

} // namespace

TEST_F(PostChargesEntryTest, AnAcceptedQuantityPricesTheRowsLocksAFixedPriceAndTotalsTheCompleteRows)
{
    lookedUp(1, {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"});
    quantity(1, QStringLiteral("2"));
    EXPECT_EQ(at(1, Quantity), QStringLiteral("2"));
    EXPECT_EQ(at(1, Amount), QStringLiteral("500.00"));
    EXPECT_EQ(at(1, Stat), QStringLiteral("N"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("500.00"));
    // A fixed-rate item: price and dosage locked for every row; the cursor moved on to
    // the next row.
    EXPECT_TRUE(f->Entry->Locked[Price]);
    EXPECT_TRUE(f->Entry->Locked[DosageID]);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), Department);

    // An item priced by the case opens the price column; the total groups thousands.
    lookedUp(2, {"GC", "903", "MINOR SUTURING", "850.00"});
    quantity(2, QStringLiteral("1"));
    EXPECT_FALSE(f->Entry->Locked[Price]);
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("1,350.00"));
    // Letters never reach the quantity: the first is told, the digit typed straight after
    // it is refused with it, and the quantity stays as it stood.
    editAt(2, Quantity);
    f->txtEntry->selectAll();
    messages->expect(QStringLiteral("\"a\" can't be typed: Quantity takes whole units only"));
    QTest::keyClicks(f->txtEntry, QStringLiteral("a3b"));
    EXPECT_EQ(at(2, Quantity), QStringLiteral("1"));
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(PostChargesEntryTest, AnEmptyOrZeroQuantityIsAskedFor)
{
    lookedUp(1, {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"});
    for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("00")}) {
        messages->expect(QStringLiteral("Input quantity."));
        editAt(1, Quantity);
        f->txtEntry->setText(typed);
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
        EXPECT_EQ(messages->shown().last().icon(), int(vbExclamation));
        EXPECT_EQ(grid()->Col(), Quantity) << typed.toStdString();
        EXPECT_TRUE(f->txtEntry->isVisibleTo(f));
        EXPECT_EQ(at(1, Amount), QString()) << typed.toStdString();
    }
}

TEST_F(PostChargesEntryTest, AQuantityAboveTheStockIsRefusedAndTheRowPricedForOne)
{
    // Two omeprazole vials left in the pharmacy; micropore tape out of stock in supply.
    lookedUp(1, {"PH", "10005", "OMEPRAZOLE 40MG VIAL", "380.00", "Y", "PHARM"});
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (2) \r\n Please enter quantity not greater"));
    quantity(1, QStringLiteral("3"));
    EXPECT_EQ(messages->shown().last().icon(), int(vbInformation));
    EXPECT_EQ(at(1, Quantity), QStringLiteral("1"));
    EXPECT_EQ(f->txtEntry->text(), QStringLiteral("1"));
    EXPECT_EQ(at(1, Amount), QStringLiteral("380.00"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("380.00"));
    EXPECT_EQ(grid()->Col(), Quantity); // the cursor stays
    EXPECT_DOUBLE_EQ(f->Rules->StockOnHand(), 2);

    quantity(1, QStringLiteral("2")); // all that is left passes
    EXPECT_EQ(at(1, Amount), QStringLiteral("760.00"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("760.00"));

    lookedUp(2, {"CS", "20004", "MICROPORE TAPE 1 INCH", "65.00", "Y", "CSR"});
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (0) "));
    quantity(2, QStringLiteral("1"));
    EXPECT_EQ(at(2, Quantity), QStringLiteral("1"));

    // An item the location has never stocked counts as none on hand.
    f->Rules->GetStockOnHand(QStringLiteral("20001"), QStringLiteral("PHARM"));
    EXPECT_DOUBLE_EQ(f->Rules->StockOnHand(), 0);
    f->Rules->GetStockOnHand(QStringLiteral("20001"), QStringLiteral("CSR"));
    EXPECT_DOUBLE_EQ(f->Rules->StockOnHand(), 800);
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(PostChargesEntryTest, TheFormularyQuestionIsAskedOnlyForTheRowsOwnDrugWhileTheSwitchIsOn)
{
    G.Drug->Drug.DrugCode = QStringLiteral("10005");
    G.Drug->Drug.DrugName = QStringLiteral("OMEPRAZOLE 40MG VIAL");
    const QString question = QStringLiteral("OMEPRAZOLE 40MG VIAL is not under PNF List. Do you want to Proceed?");

    // A laboratory row while the component still holds the drug: no question.
    lookedUp(1, {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"});
    quantity(1, QStringLiteral("1"));
    EXPECT_EQ(messages->shown().size(), 0);

    // The drug's own row: No empties the item and keeps the department; the cursor stays.
    lookedUp(2, {"PH", "10005", "OMEPRAZOLE 40MG VIAL", "380.00", "Y", "PHARM"});
    messages->expect(question, vbNo);
    quantity(2, QStringLiteral("1"));
    EXPECT_EQ(messages->shown().last().icon(), int(vbQuestion));
    for (const int col : {Code, Description, Price, Quantity, Amount})
        EXPECT_EQ(at(2, col), QString()) << col;
    EXPECT_EQ(at(2, Department), QStringLiteral("PH"));
    EXPECT_EQ(grid()->Col(), Quantity);
    EXPECT_EQ(f->txtEntry->text(), QString());
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("250.00"));

    lookedUp(2, {"PH", "10005", "OMEPRAZOLE 40MG VIAL", "380.00", "Y", "PHARM"});
    messages->expect(question, vbYes);
    quantity(2, QStringLiteral("1"));
    EXPECT_EQ(at(2, Amount), QStringLiteral("380.00"));

    // The hospital's switch off: no question at all.
    exec(QStringLiteral("UPDATE Clinical_Area..tbHospitalInfo SET ActivatePNF = 0"));
    quantity(2, QStringLiteral("2"));
    EXPECT_EQ(at(2, Amount), QStringLiteral("760.00"));
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(PostChargesEntryTest, PriceAmountAndStatColumnsOnEnter)
{
    // The price typed for an item priced by the case; no amount before its quantity, as
    // none is stored or counted.
    lookedUp(1, {"GC", "903", "MINOR SUTURING", ""});
    f->Entry->Locked[Price] = false;
    editAt(1, Price);
    typeEnter(QStringLiteral("12.5"));
    EXPECT_EQ(at(1, Price), QStringLiteral("12.50"));
    EXPECT_EQ(at(1, Amount), QString());
    EXPECT_EQ(grid()->Col(), Quantity);
    typeEnter(QStringLiteral("1"));
    EXPECT_EQ(at(1, Amount), QStringLiteral("12.50"));

    // A negative amount is refused where it is typed (a negative line is what a
    // cancellation writes); the editor stays on the amount.
    lookedUp(2, {"MS", "", "MISCELLANEOUS CHARGES", ""});
    f->Entry->Locked[Amount] = false;
    editAt(2, Amount);
    messages->expect(QStringLiteral("Please enter the amount as a number (for example 1,250.50)."));
    typeEnter(QStringLiteral("-75.5"));
    EXPECT_EQ(grid()->Col(), Amount);
    EXPECT_EQ(at(2, Price), QString());
    EXPECT_FALSE(f->CompleteRow(2));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("12.50"));
    // A free amount is one unit at that amount, so it is a complete charge; the plain
    // total of the amounts.
    typeEnter(QStringLiteral("75.5"));
    EXPECT_EQ(at(2, Amount), QStringLiteral("75.50"));
    EXPECT_EQ(at(2, Price), QStringLiteral("75.50"));
    EXPECT_EQ(at(2, Quantity), QStringLiteral("1"));
    EXPECT_TRUE(f->CompleteRow(2));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("88.00"));

    // The stat column (opened for the laboratory by the client ZENTO) re-prices the rows.
    G.ClientName = QStringLiteral("ZENTO");
    lookedUp(3, {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"});
    quantity(3, QStringLiteral("2"));
    EXPECT_FALSE(f->Entry->Locked[Stat]);
    EXPECT_EQ(at(3, Stat), QStringLiteral("N"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("588.00")); // complete rows, the free amount among them
    editAt(3, Stat);
    typeEnter(QString());
    EXPECT_EQ(at(3, Amount), QStringLiteral("500.00"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("588.00"));
    lookedUp(4, {"XR", "101", "CHEST PA", "350.00"});
    quantity(4, QStringLiteral("1"));
    EXPECT_TRUE(f->Entry->Locked[Stat]);
}

TEST_F(PostChargesEntryTest, TheStatBoxRepricesByTheRateTheSettingsDialogSaved)
{
    G.IsAllowNewStatRate = true;
    lookedUp(1, {"LB", "1001", "COMPLETE BLOOD COUNT", "100.00"});
    quantity(1, QStringLiteral("2"));

    G.CurrentUser->employeecode = QStringLiteral("1001");
    {
        auto settings = Forms::open<frmGenericSettings>();
        settings->txtStatRate->setText(QStringLiteral("35"));
        messages->expect(QStringLiteral("Data was successfully save."));
        settings->cmdSave_Click();
    }
    f->chkStat->setChecked(true);
    EXPECT_EQ(at(1, Amount), QStringLiteral("270.00"));
    EXPECT_EQ(at(1, Stat), QStringLiteral("Y"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("270.00"));
    f->chkStat->setChecked(false);
    EXPECT_EQ(at(1, Amount), QStringLiteral("200.00"));
    EXPECT_EQ(at(1, Stat), QStringLiteral("N"));

    // Without the setting the box re-prices nothing.
    G.IsAllowNewStatRate = false;
    f->chkStat->setChecked(true);
    EXPECT_EQ(at(1, Amount), QStringLiteral("200.00"));
}

TEST_F(PostChargesEntryTest, TheDiscountFrameShownByCodeDiscountsTheCompleteRows)
{
    lookedUp(1, {"LB", "1002", "PLATELET COUNT", "100.00"});
    quantity(1, QStringLiteral("1"));
    lookedUp(2, {"XR", "101", "CHEST PA", "50.00"});
    quantity(2, QStringLiteral("1"));
    ASSERT_EQ(f->txtGross->text(), QStringLiteral("150.00"));

    f->chkDiscount->setChecked(true);
    EXPECT_FALSE(f->fraDiscount->isHidden());

    messages->expect(QStringLiteral("Please specify Discount Type!"));
    f->cmdDiscount_Click();
    QTest::keyClicks(f->txtDiscType, QStringLiteral("xyz"));
    EXPECT_EQ(f->txtDiscType->text(), QStringLiteral("XYZ"));
    messages->expect(QStringLiteral("Please specify a valid Discount Type!"));
    f->cmdDiscount_Click();
    f->txtDiscType->setText(QStringLiteral("SCD"));
    // Checked exactly as typed, and only a plain number: "1,5" is no rate (it was checked
    // as 15 and applied as 1), 100.0001 is above 100, "1e2" no plain number.
    for (const char* rate : {"150", "-5", "twenty", "1,5", "100.0001", "1e2", "20%"}) {
        f->txtDiscountRate->setText(QString::fromUtf8(rate));
        messages->expect(QStringLiteral("Please enter a Discount Rate from 0 to 100!"));
        f->cmdDiscount_Click();
    }
    EXPECT_EQ(at(1, Discount), QString()); // nothing computed yet
    f->txtDiscountRate->setText(QStringLiteral("20"));
    f->cmdDiscount_Click();
    EXPECT_TRUE(f->fraDiscount->isHidden());
    EXPECT_EQ(f->txtDiscTypeDesc->text(), QStringLiteral("SENIOR CITIZEN DISCOUNT"));
    EXPECT_EQ(at(1, Discount), QStringLiteral("20.00"));
    EXPECT_EQ(at(2, Discount), QStringLiteral("10.00"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("120.00"));
    EXPECT_EQ(f->GetDiscountAmount(), data::Money::fromPesos(30));

    // A row completed afterwards is discounted too, so the credit covers every charge.
    lookedUp(3, {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"});
    quantity(3, QStringLiteral("2"));
    EXPECT_EQ(at(3, Discount), QStringLiteral("100.00"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("520.00"));
    EXPECT_EQ(f->GetDiscountAmount(), data::Money::fromPesos(130));

    // Escape in the type box clears the Discount box: the plain total again; the
    // discount column keeps its figures.
    f->chkDiscount->setChecked(true);
    f->fraDiscount->setVisible(true);
    QTest::keyClick(f->txtDiscType, Qt::Key_Escape);
    EXPECT_FALSE(f->chkDiscount->isChecked());
    EXPECT_TRUE(f->fraDiscount->isHidden());
    EXPECT_FALSE(f->Rules->DiscountApplied());
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("650.00"));
    EXPECT_EQ(at(1, Discount), QStringLiteral("20.00"));
}

TEST_F(PostChargesEntryTest, TheDiscountSearchChecksTheTypedCodeAndOpensThePickerOtherwise)
{
    f->chkDiscount->setChecked(true);
    f->txtDiscType->setText(QStringLiteral("pwd"));
    f->cmdDiscSearch_Click(); // an active revenue code: no picker
    EXPECT_EQ(f->txtDiscType->text(), QStringLiteral("PWD"));
    EXPECT_EQ(f->txtDiscTypeDesc->text(), QStringLiteral("PERSON WITH DISABILITY DISCOUNT"));

    f->txtDiscType->setText(QStringLiteral("EMPLOYEE"));
    dialogs->expect(QStringLiteral("frmDiscountType"), [](QWidget* w) {
        auto* p = static_cast<frmDiscountType*>(w);
        EXPECT_EQ(p->txtSearch->text(), QStringLiteral("EMPLOYEE"));
        const QPoint pt = p->grdDiscount->visualItemRect(p->grdDiscount->item(p->grdDiscount->Row(), 1)).center();
        QTest::mouseClick(p->grdDiscount->viewport(), Qt::LeftButton, {}, pt);
        QTest::mouseDClick(p->grdDiscount->viewport(), Qt::LeftButton, {}, pt);
    });
    f->cmdDiscSearch_Click();
    EXPECT_EQ(f->txtDiscType->text(), QStringLiteral("EMD"));
    EXPECT_EQ(f->txtDiscTypeDesc->text(), QStringLiteral("EMPLOYEE DISCOUNT"));
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(PostChargesEntryTest, ViewPackagesCopiesTheSelectedItemsAsksTheSpecimenAndSetsThisWindowsTotal)
{
    lookedUp(1, {"XR", "101", "CHEST PA", "350.00"});
    quantity(1, QStringLiteral("1"));
    dialogs->expect(QStringLiteral("frmOPDPackage"), [](QWidget* w) {
        auto* p = static_cast<frmOPDPackage*>(w);
        clickCell(p->mshflexPackage, 1, 2);
        p->cmdOption[1]->click();
    });
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* s = static_cast<frmSpecimenEntry*>(w);
        EXPECT_EQ(s->ItemID(), QStringLiteral("2002"));
        const QPoint p = s->grdSpecimen->visualItemRect(s->grdSpecimen->item(1, 1)).center();
        QTest::mouseClick(s->grdSpecimen->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(s->grdSpecimen->viewport(), Qt::LeftButton, {}, p);
        s->cmdEnter_Click();
    });
    f->cmdPackages->click();
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->shown().size(), 0); // no "not available" answer any more

    // The clerk's row stays; the package's rows follow in the Post Charges layout.
    EXPECT_EQ(at(1, Code), QStringLiteral("101"));
    ASSERT_GE(grid()->Rows(), 4);
    const QStringList cbc = {at(2, Department), at(2, Code), at(2, Description), at(2, Price), at(2, Quantity),
                             at(2, Amount),     at(2, Stat), at(2, Specimen),    at(2, LabSection)};
    EXPECT_EQ(cbc, (QStringList{"LB", "1001", "COMPLETE BLOOD COUNT", "250", "1", "250.00", "N", "01", "1"}));
    EXPECT_EQ(at(3, Code), QStringLiteral("2002"));
    EXPECT_EQ(at(3, Specimen), QStringLiteral("04"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,360.00")); // the whole grid: the clerk's 560.00 and the package's 1,800.00
    EXPECT_TRUE(f->txtEntry->isHidden());
    EXPECT_EQ(grid()->Row(), grid()->Rows() - 1);
    EXPECT_EQ(grid()->Col(), Department);
}

TEST_F(PostChargesEntryTest, TheDepartmentRuleValidatesAndPicksTheNextColumn)
{
    struct {
        const char* typed;
        int nextCol;
        const char* dept;
        const char* description;
        const char* stockItem;
        const char* location;
        bool amountOpen;
    } const cases[] = {
        {"lb", Code, "LB", "LABORATORY", "N", "", false},
        {"ph", Code, "PH", "PHARMACY", "Y", "PHARM", false},
        {"md", Code, "MD", "DOCTOR'S FEE", "N", "", false},
        {"ms", Amount, "MS", "MISCELLANEOUS CHARGES", "N", "", true}, // a free amount: typed at once
    };
    for (const auto& c : cases) {
        editAt(1, Department);
        typeEnter(QString::fromUtf8(c.typed));
        EXPECT_EQ(grid()->Col(), c.nextCol) << c.typed;
        EXPECT_EQ(f->Entry->editCol(), c.nextCol) << c.typed;
        EXPECT_EQ(at(1, Department), QString::fromUtf8(c.dept));
        EXPECT_EQ(at(1, Description), QString::fromUtf8(c.description));
        EXPECT_EQ(at(1, ZeroPrice), QStringLiteral("N"));
        EXPECT_EQ(at(1, StockItem), QString::fromUtf8(c.stockItem)) << c.typed;
        EXPECT_EQ(at(1, Location), QString::fromUtf8(c.location)) << c.typed;
        EXPECT_EQ(f->Entry->Locked[Amount], !c.amountOpen) << c.typed;
    }

    // A code that is no department at all: the message, the typed text stays, the amount
    // column locked again and the cursor on the department.
    messages->expect(QStringLiteral("Item does not exists."));
    editAt(1, Department);
    typeEnter(QStringLiteral("qq"));
    EXPECT_EQ(at(1, Department), QStringLiteral("QQ"));
    EXPECT_EQ(grid()->Col(), Department);
    EXPECT_TRUE(f->Entry->Locked[Amount]);
    EXPECT_EQ(messages->pending(), 0);
}

TEST_F(PostChargesEntryTest, AnotherDepartmentOnARowTakesItsItemAwayAndTheSameKeepsIt)
{
    lookedUp(1, {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00"});
    grid()->setTextMatrix(1, Specimen, QStringLiteral("01"));
    grid()->setTextMatrix(1, LabSection, QStringLiteral("1"));
    quantity(1, QStringLiteral("2"));
    lookedUp(2, {"XR", "101", "CHEST PA", "350.00"});
    quantity(2, QStringLiteral("1"));
    ASSERT_EQ(f->txtGross->text(), QStringLiteral("850.00"));

    // Back on row 1's department, a mistyped code first, then the same department:
    // nothing of the item is lost.
    messages->expect(QStringLiteral("Item does not exists."));
    editAt(1, Department);
    typeEnter(QStringLiteral("qq"));
    typeEnter(QStringLiteral("LB"));
    EXPECT_EQ(at(1, Code), QStringLiteral("1001"));
    EXPECT_EQ(at(1, Amount), QStringLiteral("500.00"));

    // Another department, once the clerk says so: the item's columns are emptied, the
    // total follows.
    editAt(1, Department);
    messages->expect(QStringLiteral("Row 1 is a charge already: LB 1001 COMPLETE BLOOD COUNT, 500.00.\n\n"
                                    "Put US in its department and drop that charge?"),
                     vbYes);
    typeEnter(QStringLiteral("US"));
    EXPECT_EQ(at(1, Department), QStringLiteral("US"));
    EXPECT_EQ(at(1, Description), QStringLiteral("ULTRASOUND"));
    for (const int col : {Code, Price, Quantity, Amount, Stat, Specimen, LabSection, Discount, NurseRequest, DosageID})
        EXPECT_EQ(at(1, col), QString()) << col;
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("350.00"));
    EXPECT_EQ(at(2, Code), QStringLiteral("101")); // other rows untouched
}

TEST_F(PostChargesEntryTest, TheClerkTypesAWholeSlipWithRealKeys)
{
    f->show();
    const auto keys = [&](const QString& typed) {
        QTest::keyClicks(f->txtEntry, typed);
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
    };
    const auto enter = [&] { QTest::keyClick(f->txtEntry, Qt::Key_Return); };
    // The grid taking the focus puts the editor on row 1, column 1.
    clickCell(grid(), 1, Department);
    ASSERT_EQ(f->Entry->editCol(), Department);

    // Laboratory at the company's agreed rate, two of them; on past the spare column.
    keys(QStringLiteral("lb"));
    keys(QStringLiteral("1001"));
    EXPECT_EQ(at(1, Price), QStringLiteral("200.00"));
    keys(QStringLiteral("2"));
    enter();
    EXPECT_EQ(at(1, Amount), QStringLiteral("400.00"));
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("400.00"));

    // X-ray.
    ASSERT_EQ(grid()->Row(), 2);
    keys(QStringLiteral("xr"));
    keys(QStringLiteral("101"));
    keys(QStringLiteral("1"));
    enter();
    EXPECT_EQ(at(2, Amount), QStringLiteral("300.00"));

    // Pharmacy: the dosage gives the quantity, three capsules in stock by far.
    keys(QStringLiteral("ph"));
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("TID")));
    keys(QStringLiteral("10002"));
    EXPECT_EQ(f->txtEntry->text(), QStringLiteral("3"));
    enter();
    EXPECT_EQ(at(3, Amount), QStringLiteral("54.00"));
    enter();

    // Supply: 25 left, 30 asked, refused and priced for one; one passes.
    keys(QStringLiteral("cs"));
    keys(QStringLiteral("20006"));
    messages->expect(QStringLiteral("Available stockOnhand for this item is : (25) "));
    keys(QStringLiteral("30"));
    EXPECT_EQ(at(4, Quantity), QStringLiteral("1"));
    EXPECT_EQ(at(4, Amount), QStringLiteral("180.00"));
    enter();
    enter();

    // A free amount, typed at once.
    keys(QStringLiteral("ms"));
    EXPECT_EQ(grid()->Col(), Amount);
    keys(QStringLiteral("250"));
    EXPECT_EQ(at(5, Amount), QStringLiteral("250.00"));
    enter();

    // A doctor's fee: the doctor, then the fee in the amount.
    keys(QStringLiteral("md"));
    keys(QStringLiteral("104"));
    ASSERT_EQ(grid()->Col(), Amount);
    keys(QStringLiteral("1500"));
    EXPECT_EQ(at(6, Amount), QStringLiteral("1500.00"));
    // 400 + 300 + 54 + 180 + 250 + 1500
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,684.00"));
    enter();

    // The dialysis drug off the formulary for a PHIC patient: Yes at the lookup, No at
    // the quantity empties the row and leaves the department.
    keys(QStringLiteral("ph"));
    messages->expect(QStringLiteral("OMEPRAZOLE 40MG VIAL is not under PNF List. Do you want to Proceed?"), vbYes);
    dialogs->expect(QStringLiteral("frmCodeSearch"), pickInList(QStringLiteral("OD")));
    keys(QStringLiteral("10005"));
    messages->expect(QStringLiteral("OMEPRAZOLE 40MG VIAL is not under PNF List. Do you want to Proceed?"), vbNo);
    enter();
    EXPECT_EQ(at(7, Department), QStringLiteral("PH"));
    for (const int col : {Code, Description, Price, Quantity, Amount, DosageID})
        EXPECT_EQ(at(7, col), QString()) << col;
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,684.00"));

    // The x-ray row put under ultrasound: its x-ray goes, the total follows.
    clickCell(grid(), 2, Department);
    ASSERT_EQ(f->Entry->editRow(), 2);
    messages->expect(QStringLiteral("Row 2 is a charge already: XR 101 CHEST PA, 300.00."), vbYes);
    keys(QStringLiteral("us"));
    EXPECT_EQ(at(2, Department), QStringLiteral("US"));
    EXPECT_EQ(at(2, Code), QString());
    EXPECT_EQ(at(2, Amount), QString());
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_EQ(f->txtGross->text(), QStringLiteral("2,384.00"));
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
}

// A text pasted into a department or code cell goes in only when the row can store it:
// longer, it is refused with a message that quotes its start, and the column keeps its
// width.
TEST_F(PostChargesEntryTest, APasteLongerThanTheStoredDepartmentOrCodeIsRefused)
{
    f->show();
    clickCell(grid(), 1, Department);
    ASSERT_EQ(f->Entry->editCol(), Department);
    const int codeWidth = grid()->columnWidth(Code);
    QString pasted;
    while (pasted.size() < 840)
        pasted += QStringLiteral("paracetamol 500mg tablet from the ward stock, ");
    pasted.truncate(840);
    auto paste = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(f->txtEntry, Qt::Key_V, Qt::ControlModifier);
    };

    messages->expect(QStringLiteral("\"PARACETAMOL 500MG TABLET FROM THE WARD S...\" can't be pasted: Department takes "
                                    "at most 10 character(s)."));
    paste(pasted);
    EXPECT_EQ(at(1, Department), QString());
    paste(QStringLiteral("lb"));
    QTest::keyClick(f->txtEntry, Qt::Key_Return);
    ASSERT_EQ(f->Entry->editCol(), Code);

    messages->expect(QStringLiteral("can't be pasted: Code takes at most 20 character(s)."));
    paste(pasted);
    EXPECT_EQ(at(1, Code), QString());
    processEvents();
    EXPECT_EQ(grid()->columnWidth(Code), codeWidth);
    // Twenty characters fit.
    paste(QStringLiteral("10011001100110011001"));
    EXPECT_EQ(at(1, Code), QStringLiteral("10011001100110011001"));
    EXPECT_EQ(messages->pending(), 0);
}
