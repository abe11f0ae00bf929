#include "db/procs/RightsProcs.h"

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

// Patient_Data.dbo.fn_GetEmployeeName(employee): "LAST, FIRST MIDDLE", NULL for an
// unknown employee.
QVariant employeeName(Connection& c, const QVariantList& args)
{
    const Recordset rs = c.Open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Password..tbPasswordMain "
                                               "WHERE EmployeeID = ? ORDER BY DepartmentID"),
                                {StandIns::arg(args, 0)});
    if (rs.isEmpty())
        return {};
    QString name = rs.text(0, QStringLiteral("LastName")).trimmed() + QStringLiteral(", ")
                   + rs.text(0, QStringLiteral("FirstName")).trimmed();
    const QString middle = rs.text(0, QStringLiteral("MiddleName")).trimmed();
    if (!middle.isEmpty())
        name += u' ' + middle;
    return name;
}

} // namespace

void registerRightsProcs()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveUserRights"), saveUserRights);
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveAccessRights"), saveAccessRights);
    StandIns::addFunction(QStringLiteral("Patient_Data.dbo.fn_GetEmployeeName"), 1, employeeName);
}
