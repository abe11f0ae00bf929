#include "db/StandIns.h"

namespace {

// Clinical_Area..spGeneric_SaveUserRights (employee, menu number, 1 or 0): the status of
// one right; every stored row of that number follows, so no older row can contradict it.
Recordset saveUserRights(Connection& c, const QVariantList& args)
{
    const QString employee = StandIns::arg(args, 0).trimmed();
    const QString menu = StandIns::arg(args, 1).trimmed();
    const int status = StandIns::argNumber(args, 2) != 0 ? 1 : 0;
    const int updated = c.Execute(QStringLiteral("UPDATE Clinical_Area..tbGenericUserSetting SET Status = ? "
                                                 "WHERE EmployeeID = ? AND CAST(MenuID AS INT) = CAST(? AS INT)"),
                                  {status, employee, menu});
    if (updated == 0)
        c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status) VALUES (?, ?, ?)"),
                  {employee, menu, status});
    return {};
}

} // namespace

void register_spGeneric_SaveUserRights()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveUserRights"), saveUserRights);
}
