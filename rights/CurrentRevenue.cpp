/*
 * Answers whether a current revenue is set; when its trimmed code is empty it tells the user so
 * and answers false.
 */
#include "rights/CurrentRevenue.h"

#include "data/Globals.h"
#include "data/Messages.h"

bool RequireCurrentRevenue()
{
    if (!G.CurrentRevenueCode.trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("You have no revenue to work for.\nPlease ask the administrator to give you access to a revenue."),
           vbInformation, QStringLiteral("Message"));
    return false;
}
