// The check every test runs on the program's statements: what only the embedded engine
// takes is caught, what both engines take passes.
#include "tests/support/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SqlDialectCheck, CatchesWhatOnlyTheEmbeddedEngineTakes)
{
    struct Case {
        const char* sql;
        const char* found; // "" when both engines take it
    };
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
        {"CREATE TABLE T (A INT, PRIMARY KEY (A))", ""},
        {"EXEC Clinical_Area..spGeneric_GetPatient ?, ?, ?", ""},
        {"EXEC Clinical_Area..spX", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqliteOnlyConstruct(QString::fromLatin1(c.sql)), QString::fromLatin1(c.found)) << c.sql;
}

TEST(SqlDialectCheck, FindsTheServerObjectsAStatementNames)
{
    EXPECT_EQ(serverObjectsNamed(QStringLiteral(
                  "SELECT A.X, UPPER(Patient_Data.dbo.fn_GetEmployeeName(A.Y)) FROM billing..tbCashAssessment A "
                  "JOIN [Station].[dbo].[TBNURSELOGBOOK] B ON B.K = A.K WHERE A.Z = 'Billing..tbNot' -- Inventory..tbNot\n"
                  "AND A.Q IN (SELECT Q FROM Clinical_Area..tbGenericMaster WITH (UPDLOCK, HOLDLOCK))")),
              (QStringList{QStringLiteral("Patient_Data..fn_GetEmployeeName"), QStringLiteral("Billing..tbCashAssessment"),
                           QStringLiteral("Station..TBNURSELOGBOOK"), QStringLiteral("Clinical_Area..tbGenericMaster")}));
    // A call's procedure is no object read directly; nor is a name of no hospital database.
    EXPECT_EQ(serverObjectsNamed(QStringLiteral("EXEC Clinical_Area..spGeneric_GetPatient ?, ?")), QStringList());
    EXPECT_EQ(serverObjectsNamed(QStringLiteral("SELECT * FROM Elsewhere..tbX")), QStringList());
    EXPECT_EQ(unlistedServerObject(QStringLiteral("SELECT 1 FROM Billing..tbNoSuchTable")),
              QStringLiteral("Billing..tbNoSuchTable"));
    EXPECT_EQ(unlistedServerObject(QStringLiteral("SELECT 1 FROM BILLING.dbo.TBCASHASSESSMENT")), QString());
}

// A report file's queries run on the user's connection like any statement of the
// program: written for SQL Server, on the listed objects only.
TEST(SqlDialectCheck, EveryReportFilesQueryIsWrittenForSqlServerOnTheListedObjects)
{
    const QDir reports(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    const QStringList files = reports.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_GE(files.size(), 10);
    static const QRegularExpression section(QStringLiteral("^\\[([A-Za-z]+)( [A-Za-z]+)?\\]\\s*$"));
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
                if (current == QLatin1String("query"))
                    texts << QString();
                continue;
            }
            if (line.trimmed().startsWith(u';'))
                continue;
            if (current == QLatin1String("tables") && line.contains(u'='))
                tables.insert(line.section(u'=', 0, 0).trimmed().toLower(), line.section(u'=', 1).trimmed());
            else if (current == QLatin1String("query"))
                texts.last() += line + u'\n';
        }
        for (const QString& table : tables)
            EXPECT_EQ(unlistedServerObject(QStringLiteral("SELECT * FROM ") + table), QString()) << name.toStdString();
        for (QString sql : texts) {
            if (sql.trimmed().isEmpty())
                continue;
            ++queries;
            // A parameter becomes a bound value, a table its location.
            QString bound;
            qsizetype at = 0;
            auto it = field.globalMatch(sql);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                bound += sql.mid(at, m.capturedStart() - at);
                bound += !m.hasCaptured(1) ? tables.value(m.captured(2).trimmed().toLower(), m.captured(0))
                                                 : QStringLiteral("?");
                at = m.capturedEnd();
            }
            bound += sql.mid(at);
            EXPECT_EQ(sqliteOnlyConstruct(bound), QString()) << name.toStdString() << ":\n" << bound.toStdString();
            EXPECT_EQ(unlistedServerObject(bound), QString()) << name.toStdString() << ":\n" << bound.toStdString();
        }
    }
    EXPECT_GE(queries, files.size());
}
