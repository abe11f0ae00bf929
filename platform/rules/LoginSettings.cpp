#include "platform/rules/LoginSettings.h"

#include "db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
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
QString fileKey(const QString& path)
{
    const QString canonical = QFileInfo(path).absoluteFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex());
}
// Each program's mark: "EmbeddedUse/<file>/<process>-<its start>".
QString usersGroup(const QString& path) { return QStringLiteral("EmbeddedUse/") + fileKey(path); }
// The one mark of the versions before, which every program overwrote.
QString earlierMark(const QString& path) { return QStringLiteral("EmbeddedInUse/") + fileKey(path); }
QString damageKey(const QString& path) { return QStringLiteral("EmbeddedDamaged/") + fileKey(path); }

// What the system tells of a process: its state, its kernel flags and when it started,
// in the system's ticks since it came up (0 when unknown: the process is gone, or the
// system does not tell).
struct ProcessLook {
    char state = 0;
    quint64 flags = 0;
    qint64 start = 0;
};

ProcessLook lookAt(qint64 pid)
{
    ProcessLook out;
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return out;
    const QByteArray line = stat.readAll();
    // The name in brackets may hold spaces; the fields after it are the state, then
    // plain numbers: the flags the 7th of them, the start time the 20th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (!fields.isEmpty() && !fields.at(0).isEmpty())
        out.state = fields.at(0).at(0);
    if (fields.size() > 6)
        out.flags = fields.at(6).toULongLong();
    if (fields.size() > 19)
        out.start = fields.at(19).toLongLong();
#else
    Q_UNUSED(pid);
#endif
    return out;
}

qint64 processStart(qint64 pid) { return lookAt(pid).start; }

// A process that has ended though its number still answers: a zombie its parent has
// not reaped (Z), one being reaped (X), or one being torn down (the kernel's "exiting"
// flag, set before it lets go of its files and their locks). It writes nothing more.
bool ended(const ProcessLook& look)
{
    constexpr quint64 exitingFlag = 0x4;
    return look.state == 'Z' || look.state == 'X' || (look.flags & exitingFlag) != 0;
}

bool alive(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM) && !ended(lookAt(pid));
#else
    return pid == QCoreApplication::applicationPid();
#endif
}

// A mark names a program still running when its process is there and started when the
// mark says: a process that took over the number of a crashed one is not that program.
bool stillRunning(const QString& mark)
{
    const qint64 pid = mark.section(u'-', 0, 0).toLongLong();
    const qint64 start = mark.section(u'-', 1, 1).toLongLong();
    if (!alive(pid))
        return false;
    const qint64 now = processStart(pid);
    return start == 0 || now == 0 || now == start;
}

QString ownMark(qint64 pid) { return QStringLiteral("%1-%2").arg(pid).arg(processStart(pid)); }
}

void begin(const QString& path, qint64 pid)
{
    QSettings s;
    s.setValue(usersGroup(path) + u'/' + ownMark(pid < 0 ? QCoreApplication::applicationPid() : pid),
               QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}

void end(const QString& path)
{
    QSettings s;
    s.remove(usersGroup(path) + u'/' + ownMark(QCoreApplication::applicationPid()));
}

QStringList uncleanEnds(const QString& path)
{
    QSettings s;
    QStringList out;
    const QVariant earlier = s.value(earlierMark(path));
    if (earlier.isValid() && !alive(earlier.toLongLong()))
        out << earlierMark(path);
    s.beginGroup(usersGroup(path));
    const QStringList marks = s.childKeys();
    s.endGroup();
    for (const QString& mark : marks)
        if (!stillRunning(mark))
            out << usersGroup(path) + u'/' + mark;
    return out;
}

bool endedUncleanly(const QString& path) { return !uncleanEnds(path).isEmpty(); }

void checkedWhole(const QString& path, const QStringList& ends)
{
    QSettings s;
    // Only this file's marks: a list handed over by mistake removes nothing else.
    for (const QString& key : ends)
        if (key == earlierMark(path) || key.startsWith(usersGroup(path) + u'/'))
            s.remove(key);
}

void markDamaged(const QString& path, const QString& problem)
{
    QSettings().setValue(damageKey(path), problem.isEmpty() ? QStringLiteral("damage") : problem);
}

bool damageFound(const QString& path) { return QSettings().contains(damageKey(path)); }

QString damage(const QString& path)
{
    const QVariant v = QSettings().value(damageKey(path));
    if (!v.isValid())
        return QString();
    // The versions before noted only that damage was found.
    const QString text = v.toString();
    return text.isEmpty() || text == QLatin1String("true") ? QStringLiteral("found by an earlier check") : text;
}

void clearDamage(const QString& path) { QSettings().remove(damageKey(path)); }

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
