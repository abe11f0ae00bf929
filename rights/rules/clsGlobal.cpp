/*
 * Sends each audit line to spSaveUserLogs on the current connection, and keeps one clsGlobal,
 * created on first use, in the program globals.
 */
#include "rights/rules/clsGlobal.h"

#include "data/Connection.h"
#include "data/Globals.h"

void clsGlobal::SaveAuditTrail_UserLogFile(const QString& departmentCode, const QString& userId, const QString& remark)
{
    CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spSaveUserLogs"), {departmentCode, userId, remark});
}

clsGlobal& AuditTrail()
{
    if (!G.AuditTrail)
        G.AuditTrail = std::make_shared<clsGlobal>();
    return *G.AuditTrail;
}
