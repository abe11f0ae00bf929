/*
 * Applies menu rights to the main window through a provider function it registers and keeps in a
 * function-local static. Initialize_Menu disables the listed items; Get_AccessRights then enables
 * or disables those with stored rows. UserRights creates the shared instance in G on first use.
 */
#include "rights/clsUserSetting.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"

namespace {
std::function<RightsTarget&()>& provider()
{
    static std::function<RightsTarget&()> p;
    return p;
}

RightsTarget& target()
{
    // Throws a DbError when no provider is registered.
    if (!provider())
        throw DbError(QStringLiteral("rights"), QStringLiteral("The main window is not available."));
    return provider()();
}
}

void SetRightsTargetProvider(std::function<RightsTarget&()> p) { provider() = std::move(p); }

void clsUserSetting::Initialize_Menu()
{
    RightsTarget& t = target();
    for (RightsItem item : InitiallyDisabledItems())
        t.setRightsItemEnabled(item, false);
}

void clsUserSetting::Get_AccessRights(const QString& employeeId)
{
    m_lastQuery = QStringLiteral("SELECT * FROM Clinical_Area..tbGenericUserSetting WHERE employeeid = ? "
                                 "ORDER BY CAST(menuid AS INT) ASC");
    const Recordset rows = CurrentConnection().Open(m_lastQuery, {employeeId.trimmed()});
    // With no rows the target is not asked for, so nothing changes and no error is raised.
    if (rows.isEmpty())
        return;
    RightsTarget& t = target();
    for (const RightsChange& c : RightsChangesForRows(rows))
        t.setRightsItemEnabled(c.item, c.enabled);
}

clsUserSetting& UserRights()
{
    if (!G.UserRights)
        G.UserRights = std::make_shared<clsUserSetting>();
    return *G.UserRights;
}
