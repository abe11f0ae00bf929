#include "platform/LoginSettings.h"

#include "db/EmbeddedDatabase.h"

#include <QSettings>

LoginSettings LoginSettings::load()
{
    QSettings s(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"));
    LoginSettings out;
    const QString path = s.value(QStringLiteral("Embedded/Path")).toString().trimmed();
    out.embeddedPathSet = !path.isEmpty();
    out.embeddedPath = out.embeddedPathSet ? path : EmbeddedDb::defaultPath();
    out.sqlServerConnection = s.value(QStringLiteral("SqlServer/Connection")).toString().trimmed();
    out.sqlServerUser = s.value(QStringLiteral("SqlServer/User")).toString().trimmed();
    out.accessCode = ScramblerSettings::read(s);
    return out;
}
