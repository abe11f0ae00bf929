#pragma once

#include <QDateTime>

/// The embedded database's server clock. On SQL Server the clock is the server's own
/// (GETDATE()); here it is the workstation's, unless a test fixes it.
namespace ServerClock {
QDateTime now();
/// Fixes the clock at a moment (tests); it then stands still.
void fix(const QDateTime& moment);
/// Back to the real clock.
void release();
}
