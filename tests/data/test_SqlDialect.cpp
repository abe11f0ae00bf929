// The check every test runs on the program's statements: what only the embedded engine
// takes is caught, what both engines take passes.
#include "tests/support/SqlDialect.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Every row gives a statement and what sqliteOnlyConstruct must name; an empty finding means it
// must pass. Most refused forms have a twin that passes next to them (LENGTH vs LEN, LIMIT vs
// OFFSET ... FETCH), so the check has to tell them apart and not just react to a word.
TEST(SqlDialectCheck, CatchesWhatOnlyTheEmbeddedEngineTakes)
{
    struct Case {
        const char* sql;
        const char* found; // "" when both engines take it
    };
    // Some rows guard against false alarms: a column called Length, 'LENGTH(' inside a string and
    // ':code' inside quotes must pass. In ROUND(',') the quoted comma is no separator, so it
    // counts as one argument.
    const Case cases[] = {
        {"SELECT LENGTH(Name) FROM Build_File..tbCoRevenueCode", "LENGTH()"},
        {"SELECT LEN(Name) FROM Build_File..tbCoRevenueCode", ""},
        {"SELECT Name FROM T ORDER BY Name LIMIT 10", "LIMIT"},
        {"SELECT Name FROM T ORDER BY Name OFFSET 10", "OFFSET"},
        {"SELECT Name FROM T ORDER BY Name OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY", ""},
        {"SELECT 1 FROM T WHERE A IS DISTINCT FROM B", "IS DISTINCT"},
        {"SELECT 1 FROM T WHERE A IS NOT DISTINCT FROM B", "IS NOT DISTINCT"},
        {"SELECT 1 FROM T WHERE A IS ?", "IS with a value"},
        {"SELECT 1 FROM T WHERE A IS 'X'", "IS with a value"},
        {"SELECT 1 FROM T WHERE A IS NULL OR B IS NOT NULL", ""},
        {"SELECT SUBSTR(Name, 1, 2), SUBSTRING(Name, 1, 2) FROM T", "SUBSTR()"},
        {"SELECT SUBSTRING(Name, 1, 2), COALESCE(A, 0) FROM T", ""},
        {"SELECT POW(2, 3)", "POW()"},
        {"SELECT HEX(Name) FROM T", "HEX()"},
        {"SELECT TIME('now')", "TIME()"},
        {"SELECT Length FROM T WHERE T.Length = 1", ""}, // a column named so
        {"SELECT 'LENGTH(' FROM T", ""},                  // a value
        {"SELECT A || B FROM T", "||"},
        {"INSERT OR REPLACE INTO T VALUES (1)", "INSERT OR"},
        {"SELECT ROUND(Amount) FROM T", "ROUND() with one argument"},
        {"SELECT ROUND((A + B) * 2) FROM T", "ROUND() with one argument"},
        {"SELECT ROUND(Amount, 2), ROUND(COALESCE(A, 0) * 1.5, 0) FROM T", ""},
        {"SELECT ROUND(Amount, 2) + ROUND(Tax) FROM T", "ROUND() with one argument"},
        {"SELECT ROUND(',') FROM T", "ROUND() with one argument"},
        {"SELECT Name FROM T ORDER BY Name COLLATE NOCASE", "COLLATE NOCASE"},
        {"SELECT Name FROM T WHERE Name = ? COLLATE Latin1_General_CI_AS", ""},
        {"SELECT value FROM brevanta_info WHERE key = ?", "the name KEY"},
        {"SELECT value FROM brevanta_info WHERE [key] = ? AND I.key = ?", ""},
        {"SELECT Name FROM T WHERE user = ?", "the name USER"},
        {"SELECT Name, User FROM T", "the name USER"},
        {"SELECT Name, [User], UserID FROM T WHERE [user] = ?", ""},
        {"CREATE TABLE T (A INT, PRIMARY KEY (A))", ""},
        {"EXEC Clinical_Area..spGeneric_GetPatient ?, ?, ?", ""},
        {"EXEC Clinical_Area..spX", ""},
        // What SQLite takes in a statement's shape and SQL Server refuses.
        {"SELECT SUBSTRING(Name, 2) FROM T", "SUBSTRING() without its length"},
        {"SELECT SUBSTRING(Name, 2, LEN(Name) - 1) FROM T", ""},
        {"SELECT MAX(A, B) FROM T", "MAX() of several values"},
        {"SELECT MIN(COALESCE(A, 0), ?) FROM T", "MIN() of several values"},
        {"SELECT MAX(A), MIN(CASE WHEN B > 0 THEN B ELSE 0 END) FROM T", ""},
        {"SELECT 1 FROM T WHERE (A, B) IN (SELECT A, B FROM U)", "a row value (a, b) IN"},
        {"SELECT 1 FROM T WHERE NOT (A, B) = (?, ?)", "a row value (a, b) ="},
        {"SELECT 1 FROM T WHERE A IN (?, ?) AND COALESCE(A, B) = ? AND CONVERT(VARCHAR(10), D, 101) = ?", ""},
        {"INSERT INTO Clinical_Area..tbX (A, B) VALUES (?, ?)", ""},
        {"SELECT A, B, COUNT(*) FROM T GROUP BY A", "the column B neither grouped nor aggregated"},
        {"SELECT t.A, RTRIM(t.B) AS Name, SUM(t.C) AS Total FROM T t GROUP BY t.A, t.B", ""},
        {"SELECT A, COUNT(*) FROM T", "the column A neither grouped nor aggregated"},
        {"SELECT COUNT(*), MAX(A) + 1 AS Next, 'X' AS Kind FROM T", ""},
        {"SELECT A, (SELECT MAX(B) FROM U WHERE U.K = T.K) AS Last FROM T", ""},
        {"SELECT DATEADD(day, 1, MAX(D)) AS Next, CAST(COUNT(*) AS INT) AS N FROM T", ""},
        {"SELECT A + B AS Total FROM T WHERE Total > 0", "the alias Total in WHERE"},
        {"SELECT RTRIM(Name) AS Name, UPPER(Code) AS Code FROM T WHERE Name = ? AND Code = ?", ""},
        {"SELECT D AS Yr, COUNT(*) AS N FROM T GROUP BY D, Yr", "the alias Yr in GROUP BY"},
        {"SELECT LEFT(D, 4) AS Yr, COUNT(*) AS N FROM T GROUP BY LEFT(D, 4) HAVING Yr > ?", "the alias Yr in HAVING"},
        {"SELECT * FROM (SELECT A FROM T ORDER BY A) X", "ORDER BY in a subquery without TOP"},
        {"SELECT * FROM (SELECT TOP 5 A FROM T ORDER BY A) X ORDER BY A", ""},
        {"SELECT ROW_NUMBER() OVER (ORDER BY A) AS N FROM T ORDER BY A", ""},
        {"SELECT CURRENT_DATE", "CURRENT_DATE"},
        {"SELECT CURRENT_TIME, CURRENT_TIMESTAMP", "CURRENT_TIME"},
        {"SELECT CURRENT_TIMESTAMP", ""},
        {"SELECT `Name` FROM T", "a name in backticks"},
        {"SELECT Name FROM T ORDER BY Name NULLS LAST", "NULLS LAST"},
        {"SELECT Name FROM T WHERE Code = :code", "a named mark :name"},
        {"SELECT Name FROM T WHERE Code = ':code'", ""},
    };
    // EXPECT rather than ASSERT, so one run checks every row, and the failing statement is printed
    // with the failure.
    for (const Case& c : cases)
        EXPECT_EQ(sqliteOnlyConstruct(QString::fromLatin1(c.sql)), QString::fromLatin1(c.found)) << c.sql;
}

