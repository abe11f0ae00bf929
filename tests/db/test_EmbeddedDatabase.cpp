#include "data/DbError.h"
#include "data/SqlNames.h"
#include "db/EmbeddedDatabase.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <optional>
#include <set>

namespace {
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString openError(const QString& path, bool create)
{
    try {
        EmbeddedDb::openForUse(path, create);
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}
}

TEST(EmbeddedDatabase, FirstRunMakesTheDemoHospital)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/brevanta.db"));
    auto c = EmbeddedDb::openForUse(path, true);
    EXPECT_TRUE(EmbeddedDb::isDemo(*c));
    EXPECT_EQ(EmbeddedDb::appliedStep(*c), EmbeddedDb::latestStep());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Company FROM Patient_Data..tbHospitalInfo")).toString(),
              QStringLiteral("BREVANTA GENERAL HOSPITAL"));
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST(EmbeddedDatabase, AnOlderFileIsUpgradedInPlaceKeepingWhatWasSaved)
{
    ASSERT_GT(EmbeddedDb::latestStep(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    {
        auto c = EmbeddedDb::createFresh(path, true, 1);
        ASSERT_EQ(EmbeddedDb::appliedStep(*c), 1);
        const TestsOwnSql own;
        c->Execute(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET Company = 'SAVED BY A USER'"));
    }
    auto c = EmbeddedDb::openForUse(path, true);
    EXPECT_EQ(EmbeddedDb::appliedStep(*c), EmbeddedDb::latestStep());
    const TestsOwnSql own;
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Company FROM Patient_Data..tbHospitalInfo")).toString(),
              QStringLiteral("SAVED BY A USER"));
    // Later steps brought their demo rows too, since the file is the demo.
    EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM brevanta_schema")).toInt(), 1);
}

// A demo file made before its users held the rights of the commands their work uses
// gets them on its upgrade; a right an administrator already saved stays as saved.
TEST(EmbeddedDatabase, AnOlderDemoFileGetsItsUsersRightsKeepingThoseSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rights.db"));
    {
        auto c = EmbeddedDb::createFresh(path, true, 180);
        const TestsOwnSql own;
        // The administrator took the patient list away from the clerk in the editor.
        c->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status) "
                                  "VALUES ('1002', '21', 0)"));
    }
    auto c = EmbeddedDb::openForUse(path, true);
    const auto rights = [&c](const char* employee, const char* menu) {
        const Recordset rs = c->Open(QStringLiteral("SELECT Status FROM Clinical_Area..tbGenericUserSetting "
                                                    "WHERE EmployeeID = ? AND MenuID = ?"),
                                     {QString::fromLatin1(employee), QString::fromLatin1(menu)});
        QList<int> out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << int(rs.number(i, QStringLiteral("Status")));
        return out;
    };
    EXPECT_EQ(rights("1002", "21"), QList<int>{0});
    EXPECT_EQ(rights("1002", "2"), QList<int>{1});
    EXPECT_EQ(rights("1002", "45"), QList<int>{1});
    EXPECT_EQ(rights("1002", "5"), QList<int>{0}); // the main window's own rights as they were
    EXPECT_EQ(rights("2001", "27"), QList<int>{1});
    EXPECT_EQ(rights("4001", "24"), QList<int>{1});
    EXPECT_EQ(rights("1001", "21"), QList<int>{1}); // one row, not a second
}

