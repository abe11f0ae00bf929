// Several programs on one embedded file after one of them ended without closing it:
// each program is this test program started again, logging in through the login
// dialog on the file and then saving a line, with its whole-file check held until the
// test lets it read.
#include "data/DbError.h"
#include "data/Messages.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"
#include "platform/dlgLogin.h"
#include "platform/rules/LoginSettings.h"
#include "platform/rules/PasswordHash.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Seeds.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

const char* kFolderVar = "BREVANTA_LOGIN_WORKER_FOLDER"; // the file, the settings and the notes
const char* kNameVar = "BREVANTA_LOGIN_WORKER_NAME";

QString fileIn(const QString& folder) { return folder + QStringLiteral("/gc.db"); }
QString settingsIn(const QString& folder) { return folder + QStringLiteral("/settings"); }

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A program's boxes are written down, one a line, and answered OK.
class NotedMessages : public MessageService {
public:
    explicit NotedMessages(QString path) : m_path(std::move(path)) { m_previous = setMessageService(this); }
    ~NotedMessages() override { setMessageService(m_previous); }
    int show(const MessageRequest& r) override
    {
        QFile f(m_path);
        if (f.open(QIODevice::Append))
            f.write(r.text.toUtf8() + '\n');
        return vbOK;
    }

private:
    QString m_path;
    MessageService* m_previous;
};

// One of the programs: logs in on the file through the login dialog, notes whether it
// reads the file whole, then saves a line and notes what came of it. Its check reads
// only once the test has written "<name>.release".
void logsInAndSavesALine()
{
    const QString folder = qEnvironmentVariable(kFolderVar);
    const QString name = qEnvironmentVariable(kNameVar);
    ASSERT_FALSE(folder.isEmpty() || name.isEmpty());
    const QString notes = folder + u'/' + name;
    // A note appears whole: the test reads it as soon as its file is there.
    auto note = [&](const char* what, const QString& text) {
        QSaveFile f(notes + u'.' + QLatin1String(what));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        ASSERT_TRUE(f.commit());
    };
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsIn(folder));
    NotedMessages messages(notes + QStringLiteral(".messages"));
    EmbeddedDb::setCheckStartHook([notes] {
        QDeadlineTimer bound(90000);
        while (!QFile::exists(notes + QStringLiteral(".release")) && !bound.hasExpired())
            QThread::msleep(10);
    });

    clsCurrentUser user;
    user.settings.embeddedPath = fileIn(folder);
    user.settings.embeddedPathSet = true;
    user.settings.sqlServerConnection.clear();
    {
        dlgLogin login(user);
        login.txtUserCode->setText(QStringLiteral("0042"));
        login.txtPassword->setText(QStringLiteral("it's-me"));
        login.cmdOK->click();
    }
    note("in", !user.Connected ? QStringLiteral("refused")
               : user.wholeFileCheckRunning() ? QStringLiteral("checking") : QStringLiteral("not checking"));
    if (!user.Connected)
        return;
    QString saved = QStringLiteral("saved");
    {
        Connection& conn = user.sqlconnection();
        TestsOwnSql own; // a save of the test's own, on its own table
        try {
            Transaction tx(conn);
            conn.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbNote (Text) VALUES (?)"), {name});
            tx.commit();
        } catch (const DbError& e) {
            saved = e.message();
        }
    }
    note("saved", saved);
    // What the check found is told once the save has told its own.
    for (int i = 0; i < 5; ++i)
        processEvents();
    user.logOut();
}

const TestWorker loginWorker("login", &logsInAndSavesALine);

class LoginProcessesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The test looks at the same settings as its programs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsIn(m_folder.path()));
    }
    void TearDown() override
    {
        for (auto& p : m_programs) {
            p->kill();
            p->waitForFinished();
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    QProcess* start(const QString& name)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderVar), m_folder.path());
        env.insert(QString::fromLatin1(kNameVar), name);
        env.insert(QString::fromLatin1(kTestWorkerVariable), QStringLiteral("login"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        m_programs.emplace_back(p);
        return p;
    }
    QString noted(const QString& name, const char* what) const
    {
        return readAll(m_folder.filePath(name + u'.' + QLatin1String(what)));
    }
    // Waits until the program has noted `what` (or ended).
    bool waitForNote(QProcess* p, const QString& name, const char* what)
    {
        QDeadlineTimer bound(120000);
        const QString path = m_folder.filePath(name + u'.' + QLatin1String(what));
        while (!QFile::exists(path) && p->state() != QProcess::NotRunning && !bound.hasExpired())
            QThread::msleep(20);
        return QFile::exists(path);
    }
    void release(const QString& name)
    {
        QFile f(m_folder.filePath(name + QStringLiteral(".release")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir m_folder;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

}

// After a program ended without closing the file, program A logs in and its check
// reads; program B, started meanwhile, reads the file whole too and its save waits for
// that; A is killed in the middle of its check, and B then ends cleanly; program C
// still reads the file whole after A's unclean end. On a damaged file B saves nothing
// and C is refused the file.
TEST_P(LoginProcessesTest, EveryProgramOnTheFileKnowsOfEveryUncleanEndAndOfDamageFound)
{
    const bool damaged = GetParam();
    const QString path = fileIn(m_folder.path());
    {
        Connection::EmbeddedOnlySql testsOwn; // the test's own file
        auto c = EmbeddedDb::createFresh(path, false);
        seeds::Employee(*c).id("0042").name("O'BRIEN", "ANNE", "CRUZ").rightCode("A")
            .passwordHash(PasswordHash::make(QStringLiteral("it's-me"))).insert();
        c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbNote (Text TEXT)"));
        fillBulkTable(*c);
        const FilePages pages = pagesOf(*c);
        c.reset();
        if (damaged)
            ASSERT_TRUE(damageLastPage(path, pages));
    }
    // The program before, gone without closing the file.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    gone.waitForFinished();
    EmbeddedFileUse::begin(path, gonePid);

    QProcess* a = start(QStringLiteral("A"));
    ASSERT_TRUE(waitForNote(a, QStringLiteral("A"), "in"));
    EXPECT_EQ(noted(QStringLiteral("A"), "in"), QStringLiteral("checking"));

    QProcess* b = start(QStringLiteral("B"));
    ASSERT_TRUE(waitForNote(b, QStringLiteral("B"), "in"));
    EXPECT_EQ(noted(QStringLiteral("B"), "in"), QStringLiteral("checking"));
    // B's save waits for its check, as A's does.
    QThread::msleep(500);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("B.saved")))) << noted(QStringLiteral("B"), "saved").toStdString();
    release(QStringLiteral("B"));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(b->exitCode(), 0);
    if (damaged) {
        EXPECT_TRUE(noted(QStringLiteral("B"), "saved").contains(QStringLiteral("Nothing more can be saved to it")))
            << noted(QStringLiteral("B"), "saved").toStdString();
        EXPECT_TRUE(noted(QStringLiteral("B"), "messages").contains(QStringLiteral("is damaged")));
    } else {
        EXPECT_EQ(noted(QStringLiteral("B"), "saved"), QStringLiteral("saved"));
    }

    // A ends in the middle of its check; B's clean end has not settled that.
    a->kill();
    ASSERT_TRUE(a->waitForFinished(30000));
    EXPECT_TRUE(EmbeddedFileUse::endedUncleanly(path));

    // C's login waits for its check before use on a file found damaged; after an
    // unclean end alone it reads the file whole beside the work.
    if (damaged)
        release(QStringLiteral("C"));
    QProcess* c = start(QStringLiteral("C"));
    ASSERT_TRUE(waitForNote(c, QStringLiteral("C"), "in"));
    release(QStringLiteral("C"));
    ASSERT_TRUE(c->waitForFinished(120000));
    EXPECT_EQ(c->exitCode(), 0);
    if (damaged) {
        EXPECT_EQ(noted(QStringLiteral("C"), "in"), QStringLiteral("refused"));
        EXPECT_TRUE(noted(QStringLiteral("C"), "messages").contains(QStringLiteral("is damaged")))
            << noted(QStringLiteral("C"), "messages").toStdString();
    } else {
        EXPECT_EQ(noted(QStringLiteral("C"), "in"), QStringLiteral("checking"));
        EXPECT_EQ(noted(QStringLiteral("C"), "saved"), QStringLiteral("saved"));
        // C's check settled every unclean end.
        EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path));
    }

    auto look = Connection::openSqlite(path);
    TestsOwnSql testsOwn;
    EXPECT_EQ(look->scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), damaged ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(WholeAndDamaged, LoginProcessesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Damaged" : "Whole"; });