// serverObjectsNamed must give the names in the order they appear, each as Database..object:
// schema and brackets dropped, the database spelled its canonical way (billing becomes Billing),
// and the object's own case kept.
TEST(SqlDialectCheck, FindsTheServerObjectsAStatementNames)
{
    // 'Billing..tbNot' sits inside a string and Inventory..tbNot after "--", so neither may be
    // listed. The locking hint WITH (UPDLOCK, HOLDLOCK) must not stop the subquery's table from
    // being found.
    EXPECT_EQ(serverObjectsNamed(QStringLiteral(
                  "SELECT A.X, UPPER(Patient_Data.dbo.fn_GetEmployeeName(A.Y)) FROM billing..tbCashAssessment A "
                  "JOIN [Station].[dbo].[TBNURSELOGBOOK] B ON B.K = A.K WHERE A.Z = 'Billing..tbNot' -- Inventory..tbNot\n"
                  "AND A.Q IN (SELECT Q FROM Clinical_Area..tbGenericMaster WITH (UPDLOCK, HOLDLOCK))")),
              (QStringList{QStringLiteral("Patient_Data..fn_GetEmployeeName"), QStringLiteral("Billing..tbCashAssessment"),
                           QStringLiteral("Station..TBNURSELOGBOOK"), QStringLiteral("Clinical_Area..tbGenericMaster")}));
    // A call's procedure is no object read directly.
    EXPECT_EQ(serverObjectsNamed(QStringLiteral("EXEC Clinical_Area..spGeneric_GetPatient ?, ?")), QStringList());
    // The EXEC target comes back in the same two-dot form, with the dbo schema dropped.
    EXPECT_EQ(proceduresCalled(QStringLiteral("EXEC Clinical_Area.dbo.spGeneric_GetPatient ?, ?")),
              QStringList{QStringLiteral("Clinical_Area..spGeneric_GetPatient")});
    // unlistedServerObject returns the name that isn't on the list, spelled as written, and an
    // empty string when every name is listed.
    EXPECT_EQ(unlistedServerObject(QStringLiteral("SELECT 1 FROM Billing..tbNoSuchTable")),
              QStringLiteral("Billing..tbNoSuchTable"));
    // BILLING.dbo.TBCASHASSESSMENT counts as listed, so the lookup ignores case and schema.
    EXPECT_EQ(unlistedServerObject(QStringLiteral("SELECT 1 FROM BILLING.dbo.TBCASHASSESSMENT")), QString());
}

