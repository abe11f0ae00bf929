#pragma once

#include <QString>

/// Says in one line that a command's window is not part of this version yet
/// ("Cash Assessment is not available in this version."). Each command that calls it
/// drops the call when its window is built.
void NotAvailableInThisVersion(const QString& command);
