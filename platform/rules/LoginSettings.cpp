#include "platform/rules/LoginSettings.h"

#include "db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <csignal>

LoginSettings LoginSettings::load()
{
    UserSettingsFile::restrictToUser();
    QSettings s(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"));
    LoginSettings out;
    const QString path = expandHome(s.value(QStringLiteral("Embedded/Path")).toString().trimmed());
    out.embeddedPathSet = !path.isEmpty();
    out.embeddedPath = out.embeddedPathSet ? path : EmbeddedDb::defaultPath();
    out.sqlServerConnection = s.value(QStringLiteral("SqlServer/Connection")).toString().trimmed();
    out.sqlServerUser = s.value(QStringLiteral("SqlServer/User")).toString().trimmed();
    out.checkWholeFileRequested = QCoreApplication::arguments().contains(QStringLiteral("--check-database"));
    out.accessCode = ScramblerSettings::read(s);
    return out;
}

QString LoginSettings::expandHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

namespace EmbeddedFileUse {

namespace {
QString key(const QString& path, const char* group = "EmbeddedInUse/")
{
    const QString canonical = QFileInfo(path).absoluteFilePath();
    return QLatin1String(group)
        + QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool alive(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    return pid == QCoreApplication::applicationPid();
#endif
}
}

void begin(const QString& path, qint64 pid)
{
    QSettings().setValue(key(path), pid < 0 ? QCoreApplication::applicationPid() : pid);
}

void end(const QString& path)
{
    QSettings s;
    if (s.value(key(path)).toLongLong() == QCoreApplication::applicationPid())
        s.remove(key(path));
}

bool endedUncleanly(const QString& path)
{
    const QVariant v = QSettings().value(key(path));
    // A run still going (another window of the same user) is not an unclean end.
    return v.isValid() && !alive(v.toLongLong());
}

void markDamaged(const QString& path) { QSettings().setValue(key(path, "EmbeddedDamaged/"), true); }

bool damageFound(const QString& path) { return QSettings().value(key(path, "EmbeddedDamaged/")).toBool(); }

void clearDamage(const QString& path) { QSettings().remove(key(path, "EmbeddedDamaged/")); }

}

namespace UserSettingsFile {

QString path()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName())
        .fileName();
}

void restrictToUser()
{
    constexpr auto userOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    constexpr auto userOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileInfo file(path());
    const QString folder = file.absolutePath();
    // The folder named after the organisation is the program's own; the ones above it
    // (the user's configuration folder) are left as they are.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder, userOnlyFolder);
    QFile::setPermissions(folder, userOnlyFolder);
    QFile f(file.absoluteFilePath());
    if (!f.exists())
        (void)f.open(QIODevice::WriteOnly | QIODevice::NewOnly, userOnlyFile);
    f.close();
    QFile::setPermissions(file.absoluteFilePath(), userOnlyFile);
}

}
