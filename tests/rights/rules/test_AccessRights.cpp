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

// The editor's save writes a right's row only where it says something: an unchanged
// save leaves an employee's rows as they were, and a change always reaches the table.
TEST(AccessRights, ASaveWritesARowOnlyWhereItChangesOrKeepsOne)
{
    const Recordset rows({QStringLiteral("menuid"), QStringLiteral("Status")},
                         {{QStringLiteral("04"), 1}, {QStringLiteral("21"), 0}, {QStringLiteral("41"), -1}});
    struct Case {
        int menu;
        bool granted;
        bool needsRow;
    };
    const Case cases[] = {
        {4, true, true},   // a row kept (stored as "04")
        {21, false, true}, // a refused file right keeps its row
        {3, false, false}, // no row: Cash Assessment starts refused
        {3, true, true},
        {5, true, false},  // no row: User Rights starts granted
        {5, false, true},
        {22, false, false}, // no row: a file right is not held
        {22, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuRightNeedsRow(c.menu, c.granted, rows), c.needsRow) << c.menu << " " << c.granted;
    // What the editor shows: the main window's state for its rights, the stored one otherwise.
    EXPECT_TRUE(MenuRightStored(41, rows)); // a true status stored as -1
    EXPECT_FALSE(MenuRightStored(21, rows));
    EXPECT_FALSE(MenuRightStored(22, rows));
}