// Everything the program names on the hospital's server is on the administrators' list:
// a database outside the hospital's, a procedure it calls, and nothing left to the
// login's default database.
TEST(SqlDialectCheck, HoldsEveryNameAndCallToTheListOfServerObjects)
{
    // A case gives only a fragment of dialectProblem's message, so the wording around the name can
    // change without breaking the test.
    struct Case {
        const char* sql;
        const char* refused; // a part of what the check says, "" when it passes
    };
    // A name with no database is refused in any position: FROM, JOIN, UPDATE, DELETE, INSERT, or a
    // function called in a SELECT list. The name is quoted as written, e.g. dbo.tbX.
    const Case cases[] = {
        {"SELECT * FROM Elsewhere..tbX", "Elsewhere..tbX, of the database Elsewhere, which is not one of the hospital's"},
        {"SELECT * FROM master.dbo.sysobjects", "master..sysobjects"},
        {"EXEC Clinical_Area..spNoSuchProcedure ?", "Clinical_Area..spNoSuchProcedure, which the list"},
        {"EXEC Clinical_Area..spGeneric_GetPatientInfo ?, ?", ""},
        {"EXEC spGeneric_GetPatientInfo ?, ?", "spGeneric_GetPatientInfo without its database"},
        {"SELECT A FROM tbCashAssessment WHERE A = ?", "tbCashAssessment without its database"},
        {"SELECT A FROM Billing..tbCashAssessment a JOIN dbo.tbX b ON b.K = a.K", "dbo.tbX without its database"},
        {"UPDATE tbPatient SET A = ?", "tbPatient without its database"},
        {"DELETE FROM tberChargePrint", "tberChargePrint without its database"},
        {"INSERT INTO tbNote (A) VALUES (?)", "tbNote without its database"},
        {"SELECT dbo.fn_IsHMO(?)", "dbo.fn_IsHMO without its database"},
        // A statement's own names: its tables' aliases, derived tables, common table
        // expressions, the session's temporary tables.
        {"SELECT a.TransNum FROM Billing..tbCashAssessment a, Billing..tbAssessmentNum n WHERE a.TransNum = ?", ""},
        {"SELECT x.N FROM (SELECT COUNT(*) AS N FROM Billing..tbAssessmentNum) AS x", ""},
        {"WITH lines AS (SELECT TransNum FROM Billing..tbCashAssessment) SELECT TransNum FROM lines", ""},
        {"UPDATE a SET RecordStatus = 'R' FROM Billing..tbCashAssessment a WHERE a.TransNum = ?", ""},
        {"SELECT 1 FROM #work", ""},
        {"SELECT GETDATE() AS Tdate", ""},
    };
    // The same list of refusals runs through dialectProblem, which combines the dialect check with
    // the checks on object names.
    for (const Case& c : cases) {
        const QString said = dialectProblem(QString::fromLatin1(c.sql));
        // A non-empty fragment must appear in the message. An empty one means the message itself
        // must be empty.
        if (*c.refused)
            EXPECT_TRUE(said.contains(QString::fromLatin1(c.refused))) << c.sql << "\n" << said.toStdString();
        else
            EXPECT_EQ(said, QString()) << c.sql;
    }
    // Every column of a row ("*", "s.*"): the embedded copy of a hospital table holds only
    // the listed columns, so the list check alone would let it by.
    struct Star {
        // Shape of a star case: the statement, and the star form everyColumnRead must report.
        const char* sql;
        const char* read; // "" when it passes
    };
    // The last two rows use * as multiplication and inside COUNT(*). Neither reads a whole row, so
    // both must pass.
    const Star stars[] = {
        {"SELECT * FROM Clinical_Area..tbGenericUserSetting WHERE EmployeeID = ?", "*"},
        {"SELECT s.* FROM Clinical_Area..tbGenericUserSetting s", "s.*"},
        {"SELECT s.MenuID, m.* FROM Clinical_Area..tbGenericUserSetting s JOIN Clinical_Area..tbGenericMaster m "
         "ON m.UserID = s.EmployeeID", "m.*"},
        {"SELECT DISTINCT TOP 1 * FROM Clinical_Area..tbGenericUserSetting", "*"},
        {"SELECT MenuID FROM Clinical_Area..tbGenericUserSetting s WHERE EXISTS (SELECT * FROM "
         "Clinical_Area..tbGenericUserSetting t WHERE t.MenuID = s.MenuID)", "*"},
        {"INSERT INTO Clinical_Area..tbGenericUserSetting SELECT * FROM Clinical_Area..tbGenericUserSetting", "*"},
        {"SELECT COUNT(*) AS N, MenuID * 2 AS Twice, 2 * CAST(MenuID AS INT) AS Again FROM "
         "Clinical_Area..tbGenericUserSetting GROUP BY MenuID", ""},
        {"SELECT MenuID FROM Clinical_Area..tbGenericUserSetting WHERE Status * 1 = ?", ""},
    };
    // Every star row is checked three ways: everyColumnRead names the form it found (*, s.* or
    // m.*), dialectProblem refuses with a fixed opening sentence, and with the second argument
    // true it accepts the row.
    for (const Star& c : stars) {
        EXPECT_EQ(everyColumnRead(QString::fromLatin1(c.sql)), QString::fromLatin1(c.read)) << c.sql;
        // The reported form is the first star found, so in the JOIN row s.MenuID is passed over
        // and m.* is reported.
        const QString said = dialectProblem(QString::fromLatin1(c.sql));
        if (*c.read)
            EXPECT_TRUE(said.startsWith(QStringLiteral("A statement reads every column of a row"))) << c.sql << "\n"
                                                                                                    << said.toStdString();
        else
            EXPECT_EQ(said, QString()) << c.sql;
        // A test's own look at what was saved may read the whole row.
        EXPECT_EQ(dialectProblem(QString::fromLatin1(c.sql), true), QString()) << c.sql;
    }
    // A test's own statement on a table it made is held to the dialect only.
    EXPECT_EQ(dialectProblem(QStringLiteral("SELECT A FROM tbNote"), true), QString());
    // true lifts the object-name and star checks but not the dialect: tbNote without a database
    // passes on the line before, while LIMIT is still refused here.
    EXPECT_FALSE(dialectProblem(QStringLiteral("SELECT A FROM tbNote LIMIT 1"), true).isEmpty());
}

