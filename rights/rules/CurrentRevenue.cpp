/*
 * Checks that the logged-in user has a current revenue before revenue work, and reads from
 * tbGenericAccess the revenues a user may access.
 */
#include "rights/rules/CurrentRevenue.h"

#include "data/Connection.h"
#include "data/Globals.h"
#include "data/Messages.h"

bool RequireCurrentRevenue()
{
    // A code of only spaces counts as none; in that case the message is shown and false is
    // returned.
    if (!G.CurrentRevenueCode.trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("You have no revenue to work for.\nChoose one under File, Revenue Access (F5); "
                          "if none is listed, ask the administrator to give you access to a revenue."),
           vbInformation, QStringLiteral("Message"));
    return false;
}

namespace rights {

QVector<UserRevenue> userRevenues(const QString& userId, bool postingOnly)
{
    const Recordset rs = CurrentConnection().Open(
        postingOnly ? QStringLiteral("SELECT REVENUEID, RevenueName FROM Clinical_Area..tbGenericAccess "
                                     "WHERE userid = ? AND RevTransSetting = 'Y' AND Status = 1")
                    : QStringLiteral("SELECT REVENUEID, RevenueName FROM Clinical_Area..tbGenericAccess "
                                     "WHERE userid = ? AND status = 1"),
        {userId});
    QVector<UserRevenue> revenues;
    for (int i = 0; i < rs.RecordCount(); ++i)
        revenues.push_back({rs.text(i, QStringLiteral("RevenueID")), rs.text(i, QStringLiteral("RevenueName"))});
    return revenues;
}

} // namespace rights
