/*
 * Opens the charge slip window through ShowChargeSlipNo and checks that the number is shown
 * exactly as passed, blanks included. The OK button and the close box each end the call, and no
 * form stays loaded afterwards. TearDown unloads every form and drains pending events before the
 * database teardown, so a window from one test never reaches the next.
 */
#include "pricing/frmChargeSlipNo.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPushButton>

class ChargeSlipNoTest : public DbTest {
protected:
    void TearDown() override
    {
        Forms::unloadAll();
        processEvents();
        DbTest::TearDown();
    }
};

TEST_F(ChargeSlipNoTest, ShowsTheNumberAsGivenUntilOkOrTheCloseBox)
{
    dialogs->expect(QStringLiteral("frmChargeSlipNo"), [](QWidget* w) {
        auto* f = static_cast<frmChargeSlipNo*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Charge Slip"));
        EXPECT_EQ(f->lblChargeslip->text(), QStringLiteral(" GCO-0000010 "));
        f->cmdOk->click();
    });
    ShowChargeSlipNo(QStringLiteral(" GCO-0000010 "));
    EXPECT_FALSE(Forms::isLoaded<frmChargeSlipNo>());

    dialogs->expect(QStringLiteral("frmChargeSlipNo"), [](QWidget* w) {
        EXPECT_EQ(static_cast<frmChargeSlipNo*>(w)->lblChargeslip->text(), QStringLiteral("0000125"));
        w->close();
    });
    ShowChargeSlipNo(QStringLiteral("0000125"));
    EXPECT_FALSE(Forms::isLoaded<frmChargeSlipNo>());
}