TEST(EmbeddedDatabase, UnusableFilesAreNamedAndLeftUntouched)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    EXPECT_TRUE(openError(missing, false).contains(missing)) << openError(missing, false).toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    {
        QFile f(garbage);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = fileHash(garbage);
    const QString msg = openError(garbage, true);
    EXPECT_TRUE(msg.contains(garbage)) << msg.toStdString();
    EXPECT_EQ(fileHash(garbage), before);

    // Another program's database, in the write-ahead mode ours use too.
    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    {
        auto c = Connection::openSqlite(foreign, true);
        c->Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        c->Execute(QStringLiteral("CREATE TABLE other (x)"));
    }
    const QByteArray foreignBefore = fileHash(foreign);
    EXPECT_TRUE(openError(foreign, true).contains(QStringLiteral("not a Brevanta database")));
    EXPECT_EQ(fileHash(foreign), foreignBefore);

    const QString newer = dir.filePath(QStringLiteral("newer.db"));
    {
        auto c = EmbeddedDb::createFresh(newer, false);
        c->Execute(QStringLiteral("INSERT INTO brevanta_schema (step, name, applied_at) VALUES (9999, 'future', '')"));
    }
    EXPECT_TRUE(openError(newer, true).contains(QStringLiteral("newer version")));

    // An empty file, or an empty database, is not a Brevanta database either, even at
    // the demo's own place: it is never filled in.
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString emptyDb = dir.filePath(QStringLiteral("empty-sqlite.db"));
    Connection::openSqlite(emptyDb, true)->Execute(QStringLiteral("PRAGMA user_version = 0"));
    const QByteArray emptyDbBefore = fileHash(emptyDb);
    for (const bool create : {false, true}) {
        EXPECT_TRUE(openError(empty, create).contains(QStringLiteral("not a Brevanta database"))) << openError(empty, create).toStdString();
        EXPECT_EQ(QFileInfo(empty).size(), 0);
        EXPECT_TRUE(openError(emptyDb, create).contains(QStringLiteral("not a Brevanta database")));
        EXPECT_EQ(fileHash(emptyDb), emptyDbBefore);
    }

    // Looking at a file leaves nothing beside it.
    for (const QString& f : {garbage, foreign, newer, empty, emptyDb}) {
        EXPECT_FALSE(QFile::exists(f + QStringLiteral("-wal"))) << f.toStdString();
        EXPECT_FALSE(QFile::exists(f + QStringLiteral("-shm"))) << f.toStdString();
    }
}

TEST(EmbeddedDatabase, AnUpToDateFileOpensWhileAnotherProgramHoldsTheWriteLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("busy.db"));
    EmbeddedDb::createFresh(path, true);
    auto other = Connection::openSqlite(path);
    other->setCommandTimeout(0);
    Transaction saving(*other);
    {
        const TestsOwnSql own;
        other->Execute(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET Company = 'SAVING'"));
    }

    auto c = EmbeddedDb::openForUse(path, false);
    EXPECT_EQ(EmbeddedDb::appliedStep(*c), EmbeddedDb::latestStep());
    const TestsOwnSql own;
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Company FROM Patient_Data..tbHospitalInfo")).toString(),
              QStringLiteral("BREVANTA GENERAL HOSPITAL"));
}

TEST(EmbeddedDatabase, AStepNumberedBelowOneTheFileHasIsStillApplied)
{
    // Steps come in ranges: the dental chart's step may reach a file that already has a
    // higher one. The file made without it gets it when it is next opened.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gap.db"));
    {
        Connection::EmbeddedOnlySql testsOwn;
        auto c = EmbeddedDb::createFresh(path, true);
        c->Execute(QStringLiteral("DROP TABLE Clinical_Area..tbDentalTeethResults"));
        c->Execute(QStringLiteral("DELETE FROM brevanta_schema WHERE step = 110"));
        ASSERT_EQ(EmbeddedDb::appliedStep(*c), EmbeddedDb::latestStep());
    }
    auto c = EmbeddedDb::openForUse(path, false);
    Connection::EmbeddedOnlySql testsOwn;
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT 1 FROM brevanta_schema WHERE step = 110")).isValid());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults")).toInt(), 0);
}

TEST(EmbeddedDatabase, AnUpgradeThatCannotGetTheLockNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old-busy.db"));
    EmbeddedDb::createFresh(path, true, 1);
    auto other = Connection::openSqlite(path);
    Transaction saving(*other);
    {
        const TestsOwnSql own;
        other->Execute(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET Company = 'SAVING'"));
    }

    const QString msg = openError(path, false);
    EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(path))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("busy"))) << msg.toStdString();
}

