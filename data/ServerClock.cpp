#include "data/ServerClock.h"

namespace {
QDateTime g_fixed;
}

namespace ServerClock {
QDateTime now()
{
    if (g_fixed.isValid())
        return g_fixed;
    const QDateTime t = QDateTime::currentDateTime();
    // The server's clock has whole milliseconds at most; keep seconds for stored dates.
    return t.addMSecs(-t.time().msec());
}
void fix(const QDateTime& moment) { g_fixed = moment; }
void release() { g_fixed = QDateTime(); }
}
