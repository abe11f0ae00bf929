// A save beside other programs on one embedded file, with those programs real processes
// (this test program started again): one holds the file's write lock, and is killed or
// lets go; one is killed and left unreaped by its parent, the test.
#include "data/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"
#include "platform/dlgLogin.h"
#include "platform/rules/LoginSettings.h"
#include "platform/rules/PasswordHash.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Seeds.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"
#include "ui/ProgressWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const char* kLockFolderVar = "BREVANTA_LOCK_WORKER_FOLDER"; // the file, the settings and the notes
const char* kLockNameVar = "BREVANTA_LOCK_WORKER_NAME";

QString lockFileIn(const QString& folder) { return folder + QStringLiteral("/gc.db"); }
QString lockSettingsIn(const QString& folder) { return folder + QStringLiteral("/settings"); }

// The other program: marks its use of the file, takes the write lock with a line of its
// own written, notes "<name>.locked", and holds it until the test writes
// "<name>.release" (then gives it back, writing nothing, and ends cleanly) or kills it.
void holdsTheWriteLock()
{
    const QString folder = qEnvironmentVariable(kLockFolderVar);
    const QString name = qEnvironmentVariable(kLockNameVar);
    ASSERT_FALSE(folder.isEmpty() || name.isEmpty());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, lockSettingsIn(folder));
    const QString path = lockFileIn(folder);
    EmbeddedFileUse::begin(path);
    {
        auto c = Connection::openSqlite(path);
        TestsOwnSql own;
        Transaction tx(*c);
        c->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Text) VALUES (?)"), {name});
        QFile locked(folder + u'/' + name + QStringLiteral(".locked"));
        ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
        locked.close();
        QDeadlineTimer bound(120000);
        while (!QFile::exists(folder + u'/' + name + QStringLiteral(".release")) && !bound.hasExpired())
            QThread::msleep(10);
    }
    EmbeddedFileUse::end(path);
}

const TestWorker lockWorker("holdlock", &holdsTheWriteLock);

// The state letter of a process ("Z" for a zombie), or "" once it is gone.
QString processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return QString::fromLatin1(line.mid(line.lastIndexOf(')') + 2, 1));
}

class SaveLockProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The test looks at the same settings as its programs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, lockSettingsIn(m_folder.path()));
        Connection::EmbeddedOnlySql testsOwn; // the test's own file
        auto c = EmbeddedDb::createFresh(path(), false);
        seeds::Employee(*c).id("0042").name("O'BRIEN", "ANNE", "CRUZ").rightCode("A")
            .passwordHash(PasswordHash::make(QStringLiteral("it's-me"))).insert();
        c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbNote (Text TEXT)"));
        fillBulkTable(*c);
    }
    void TearDown() override
    {
        EmbeddedDb::setCheckStartHook(nullptr);
        m_user.logOut();
        for (pid_t pid : m_programs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    QString path() const { return lockFileIn(m_folder.path()); }

    // Starts the other program; it is reaped only when the test says so (or at its end).
    pid_t start(const QString& name)
    {
        const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(kLockFolderVar) + '=' + m_folder.path().toStdString());
        env.push_back(std::string(kLockNameVar) + '=' + name.toStdString());
        env.push_back(std::string(kTestWorkerVariable) + "=holdlock");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string arg0 = program.toStdString();
        char* argv[] = {arg0.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, envp.data()), 0);
        m_programs.push_back(pid);
        return pid;
    }
    void forget(pid_t pid) { std::erase(m_programs, pid); }
    bool waitForNote(const QString& name, const char* what)
    {
        const QString note = m_folder.filePath(name + u'.' + QLatin1String(what));
        QDeadlineTimer bound(120000);
        while (!QFile::exists(note) && !bound.hasExpired())
            QThread::msleep(20);
        return QFile::exists(note);
    }
    void release(const QString& name)
    {
        QFile f(m_folder.filePath(name + QStringLiteral(".release")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    void logIn()
    {
        m_user.settings.embeddedPath = path();
        m_user.settings.embeddedPathSet = true;
        m_user.settings.sqlServerConnection.clear();
        dlgLogin login(m_user);
        login.txtUserCode->setText(QStringLiteral("0042"));
        login.txtPassword->setText(QStringLiteral("it's-me"));
        login.cmdOK->click();
        ASSERT_TRUE(m_user.Connected);
    }
    // Saves a line as the program's saves do; answers "saved" or what the user is told.
    QString saveALine(const QString& text)
    {
        Connection& conn = m_user.sqlconnection();
        TestsOwnSql own; // a save of the test's own, on its own table
        try {
            Transaction tx(conn);
            conn.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Text) VALUES (?)"), {text});
            tx.commit();
        } catch (const DbError& e) {
            return e.message();
        }
        return QStringLiteral("saved");
    }
    int linesSaved(const QString& text)
    {
        auto look = Connection::openSqlite(path());
        TestsOwnSql own;
        return look->scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote WHERE Text = ?"), {text}).toInt();
    }

    QTemporaryDir m_folder;
    clsCurrentUser m_user;
    std::vector<pid_t> m_programs;
};

// Whether another program could take the file's write lock at once.
bool writeLockFree(const QString& path)
{
    sqlite3* h = nullptr;
    bool free = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 0);
        free = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (free)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(h);
    return free;
}

}

