#include "app/modStartup.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "platform/rules/LoginSettings.h"
#include "platform/rules/PasswordHash.h"
#include "platform/clsCurrentUser.h"
#include "platform/dlgLogin.h"
#include "db/EmbeddedDatabase.h"
#include "ui/ProgressWait.h"
#include "tests/support/Seeds.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <optional>

namespace {
// A hash of the earlier form, as older files hold them.
QString pbkdf2Hash(const QString& password, int iterations, int hashBytes = 32)
{
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(PasswordHash::pbkdf2(password.toUtf8(), salt, iterations, hashBytes).toBase64()));
}
}

TEST(PasswordHash, Argon2idMatchesOnlyTheRightPasswordAndEarlierHashesStillVerify)
{
    const QString h = PasswordHash::make(QStringLiteral("s3cret"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$"))) << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("s3cret")));
    EXPECT_NE(PasswordHash::make(QStringLiteral("s3cret")), h); // salted
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("s3cret"), h));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("S3cret"), h));
    EXPECT_FALSE(PasswordHash::needsRehash(h));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("s3cret"), QStringLiteral("s3cret")));
    EXPECT_FALSE(PasswordHash::verify(QString(), QStringLiteral("pbkdf2-sha256$x$$")));

    const QString old = pbkdf2Hash(QStringLiteral("s3cret"), 1000);
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("s3cret"), old));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("s3cre"), old));
    EXPECT_TRUE(PasswordHash::needsRehash(old));
    // A known vector of PBKDF2-HMAC-SHA256 (RFC 7914).
    EXPECT_EQ(PasswordHash::pbkdf2("passwd", "salt", 1, 16).toHex(), QByteArray("55ac046e56e3089fec1691c22544b605"));
    // Many iterations and two blocks (RFC 7914).
    EXPECT_EQ(PasswordHash::pbkdf2("Password", "NaCl", 80000, 64).toHex(),
              QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
    // A password longer than a hash block is hashed first, as HMAC does with its key.
    const QByteArray longPassword(100, 'p');
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, longPassword);
    mac.addData(QByteArray("salt") + QByteArray::fromHex("00000001"));
    QByteArray u = mac.result(), t = u;
    for (int i = 1; i < 3; ++i) {
        u = QMessageAuthenticationCode::hash(u, longPassword, QCryptographicHash::Sha256);
        for (int k = 0; k < t.size(); ++k)
            t[k] = char(t[k] ^ u[k]);
    }
    EXPECT_EQ(PasswordHash::pbkdf2(longPassword, "salt", 3, 32), t);
}

TEST(PasswordHash, StoredHashesTooShortOrOfAbsurdCostAreRefused)
{
    const QString pw = QStringLiteral("s3cret");
    const QString good = PasswordHash::make(pw);
    const QString params = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$");
    const QString rest = good.mid(params.size()); // salt$hash
    const QString salt = rest.section(u'$', 0, 0), hash = rest.section(u'$', 1, 1);
    const QString refused[] = {
        pbkdf2Hash(pw, 1000, 1),                                        // one byte matches by chance
        pbkdf2Hash(pw, 1000, 8),
        QStringLiteral("pbkdf2-sha256$50000000$AAAAAAAAAAAAAAAAAAAAAA==$") + QString(43, u'A') + u'=',
        params + salt + u'$' + hash.left(11),                            // an 8-byte hash
        QStringLiteral("$argon2id$v=19$m=4194304,t=2,p=1$") + rest,      // 4 GiB
        QStringLiteral("$argon2id$v=19$m=19456,t=100000,p=1$") + rest,
        QStringLiteral("$argon2id$v=19$m=19456,t=2,p=255$") + rest,
        QStringLiteral("$argon2i$v=19$m=19456,t=2,p=1$") + rest,
    };
    for (const QString& stored : refused)
        EXPECT_FALSE(PasswordHash::verify(pw, stored)) << stored.toStdString();
}

// Holds every whole-file check before it reads, until its window has been seen: what
// the window said, and how often the program's timers ticked meanwhile.
class HeldCheck {
public:
    HeldCheck()
    {
        EmbeddedDb::setCheckStartHook([this] {
            QDeadlineTimer bound(30000);
            while (!m_release.load() && !bound.hasExpired())
                QThread::msleep(5);
        });
        QObject::connect(&m_peek, &QTimer::timeout, [this] {
            ++ticks;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // What it said first, while the check was held.
                if (w->objectName() == QLatin1String(ui::kProgressWindowName) && w->isVisible() && shown.isEmpty()) {
                    shown = w->findChild<QLabel*>(QStringLiteral("lblProgress"))->text();
                    m_release = true;
                }
            }
        });
        m_peek.start(20);
    }
    ~HeldCheck() { m_release = true; }
    QString shown;
    int ticks = 0;

