#pragma once

#include "data/Connection.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <climits>
#include <functional>
#include <memory>

/// The embedded database: one SQLite file holding every hospital database under
/// prefixed table names, built and upgraded by numbered schema steps. A file made
/// as the demo hospital also gets each step's demo rows.
namespace EmbeddedDb {

/// The demo file in the user's data folder.
QString defaultPath();

/// How far a whole-file check has come, in its own figures: first the pages read of
/// the file's pages, then (the full check) the tables compared with their indexes.
struct CheckProgress {
    /// The pages, the tables, then (an older file found whole) the upgrade's steps.
    enum class Stage { Pages, Tables, Upgrade };
    Stage stage = Stage::Pages;
    /// The full check: the tables follow the pages.
    bool full = false;
    qint64 pagesRead = 0;
    qint64 pages = 0;
    /// After its pages, the page check reads every row once more for the columns that
    /// may not be empty: the steps of that pass done and expected (0 when not counted).
    qint64 rowStepsDone = 0;
    qint64 rowSteps = 0;
    int tablesDone = 0;
    int tables = 0;
    /// The tables' rows times their trees, done and in all.
    qint64 weightDone = 0;
    qint64 weight = 0;
    /// The upgrade after the check: its steps applied and to apply (0 when none follow).
    int stepsDone = 0;
    int steps = 0;
    /// The share of the whole wait done, 0 to 1000.
    int permille() const;
};

/// A whole-file check of an embedded file on a read-only connection and a thread of its
/// own, started when made. `Pages` reads every page and checks every tree, record and
/// page count on them; `Full` compares every index entry with its row as well, which
/// takes about six times as long on a hospital's file. `programComparison` checks the
/// text indexes with the program's comparison (a file made before it: SQLite's own).
/// Destroying the check stops it.
class FileCheck {
public:
    enum class Depth { Pages, Full };
    FileCheck(const QString& path, Depth depth, bool programComparison,
              QThread::Priority priority = QThread::NormalPriority);
    ~FileCheck();
    FileCheck(const FileCheck&) = delete;
    FileCheck& operator=(const FileCheck&) = delete;

    bool isRunning() const;
    /// Safe to ask from any thread while the check runs.
    CheckProgress progress() const;
    /// Waits for the end: "" when the file is whole (or the check was stopped), else
    /// what was found.
    QString result() const;
    /// Asks the check to give up early; it then answers "".
    void stop();
    bool stopped() const;
    QThread* thread() const { return m_thread; }

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
    QThread* m_thread = nullptr;
};

/// Tests: runs on each check's thread before it reads anything (to hold a check while
/// its window is looked at). Empty: nothing.
void setCheckStartHook(std::function<void()> hook);

/// Why a file is read whole before it is used.
enum class CheckReason { Asked, Upgrade };
/// Given work that runs (the check, and before an upgrade the upgrade's steps after
/// it), returns once `running` answers false: a window shows `progress` meanwhile.
/// Without one, the caller simply waits.
using CheckWaiter = std::function<void(const std::function<bool()>& running,
                                       const std::function<CheckProgress()>& progress, CheckReason)>;

/// Opens a file for the program. An existing file is first looked at without writing
/// to it or leaving anything beside it; only a Brevanta database is used (an empty
/// file is refused as well, untouched). A missing file is created with the demo
/// hospital when `createIfMissing` is set. An older file is checked whole and upgraded
/// in place, never recreated; `checkWholeFile` checks every page of a current one too
/// (after damage was found, or when the user asks). The check runs on a thread of its
/// own, `waitWith` showing it. Throws DbError with a message naming the file when it
/// cannot be used.
std::unique_ptr<Connection> openForUse(const QString& path, bool createIfMissing, bool checkWholeFile = false,
                                       const CheckWaiter& waitWith = {});

/// A new file with every schema step and, with `withDemo`, the demo rows (tests,
/// benchmarks). The file must not exist yet.
/// `upToStep` stops after that step (tests of upgrading an older file).
std::unique_ptr<Connection> createFresh(const QString& path, bool withDemo, int upToStep = INT_MAX);

/// Applies the steps the file does not have yet; each step is one transaction.
/// `stepDone` is told after each step how many of how many are applied.
void upgrade(Connection& c, int upToStep = INT_MAX, const std::function<void(int done, int of)>& stepDone = {});

int latestStep();
int appliedStep(Connection& c);
bool isDemo(Connection& c);

/// Reads every page of a file (`FileCheck::Depth::Pages`) and answers "" when the file
/// is whole, else what was found.
QString findDamage(const QString& path);

/// The whole-file check after a run that ended uncleanly (`FileCheck::Depth::Pages`),
/// made while the program works on the file instead of before the login: a thread of its
/// own reads every page, and `done` then runs on the thread that made the check (through
/// its event loop) with "" or what was found. Destroying the check stops it; `done` is
/// not called then.
class BackgroundCheck : public QObject {
public:
    BackgroundCheck(const QString& path, std::function<void(const QString& problem)> done, QObject* parent = nullptr);
    ~BackgroundCheck() override;
    bool isRunning() const;
    CheckProgress progress() const;
    /// Waits until the check has read the whole file: "" or what was found (before
    /// `done` runs).
    QString waitForResult();
    /// While held, `done` waits: a check that ends meanwhile tells its answer through the
    /// event loop once let go (a save that waited for the check tells the user first).
    void holdReport(bool hold);

private:
    void report();
    FileCheck m_check;
    std::function<void(const QString&)> m_done;
    bool m_held = false;
    bool m_finishedWhileHeld = false;
    bool m_reported = false;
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