TEST(EmbeddedDatabase, TheWholeFileIsCheckedOnlyWhenAskedOrOnUpgrade)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
    QTemporaryDir dir;
    // A damaged page far from the schema: an ordinary start does not read it.
    auto damaged = [&](const QString& name, int upToStep) {
        const QString path = dir.filePath(name);
        FilePages pages;
        {
            auto c = EmbeddedDb::createFresh(path, false, upToStep);
            fillBulkTable(*c);
            pages = pagesOf(*c);
        }
        EXPECT_TRUE(damageLastPage(path, pages));
        return path;
    };
    const QString current = damaged(QStringLiteral("current.db"), INT_MAX);
    EXPECT_NO_THROW(EmbeddedDb::openForUse(current, false));
    try {
        EmbeddedDb::openForUse(current, false, true);
        ADD_FAILURE() << "the damage is found when the whole file is checked";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("damaged"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(current)));
    }
    const QString older = damaged(QStringLiteral("older.db"), 1);
    const QString msg = openError(older, false);
    EXPECT_TRUE(msg.contains(QStringLiteral("damaged"))) << msg.toStdString();
}

// After an unclean end the same check runs beside the work: in a thread of its own,
// telling what it found through the event loop, and stopped when it is let go.
TEST(EmbeddedDatabase, TheCheckBesideTheWorkFindsWhatTheCheckBeforeUseFinds)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.db"));
    const QString broken = dir.filePath(QStringLiteral("broken.db"));
    FilePages pages;
    for (const QString& path : {whole, broken}) {
        auto c = EmbeddedDb::createFresh(path, false);
        // Names beyond A to Z: the check reads their index with the program's comparison.
        c->Execute(QStringLiteral("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) VALUES "
                                  "('1', 'PEÑA', 'JOSÉ'), ('2', 'PENA', 'ANA'), ('3', 'peña', 'niño')"));
        fillBulkTable(*c);
        pages = pagesOf(*c);
    }
    ASSERT_TRUE(damageLastPage(broken, pages));
    EXPECT_EQ(EmbeddedDb::findDamage(whole), QString());
    EXPECT_NE(EmbeddedDb::findDamage(broken), QString());

    auto checked = [](const QString& path) {
        std::optional<QString> found;
        EmbeddedDb::BackgroundCheck check(path, [&](const QString& problem) { found = problem; });
        QDeadlineTimer bound(120000);
        while (!found && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return found;
    };
    EXPECT_EQ(checked(whole), QString());
    const std::optional<QString> problem = checked(broken);
    ASSERT_TRUE(problem.has_value());
    EXPECT_FALSE(problem->isEmpty());

    // Let go before it ends: it stops, and tells nothing.
    bool told = false;
    { EmbeddedDb::BackgroundCheck check(broken, [&](const QString&) { told = true; }); }
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}

