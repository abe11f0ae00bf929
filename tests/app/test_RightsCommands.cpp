/*
 * Drives the main window's rights commands through queued dialog scripts and message expectations:
 * the password prompt that guards user rights and audit logs, a saved rights edit that reshapes
 * the main window's menus, the three ways into revenue access, the department access and staff
 * windows, and a charge posted with no revenue chosen. The fixture sets GC as the current revenue,
 * so each test starts with a revenue in place. Every expectation is queued before the command that
 * shows its dialog or message.
 */
#include "app/frmGenMain.h"
#include "rights/rules/clsUserSetting.h"
#include "rights/frmGenericRights.h"
#include "rights/frmPassEntry.h"
#include "rights/frmUserRights.h"
#include "rights/frmUserSettings.h"
#include "tests/rights/RightsFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Types the password and presses Return. A refused password leaves the prompt open, so Cancel then
// closes it and the command carries on to its refusal.
ScriptedDialogs::Script typePassword(const QString& typed)
{
    return [typed](QWidget* w) {
        auto* prompt = static_cast<frmPassEntry*>(w);
        QTest::keyClicks(prompt->txtPassword, typed);
        QTest::keyClick(prompt->txtPassword, Qt::Key_Return);
        if (prompt->isVisible())
            prompt->cmdCancel->click();
    };
}

}

class RightsCommandsTest : public DemoAdminTest {
protected:
    void SetUp() override
    {
        DemoAdminTest::SetUp();
        G.CurrentRevenueCode = QStringLiteral("GC");
        G.CurrentRevenueName = QStringLiteral("GENERIC CHARGING");
    }
    frmGenMain& main() { return Forms::get<frmGenMain>(); }
};

TEST_F(RightsCommandsTest, ThePasswordGuardsUserRightsAndUserLogs)
{
    frmGenMain& w = main();
    // Each command is paired with the refusal it shows after a wrong password, that refusal's icon
    // (0 for user rights, critical for logs), the window it opens, and the audit remark it writes.
    struct Case {
        void (frmGenMain::*command)();
        const char* refusal;
        int icon;
        const char* window;
        const char* remark;
    };
    const Case cases[] = {
        {&frmGenMain::mnuUserRights_Click, "Invalid entry.", 0, "frmUserSettings", "Opened Access Rights"},
        {&frmGenMain::mnuLogs_Click, "Access denied", vbCritical, "frmTrails", "Opened User Audit Trails"},
    };
    for (const Case& c : cases) {
        // Cleared on each pass, so shown() holds only this command's two messages: the
        // invalid-password notice at index 0 and the refusal at index 1.
        messages->clear();
        messages->expect(QStringLiteral("Invalid Password!"));
        messages->expect(QString::fromLatin1(c.refusal));
        // This password differs from the accepted one only in letter case, so the check is
        // case-sensitive, and a refusal writes no audit line.
        dialogs->expect(QStringLiteral("frmPassEntry"), typePassword(QStringLiteral("bghadmin2026")));
        (w.*c.command)();
        ASSERT_EQ(messages->shown().size(), 2) << c.refusal;
        EXPECT_EQ(messages->shown()[1].text, QString::fromLatin1(c.refusal));
        EXPECT_EQ(messages->shown()[1].icon(), c.icon);
        EXPECT_EQ(auditLines(QString::fromLatin1(c.remark)), 0);

        dialogs->expect(QStringLiteral("frmPassEntry"), typePassword(QStringLiteral("BGHAdmin2026")));
        // A null script lets the opened window show without acting on it. The single audit line
        // counts that successful opening.
        dialogs->expect(QString::fromLatin1(c.window), nullptr);
        (w.*c.command)();
        EXPECT_EQ(auditLines(QString::fromLatin1(c.remark)), 1) << c.remark;
    }
}

