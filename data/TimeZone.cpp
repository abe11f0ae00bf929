#include "data/TimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

void LoadTimeZoneOnce()
{
#if defined(Q_OS_UNIX)
    // ":file" names the same zone the unset TZ stands for; without the file the C
    // library falls back to UTC either way.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
#endif
}
