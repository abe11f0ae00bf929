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

/// One rule decides a right, for the main window and the rights editor alike.
///
/// Whether the stored right of a menu number decides anything: its status turns a
/// main-window item on or off (3, 4, 5, 6, 8, 9). Menu 1 enables File whatever its
/// status and other numbers do nothing, so they are no right to give or take.
bool MenuRightDecides(int menuId);

/// Whether an employee with these rows (columns menuid and Status) holds the right of
/// a menu number, as the main window shows it after start-up: the number's last row
/// decides; without a row the item keeps the state it starts in (User Rights on, the
/// others off).
bool MenuRightHeld(int menuId, const Recordset& rows);

/// A stored menu number as a whole number; -1 for text that is none ("03" is 3).
int MenuNumber(const QVariant& stored);

/// An employee's stored rights rows (menuid, Status, ...), by menu number: what the main
/// window applies and the rights editor shows.
Recordset StoredMenuRights(const QString& employeeId);
/// The same rows read inside a save of the employee's rights, held to its end: a save of
/// another administrator's waits, so the rows each save adds are decided on what is stored.
Recordset StoredMenuRightsForSave(const QString& employeeId);

/// Whether an employee with these rows holds a right that decides nothing on the main
/// window (the file and report rights, which the hospital's other programs read from
/// the same table): the number's last row decides, a true status grants, no row is no
/// right.
bool MenuRightStored(int menuId, const Recordset& rows);

/// One list of the rights editor (Code, Menu Description, Status) as the rule reads it:
/// every entry of the list, a right that decides something ticked (Status 1) when the
/// main window applies it (`MenuRightHeld`), any other when it is stored granted
/// (`MenuRightStored`), whatever the list's own Status said.
Recordset EditorMenuRights(const Recordset& list, const Recordset& storedRows);

/// Whether saving a right as `granted` must write the employee's row of that number:
/// always when he has one; without one, only when it grants or refuses what having no
/// row already does (so an unchanged save adds no row and changes no right).
bool MenuRightNeedsRow(int menuId, bool granted, const Recordset& storedRows);
