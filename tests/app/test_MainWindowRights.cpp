// The main window's menus and buttons follow the rights the rules answer for the user.
#include "app/frmGenMain.h"
#include "data/Globals.h"
#include "rights/rules/AccessRights.h"
#include "rights/rules/clsUserSetting.h"
#include "tests/app/StartupFixture.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// File, Cash Assessment, Post Charge, User Rights, Module Setting, Assessment,
// Assessment Status, Results, Result Entry, then the Cash Assess. and Post Charge buttons.
QString states(frmGenMain& m)
{
    QString s;
    for (bool on : {m.mnuFile->menuAction()->isEnabled(), m.mnuCashAssessment->isEnabled(), m.mnuPostCharge->isEnabled(),
                    m.mnuUserRights->isEnabled(), m.mnuModSetting->isEnabled(), m.mnuAssessment->menuAction()->isEnabled(),
                    m.mnuAssessmentStatus->isEnabled(), m.mnuResult->menuAction()->isEnabled(),
                    m.mnuResultEntry->isEnabled(), m.cmdCash->isEnabled(), m.cmdPostCharge->isEnabled()})
        s += on ? u'1' : u'0';
    return s;
}

class UserSettingTest : public StartupTest {
protected:
    frmGenMain& w() { return Forms::get<frmGenMain>(); }
    QString states() { return ::states(w()); }
};

} // namespace

TEST_F(UserSettingTest, WithoutRowsOnlyFileAndUserRightsStayOn)
{
    login();
    w();   // its load disables the rights-controlled items
    w().ApplyRights(UserRights().Get_AccessRights(QStringLiteral("0042")));
    EXPECT_EQ(states(), QStringLiteral("10010000000"));
}

TEST_F(UserSettingTest, StoredRowsDecideMenusAndButtonsAlike)
{
    grant(QStringLiteral("03"), 0);   // stored as 03: menu 3, refused
    grant(QStringLiteral("4"), 1);
    grant(QStringLiteral("5"), 0);
    grant(QStringLiteral("8"), 1);
    grant(QStringLiteral("9"), 1);
    grant(QStringLiteral("9"), 0);    // a later row for the same menu decides
    grant(QStringLiteral("10"), 1);   // no such menu
    grant(QStringLiteral("2"), 0);
    grant(QStringLiteral("7"), 0);
    grant(QStringLiteral("6"), 1, QStringLiteral("0043"));   // someone else's
    login();
    w();
    w().ApplyRights(UserRights().Get_AccessRights(QStringLiteral(" 0042 ")));
    EXPECT_EQ(states(), QStringLiteral("10100110001"));
}

TEST_F(UserSettingTest, ApplyingAgainChangesOnlyItemsWithRows)
{
    grant(QStringLiteral("3"), 1);
    login();
    w();
    w().ApplyRights(UserRights().Get_AccessRights(QStringLiteral("0042")));
    EXPECT_EQ(states(), QStringLiteral("11010000010"));
    // Items the rights do not mention keep what they are.
    w().mnuResult->menuAction()->setEnabled(true);
    exec(QStringLiteral("UPDATE Clinical_Area..tbGenericUserSetting SET Status = 0"));
    w().ApplyRights(UserRights().Get_AccessRights(QStringLiteral("0042")));
    EXPECT_EQ(states(), QStringLiteral("10010001000"));
}

using DemoRightsTest = DemoDbTest;

TEST_F(DemoRightsTest, AdministratorHasEveryRightTheClerkSomeTheNurseFew)
{
    const std::pair<const char*, const char*> users[] = {
        {"1001", "11111111111"}, {"1002", "11100110011"}, {"2001", "10010000000"}};
    for (const auto& [code, expected] : users) {
        frmGenMain& w = Forms::get<frmGenMain>();
        w.ApplyRights(UserRights().Get_AccessRights(QString::fromLatin1(code)));
        EXPECT_EQ(states(w), QString::fromLatin1(expected)) << code;
        Forms::unloadAll();
        processEvents();
    }
}
