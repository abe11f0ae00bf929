#include "pricing/rules/modChargeSlip.h"

#include "data/Connection.h"

QString GenerateChargeSlipNo(const QString& departmentCode, const QString& patientType)
{
    // Empty unless the database answers: a department without a number row must not get
    // the last number handed out again.
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"),
                                                      {departmentCode, patientType});
    return rs.isEmpty() ? QString(QLatin1String("")) : rs.text(0, QStringLiteral("ChargeSlip"));
}

void ClearChargeSlipReport(const QString& employeeCode)
{
    CurrentConnection().Execute(QStringLiteral("DELETE FROM REPORTS..tbChargeSlip WHERE UserID = ?"), {employeeCode});
}