private:
    std::atomic<bool> m_release{false};
    QTimer m_peek;
};

class LoginTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A settings file of the test's own: the marks a login leaves for its file (in
        // use, damaged) are the test's to see, whatever the tests running beside it
        // write to theirs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        seeds::Employee(db()).id("0042").name("O'BRIEN", "ANNE", "CRUZ").rightCode("A")
            .passwordHash(PasswordHash::make(QStringLiteral("it's-me"))).insert();
    }
    // The login dialog, when it shows, answered as the user 0042 would.
    void expectLogIn()
    {
        dialogs->expect(QStringLiteral("dlgLogin"), [](QWidget* w) {
            auto* d = static_cast<dlgLogin*>(w);
            d->txtUserCode->setText(QStringLiteral("0042"));
            d->txtPassword->setText(QStringLiteral("it's-me"));
            d->cmdOK->click();
        });
    }
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        DbTest::TearDown();
    }
    QTemporaryDir m_settings;
};

TEST_F(LoginTest, ChecksCodeAndPasswordAgainstTheEmployeesTable)
{
    EmployeeIdentity who;
    EXPECT_TRUE(VerifyEmployeeLogin(db(), QStringLiteral(" 0042 "), QStringLiteral("it's-me"), &who));
    EXPECT_EQ(who.employeeCode, QStringLiteral("0042"));
    EXPECT_EQ(who.name, QStringLiteral("ANNE C. O'BRIEN"));
    EXPECT_TRUE(who.administrator);
    EXPECT_FALSE(VerifyEmployeeLogin(db(), QStringLiteral("0042"), QStringLiteral("wrong"), nullptr));
    EXPECT_FALSE(VerifyEmployeeLogin(db(), QStringLiteral("9999"), QStringLiteral("it's-me"), nullptr));
    EXPECT_FALSE(VerifyEmployeeLogin(db(), QStringLiteral("0042' OR '1'='1"), QStringLiteral("x"), nullptr));
}

TEST_F(LoginTest, DialogRefusesAWrongPasswordThenLogsIn)
{
    clsCurrentUser user;
    user.settings.embeddedPath = dbPath();
    user.settings.embeddedPathSet = true;
    user.settings.sqlServerConnection.clear();
    messages->expect(QStringLiteral("user code or password is not correct"));
    dialogs->expect(QStringLiteral("dlgLogin"), [](QWidget* w) {
        auto* d = static_cast<dlgLogin*>(w);
        EXPECT_EQ(d->cboDatabase->count(), 1);
        EXPECT_FALSE(d->txtServerPassword->isVisible());
        d->txtUserCode->setText(QStringLiteral("0042"));
        d->txtPassword->setText(QStringLiteral("nope"));
        d->cmdOK->click();
        EXPECT_TRUE(d->isVisible());              // still open for another try
        EXPECT_TRUE(d->txtPassword->text().isEmpty());
        d->txtPassword->setText(QStringLiteral("it's-me"));
        d->cmdOK->click();
        EXPECT_FALSE(d->isVisible());
    });
    user.showmain();
    ASSERT_TRUE(user.Connected);
    EXPECT_EQ(user.employeecode, QStringLiteral("0042"));
    EXPECT_EQ(user.Employeename, QStringLiteral("ANNE C. O'BRIEN"));
    EXPECT_TRUE(user.ServerPassword.isEmpty());
    EXPECT_TRUE(user.CheckUserSettings());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Password..tbPasswordMain")).toInt(), 1);
    user.logOut();
}

// After a run that ended uncleanly the file is read whole beside the work: the login
// does not wait for it and a whole file tells nothing; damage found is told, the file
// takes no more writes, and every later open reads it whole first (and refuses it
// while it is damaged).
TEST_F(LoginTest, AfterAnUncleanEndTheWholeFileIsReadBesideTheWork)
{
    clsCurrentUser user;
    user.settings.embeddedPath = dbPath();
    user.settings.embeddedPathSet = true;
    user.settings.sqlServerConnection.clear();
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    gone.waitForFinished();
    EmbeddedFileUse::begin(dbPath(), gonePid);
    auto logIn = [&] {
        expectLogIn();
        user.showmain();
    };
    logIn();
    ASSERT_TRUE(user.Connected);
    QDeadlineTimer bound(120000);
    while (user.wholeFileCheckRunning() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages->shown().isEmpty());
    EXPECT_FALSE(EmbeddedFileUse::damageFound(dbPath()));

    messages->expect(QStringLiteral("is damaged (page 12 is never used)"));
    user.wholeFileChecked(dbPath(), QStringLiteral("page 12 is never used"));
    {
        Connection::EmbeddedOnlySql testsOwn;
        EXPECT_THROW(user.sqlconnection().Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbAfterDamage (A TEXT)")),
                     DbError);
    }
    user.logOut();
    EXPECT_TRUE(EmbeddedFileUse::damageFound(dbPath()));
    logIn();                                   // read whole first: this file is whole after all
    ASSERT_TRUE(user.Connected);
    EXPECT_FALSE(user.wholeFileCheckRunning());
    EXPECT_FALSE(EmbeddedFileUse::damageFound(dbPath()));
    user.logOut();
}