// The check before use reads every page first, then compares each table's indexes
// with its rows, telling how far it has come in its own figures; what it finds is what
// SQLite's whole check finds. An index ordered by another comparison than the one the
// check reads with is found only by the comparing part.
TEST(EmbeddedDatabase, TheFullCheckTellsHowFarItHasComeAndComparesEveryIndexWithItsRows)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.db"));
    {
        auto c = EmbeddedDb::createFresh(path, false);
        fillBulkTable(*c);
    }
    struct Seen {
        EmbeddedDb::CheckProgress last;
        bool sawPages = false;
        bool sawTables = false;
    };
    auto check = [&](EmbeddedDb::FileCheck::Depth depth, bool programComparison, Seen* seen = nullptr) {
        EmbeddedDb::FileCheck run(path, depth, programComparison);
        while (run.isRunning()) {
            if (seen) {
                const EmbeddedDb::CheckProgress p = run.progress();
                seen->sawPages |= p.stage == EmbeddedDb::CheckProgress::Stage::Pages && p.pages > 0;
                seen->sawTables |= p.stage == EmbeddedDb::CheckProgress::Stage::Tables;
            }
            QThread::yieldCurrentThread();
        }
        const QString problem = run.result();
        if (seen)
            seen->last = run.progress();
        return problem;
    };
    Seen whole;
    EXPECT_EQ(check(EmbeddedDb::FileCheck::Depth::Full, true, &whole), QString());
    EXPECT_TRUE(whole.sawPages);
    EXPECT_EQ(whole.last.stage, EmbeddedDb::CheckProgress::Stage::Tables);
    EXPECT_EQ(whole.last.pagesRead, whole.last.pages);
    EXPECT_GT(whole.last.tables, 100);
    EXPECT_EQ(whole.last.tablesDone, whole.last.tables);
    EXPECT_EQ(whole.last.permille(), 1000);

    // Names written by a program without the program's comparison: SQLite's own puts Ñ
    // after every letter, the program's between N and O.
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(mapSqlForSqlite(QStringLiteral(
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) VALUES "
            "('1', 'PEÑA', 'A'), ('2', 'PEOA', 'B'), ('3', 'PENA', 'C'), ('4', 'PEÑALOSA', 'D')"))));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    EXPECT_EQ(check(EmbeddedDb::FileCheck::Depth::Pages, true), QString());
    EXPECT_EQ(check(EmbeddedDb::FileCheck::Depth::Full, false), QString());
    const QString problem = check(EmbeddedDb::FileCheck::Depth::Full, true);
    EXPECT_FALSE(problem.isEmpty());
    {
        // SQLite's whole check in one go finds it too.
        auto c = Connection::openSqlite(path);
        EXPECT_NE(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // Opened for use, an older file is checked before its upgrade, and the waiter is
    // told why while the check runs; the upgrade's steps follow in the same wait.
    const QString older = dir.filePath(QStringLiteral("older.db"));
    EmbeddedDb::createFresh(older, false, 1);
    std::optional<EmbeddedDb::CheckReason> why;
    bool sawSteps = false;
    EmbeddedDb::CheckProgress atEnd;
    int lastPermille = 0;
    bool wentBack = false;
    auto opened = EmbeddedDb::openForUse(
        older, false, false,
        [&](const std::function<bool()>& running, const std::function<EmbeddedDb::CheckProgress()>& progress,
            EmbeddedDb::CheckReason reason) {
            why = reason;
            while (running()) {
                const EmbeddedDb::CheckProgress p = progress();
                sawSteps |= p.stage == EmbeddedDb::CheckProgress::Stage::Upgrade && p.steps > 1;
                wentBack |= p.permille() < lastPermille;
                lastPermille = p.permille();
                QThread::yieldCurrentThread();
            }
            atEnd = progress();
        });
    EXPECT_EQ(why, EmbeddedDb::CheckReason::Upgrade);
    EXPECT_TRUE(sawSteps);
    EXPECT_FALSE(wentBack);
    EXPECT_EQ(atEnd.stage, EmbeddedDb::CheckProgress::Stage::Upgrade);
    EXPECT_EQ(atEnd.stepsDone, atEnd.steps);
    EXPECT_EQ(atEnd.permille(), 1000);
    EXPECT_EQ(EmbeddedDb::appliedStep(*opened), EmbeddedDb::latestStep());
}

// One table of 150,000 rows takes most of the full check: the progress
// moves while that table is compared with its indexes, and never goes back.
TEST(EmbeddedDatabase, TheFullCheckCountsProgressInsideALargeTable)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own file
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.db"));
    {
        auto c = EmbeddedDb::createFresh(path, false);
        c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbLarge (Id INTEGER PRIMARY KEY, Name TEXT, Code INTEGER)"));
        c->Execute(QStringLiteral("CREATE INDEX ixLargeName ON Clinical_Area..tbLarge (Name)"));
        c->Execute(QStringLiteral("CREATE INDEX ixLargeCode ON Clinical_Area..tbLarge (Code, Name)"));
        c->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                                  "INSERT INTO Clinical_Area..tbLarge (Name, Code) "
                                  "SELECT 'NAME ' || (i * 7919 % 150000), i % 977 FROM n"));
    }
    EmbeddedDb::FileCheck run(path, EmbeddedDb::FileCheck::Depth::Full, true);
    // The figures seen while each table was compared, by the tables done before it.
    std::map<int, std::set<int>> seen;
    int lastPermille = 0;
    bool wentBack = false;
    while (run.isRunning()) {
        const EmbeddedDb::CheckProgress p = run.progress();
        wentBack |= p.permille() < lastPermille;
        lastPermille = p.permille();
        if (p.stage == EmbeddedDb::CheckProgress::Stage::Tables)
            seen[p.tablesDone].insert(p.permille());
        QThread::msleep(1);
    }
    EXPECT_EQ(run.result(), QString());
    EXPECT_FALSE(wentBack);
    std::set<int> longest;
    for (const auto& [before, figures] : seen)
        if (figures.size() > longest.size())
            longest = figures;
    EXPECT_GE(longest.size(), 5u);
    ASSERT_FALSE(longest.empty());
    // Most of the table's share was counted before the table ended.
    EXPECT_GE(*longest.rbegin() - *longest.begin(), 400) << *longest.begin() << " to " << *longest.rbegin();
}

