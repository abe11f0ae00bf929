/*
 * Tells the user in an information box titled "Message" that the named command is unavailable.
 */
#include "app/NotAvailable.h"

#include "common/Messages.h"

void NotAvailableInThisVersion(const QString& command)
{
    MsgBox(command + QStringLiteral(" is not available in this version."), vbInformation, QStringLiteral("Message"));
}