// A program killed while this one's save waits for its write lock has ended uncleanly:
// the save reads the file whole before it writes, but never with the lock held (another
// program's save could take it while the check reads), and the save then lands.
TEST_F(SaveLockProcessesTest, ASaveMeetsTheCheckWithoutHoldingTheLock)
{
    logIn();
    EXPECT_FALSE(m_user.wholeFileCheckRunning());
    std::atomic<int> checks = 0;
    std::atomic<bool> lockFreeWhileChecking = true;
    EmbeddedDb::setCheckStartHook([&, file = path()] {
        ++checks;
        if (!writeLockFree(file))
            lockFreeWhileChecking = false;
    });

    const pid_t other = start(QStringLiteral("A"));
    ASSERT_TRUE(waitForNote(QStringLiteral("A"), "locked"));
    // Killed, and reaped by its parent, while the save waits for its lock.
    std::thread killer([other] {
        QThread::msleep(1000);
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
    });
    forget(other);
    const QString saved = saveALine(QStringLiteral("MINE"));
    killer.join();

    EXPECT_EQ(saved, QStringLiteral("saved"));
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(lockFreeWhileChecking);
    for (int i = 0; i < 5; ++i)
        processEvents();
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path()));
    EXPECT_EQ(linesSaved(QStringLiteral("MINE")), 1);
    EXPECT_EQ(linesSaved(QStringLiteral("A")), 0);
}

// A program killed and not reaped by its parent stays a zombie: its number still answers
// and its start time is unchanged, but it has ended, and uncleanly. The next login reads
// the file whole.
TEST_F(SaveLockProcessesTest, AZombieProgramHasEndedUncleanly)
{
    const pid_t other = start(QStringLiteral("Z"));
    ASSERT_TRUE(waitForNote(QStringLiteral("Z"), "locked"));
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path()));
    ::kill(other, SIGKILL);
    QDeadlineTimer bound(30000);
    while (processState(other) != QLatin1String("Z") && !bound.hasExpired())
        QThread::msleep(10);
    ASSERT_EQ(processState(other), QStringLiteral("Z"));
    ASSERT_EQ(::kill(other, 0), 0);

    EXPECT_TRUE(EmbeddedFileUse::endedUncleanly(path()));
    // The check is held at its start, so the login is seen to have started it.
    std::atomic<bool> held = true;
    EmbeddedDb::setCheckStartHook([&] {
        while (held)
            QThread::msleep(5);
    });
    logIn();
    EXPECT_TRUE(m_user.wholeFileCheckRunning());
    held = false;
    EXPECT_EQ(saveALine(QStringLiteral("MINE")), QStringLiteral("saved"));
    for (int i = 0; i < 5; ++i)
        processEvents();
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path()));
    EXPECT_EQ(processState(other), QStringLiteral("Z")); // still unreaped
}

// A save that waits for another program's save says so after a moment, while the
// windows keep painting, and lands once the other program lets go.
TEST_F(SaveLockProcessesTest, ASaveWaitingForAnotherUsersSaveSaysSo)
{
    logIn();
    const pid_t other = start(QStringLiteral("B"));
    ASSERT_TRUE(waitForNote(QStringLiteral("B"), "locked"));
    QString shown;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(ui::kProgressWindowName) && w->isVisible()) {
                shown = w->windowTitle();
                if (auto* text = w->findChild<QLabel*>(QStringLiteral("lblProgress")))
                    shown += u'\n' + text->text();
            }
        release(QStringLiteral("B"));
    });
    look.start(1500);
    const QString saved = saveALine(QStringLiteral("MINE"));
    release(QStringLiteral("B"));
    ::waitpid(other, nullptr, 0);
    forget(other);

    EXPECT_EQ(shown, clsCurrentUser::lockWaitTitle() + u'\n'
                         + clsCurrentUser::lockWaitText(Connection::kEmbeddedLockWaitSeconds));
    EXPECT_EQ(saved, QStringLiteral("saved"));
    EXPECT_EQ(linesSaved(QStringLiteral("MINE")), 1);
    EXPECT_EQ(linesSaved(QStringLiteral("B")), 0);
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path()));
}
