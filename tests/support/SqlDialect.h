#pragma once

#include <QString>
#include <QStringList>

/// The first construct of a statement that only SQLite accepts (`LIMIT`, `||`,
/// `IFNULL`, `INSERT OR`, a double-quoted text, a numbered mark `?1` ...), or an empty
/// text when the statement is written for both engines. Quoted values, [names] and
/// comments are not looked into.
QString sqliteOnlyConstruct(const QString& sql);

/// The server objects a statement names by their database ("Db..Name", "Db.dbo.Name"),
/// as "Db..Name"; the procedure of an EXEC is not one of them.
QStringList serverObjectsNamed(const QString& sql);
/// The server objects the program may use directly: the list in ServerObjects.md.
const QStringList& serverObjectList();
/// The first server object a statement names that the list leaves out, or empty.
QString unlistedServerObject(const QString& sql);

/// Makes every statement the program runs in this test program (outside the embedded
/// engine's own) fail the running test when it uses a construct only SQLite accepts or
/// names a server object the list leaves out, and keeps every distinct text (procedure
/// calls included) for the suite's count of the statements it checked.
void InstallDialectCheck();
