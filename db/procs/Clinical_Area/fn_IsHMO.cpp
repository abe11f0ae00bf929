#include "db/StandIns.h"

namespace {

// Clinical_Area.dbo.fn_IsHMO(ID number): 'Y' when the admission or out-patient visit is
// on a company account marked as an HMO, 'N' otherwise (also for an unknown ID number
// or a personal account).
QVariant fnIsHmo(Connection& c, const QVariantList& args)
{
    const QString idNum = StandIns::arg(args, 0);
    QVariant account = c.scalar(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IdNum = ?"), {idNum});
    if (!account.isValid())
        account = c.scalar(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?"), {idNum});
    if (!account.isValid() || account.isNull() || account.toString().isEmpty())
        return QStringLiteral("N");
    const QVariant hmo =
        c.scalar(QStringLiteral("SELECT IsHMO FROM Build_File..tbCoCompany WHERE AccountNum = ?"), {account});
    return hmo.isValid() && !hmo.isNull() && hmo.toInt() != 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

void register_fn_IsHMO()
{
    StandIns::addFunction(QStringLiteral("Clinical_Area.dbo.fn_IsHMO"), 1, fnIsHmo);
}
