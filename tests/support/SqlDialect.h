#pragma once

#include <QString>
#include <QStringList>

/// The first construct of a statement that only SQLite accepts (`LIMIT`, `||`,
/// `IFNULL`, `INSERT OR`, a double-quoted text, a numbered mark `?1`, `SUBSTRING` without
/// its length, `MAX(a, b)`, a row value, a column neither grouped nor aggregated, an
/// alias used in `WHERE`, an ordered subquery without `TOP` ...), or an empty text when
/// the statement is written for both engines. Quoted values, [names] and comments are
/// not looked into.
QString sqliteOnlyConstruct(const QString& sql);

/// The first item of a select list that reads every column of a row (`*`, `s.*`), as
/// written without spaces, or an empty text; `COUNT(*)` reads none.
QString everyColumnRead(const QString& sql);

/// The server objects a statement names by their database ("Db..Name", "Db.dbo.Name"),
/// as "Db..Name", whatever the database; the procedure of an EXEC is not one of them.
QStringList serverObjectsNamed(const QString& sql);
/// The procedures a statement calls (EXEC), as "Db..Name" or as named without a database.
QStringList proceduresCalled(const QString& sql);
/// The tables, procedures and functions a statement names without their database
/// (a table of its FROM, JOIN, INTO, UPDATE or DELETE, an EXEC's procedure, "dbo.fn_X(");
/// its common table expressions, its tables' aliases and temporary tables aside.
QStringList objectsWithoutDatabase(const QString& sql);
/// The server objects the program may use and the procedures and functions it may call:
/// the list in ServerObjects.md.
const QStringList& serverObjectList();
/// The first server object or procedure a statement names that the list leaves out
/// (one of a database outside the hospital's among them), or empty.
QString unlistedServerObject(const QString& sql);
/// What the dialect check refuses in a statement, said as a sentence, or empty: a
/// construct only SQLite accepts; for the program's statements also a name without its
/// database, an object or procedure the list leaves out and a read of every column (`*`).
QString dialectProblem(const QString& sql, bool testsOwn = false);

/// While alive, the statements this thread runs through a connection are the test's own
/// (a test of the connection itself, on tables it makes): held to SQL Server's dialect,
/// but not to the list of server objects, and counted apart from the program's.
class TestsOwnSql {
public:
    TestsOwnSql();
    ~TestsOwnSql();
    TestsOwnSql(const TestsOwnSql&) = delete;
    TestsOwnSql& operator=(const TestsOwnSql&) = delete;
    /// Whether this thread runs a test's own statements now.
    static bool active();
};

/// Makes every statement the program runs in this test program (outside the embedded
/// engine's own) fail the running test when the dialect check refuses it, keeps every
/// distinct text (procedure calls included; the program's apart from the tests' own)
/// and those refused for the suite's count, and installs the check that a save holds
/// what it read before writing it (SaveLocks.h).
void InstallDialectCheck();
