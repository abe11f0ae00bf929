#include "platform/ReportFileTrust.h"

#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <vector>
#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ReportFileTrust {

QString configuredAdministratorsGroup()
{
    // The system-wide file alone: a user's own settings must not widen what is trusted.
    QSettings system(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Brevanta"),
                     QStringLiteral("Brevanta GC"));
    return system.value(QStringLiteral("Reports/AdministratorsGroup")).toString().trimmed();
}

#ifdef Q_OS_UNIX

namespace {

// Links followed before the path is taken for a loop, as the system's own limit.
constexpr int kMostLinks = 40;

QString accountName(uid_t uid)
{
    const passwd* p = getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group* g = getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

bool trustedAccount(uid_t uid) { return uid == 0 || uid == geteuid(); }

// A group whose only members are root and the running account (the account's own
// group, as most systems make one per account): its write bit lets nobody else in.
bool onlyTrustedMembers(gid_t gid)
{
    QStringList members;
    if (const group* g = getgrgid(gid)) {
        for (char** m = g->gr_mem; m && *m; ++m)
            members << QString::fromLocal8Bit(*m);
    } else {
        return false;
    }
    const QStringList trusted = {accountName(0), accountName(geteuid())};
    for (const QString& m : members)
        if (!trusted.contains(m))
            return false;
    // Accounts whose primary group it is are members too.
    bool only = true;
    setpwent();
    while (const passwd* p = getpwent()) {
        if (p->pw_gid == gid && !trustedAccount(p->pw_uid)) {
            only = false;
            break;
        }
    }
    endpwent();
    return only;
}

// One name met on the walk: a folder looked into, a link followed, or the file.
struct Step {
    enum Kind { Folder, Link, File } kind;
    QString path;
    struct stat st;
};

class Walk {
public:
    explicit Walk(const QString& administratorsGroup)
    {
        if (!administratorsGroup.isEmpty())
            if (const group* g = getgrnam(administratorsGroup.toLocal8Bit().constData()))
                m_adminGroup = g->gr_gid, m_hasAdminGroup = true;
    }

    Verdict run(const QString& path)
    {
        Verdict v;
        // Not cleaned: ".." after a link goes up from where the link leads.
        const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
        QStringList pending = absolute.split(u'/', Qt::SkipEmptyParts);
        QString dir = QStringLiteral("/");
        int links = 0;
        while (!pending.isEmpty()) {
            const QString name = pending.takeFirst();
            if (name == QLatin1String("."))
                continue;
            if (name == QLatin1String("..")) {
                dir = parentOf(dir);
                continue;
            }
            if (!lookInto(dir)) {
                v.missing = true;
                return v;
            }
            const QString entry = dir == QLatin1String("/") ? u'/' + name : dir + u'/' + name;
            struct stat st {};
            if (::lstat(QFile::encodeName(entry).constData(), &st) != 0) {
                v.missing = true;
                return v;
            }
            if (S_ISLNK(st.st_mode)) {
                m_steps.push_back({Step::Link, entry, st});
                if (++links > kMostLinks) {
                    v.refusal = QStringLiteral("its path leads through more than %1 links").arg(kMostLinks);
                    return v;
                }
                QByteArray target(4096, '\0');
                const ssize_t n = ::readlink(QFile::encodeName(entry).constData(), target.data(), target.size());
                if (n < 0 || n >= target.size()) {
                    v.missing = true;
                    return v;
                }
                const QString to = QFile::decodeName(target.left(n));
                pending = to.split(u'/', Qt::SkipEmptyParts) + pending;
                if (to.startsWith(u'/'))
                    dir = QStringLiteral("/");
                continue;
            }
            if (pending.isEmpty()) {
                if (!S_ISREG(st.st_mode)) {
                    v.missing = true;
                    return v;
                }
                m_steps.push_back({Step::File, entry, st});
                v.resolved = entry;
                v.device = quint64(st.st_dev);
                v.inode = quint64(st.st_ino);
                v.refusal = judge(dir);
                return v;
            }
            if (!S_ISDIR(st.st_mode)) {
                v.missing = true;
                return v;
            }
            dir = entry;
        }
        v.missing = true; // the path names a folder
        return v;
    }

private:
    static QString parentOf(const QString& dir)
    {
        const qsizetype slash = dir.lastIndexOf(u'/');
        return slash <= 0 ? QStringLiteral("/") : dir.left(slash);
    }

    bool lookInto(const QString& dir)
    {
        for (const Step& s : m_steps)
            if (s.kind == Step::Folder && s.path == dir)
                return true;
        struct stat st {};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
            return false;
        m_steps.push_back({Step::Folder, dir, st});
        return true;
    }

    bool trustedGroup(gid_t gid)
    {
        if (gid == 0 || (m_hasAdminGroup && gid == m_adminGroup))
            return true;
        auto it = m_groups.constFind(gid);
        if (it == m_groups.constEnd())
            it = m_groups.insert(gid, onlyTrustedMembers(gid));
        return *it;
    }

    // What is wrong with one step, in words that follow its name; empty when nothing.
    QString problem(const Step& s)
    {
        if (!trustedAccount(s.st.st_uid))
            return QStringLiteral("belongs to the account \"%1\", not to root or to you").arg(accountName(s.st.st_uid));
        if (s.kind == Step::Link)
            return QString(); // a link's own mode bits mean nothing
        // In a sticky folder (/tmp) only an entry's owner, the folder's owner and root may
        // rename or remove an entry, and every entry on the path is held to the owner rule.
        const bool sticky = s.kind == Step::Folder && (s.st.st_mode & S_ISVTX);
        if ((s.st.st_mode & S_IWOTH) && !sticky)
            return QStringLiteral("may be changed by any user of this computer");
        if ((s.st.st_mode & S_IWGRP) && !sticky && !trustedGroup(s.st.st_gid))
            return QStringLiteral("may be changed by the members of the group \"%1\"").arg(groupName(s.st.st_gid));
        return QString();
    }

    // The file first, then its own folder, then the rest of the path from the file up.
    QString judge(const QString& ownFolder)
    {
        const auto said = [](const QString& who, const QString& what) { return who + u' ' + what; };
        const Step& file = m_steps.back();
        if (const QString p = problem(file); !p.isEmpty())
            return said(QStringLiteral("it"), p);
        for (const Step& s : m_steps)
            if (s.kind == Step::Folder && s.path == ownFolder)
                if (const QString p = problem(s); !p.isEmpty())
                    return said(QStringLiteral("its folder"), p);
        for (auto s = m_steps.rbegin() + 1; s != m_steps.rend(); ++s) {
            if (s->kind == Step::Folder && s->path == ownFolder)
                continue;
            if (const QString p = problem(*s); !p.isEmpty())
                return said(s->kind == Step::Link ? QStringLiteral("the link \"%1\" on its path").arg(s->path)
                                                  : QStringLiteral("the folder \"%1\" on its path").arg(s->path),
                            p);
        }
        return QString();
    }

    std::vector<Step> m_steps;
    QHash<gid_t, bool> m_groups;
    gid_t m_adminGroup = 0;
    bool m_hasAdminGroup = false;
};

} // namespace

Verdict check(const QString& path, const QString& administratorsGroup)
{
    return Walk(administratorsGroup).run(path);
}

#else

Verdict check(const QString& path, const QString&)
{
    Verdict v;
    v.resolved = path;
    return v;
}

#endif

} // namespace ReportFileTrust