// The suite's closing line says what the check saw and refused, the program's
// statements apart from the tests' own, and fails when anything was refused.
TEST(SqlDialectCheck, TheClosingCountSaysWhatWasSeenAndRefused)
{
    // QTemporaryDir deletes the directory and everything in it when the test ends.
    QTemporaryDir dir;
    const QString seen = dir.filePath(QStringLiteral("seen"));
    QDir().mkpath(seen);
    // The ASSERT inside this lambda returns only from the lambda, so a file that fails to open
    // still lets the test go on to the counts.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(seen + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // A file's suffix says whose statements it holds. SELECT 1 sits in both program files but
    // counts once, so the program has 3 distinct statements: SELECT 1, SELECT 2 and the EXEC,
    // which is the 1 procedure call.
    write(QStringLiteral("a-1.program"), "SELECT 1\nEXEC Clinical_Area..spX ?\n");
    write(QStringLiteral("b-2.program"), "SELECT 1\nSELECT 2\n");
    write(QStringLiteral("a-1.tests"), "CREATE TABLE t (x INTEGER)\n");
    // Runs the counting script on the statements directory and reads back the summary it writes.
    // If the script writes no summary, the result is empty and the comparison fails.
    auto count = [&](int& exitCode) {
        QProcess sh;
        sh.start(QStringLiteral("sh"), {QStringLiteral(BREVANTA_SOURCE_DIR "/tests/support/count-statements.sh"), seen,
                                       dir.filePath(QStringLiteral("summary.txt"))});
        // waitForFinished uses Qt's default timeout, after which the exit code is read whether or
        // not the script has finished.
        sh.waitForFinished();
        exitCode = sh.exitCode();
        QFile f(dir.filePath(QStringLiteral("summary.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    // Starting at -1 means a value that count never set can't pass for success.
    int exitCode = -1;
    EXPECT_EQ(count(exitCode), QStringLiteral("The dialect check saw 3 distinct statements and procedure calls of the "
                                              "program (1 of them procedure calls) and refused 0 of them; it saw 1 of the "
                                              "tests' own and refused 0 of those."));
    EXPECT_EQ(exitCode, 0);
    // A .refused file lists one refused statement per line, its owner and the text split by a tab.
    // SELECT 2 of the program is now refused, so the count says 1 and the script exits 1.
    write(QStringLiteral("b-2.refused"), "program\tSELECT 2\n");
    EXPECT_EQ(count(exitCode), QStringLiteral("The dialect check saw 3 distinct statements and procedure calls of the "
                                              "program (1 of them procedure calls) and refused 1 of them; it saw 1 of the "
                                              "tests' own and refused 0 of those."));
    EXPECT_EQ(exitCode, 1);
}

// A report file's queries run on the user's connection like any statement of the
// program: written for SQL Server, on the listed objects only.
TEST(SqlDialectCheck, EveryReportFilesQueryIsWrittenForSqlServerOnTheListedObjects)
{
    // The source directory comes from a compile-time macro that is joined to the literal, so the
    // reports are read from the tree and not from a build copy.
    const QDir reports(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    const QStringList files = reports.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    // Requiring at least ten files makes a wrong or empty directory fail, rather than pass with
    // nothing to check.
    ASSERT_GE(files.size(), 10);
    // A section header is a whole line in brackets, one or two words. Only the first word,
    // lowercased, becomes the current section, so "[Query Main]" counts as query.
    static const QRegularExpression section(QStringLiteral("^\\[([A-Za-z]+)( [A-Za-z]+)?\\]\\s*$"));
    // {?name} is a parameter and {name} stands for an entry of the [Tables] section; group 1
    // records whether the question mark was there.
    static const QRegularExpression field(QStringLiteral("\\{(\\?)?([^}]*)\\}"));
    int queries = 0;
    for (const QString& name : files) {
        QFile f(reports.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
        QHash<QString, QString> tables;
        QStringList texts;
        QString current;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QRegularExpressionMatch m = section.match(line);
            if (m.hasMatch()) {
                current = m.captured(1).toLower();
                // Each query header starts a new text, so one file can hold several queries and
                // none of them runs into the next.
                if (current == QLatin1String("query"))
                    texts << QString();
                continue;
            }
            // Lines starting with ';' are comments in every section, and the section stays as it
            // was.
            if (line.trimmed().startsWith(u';'))
                continue;
            // A table entry is split at its first '=', so a location that contains '=' keeps it.
            // Keys are lowercased to match the lowercased lookup below.
            if (current == QLatin1String("tables") && line.contains(u'='))
                tables.insert(line.section(u'=', 0, 0).trimmed().toLower(), line.section(u'=', 1).trimmed());
            else if (current == QLatin1String("query"))
                texts.last() += line + u'\n';
        }
        // Each table location is checked on its own, as though a query selected from it.
        for (const QString& table : tables)
            EXPECT_EQ(unlistedServerObject(QStringLiteral("SELECT * FROM ") + table), QString()) << name.toStdString();
        for (QString sql : texts) {
            // An empty query section is skipped and not counted.
            if (sql.trimmed().isEmpty())
                continue;
            ++queries;
            // A parameter becomes a bound value, a table its location.
            QString bound;
            qsizetype at = 0;
            // Rebuilds the text piece by piece: what lies between two fields is copied, and each
            // field is replaced. For example, "FROM {Cash} WHERE K = {?Id}" with
            // Cash=Billing..tbCashAssessment becomes "FROM Billing..tbCashAssessment WHERE K = ?".
            auto it = field.globalMatch(sql);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                bound += sql.mid(at, m.capturedStart() - at);
                // A table name that isn't in [Tables] keeps its braces text, so the checks see it
                // unchanged instead of an empty gap.
                bound += !m.hasCaptured(1) ? tables.value(m.captured(2).trimmed().toLower(), m.captured(0))
                                                 : QStringLiteral("?");
                at = m.capturedEnd();
            }
            // Copies whatever follows the last field.
            bound += sql.mid(at);
            // A query is held to the same four checks as the program's own statements: dialect,
            // listed objects, no name without its database, and no whole-row read.
            EXPECT_EQ(sqliteOnlyConstruct(bound), QString()) << name.toStdString() << ":\n" << bound.toStdString();
            EXPECT_EQ(unlistedServerObject(bound), QString()) << name.toStdString() << ":\n" << bound.toStdString();
            EXPECT_EQ(objectsWithoutDatabase(bound), QStringList()) << name.toStdString() << ":\n" << bound.toStdString();
            EXPECT_EQ(everyColumnRead(bound), QString()) << name.toStdString() << ":\n" << bound.toStdString();
        }
    }
    // The total only has to reach the number of files, so one file with several queries can make
    // up for one with none.
    EXPECT_GE(queries, files.size());
}