// After its pages, the page check reads every row again for the columns that may not be
// empty: the figure moves through that pass too, on the check before a save and on the
// full one alike.
TEST(EmbeddedDatabase, ThePageCheckCountsProgressWhileItReadsTheRows)
{
    Connection::EmbeddedOnlySql testsOwn; // the test's own file
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.db"));
    {
        auto c = EmbeddedDb::createFresh(path, false);
        c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbRows (Id INTEGER PRIMARY KEY, A TEXT NOT NULL, "
                                  "B TEXT NOT NULL, C INTEGER NOT NULL, D INTEGER NOT NULL, E TEXT NOT NULL)"));
        c->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                                  "INSERT INTO Clinical_Area..tbRows (A, B, C, D, E) "
                                  "SELECT 'A', 'B', i, i % 7, 'E' FROM n"));
    }
    for (const auto depth : {EmbeddedDb::FileCheck::Depth::Pages, EmbeddedDb::FileCheck::Depth::Full}) {
        EmbeddedDb::FileCheck run(path, depth, true);
        // The figures seen once every page was read, before the tables' comparison.
        std::set<int> afterPages;
        int lastPermille = 0;
        bool wentBack = false;
        EmbeddedDb::CheckProgress p;
        while (run.isRunning()) {
            p = run.progress();
            wentBack |= p.permille() < lastPermille;
            lastPermille = p.permille();
            if (p.stage == EmbeddedDb::CheckProgress::Stage::Pages && p.pages > 0 && p.pagesRead >= p.pages)
                afterPages.insert(p.permille());
            QThread::msleep(1);
        }
        EXPECT_EQ(run.result(), QString());
        p = run.progress();
        EXPECT_FALSE(wentBack);
        EXPECT_GE(afterPages.size(), 5u) << "the figure stood still while the rows were read";
        EXPECT_GT(p.rowSteps, 0);
        EXPECT_EQ(p.rowStepsDone, p.rowSteps);
        if (depth == EmbeddedDb::FileCheck::Depth::Pages)
            EXPECT_EQ(p.permille(), 1000);
    }
}

TEST(EmbeddedDatabase, SchemaTextColumnsCompareWithoutCase)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Code VARCHAR(10) PRIMARY KEY,", "Code VARCHAR(10) COLLATE NOCASE PRIMARY KEY,"},
        {"Name TEXT)", "Name TEXT COLLATE NOCASE)"},
        {"Text TEXT,", "Text TEXT COLLATE NOCASE,"},
        {"Flag CHAR(1) COLLATE BINARY", "Flag CHAR(1) COLLATE BINARY"},
        {"Amount REAL, Remarks NVARCHAR(max)", "Amount REAL, Remarks NVARCHAR(max) COLLATE NOCASE"},
        {"CAST(x AS TEXT)", "CAST(x AS TEXT)"},
        {"DEFAULT 'some text', -- the patient's text\n", "DEFAULT 'some text', -- the patient's text\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmbeddedDb::withNocase(QString::fromLatin1(c.in)).toStdString(), std::string(c.out));
}

