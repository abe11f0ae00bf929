#pragma once

#include <QString>

/// The first construct of a statement that only SQLite accepts (`LIMIT`, `||`,
/// `IFNULL`, `INSERT OR`, a double-quoted text, a numbered mark `?1` ...), or an empty
/// text when the statement is written for both engines. Quoted values, [names] and
/// comments are not looked into.
QString sqliteOnlyConstruct(const QString& sql);

/// Makes every statement the program runs in this test program (outside the embedded
/// engine's own) fail the running test when it uses a construct only SQLite accepts.
void InstallDialectCheck();
