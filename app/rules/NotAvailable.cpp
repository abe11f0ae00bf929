/*
 * Shows an information box saying the named command is not available in this version.
 */
#include "app/rules/NotAvailable.h"

#include "data/Messages.h"

void NotAvailableInThisVersion(const QString& command)
{
    MsgBox(command + QStringLiteral(" is not available in this version."), vbInformation, QStringLiteral("Message"));
}
