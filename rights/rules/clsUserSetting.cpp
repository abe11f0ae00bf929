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
    m_lastQuery = QStringLiteral("SELECT * FROM Clinical_Area..tbGenericUserSetting WHERE employeeid = ? "
                                 "ORDER BY CAST(menuid AS INT) ASC");
    const Recordset rows = CurrentConnection().Open(m_lastQuery, {employeeId.trimmed()});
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
