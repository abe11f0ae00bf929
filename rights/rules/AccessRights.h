#pragma once

#include "data/Recordset.h"

#include <QList>

/// The main window's commands whose enabled state follows the user's menu rights.
enum class RightsItem {
    mnuFile,
    mnuCashAssessment,
    mnuPostCharge,
    mnuUserRights,
    mnuModSetting,
    mnuAssessment,
    mnuAssessmentStatus,
    mnuResult,
    mnuResultEntry,
    cmdCash,
    cmdPostCharge,
};

struct RightsChange {
    RightsItem item;
    bool enabled;
    bool operator==(const RightsChange&) const = default;
};

/// What one stored right (menu number, status) does to the main window. Menu 1 enables
/// File whatever its status; 3, 4, 5, 6, 8 and 9 enable their items when the status
/// is granted and disable them otherwise; other numbers do nothing. The Cash Assess.
/// and Post Charge buttons follow the same right as their menu items, so a right
/// refused in the database cannot be used from the toolbar either.
QList<RightsChange> RightsChangesForMenu(int menuId, bool granted);

/// The changes of an employee's rows (columns menuid and Status), in row order: a later
/// row for the same menu number decides.
QList<RightsChange> RightsChangesForRows(const Recordset& rows);

/// The items disabled before any right is applied, in order.
QList<RightsItem> InitiallyDisabledItems();
