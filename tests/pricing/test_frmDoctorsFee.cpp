/*
 * Opens the doctor's fee picker for a doctor code and name, and checks that it lists only that
 * doctor's fees with Status 1, ordered by description. The first column is hidden, and the fee
 * picked with Enter or a double-click is handed back as Money. A doctor with no active fees, an
 * unknown code or a code with a quote in it leaves a disabled grid. Double-clicking that grid
 * neither closes the window nor picks a fee.
 */
#include "pricing/frmDoctorsFee.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QTest>

using data::Money;

class DoctorsFeeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
                            "('101', 'READING OF ECG', 350, 1), ('101', 'CONSULTATION', 500.5, 1), "
                            "('101', 'OLD FEE', 100, 0), ('102', 'OLD FEE', 90, 0)"));
    }

    static Forms::Opened<frmDoctorsFee> openFor(const char* code)
    {
        // The code and name are set inside the open callback, and the window is shown before it is
        // returned.
        auto f = Forms::open<frmDoctorsFee>([&](frmDoctorsFee& w) {
            w.setDoctorCode(QLatin1String(code));
            w.setDoctorName(QStringLiteral("SANTIAGO, RAFAEL"));
        });
        f->show();
        return f;
    }
};

TEST_F(DoctorsFeeTest, ListsTheActiveFeesAndHandsBackThePickedAmount)
{
    // The code arrives padded with blanks and still finds doctor 101's fees, so it is trimmed
    // before the lookup.
    auto f = openFor(" 101 ");
    EXPECT_TRUE(f->SearchRecord());
    EXPECT_EQ(f->lblDoctor->text(), QStringLiteral("List of Professional Fees of SANTIAGO, RAFAEL"));
    FlexGrid* g = f->mshFlexDoctorsFee;
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(g->ColWidth(0), 0);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("CONSULTATION"));
    // The stored 500.5 is shown with two decimals, and picking it returns 50050 cents.
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("500.50"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("READING OF ECG"));

    // Enter on a row picks it.
    g->setRow(1);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(f->SelectedDoctorFee(), Money::fromCents(50050));

    // A double-click picks too.
    auto again = openFor("101");
    FlexGrid* g2 = again->mshFlexDoctorsFee;
    const QPoint p = g2->visualItemRect(g2->item(2, 1)).center();
    QTest::mouseClick(g2->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g2->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(again->SelectedDoctorFee(), Money::fromPesos(350));
}

TEST_F(DoctorsFeeTest, ADoctorWithoutActiveFeesGetsADisabledListAndNoPick)
{
    for (const char* code : {"102", "999", "1'01"}) {
        auto f = openFor(code);
        // Doctor 102 has only an inactive fee, and 999 has none at all; all three codes end the
        // same way.
        EXPECT_FALSE(f->SearchRecord()) << code;
        EXPECT_FALSE(f->mshFlexDoctorsFee->isEnabled()) << code;
        EXPECT_EQ(f->mshFlexDoctorsFee->Rows(), 2) << code;
        f->mshFlexDoctorsFee_DblClick();
        processEvents();
        EXPECT_TRUE(f) << code;
        EXPECT_TRUE(f->SelectedDoctorFee().isZero()) << code;
        f->close();
        processEvents();
        EXPECT_FALSE(f);
    }
}
