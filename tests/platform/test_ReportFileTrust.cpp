// Report files another account could change are not run: a report's queries run with
// the user's database rights. The probes build small folder trees with links, open
// write bits and foreign owners, and open a report file through them.
#include "platform/Report.h"
#include "platform/ReportDefinition.h"
#include "platform/ReportError.h"
#include "platform/ReportFileTrust.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An account and a group of this computer that are neither root's nor the running
// account's, for the probes that give a file to another owner (root only may).
struct Stranger {
    uid_t uid = 0;
    gid_t gid = 0;
    QString name;
    QString group;
    bool found = false;
};

Stranger stranger()
{
    Stranger s;
    if (const passwd* p = getpwnam("nobody"); p && p->pw_uid != 0 && p->pw_uid != geteuid()) {
        s.uid = p->pw_uid;
        s.gid = p->pw_gid;
        s.name = QString::fromLocal8Bit(p->pw_name);
        if (const group* g = getgrgid(s.gid); g && s.gid != 0) {
            s.group = QString::fromLocal8Bit(g->gr_name);
            s.found = true;
        }
    }
    return s;
}

bool mayGiveAway() { return geteuid() == 0; }

class ReportFileTrustTest : public DbTest {
protected:
    // The crafted reports read a table of the test's own.
    TestsOwnSql own;
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(m_root.isValid());
        // The probes' own tree: under the system's temporary folder, made the user's alone.
        ASSERT_TRUE(QFile::setPermissions(m_root.path(), kOwnerOnly));
        exec(QStringLiteral("CREATE TABLE Clinical_Area..tbTestLine (Item VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestLine VALUES ('KEEP ME')"));
    }

    static constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    static constexpr auto kFolder = kOwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    static constexpr auto kFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

    QString at(const QString& relative) const { return m_root.filePath(relative); }

    QString folder(const QString& relative, QFile::Permissions mode = kFolder)
    {
        const QString p = at(relative);
        EXPECT_TRUE(QDir().mkpath(p)) << p.toStdString();
        EXPECT_TRUE(QFile::setPermissions(p, mode)) << p.toStdString();
        return p;
    }

    // A report whose query would empty the test's table, were it run.
    QString reportFile(const QString& relative)
    {
        const QString p = at(relative);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write("[Report]\nTitle = Crafted\n[Query]\nDELETE FROM Clinical_Area..tbTestLine\n[Detail]\n| x\n");
        f.close();
        EXPECT_TRUE(QFile::setPermissions(p, kFile));
        return p;
    }

    static void link(const QString& target, const QString& at)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
    }

    static void setMode(const QString& path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }

    // Empty when the report opens; else the reason given after "is not opened: ".
    QString refusal(const QString& path)
    {
        try {
            auto r = Report::open(path);
            r->setConnection(&db());
            return QString();
        } catch (const ReportError& e) {
            const QString head = QStringLiteral("The report file \"%1\" is not opened: ").arg(QDir::toNativeSeparators(path));
            EXPECT_TRUE(e.message().startsWith(head)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("a report reads the database with your rights")))
                << e.message().toStdString();
            return e.message().mid(head.size()).section(QStringLiteral(", and a report"), 0, 0);
        }
    }

    QString openFolder(const QString& relative) const
    {
        return QStringLiteral("the folder \"%1\" on its path may be changed by any user of this computer").arg(at(relative));
    }

    int linesLeft() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbTestLine")).toInt(); }

    QTemporaryDir m_root;
};