// A file a check found damaged is read whole at the next start before the login goes
// on; meanwhile a window says why and how far the check has come, and the program's
// timers keep ticking.
TEST_F(LoginTest, TheCheckBeforeUseShowsWhyAndHowFarItHasCome)
{
    clsCurrentUser user;
    user.settings.embeddedPath = dbPath();
    user.settings.embeddedPathSet = true;
    user.settings.sqlServerConnection.clear();
    EmbeddedFileUse::markDamaged(dbPath(), QStringLiteral("page 12 is never used"));
    HeldCheck held;
    expectLogIn();
    user.showmain();
    ASSERT_TRUE(user.Connected);
    EXPECT_TRUE(held.shown.contains(QStringLiteral("a check found it damaged in an earlier run"))) << held.shown.toStdString();
    EXPECT_TRUE(held.shown.contains(QStringLiteral("Reading every page"))) << held.shown.toStdString();
    EXPECT_TRUE(held.shown.contains(QStringLiteral("% done."))) << held.shown.toStdString();
    EXPECT_GT(held.ticks, 5);
    EXPECT_FALSE(EmbeddedFileUse::damageFound(dbPath()));
    user.logOut();
}

// While that check reads, a save waits for its answer: on a file it finds damaged the
// save is refused, naming the damage, in a transaction or not, and nothing reaches the
// file before the user is told.
TEST_F(LoginTest, NothingIsSavedToAFileTheCheckAfterAnUncleanEndFindsDamaged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.db"));
    int page = 0, pageSize = 0;
    {
        Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
        auto c = EmbeddedDb::createFresh(path, false);
        seeds::Employee(*c).id("0042").name("O'BRIEN", "ANNE", "CRUZ").rightCode("A")
            .passwordHash(PasswordHash::make(QStringLiteral("it's-me"))).insert();
        c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbNote (Text TEXT)"));
        c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbBulk (Text TEXT)"));
        Transaction tx(*c);
        for (int i = 0; i < 400; ++i)
            c->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbBulk VALUES (?)"), {QString(300, QChar(u'a' + i % 26))});
        tx.commit();
        page = c->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        pageSize = c->scalar(QStringLiteral("PRAGMA page_size")).toInt();
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(qint64(page - 1) * pageSize + 8);
        f.write(QByteArray(64, '\xff'));
    }
    clsCurrentUser user;
    user.checkWholeFileAfterLogin = true;
    auto c = Connection::openSqlite(path);
    std::optional<HeldCheck> held(std::in_place);
    ASSERT_TRUE(user.logIn(c, QStringLiteral("0042"), QStringLiteral("it's-me")));
    Connection& conn = user.sqlconnection();
    TestsOwnSql own; // saves of the test's own, on its own table
    const QString insert = QStringLiteral("INSERT INTO Clinical_Area..tbNote (Text) VALUES (?)");
    try {
        Transaction tx(conn);
        conn.Execute(insert, {QStringLiteral("in a transaction")});
        tx.commit();
        ADD_FAILURE() << "saved to a damaged file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is damaged"))) << e.message().toStdString();
        // Told as the save's failure, it is not offered to be tried again.
        const QString told = NothingSaved(e).message();
        EXPECT_TRUE(told.contains(QStringLiteral("Nothing more can be saved to it"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("tried again"))) << told.toStdString();
    }
    // The save waited in a window that said why, the program's timers ticking.
    EXPECT_TRUE(held->shown.contains(QStringLiteral("The save waits until the database file has been read whole")))
        << held->shown.toStdString();
    EXPECT_GT(held->ticks, 5);
    held.reset();
    try {
        conn.Execute(insert, {QStringLiteral("alone")});
        ADD_FAILURE() << "saved to a damaged file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is damaged"))) << e.message().toStdString();
    }
    EXPECT_EQ(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbNote")).toInt(), 0);
    user.logOut();
}

