#include "pricing/frmDiscountType.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// A window with a discount-type box pair of its own, opening the picker as the charge
/// windows do: with the text of its code box, writing the choice into its own boxes.
class FakeOpener : public QWidget {
public:
    FakeOpener()
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(txtDiscType);
        l->addWidget(txtDiscTypeDesc);
    }
    void cmdDiscSearch_Click()
    {
        if (const auto chosen = PickDiscountType(txtDiscType->text())) {
            txtDiscType->setText(chosen->code);
            txtDiscTypeDesc->setText(chosen->description);
        }
    }
    QLineEdit* txtDiscType = new QLineEdit(this);
    QLineEdit* txtDiscTypeDesc = new QLineEdit(this);
};

void doubleClickRow(FlexGrid* g, int row)
{
    const QPoint p = g->visualItemRect(g->item(row, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

class DiscountTypeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Listed by name: EMPLOYEE DISCOUNT, PWD, SENIOR, SENIOR CITIZEN, staff rate.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP) VALUES "
                            "('SCD', 'SENIOR CITIZEN', 'C', 'D'), ('SEN', 'SENIOR', 'C', 'D'), "
                            "('EMD', 'EMPLOYEE DISCOUNT', 'C', 'D'), ('PWD', 'PWD', 'C', 'D'), "
                            "('STF', 'staff rate', 'C', 'D'), ('LB', 'LABORATORY', 'D', 'R')"));
    }
};

TEST_F(DiscountTypeTest, ListsTheDiscountTypesAndSearchesByTheTypedPrefix)
{
    auto f = Forms::open<frmDiscountType>([](frmDiscountType& w) { w.setItemName(QStringLiteral("  SENIOR ")); });
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Discount Type"));
    FlexGrid* g = f->grdDiscount;
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Code "));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Description"));
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("EMD"));
    EXPECT_EQ(g->ColWidth(0), 1200);
    EXPECT_EQ(g->ColWidth(1), 3500);
    // The opener's text comes in trimmed and is searched at once.
    EXPECT_EQ(f->txtSearch->text(), QStringLiteral("SENIOR"));
    EXPECT_EQ(g->Row(), 3);

    // Typing is upper-cased; each change searches again over the whole typed length.
    f->txtSearch->clear();
    EXPECT_EQ(g->Row(), 1); // an empty box matches the first row
    QTest::keyClicks(f->txtSearch, QStringLiteral("senior c"));
    EXPECT_EQ(f->txtSearch->text(), QStringLiteral("SENIOR C"));
    EXPECT_EQ(g->Row(), 4);
    // A trailing blank finds only the description without it.
    QTest::keyClick(f->txtSearch, Qt::Key_Backspace);
    EXPECT_EQ(f->txtSearch->text(), QStringLiteral("SENIOR "));
    EXPECT_EQ(g->Row(), 3);
    // No match: the current row stays. Lower-case descriptions are never found.
    f->txtSearch->clear();
    QTest::keyClicks(f->txtSearch, QStringLiteral("PWDX"));
    EXPECT_EQ(g->Row(), 2);
    f->txtSearch->clear();
    QTest::keyClicks(f->txtSearch, QStringLiteral("staff"));
    EXPECT_EQ(f->txtSearch->text(), QStringLiteral("STAFF"));
    EXPECT_EQ(g->Row(), 3); // "S" found SENIOR; "staff rate" is never reached
}

TEST_F(DiscountTypeTest, TheChoiceLandsInTheOpenersOwnBoxes)
{
    FakeOpener opener;
    opener.txtDiscType->setText(QStringLiteral("PW"));
    opener.txtDiscTypeDesc->setText(QStringLiteral("left as it was"));

    // Closed by its close box: nothing written.
    dialogs->expect(QStringLiteral("frmDiscountType"), [](QWidget* w) {
        EXPECT_EQ(static_cast<frmDiscountType*>(w)->txtSearch->text(), QStringLiteral("PW"));
        w->close();
    });
    opener.cmdDiscSearch_Click();
    EXPECT_EQ(opener.txtDiscType->text(), QStringLiteral("PW"));
    EXPECT_EQ(opener.txtDiscTypeDesc->text(), QStringLiteral("left as it was"));

    dialogs->expect(QStringLiteral("frmDiscountType"), [](QWidget* w) {
        auto* f = static_cast<frmDiscountType*>(w);
        doubleClickRow(f->grdDiscount, f->grdDiscount->Row());
    });
    opener.cmdDiscSearch_Click();
    EXPECT_EQ(opener.txtDiscType->text(), QStringLiteral("PWD"));
    EXPECT_EQ(opener.txtDiscTypeDesc->text(), QStringLiteral("PWD"));
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_FALSE(Forms::isLoaded<frmDiscountType>()); // no window left loaded out of sight
}

TEST_F(DiscountTypeTest, NoDiscountTypesLeavesNothingToChoose)
{
    exec(QStringLiteral("DELETE FROM Build_File..tbCoRevenueCode"));
    auto f = Forms::open<frmDiscountType>();
    EXPECT_FALSE(f->grdDiscount->isEnabled());
    f->grdDiscount_DblClick();
    processEvents();
    EXPECT_TRUE(f);
    EXPECT_FALSE(f->Chosen());
}
