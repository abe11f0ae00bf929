#include "data/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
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