// A file made before names compared beyond A to Z without case: its name index was
// ordered the old way (as any program without the program's comparison orders it).
// The upgrade rebuilds it, so the beginning of a name with Ñ finds every such name.
TEST(EmbeddedDatabase, AnOlderFilesNameIndexIsRebuiltForLettersBeyondAToZ)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    EmbeddedDb::createFresh(path, false, 7);
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-program"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(mapSqlForSqlite(QStringLiteral(
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) VALUES "
            "('1', 'PEÑA', 'A'), ('2', 'peñalosa', 'B'), ('3', 'PENA', 'C'), ('4', 'Peñaranda', 'D'), "
            "('5', 'PEREZ', 'E'), ('6', 'pEÑAS', 'F'), ('7', 'IBÁÑEZ', 'G'), ('8', 'ibáñez', 'H')"))));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old-program"));

    auto c = EmbeddedDb::openForUse(path, false);
    Connection::EmbeddedOnlySql testsOwn; // the test's own look at the file
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    auto found = [&](const QString& from, const QString& to) {
        QStringList out;
        const Recordset rs = c->Open(QStringLiteral("SELECT HospNum FROM Patient_Data..tbMaster "
                                                    "WHERE LastName >= ? AND LastName < ? ORDER BY LastName, HospNum"),
                                     {from, to});
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.text(i, QStringLiteral("HospNum"));
        return out;
    };
    EXPECT_EQ(found(QStringLiteral("peñ"), QStringLiteral("peño")), (QStringList{"1", "2", "4", "6"}));
    EXPECT_EQ(found(QStringLiteral("IBÁÑEZ"), QStringLiteral("IBÁÑEZ ")), (QStringList{"7", "8"}));
}

TEST(EmbeddedDatabase, ADemoFileMadeBeforeTheDemoCasesGetsThemAndKeepsWhatWasSaved)
{
    // A demo file of the program before: the clerk's laboratory access taken away by the
    // administrator and MENDOZA's account changed by a user. The upgrade brings the new
    // access rows and accounts, leaves what users saved, and the clerk still starts in
    // the revenue he started in.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo-before.db"));
    {
        auto c = EmbeddedDb::createFresh(path, true, 70);
        const TestsOwnSql own;
        c->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                                  "VALUES ('1002', 'LB', 'LABORATORY', 'N', 0)"));
        c->Execute(QStringLiteral("UPDATE Patient_Data..tbPatient SET AccountNum = 'C0001' WHERE IDNum = '26000175'"));
    }
    auto c = EmbeddedDb::openForUse(path, false);
    const auto accessOf = [&](const char* user) {
        QStringList out;
        const Recordset rs = c->CallProc(QStringLiteral("Clinical_Area..spGeneric_GetRevenueAccess"), {QLatin1String(user)});
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.text(i, QStringLiteral("MenuID")) + u' ' + rs.text(i, QStringLiteral("Setting"));
        return out;
    };
    EXPECT_EQ(accessOf("1002"), (QStringList{"XR Can Access", "CS Can Access", "MS Can Access", "MD Can Access",
                                             "PH Immediate", "GC Can Access", "LB No Access"}));
    EXPECT_EQ(accessOf("1001").last(), QStringLiteral("GC Can Access"));
    EXPECT_EQ(accessOf("1001").size(), 6);
    const auto account = [&](const char* id) {
        return c->scalar(QStringLiteral("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = ?"), {QLatin1String(id)}).toString();
    };
    EXPECT_EQ(account("26000140"), QStringLiteral("00012390")); // SANTOS: the personal account
    EXPECT_EQ(account("26000160"), QStringLiteral("C0003"));
    EXPECT_EQ(account("26000175"), QStringLiteral("C0001"));    // as the user saved it
    EXPECT_EQ(account("26000180"), QStringLiteral("C0003"));
}
