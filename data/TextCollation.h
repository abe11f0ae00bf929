#pragma once

#include <QString>

/// Text compares as on the hospital's server: without regard to letter case (for every
/// letter, so "peña" equals "PEÑA" and "josé" equals "JOSÉ") but with regard to accents
/// ("PENA" is not "PEÑA"). An accented letter sorts right after its plain letter, so Ñ
/// comes between N and O as the Filipino alphabet has it.
namespace TextCollation {

/// <0, 0 or >0, as UTF-8 texts compare.
int compareUtf8(const char* a, int aLen, const char* b, int bLen);
int compare(const QString& a, const QString& b);

/// Installs the comparison as the embedded database's NOCASE collation on a connection
/// (an sqlite3 handle). Indexes made under another NOCASE must be rebuilt (REINDEX).
void installOnSqlite(void* sqliteHandle);

}
