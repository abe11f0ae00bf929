#include "rights/rules/CurrentRevenue.h"

#include "data/Globals.h"
#include "data/Messages.h"

bool RequireCurrentRevenue()
{
    if (!G.CurrentRevenueCode.trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("You have no revenue to work for.\nChoose one under File, Revenue Access (F5); "
                          "if none is listed, ask the administrator to give you access to a revenue."),
           vbInformation, QStringLiteral("Message"));
    return false;
}
