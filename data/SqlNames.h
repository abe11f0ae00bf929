#pragma once

#include <QString>
#include <QStringList>

/// The hospital's databases, as the statements name them.
const QStringList& hospitalDatabases();

/// Rewrites database-prefixed names (`Clinical_Area..tbX`, `Clinical_Area.dbo.tbX`,
/// `[Clinical_Area].[dbo].[tbX]`, any letter case) into the single-file names the
/// embedded database uses (`Clinical_Area__tbX`). Text inside quotes and comments is
/// left alone, so a value can never be mistaken for a name.
QString mapSqlForSqlite(const QString& sql);

/// The embedded table name of one database-prefixed name: "Clinical_Area..tbX" ->
/// "Clinical_Area__tbX". Names without a known database prefix are returned unchanged.
QString embeddedName(const QString& prefixedName);

/// A procedure name in one canonical form for lookups: "clinical_area..spgeneric_x".
/// Empty when the name carries no known database prefix.
QString canonicalProcName(const QString& prefixedName);
