#pragma once

#include "data/Connection.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>

class QThread;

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

/// Reads every page of a file on a read-only connection of its own (any thread) and
/// checks every tree, record and page count on them: "" when the file is whole, else
/// what was found. It does not compare the indexes' entries with their rows, as the
/// check before use (`openForUse` when asked, before an upgrade) does: that takes six
/// times as long on a hospital's file. Gives up early, answering "", once `stop` is set.
QString findDamage(const QString& path, const std::atomic<bool>* stop = nullptr);

/// The whole-file check after a run that ended uncleanly (`findDamage`), made while the
/// program works on the file instead of before the login: a thread of its own reads
/// every page, and `done` then runs on the thread that made the check (through its
/// event loop) with "" or what was found. Destroying the check stops it; `done` is not
/// called then.
class BackgroundCheck : public QObject {
public:
    BackgroundCheck(const QString& path, std::function<void(const QString& problem)> done, QObject* parent = nullptr);
    ~BackgroundCheck() override;
    bool isRunning() const;
    /// Waits until the check has read the whole file: "" or what was found (before
    /// `done` runs).
    QString waitForResult();

private:
    std::atomic<bool> m_stop{false};
    QString m_problem;
    QThread* m_thread = nullptr;
};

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