TEST_F(LoginTest, CancelEndsWithoutConnectionOrMessage)
{
    dialogs->expect(QStringLiteral("dlgLogin"), [](QWidget* w) { static_cast<dlgLogin*>(w)->cmdCancel->click(); });
    EXPECT_FALSE(Main());
    EXPECT_FALSE(G.CurrentUser->Connected);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(LoginTest, DemoAdministratorLogsInOnTheDemoFile)
{
    QTemporaryDir dir;
    clsCurrentUser user;
    user.settings.embeddedPath = dir.filePath(QStringLiteral("demo.db"));
    user.settings.embeddedPathSet = false;   // the default place: made on first use
    auto c = EmbeddedDb::openForUse(user.settings.embeddedPath, true);
    EXPECT_TRUE(user.logIn(c, QStringLiteral("1001"), QStringLiteral("admin")));
    EXPECT_TRUE(user.Connected);
    EXPECT_EQ(user.Employeename, QStringLiteral("MARIA R. SANTOS"));
    user.logOut();
    auto c2 = EmbeddedDb::openForUse(user.settings.embeddedPath, true);
    EXPECT_FALSE(user.logIn(c2, QStringLiteral("1002"), QStringLiteral("admin")));
    EXPECT_TRUE(user.logIn(c2, QStringLiteral("1002"), QStringLiteral("clerk")));
    user.logOut();
}

TEST(LoginSettings, AConfiguredPathStartingWithTildeIsInTheHomeFolder)
{
    const QString home = QDir::homePath();
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("~/data/gc.db"), home + QStringLiteral("/data/gc.db")},
        {QStringLiteral("~"), home},
        {QStringLiteral("/srv/gc.db"), QStringLiteral("/srv/gc.db")},
        {QStringLiteral("data/~x.db"), QStringLiteral("data/~x.db")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginSettings::expandHome(c.in), c.out);
}

TEST(EmbeddedFileUse, ARunThatEndedWithoutClosingTheFileIsNoticedUntilACheckSettlesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gc.db"));
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path));
    EmbeddedFileUse::begin(path);
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path)); // this run still uses it
    EmbeddedFileUse::end(path);
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path));

    // A run whose process is gone and never closed the file.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    EmbeddedFileUse::begin(path, pid);
    const QStringList ends = EmbeddedFileUse::uncleanEnds(path);
    EXPECT_EQ(ends.size(), 1);
    // This run uses the file and closes it cleanly: the other run's end is still owed.
    EmbeddedFileUse::begin(path);
    EmbeddedFileUse::end(path);
    EXPECT_EQ(EmbeddedFileUse::uncleanEnds(path), ends);
    // A check of another file settles nothing here; this file's check does.
    EmbeddedFileUse::checkedWhole(dir.filePath(QStringLiteral("other.db")), ends);
    EXPECT_TRUE(EmbeddedFileUse::endedUncleanly(path));
    EmbeddedFileUse::checkedWhole(path, ends);
    EXPECT_FALSE(EmbeddedFileUse::endedUncleanly(path));
}

TEST_F(LoginTest, AFailedServerConnectionNamesTheServerAndEmptiesThePasswordBox)
{
    clsCurrentUser user;
    user.settings.sqlServerConnection =
        QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=9;DATABASE=Clinical_Area;TDS_Version=7.4");
    dlgLogin dialog(user);
    dialog.cboDatabase->setCurrentIndex(1);
    dialog.txtUserCode->setText(QStringLiteral("1001"));
    dialog.txtPassword->setText(QStringLiteral("admin"));
    dialog.txtServerPassword->setText(QStringLiteral("x;DRIVER={evil}"));
    messages->expect(QStringLiteral("\"127.0.0.1\" (port 9)"));
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.txtServerPassword->text().isEmpty());
    EXPECT_FALSE(user.Connected);
}

TEST_F(LoginTest, AnEarlierHashIsReplacedAtTheNextSuccessfulLoginAndStillWorks)
{
    const QString old = pbkdf2Hash(QStringLiteral("nurse"), 1000);
    for (const char* department : {"18", "GC"})
        seeds::Employee(db()).id("0077").department(department).rightCode("N").passwordHash(old).insert();
    auto storedHashes = [&] {
        QStringList out;
        const Recordset rs = lookAt(QStringLiteral("SELECT PasswordHash FROM Password..tbPasswordMain WHERE EmployeeID = '0077'"));
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.text(i, QStringLiteral("PasswordHash"));
        return out;
    };
    EXPECT_FALSE(VerifyEmployeeLogin(db(), QStringLiteral("0077"), QStringLiteral("wrong"), nullptr));
    EXPECT_EQ(storedHashes(), QStringList({old, old}));

    EXPECT_TRUE(VerifyEmployeeLogin(db(), QStringLiteral("0077"), QStringLiteral("nurse"), nullptr));
    const QStringList now = storedHashes();
    ASSERT_EQ(now.size(), 2);
    EXPECT_TRUE(now[0].startsWith(QStringLiteral("$argon2id$"))) << now[0].toStdString();
    EXPECT_EQ(now[0], now[1]);
    EXPECT_TRUE(VerifyEmployeeLogin(db(), QStringLiteral("0077"), QStringLiteral("nurse"), nullptr));
    EXPECT_EQ(storedHashes(), now);
}