TEST_F(RightsCommandsTest, AfterASaveTheMainWindowFollowsTheUsersOwnRights)
{
    frmGenMain& w = main();
    // User 1001's rights are applied first, so the save below changes the rights the main window
    // is already showing.
    w.ApplyRights(UserRights().Get_AccessRights(QStringLiteral("1001")));
    ASSERT_TRUE(w.mnuPostCharge->isEnabled());
    ASSERT_TRUE(w.cmdPostCharge->isEnabled());

    dialogs->expect(QStringLiteral("frmPassEntry"), typePassword(QStringLiteral("BGHAdmin2026")));
    dialogs->expect(QStringLiteral("frmUserSettings"), [this](QWidget* window) {
        auto* editor = static_cast<frmUserSettings*>(window);
        const int me = rowOf(editor->grdUsers, 1, QStringLiteral("1001"));
        editor->grdUsers->setRow(me);
        editor->grdUsers_Click();
        // Clicking column 0 of the menu row for code 4 toggles post-charge access for user 1001.
        // After the save, post charge is disabled in both menu and toolbar while cash assessment
        // stays enabled.
        const int postCharge = rowOf(editor->grdMenu, 1, QStringLiteral("4"));
        editor->grdMenu->setRow(postCharge);
        editor->grdMenu->setCol(0);
        editor->grdMenu_Click();
        messages->expect(QStringLiteral("Settings were successfully saved."));
        editor->cmdSave->click();
    });
    w.mnuUserRights_Click();
    EXPECT_FALSE(w.mnuPostCharge->isEnabled());
    EXPECT_FALSE(w.cmdPostCharge->isEnabled());
    EXPECT_TRUE(w.mnuCashAssessment->isEnabled());
}

TEST_F(RightsCommandsTest, RevenueAccessAndTheLabelsChangeTheCurrentRevenue)
{
    frmGenMain& w = main();
    EXPECT_EQ(w.lblRevenue->text(), QStringLiteral("GC GENERIC CHARGING"));
    // The revenue label, the department label and the menu item each open the same chooser.
    for (void (frmGenMain::*open)() : {&frmGenMain::lblRevenue_Click, &frmGenMain::lblDefaultDeptDesc_Click,
                                       &frmGenMain::mRevenueAccess_Click}) {
        (w.*open)();
        ASSERT_TRUE(Forms::isLoaded<frmGenericRights>());
        frmGenericRights& chooser = Forms::get<frmGenericRights>();
        const int xray = rowOf(chooser.grdUserRights, 0, QStringLiteral("XR"));
        ASSERT_GE(xray, 0);
        chooser.grdUserRights->setRow(xray);
        chooser.cmdSelect->click();
        processEvents();
        EXPECT_FALSE(Forms::isLoaded<frmGenericRights>());
        EXPECT_EQ(G.CurrentRevenueCode, QStringLiteral("XR"));
        EXPECT_EQ(w.lblRevenue->text(), QStringLiteral("XR X-RAY"));
        EXPECT_FALSE(G.ResultMasterTable.isEmpty());
        // Resetting the code to GC makes the next pass's choice of XR a change again.
        G.CurrentRevenueCode = QStringLiteral("GC");
    }
}

TEST_F(RightsCommandsTest, DepartmentAccessOpensInsideTheMainWindowAndTheStaffListModally)
{
    frmGenMain& w = main();
    w.mCurrentUserRights_Click();
    ASSERT_TRUE(Forms::isLoaded<frmUserRights>());
    EXPECT_TRUE(Forms::get<frmUserRights>().isVisible());
    // A null script with no actions: the staff list is expected to appear as a dialog, unlike
    // frmUserRights, which shows as a window of its own.
    dialogs->expect(QStringLiteral("frmAddMedTech"), nullptr);
    w.mnuDeptStaff_Click();
}

TEST_F(RightsCommandsTest, NoRevenueToWorkForPointsToRevenueAccess)
{
    frmGenMain& w = main();
    w.SetPatient(QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I"));
    // A patient is set but no revenue is chosen, so posting a charge shows the message pointing to
    // Revenue Access.
    G.CurrentRevenueCode.clear();
    messages->expect(QStringLiteral("Revenue Access"));
    w.cmdPostCharge_Click();
}
