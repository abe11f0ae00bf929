#include "pricing/modChargeSlip.h"

#include "data/Connection.h"
#include "data/Globals.h"

QString GenerateChargeSlipNo(const QString& departmentCode, const QString& patientType)
{
    // Emptied first: a department without a number row must not get the last number
    // handed out again.
    G.ChargeSlipNo = QString(QLatin1String(""));
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"),
                                                      {departmentCode, patientType});
    if (!rs.isEmpty())
        G.ChargeSlipNo = rs.text(0, QStringLiteral("ChargeSlip"));
    return G.ChargeSlipNo;
}

void ClearChargeSlipReport(const QString& employeeCode)
{
    CurrentConnection().Execute(QStringLiteral("DELETE FROM REPORTS..tbChargeSlip WHERE UserID = ?"), {employeeCode});
}
