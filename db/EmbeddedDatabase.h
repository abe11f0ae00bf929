#pragma once

#include "data/Connection.h"

#include <QString>
#include <climits>
#include <memory>

/// The embedded database: one SQLite file holding every hospital database under
/// prefixed table names, built and upgraded by numbered schema steps. A file made
/// as the demo hospital also gets each step's demo rows.
namespace EmbeddedDb {

/// The demo file in the user's data folder.
QString defaultPath();

/// Opens a file for the program. An existing file is first looked at without writing
/// to it or leaving anything beside it; only a Brevanta database is used (an empty
/// file is refused as well, untouched). A missing file is created with the demo
/// hospital when `createIfMissing` is set. An older file is checked whole and upgraded
/// in place, never recreated; `checkWholeFile` checks every page of a current one too
/// (after an unclean end, or when the user asks). Throws DbError with a message naming
/// the file when it cannot be used.
std::unique_ptr<Connection> openForUse(const QString& path, bool createIfMissing, bool checkWholeFile = false);

/// A new file with every schema step and, with `withDemo`, the demo rows (tests,
/// benchmarks). The file must not exist yet.
/// `upToStep` stops after that step (tests of upgrading an older file).
std::unique_ptr<Connection> createFresh(const QString& path, bool withDemo, int upToStep = INT_MAX);

/// Applies the steps the file does not have yet; each step is one transaction.
void upgrade(Connection& c, int upToStep = INT_MAX);

int latestStep();
int appliedStep(Connection& c);
bool isDemo(Connection& c);

/// Text columns of a schema step compare without regard to letter case, as on the
/// hospital's server: TEXT, CHAR(n) and VARCHAR(n) column types get COLLATE NOCASE.
QString withNocase(const QString& ddl);

}

/// Registers the stored-procedure and SQL-function stand-ins of the embedded engine.
/// Safe to call more than once.
void RegisterStandIns();
/// Puts the stand-ins back as they were registered: any a caller replaced or added since
/// is forgotten. Connections opened afterwards get the functions as registered.
void RestoreStandIns();
