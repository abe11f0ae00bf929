/*
 * Turns an employee's stored menu rights into RightsChange lists for the main window, and keeps
 * one shared clsUserSetting, created on first use, in the program globals.
 */
#include "rights/rules/clsUserSetting.h"

#include "data/Connection.h"
#include "data/Globals.h"

QList<RightsChange> clsUserSetting::Initialize_Menu()
{
    QList<RightsChange> off;
    for (RightsItem item : InitiallyDisabledItems())
        off.push_back({item, false});
    return off;
}

QList<RightsChange> clsUserSetting::Get_AccessRights(const QString& employeeId)
{
    const Recordset rows = StoredMenuRights(employeeId);
    // No stored rows gives no changes, so every item keeps the state it already has.
    if (rows.isEmpty())
        return {};
    return RightsChangesForRows(rows);
}

clsUserSetting& UserRights()
{
    if (!G.UserRights)
        G.UserRights = std::make_shared<clsUserSetting>();
    return *G.UserRights;
}
