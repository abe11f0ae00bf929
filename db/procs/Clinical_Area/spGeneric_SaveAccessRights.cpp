#include "db/StandIns.h"

namespace {

// Clinical_Area..spGeneric_SaveAccessRights (employee, revenue code, revenue name,
// setting code, status): the employee's access to one revenue. A revenue already
// granted keeps its place in the list.
Recordset saveAccessRights(Connection& c, const QVariantList& args)
{
    const QString employee = StandIns::arg(args, 0).trimmed();
    const QString revenue = StandIns::arg(args, 1).trimmed();
    const QString name = StandIns::arg(args, 2);
    const QString setting = StandIns::arg(args, 3);
    const int status = StandIns::argNumber(args, 4) != 0 ? 1 : 0;
    const int updated = c.Execute(QStringLiteral("UPDATE Clinical_Area..tbGenericAccess SET RevenueName = ?, RevTransSetting = ?, Status = ? "
                                                 "WHERE UserID = ? AND RevenueID = ?"),
                                  {name, setting, status, employee, revenue});
    if (updated == 0)
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {employee, revenue, name, setting, status});
    return {};
}

} // namespace

void register_spGeneric_SaveAccessRights()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveAccessRights"), saveAccessRights);
}
