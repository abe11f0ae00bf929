#include "db/StandIns.h"

namespace {

// Patient_Data.dbo.fn_GetEmployeeName(employee): "LAST, FIRST MIDDLE", NULL for an
// unknown employee.
QVariant employeeName(Connection& c, const QVariantList& args)
{
    // An employee may have rows under several departments; ordering by DepartmentID makes the row
    // of the lowest department the one read.
    const Recordset rs = c.Open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Password..tbPasswordMain "
                                               "WHERE EmployeeID = ? ORDER BY DepartmentID"),
                                {StandIns::arg(args, 0)});
    if (rs.isEmpty())
        return {};
    QString name = rs.text(0, QStringLiteral("LastName")).trimmed() + QStringLiteral(", ")
                   + rs.text(0, QStringLiteral("FirstName")).trimmed();
    const QString middle = rs.text(0, QStringLiteral("MiddleName")).trimmed();
    // A blank middle name adds nothing, so "Cruz, Ana" gets no trailing space.
    if (!middle.isEmpty())
        name += u' ' + middle;
    return name;
}

} // namespace

void register_fn_GetEmployeeName()
{
    StandIns::addFunction(QStringLiteral("Patient_Data.dbo.fn_GetEmployeeName"), 1, employeeName);
}