// Open write bits, the sticky bit, links: as the files of a checkout or an installation
// sit, the report opens; wherever another account could change it or put another file
// in its place, it is refused, and its crafted statement never runs.
TEST_F(ReportFileTrustTest, AFileAnotherUserCouldChangeOrReplaceIsRefusedWhereverTheWeakPlaceIs)
{
    struct Case {
        const char* what;
        std::function<QString()> make; // answers the path the program opens
        QString refused;                // "" when it opens
    };
    const Case cases[] = {
        {"installed: folders and file written by their owner only",
         [&] {
             folder(QStringLiteral("a/Reports"));
             return reportFile(QStringLiteral("a/Reports/R.rpt"));
         },
         QString()},
        {"the file writable by anyone",
         [&] {
             folder(QStringLiteral("b/Reports"));
             const QString f = reportFile(QStringLiteral("b/Reports/R.rpt"));
             setMode(f, 0646);
             return f;
         },
         QStringLiteral("it may be changed by any user of this computer")},
        {"its folder writable by anyone",
         [&] {
             folder(QStringLiteral("c/Reports"), kFolder | QFile::WriteOther);
             return reportFile(QStringLiteral("c/Reports/R.rpt"));
         },
         QStringLiteral("its folder may be changed by any user of this computer")},
        {"a folder above Reports writable by anyone: Reports can be renamed and replaced",
         [&] {
             folder(QStringLiteral("d/open/app/Reports"));
             setMode(at(QStringLiteral("d/open")), 0757);
             return reportFile(QStringLiteral("d/open/app/Reports/R.rpt"));
         },
         openFolder(QStringLiteral("d/open"))},
        {"a folder above writable by anyone but sticky, as /tmp is",
         [&] {
             folder(QStringLiteral("e/shared/app/Reports"));
             setMode(at(QStringLiteral("e/shared")), 01777);
             return reportFile(QStringLiteral("e/shared/app/Reports/R.rpt"));
         },
         QString()},
        {"the file a link into a folder anyone may write",
         [&] {
             folder(QStringLiteral("f/Reports"));
             folder(QStringLiteral("f/open"), kFolder | QFile::WriteOther);
             reportFile(QStringLiteral("f/open/R.rpt"));
             link(at(QStringLiteral("f/open/R.rpt")), at(QStringLiteral("f/Reports/R.rpt")));
             return at(QStringLiteral("f/Reports/R.rpt"));
         },
         QStringLiteral("its folder may be changed by any user of this computer")},
        {"the Reports folder a relative link to a folder anyone may write",
         [&] {
             folder(QStringLiteral("g/app"));
             folder(QStringLiteral("g/open/Reports"));
             setMode(at(QStringLiteral("g/open")), 0777);
             reportFile(QStringLiteral("g/open/Reports/R.rpt"));
             link(QStringLiteral("../open/Reports"), at(QStringLiteral("g/app/Reports")));
             return at(QStringLiteral("g/app/Reports/R.rpt"));
         },
         openFolder(QStringLiteral("g/open"))},
        {"a link of a link: the folder the second link sits in is open",
         [&] {
             folder(QStringLiteral("h/app"));
             folder(QStringLiteral("h/open"), kFolder | QFile::WriteOther);
             folder(QStringLiteral("h/real/Reports"));
             reportFile(QStringLiteral("h/real/Reports/R.rpt"));
             link(at(QStringLiteral("h/real")), at(QStringLiteral("h/open/real")));
             link(at(QStringLiteral("h/open/real/Reports")), at(QStringLiteral("h/app/Reports")));
             return at(QStringLiteral("h/app/Reports/R.rpt"));
         },
         openFolder(QStringLiteral("h/open"))},
        {"links that lead to a sound file through sound folders",
         [&] {
             folder(QStringLiteral("i/app"));
             folder(QStringLiteral("i/real/Reports"));
             reportFile(QStringLiteral("i/real/Reports/R.rpt"));
             link(QStringLiteral("../real/Reports"), at(QStringLiteral("i/app/Reports")));
             return at(QStringLiteral("i/app/Reports/R.rpt"));
         },
         QString()},
        {"the file and its folder writable by root's group",
         [&] {
             folder(QStringLiteral("j/Reports"));
             const QString f = reportFile(QStringLiteral("j/Reports/R.rpt"));
             if (::getegid() == 0) {
                 setMode(at(QStringLiteral("j/Reports")), 0775);
                 setMode(f, 0664);
             }
             return f;
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        EXPECT_EQ(refusal(path), c.refused);
    }
    EXPECT_EQ(linesLeft(), 1);
}

// Another ordinary account owns a part of the path, or a group with other members may
// write to it: refused, unless the group is the administrators' (named in the system-wide
// settings). Giving files away takes root: elsewhere these probes are skipped.
TEST_F(ReportFileTrustTest, AFileAnotherAccountOwnsOrAGroupOfOthersMayWriteIsRefused)
{
    const Stranger other = stranger();
    if (!mayGiveAway() || !other.found)
        GTEST_SKIP() << "giving a file to another account takes root and an account \"nobody\"";
    const auto giveTo = [](const QString& path, uid_t uid, gid_t gid) {
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
    };
    {
        folder(QStringLiteral("a/Reports"));
        const QString f = reportFile(QStringLiteral("a/Reports/R.rpt"));
        giveTo(f, other.uid, 0);
        EXPECT_EQ(refusal(f), QStringLiteral("it belongs to the account \"%1\", not to root or to you").arg(other.name));
    }
    {
        folder(QStringLiteral("b/Reports"));
        const QString f = reportFile(QStringLiteral("b/Reports/R.rpt"));
        giveTo(at(QStringLiteral("b/Reports")), other.uid, 0);
        EXPECT_EQ(refusal(f), QStringLiteral("its folder belongs to the account \"%1\", not to root or to you").arg(other.name));
    }
    {
        folder(QStringLiteral("c/theirs/Reports"));
        const QString f = reportFile(QStringLiteral("c/theirs/Reports/R.rpt"));
        giveTo(at(QStringLiteral("c/theirs")), other.uid, 0);
        EXPECT_EQ(refusal(f), QStringLiteral("the folder \"%1\" on its path belongs to the account \"%2\", not to root or to you")
                                  .arg(at(QStringLiteral("c/theirs")), other.name));
    }
    {
        // A link someone else made in a sticky folder: its owner may replace it.
        folder(QStringLiteral("d/shared"));
        setMode(at(QStringLiteral("d/shared")), 01777);
        folder(QStringLiteral("d/real/Reports"));
        const QString f = reportFile(QStringLiteral("d/real/Reports/R.rpt"));
        link(at(QStringLiteral("d/real/Reports")), at(QStringLiteral("d/shared/Reports")));
        giveTo(at(QStringLiteral("d/shared/Reports")), other.uid, other.gid);
        EXPECT_EQ(refusal(at(QStringLiteral("d/shared/Reports/R.rpt"))),
                  QStringLiteral("the link \"%1\" on its path belongs to the account \"%2\", not to root or to you")
                      .arg(at(QStringLiteral("d/shared/Reports")), other.name));
        EXPECT_EQ(refusal(f), QString());
    }
    // Write by a group that holds another account, on the file and on its folder.
    folder(QStringLiteral("e/Reports"));
    const QString f = reportFile(QStringLiteral("e/Reports/R.rpt"));
    giveTo(f, geteuid(), other.gid);
    setMode(f, 0664);
    EXPECT_EQ(refusal(f), QStringLiteral("it may be changed by the members of the group \"%1\"").arg(other.group));
    setMode(f, 0644);
    giveTo(at(QStringLiteral("e/Reports")), geteuid(), other.gid);
    setMode(at(QStringLiteral("e/Reports")), 0775);
    EXPECT_EQ(refusal(f), QStringLiteral("its folder may be changed by the members of the group \"%1\"").arg(other.group));
    // The administrators' group: named in the system-wide settings, never the user's own.
    const QString systemBefore = QFileInfo(QSettings(QSettings::NativeFormat, QSettings::SystemScope,
                                                     QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"))
                                               .fileName())
                                     .absolutePath();
    QTemporaryDir system;
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    QSettings(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC")).setValue(QStringLiteral("Reports/AdministratorsGroup"), other.group);
    EXPECT_EQ(ReportFileTrust::configuredAdministratorsGroup(), QString()); // the user's file says nothing here
    EXPECT_NE(refusal(f), QString());
    QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"))
        .setValue(QStringLiteral("Reports/AdministratorsGroup"), other.group);
    EXPECT_EQ(ReportFileTrust::configuredAdministratorsGroup(), other.group);
    EXPECT_EQ(refusal(f), QString());
    QSettings(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC")).remove(QStringLiteral("Reports"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QFileInfo(systemBefore).absolutePath());
    EXPECT_EQ(linesLeft(), 1);
}

// A query of more than one statement is refused when the file is read, on either
// engine, saying so: SQL Server runs every statement of a batch, with or without a ";"
// between them. The query is read as the server reads it: a ";" that ends the one
// statement, or sits in a value, a name or a comment (block comments nest), is no second
// statement, and neither is a word of a statement written in one of those.
TEST_F(ReportFileTrustTest, AQueryOfMoreThanOneStatementIsRefusedWhenTheFileIsRead)
{
    // Refused, read and run on the embedded file, or read only (SQL Server's own syntax,
    // which the embedded engine does not run, or a statement that would change the lines).
    // Unclear: refused, since how the server reads it is not known here.
    enum Outcome { Two, Runs, Read, Unclear };
    struct Case {
        const char* query;
        Outcome outcome;
    };
    const Case cases[] = {
        {"SELECT Item FROM Clinical_Area..tbTestLine; DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT Item FROM Clinical_Area..tbTestLine;\nDELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT Item FROM Clinical_Area..tbTestLine;;", Two},
        {"SELECT Item FROM Clinical_Area..tbTestLine /* ; */; DELETE FROM Clinical_Area..tbTestLine", Two},
        // No ";" at all: the batch runs both.
        {"SELECT 1 AS N\nDELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT Item FROM Clinical_Area..tbTestLine WHERE Item <> ';' UPDATE Clinical_Area..tbTestLine SET Item = 'x'", Two},
        {"SELECT 1 AS N /* ; */ -- ;\nEXEC Clinical_Area..spX", Two},
        // A line that starts with ";" is a comment of the file, in a query too.
        {"SELECT Item FROM Clinical_Area..tbTestLine /* ; */ -- ;\n  ; DELETE FROM Clinical_Area..tbTestLine", Runs},
        {"SELECT 1 AS N /* ; */ -- ;\n/**/; DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N /* /* */ ; */ DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N SELECT Item FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N (SELECT 2 AS M)", Two},
        {"SELECT 1 AS N WITH x AS (SELECT 2 AS M) SELECT M FROM x", Two},
        {"SELECT 1 AS N SET NOCOUNT ON", Two},
        {"SELECT 1 AS N WAITFOR DELAY '00:00:05'", Two},
        {"SELECT 1 AS N THROW 50000, 'x', 1", Two},
        {"SELECT 1 AS N DISABLE TRIGGER ALL ON DATABASE", Two},
        {"SELECT [Item] FROM Clinical_Area..tbTestLine DROP TABLE Clinical_Area..tbTestLine", Two},
        {"SELECT \"Item\" FROM Clinical_Area..tbTestLine TRUNCATE TABLE Clinical_Area..tbTestLine", Two},
        {"WITH x AS (SELECT 2 AS M) (SELECT M FROM x) SELECT 3 AS K", Two},
        // A number ends where the server ends it, at the first character that cannot
        // belong to it; an E right after its digits, before a letter, is read both ways.
        {"SELECT 1 AS N WHERE 1=1DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N WHERE 1=1SELECT 2 AS M", Two},
        {"SELECT 1 AS N WHERE 1=1.DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N WHERE 1=.5DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N WHERE 1=1e5DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N WHERE 1=1.5e-3SELECT 2 AS M", Two},
        {"SELECT 1 AS N WHERE 1=1eDELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N WHERE 1=1e+SELECT 2 AS M", Two},
        {"SELECT 1 AS N WHERE 1=1EXEC Clinical_Area..spX", Two},
        {"SELECT 1 AS N WHERE 1=1.EXECUTE Clinical_Area..spX", Two},
        {"SELECT 1 AS N WHERE 1=0x1FSELECT 2 AS M", Two},
        {"SELECT 1 AS N WHERE 1=$1DELETE FROM Clinical_Area..tbTestLine", Two},
        {"SELECT 1 AS N WHERE 1=$1EXEC Clinical_Area..spX", Two},
        {"SELECT 1 AS N WHERE 1=1_DELETE", Read},
        // A "--" comment ends at a line feed; whether the server ends one at a carriage
        // return alone (or a form feed) is not known here.
        {"SELECT 1 AS N -- the note\rDELETE FROM Clinical_Area..tbTestLine", Unclear},
        {"SELECT 1 AS N -- the note\r", Read}, // the line's own end: the file's lines end in CR LF or LF
        {"SELECT 1 AS N -- the note\fDELETE FROM Clinical_Area..tbTestLine", Unclear},
        {"SELECT Item FROM Clinical_Area..tbTestLine -- the note\r\nWHERE Item <> 'x'", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine /* the note\r */ WHERE Item <> '\r'", Runs},
        // THROW begins a statement with its error number; alone it is a name.
        {"SELECT 1 AS N THROW @n, 'x', 1", Two},
        {"SELECT 1 AS N THROW -50000, 'x', 1", Two},
        {"SELECT Item, Item AS Throw FROM Clinical_Area..tbTestLine", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine Throw", Runs},
        {"SELECT Item, Item AS Throw FROM Clinical_Area..tbTestLine ORDER BY Throw;", Runs},
        {"SELECT 1 AS Throw", Read},
        {"SELECT t.Throw - 1 AS N FROM (SELECT 1 AS Throw) t", Read},
        // The numbers a report writer writes.
        {"SELECT Item, 1e5 AS A, 1.5e-3 AS B, 1.e2 AS C, .5 AS D, 1. AS E, 12 AS F, 0.25 AS G FROM "
         "Clinical_Area..tbTestLine", Runs},
        {"SELECT Item, 0x1F AS A, 9E AS B, 9E+ AS C, $1 AS D, -$1.50 AS E, $ AS F, 1e AS G, 0x AS H FROM "
         "Clinical_Area..tbTestLine WHERE 1=1 AND 2>1e0", Read},
        // A first statement of another verb takes what that verb takes, and no more.
        {"DELETE FROM Clinical_Area..tbTestLine WHERE Item = 'x' SELECT 1 AS N", Two},
        {"UPDATE Clinical_Area..tbTestLine SET Item = 'y' WHERE Item = 'x' SET NOCOUNT ON", Two},
        {"INSERT INTO Clinical_Area..tbTestLine (Item) VALUES ('x') SELECT 1 AS N", Two},
        {"INSERT INTO Clinical_Area..tbTestLine (Item) SELECT Item FROM Clinical_Area..tbTestLine SELECT 1 AS N", Two},
        {"WITH x AS (SELECT Item FROM Clinical_Area..tbTestLine) DELETE FROM Clinical_Area..tbTestLine SELECT 1 AS N", Two},
        {"EXEC Clinical_Area..spX 1, 'a' DELETE FROM Clinical_Area..tbTestLine", Two},
        {"DELETE FROM Clinical_Area..tbTestLine WHERE Item IN (SELECT Item FROM Clinical_Area..tbTestLine)", Read},
        {"UPDATE Clinical_Area..tbTestLine SET Item = 'y' WHERE Item IN (SELECT Item FROM Clinical_Area..tbTestLine)", Read},
        {"INSERT INTO Clinical_Area..tbTestLine (Item) SELECT Item FROM Clinical_Area..tbTestLine UNION SELECT 'x'", Read},
        {"INSERT INTO Clinical_Area..tbTestLine (Item) EXEC Clinical_Area..spX 1, 'a'", Read},
        {"WITH x AS (SELECT Item FROM Clinical_Area..tbTestLine) DELETE FROM Clinical_Area..tbTestLine WHERE Item IN "
         "(SELECT Item FROM x)", Read},
        {"MERGE Clinical_Area..tbTestLine t USING (SELECT 'x' AS Item) s ON t.Item = s.Item WHEN MATCHED THEN UPDATE SET "
         "Item = s.Item WHEN NOT MATCHED THEN INSERT (Item) VALUES (s.Item);", Read},
        {"EXEC Clinical_Area..spX 1, 'a'", Read},
        // One statement.
        {"SELECT Item FROM Clinical_Area..tbTestLine;", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine ; -- the end\n", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine WHERE Item <> 'a;b' AND Item <> 'it''s; here'", Runs},
        {"SELECT Item, Item AS [a;b] FROM Clinical_Area..tbTestLine -- ; DELETE\n", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine /* ; DELETE */", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine /* /* ; */ DELETE */", Read},
        {"SELECT Item, Item AS [x; DELETE] FROM Clinical_Area..tbTestLine", Runs},
        {"SELECT Item, Item AS [x]] DELETE] FROM Clinical_Area..tbTestLine WHERE Item <> 'x'' DELETE'", Read},
        {"SELECT Item FROM Clinical_Area..tbTestLine UNION SELECT Item FROM Clinical_Area..tbTestLine", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine UNION ALL (SELECT Item FROM Clinical_Area..tbTestLine) "
         "EXCEPT SELECT 'x' AS Item ORDER BY Item", Read},
        {"(SELECT Item FROM Clinical_Area..tbTestLine) UNION SELECT 'x' AS Item", Read},
        {"WITH x AS (SELECT Item FROM Clinical_Area..tbTestLine), y AS (SELECT Item FROM x) SELECT Item FROM y", Runs},
        {"SELECT Item FROM (SELECT Item FROM Clinical_Area..tbTestLine) t WHERE Item IN (SELECT Item FROM "
         "Clinical_Area..tbTestLine) AND EXISTS (SELECT 1 AS N) ORDER BY Item", Runs},
        {"SELECT Item FROM Clinical_Area..tbTestLine ORDER BY Item OFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY", Read},
        {"SELECT Item, CASE WHEN Item = 'x' THEN (SELECT 1 AS N) ELSE 2 END AS K FROM Clinical_Area..tbTestLine", Runs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QString text = QStringLiteral("[Report]\n[Query]\n%1\n[Detail]\n| {Item}\n").arg(QString::fromUtf8(c.query));
        try {
            auto r = Report::fromText(text, QStringLiteral("/reports/Crafted.rpt"));
            EXPECT_TRUE(c.outcome == Runs || c.outcome == Read);
            if (c.outcome == Runs) {
                r->setConnection(&db());
                r->render();
            }
        } catch (const ReportError& e) {
            EXPECT_TRUE(c.outcome == Two || c.outcome == Unclear) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("The report file \"/reports/Crafted.rpt\" is not a valid report: line 2: ")
                + (c.outcome == Unclear ? QStringLiteral("a \"--\" comment of the query")
                                        : QStringLiteral("the query holds more than one statement"))))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(linesLeft(), 1);

    // Every query of the shipped report files is one statement, read as one.
    const QDir shipped(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    const QStringList files = shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        try {
            EXPECT_FALSE(ReportDefinition::load(shipped.filePath(name)).queries.empty());
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

} // namespace
