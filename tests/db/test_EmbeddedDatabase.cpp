#include "data/DbError.h"
#include "data/SqlNames.h"
#include "db/EmbeddedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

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
        c->Execute(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET Company = 'SAVED BY A USER'"));
    }
    auto c = EmbeddedDb::openForUse(path, true);
    EXPECT_EQ(EmbeddedDb::appliedStep(*c), EmbeddedDb::latestStep());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Company FROM Patient_Data..tbHospitalInfo")).toString(),
              QStringLiteral("SAVED BY A USER"));
    // Later steps brought their demo rows too, since the file is the demo.
    EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM brevanta_schema")).toInt(), 1);
}

TEST(EmbeddedDatabase, UnusableFilesAreNamedAndLeftUntouched)
{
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

    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    {
        auto c = Connection::openSqlite(foreign, true);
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
