/*
 * Turns an employee's stored menu rights into the enabled state of main-window commands and gives
 * the rights editor the same reading. RightsChangesForMenu is the one table of menu numbers that
 * the other rules build on. Numbers it maps to nothing fall to MenuRightStored. MenuRightNeedsRow
 * reuses the editor's choice of rule to decide whether a save writes a row.
 */
#include "rights/rules/AccessRights.h"

#include "data/Connection.h"

#include <cmath>
#include <map>

QList<RightsChange> RightsChangesForMenu(int menuId, bool granted)
{
    using R = RightsItem;
    switch (menuId) {
    // Ignores granted, so menu 1 returns the same list for both statuses and MenuRightDecides
    // reports false for it.
    case 1: return {{R::mnuFile, true}};
    case 3: return {{R::mnuCashAssessment, granted}, {R::cmdCash, granted}};
    case 4: return {{R::mnuPostCharge, granted}, {R::cmdPostCharge, granted}};
    case 5: return {{R::mnuUserRights, granted}};
    case 6: return {{R::mnuModSetting, granted}};
    case 8: return {{R::mnuAssessment, granted}, {R::mnuAssessmentStatus, granted}};
    case 9: return {{R::mnuResult, granted}, {R::mnuResultEntry, granted}};
    default: return {};
    }
}

QList<RightsChange> RightsChangesForRows(const Recordset& rows)
{
    QList<RightsChange> out;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // Stored as text or number: "03" is menu 3; anything not a whole number is no menu.
        const double id = rows.number(i, QStringLiteral("menuid"));
        // A fractional id such as 3.5 is skipped; a whole id without a case still passes but
        // yields an empty list.
        if (id != std::floor(id))
            continue;
        // Only a true status grants; false and missing refuse.
        const bool granted = !rows.isNull(i, QStringLiteral("Status")) && rows.flag(i, QStringLiteral("Status"));
        out += RightsChangesForMenu(int(id), granted);
    }
    return out;
}

QList<RightsItem> InitiallyDisabledItems()
{
    using R = RightsItem;
    return {R::mnuCashAssessment, R::mnuPostCharge, R::mnuModSetting, R::mnuAssessment,
            R::mnuAssessmentStatus, R::mnuResult, R::mnuResultEntry};
}

bool MenuRightDecides(int menuId)
{
    // Equal lists mean the status changes nothing: true for 1 (File either way) and for every
    // number without a case, whose lists are both empty.
    return RightsChangesForMenu(menuId, true) != RightsChangesForMenu(menuId, false);
}

bool MenuRightHeld(int menuId, const Recordset& rows)
{
    const QList<RightsChange> granted = RightsChangesForMenu(menuId, true);
    if (granted.isEmpty())
        return false;
    // The items as start-up leaves them: on, but for those disabled before any right.
    std::map<RightsItem, bool> enabled;
    for (RightsItem item : InitiallyDisabledItems())
        enabled[item] = false;
    for (const RightsChange& c : RightsChangesForRows(rows))
        enabled[c.item] = c.enabled;
    const auto it = enabled.find(granted.first().item);
    // An item never set counts as on. For example, menu 5 with no rows is held, but menu 3 with no
    // rows is not.
    return it == enabled.end() || it->second;
}

int MenuNumber(const QVariant& stored)
{
    bool ok = false;
    const double id = stored.toString().trimmed().toDouble(&ok);
    // For example, " 03 " gives 3, while "3.5", "abc", negatives and values of 1e9 and up give -1,
    // keeping the int cast in range.
    return ok && id == std::floor(id) && id >= 0 && id < 1e9 ? int(id) : -1;
}

Recordset StoredMenuRights(const QString& employeeId)
{
    return CurrentConnection().Open(QStringLiteral("SELECT MenuID, Status FROM Clinical_Area..tbGenericUserSetting WHERE EmployeeID = ? "
                                                   "ORDER BY CAST(MenuID AS INT) ASC"),
                                    {employeeId.trimmed()});
}

Recordset StoredMenuRightsForSave(const QString& employeeId)
{
    // UPDLOCK with HOLDLOCK keep the rows read, and their range, locked until the enclosing
    // transaction ends, so this must run inside the save's transaction.
    return CurrentConnection().Open(QStringLiteral("SELECT MenuID, Status FROM Clinical_Area..tbGenericUserSetting WITH (UPDLOCK, "
                                                   "HOLDLOCK) WHERE EmployeeID = ? ORDER BY CAST(MenuID AS INT) ASC"),
                                    {employeeId.trimmed()});
}

bool MenuRightStored(int menuId, const Recordset& rows)
{
    bool granted = false;
    for (int i = 0; i < rows.RecordCount(); ++i)
        if (MenuNumber(rows.value(i, QStringLiteral("menuid"))) == menuId)
            granted = !rows.isNull(i, QStringLiteral("Status")) && rows.flag(i, QStringLiteral("Status"));
    return granted;
}

namespace {

bool hasRow(int menuId, const Recordset& rows)
{
    for (int i = 0; i < rows.RecordCount(); ++i)
        if (MenuNumber(rows.value(i, QStringLiteral("menuid"))) == menuId)
            return true;
    return false;
}

bool shownGranted(int menuId, const Recordset& rows)
{
    return MenuRightDecides(menuId) ? MenuRightHeld(menuId, rows) : MenuRightStored(menuId, rows);
}

} // namespace

Recordset EditorMenuRights(const Recordset& list, const Recordset& storedRows)
{
    const int code = list.columnIndex(QStringLiteral("Code"));
    const int status = list.columnIndex(QStringLiteral("Status"));
    if (code < 0 || status < 0)
        return list;
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < list.RecordCount(); ++i) {
        QVector<QVariant> row = list.rowAt(i);
        row[status] = shownGranted(MenuNumber(list.value(i, code)), storedRows) ? 1 : 0;
        rows.push_back(row);
    }
    return Recordset(list.columnNames(), rows);
}

bool MenuRightNeedsRow(int menuId, bool granted, const Recordset& storedRows)
{
    if (hasRow(menuId, storedRows))
        return true;
    // Menu 5 saved granted with no row matches the no-row default (held), so no row is written;
    // saved refused, it needs one. A file right saved granted also needs one.
    return granted != shownGranted(menuId, Recordset(storedRows.columnNames(), {}));
}
