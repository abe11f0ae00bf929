#include "db/StandIns.h"

namespace {

using StandIns::arg;

/// STATION..sp_Nurse_Update_OtherInfo (ID number, transplant code, dialysis code,
/// patient type): keeps the admission's or visit's transplant and dialysis state in its
/// ward notes row, adding the row when the patient has none yet. Answers no rows.
Recordset updateOtherInfo(Connection& c, const QVariantList& args)
{
    const QString id = arg(args, 0);
    Transaction tx(c);
    const int n = c.Execute(QStringLiteral("UPDATE Patient_Data..tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = ?"),
                            {arg(args, 1), arg(args, 2), id});
    if (n == 0)
        c.Execute(QStringLiteral("INSERT INTO Patient_Data..tbPatient2 (IDNum, transplantID, dialysisID, VIP, PatientsMed) "
                                 "VALUES (?, ?, ?, 0, 0)"),
                  {id, arg(args, 1), arg(args, 2)});
    tx.commit();
    return Recordset();
}

} // namespace

void register_sp_Nurse_Update_OtherInfo()
{
    StandIns::addProc(QStringLiteral("Station..sp_Nurse_Update_OtherInfo"), updateOtherInfo);
}
