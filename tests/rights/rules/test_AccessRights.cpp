#include "rights/rules/AccessRights.h"
#include "tests/support/TestSupport.h"

TEST(AccessRights, EachMenuNumberGovernsItsItems)
{
    using R = RightsItem;
    struct Case {
        int menu;
        bool granted;
        QList<RightsChange> changes;
    };
    const Case cases[] = {
        {1, false, {{R::mnuFile, true}}},   // File does not look at the status
        {2, true, {}},
        {3, true, {{R::mnuCashAssessment, true}, {R::cmdCash, true}}},
        {3, false, {{R::mnuCashAssessment, false}, {R::cmdCash, false}}},
        {4, false, {{R::mnuPostCharge, false}, {R::cmdPostCharge, false}}},
        {5, true, {{R::mnuUserRights, true}}},
        {6, false, {{R::mnuModSetting, false}}},
        {7, true, {}},
        {8, true, {{R::mnuAssessment, true}, {R::mnuAssessmentStatus, true}}},
        {9, false, {{R::mnuResult, false}, {R::mnuResultEntry, false}}},
        {10, true, {}},
        {0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RightsChangesForMenu(c.menu, c.granted), c.changes) << c.menu << " " << c.granted;
}
