#include "db/EmbeddedDatabase.h"

#include "data/DbError.h"
#include "db/DemoAccessCodes.h"
#include "db/StandIns.h"
#include "db/procs/support/DentalRecordTable.h"
#include "data/TextCollation.h"
#include "data/modEncryption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <sqlite3.h>

namespace {

struct Step {
    int number;
    QString name;
    QString schemaPath;
    QString demoPath;
};

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("schema"), QStringLiteral("The schema file %1 is missing from the program.").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Steps are the files under :/db/schema, named "NNNN_name.sql", applied in number order;
// a demo file of the same name under :/db/demo holds that step's demo rows.
const QList<Step>& steps()
{
    static const QList<Step> list = [] {
        QList<Step> out;
        static const QRegularExpression re(QStringLiteral("^(\\d+)_(.+)\\.sql$"));
        const QStringList files = QDir(QStringLiteral(":/db/schema")).entryList(QDir::Files, QDir::Name);
        for (const QString& f : files) {
            const auto m = re.match(f);
            if (!m.hasMatch())
                continue;
            Step s{m.captured(1).toInt(), m.captured(2), QStringLiteral(":/db/schema/") + f, QString()};
            const QString demo = QStringLiteral(":/db/demo/") + f;
            if (QFile::exists(demo))
                s.demoPath = demo;
            out << s;
        }
        std::sort(out.begin(), out.end(), [](const Step& a, const Step& b) { return a.number < b.number; });
        return out;
    }();
    return list;
}

const char* kMetaDdl =
    "CREATE TABLE IF NOT EXISTS brevanta_schema (step INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS brevanta_info (key TEXT PRIMARY KEY, value TEXT);";

[[noreturn]] void refuse(const QString& path, const QString& why)
{
    throw DbError(QStringLiteral("open"),
                  QStringLiteral("The database file \"%1\" cannot be used: %2").arg(QDir::toNativeSeparators(path), why));
}

// SQLite's own mark at the start of every database file.
constexpr char kSqliteMagic[] = "SQLite format 3";

// The file and its folder are the user's alone: the file holds patients' data.
void restrictToUser(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(QFileInfo(path).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Looks at an existing file without writing to it or leaving anything beside it, and
// without reading more than its header and schema. Answers the highest schema step it
// has; `lacksStep` tells whether a step of the program below that one is missing (steps
// are numbered in ranges, so a lower one may come after a higher one was applied).
int inspectReadOnly(const QString& path, bool* lacksStep = nullptr)
{
    QFileInfo fi(path);
    if (!fi.isFile())
        refuse(path, QStringLiteral("it is not a file."));
    if (!fi.isReadable())
        refuse(path, QStringLiteral("it cannot be read (check its permissions)."));
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            refuse(path, QStringLiteral("it cannot be read (check its permissions)."));
        const QByteArray header = f.read(100);
        // An empty file is no database either: it is never filled in behind the user's back.
        if (header.size() < 100 || !header.startsWith(QByteArray(kSqliteMagic, sizeof kSqliteMagic)))
            refuse(path, QStringLiteral("it is not a Brevanta database."));
    }
    // With no write-ahead log beside it the file is complete: read it as unchanging,
    // which takes no lock and makes no -wal or -shm file. A log beside it belongs to a
    // program using the file now; it is read through that program's shared memory.
    const bool inUse = QFileInfo::exists(path + QStringLiteral("-wal"));
    const QString name = QStringLiteral("brevanta-inspect");
    QString problem;
    int fileStep = 0;
    QSet<int> fileSteps;
    bool ours = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (inUse) {
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                                     .arg(Connection::kEmbeddedLockWaitSeconds * 1000));
        } else {
            QUrl url = QUrl::fromLocalFile(fi.absoluteFilePath());
            url.setQuery(QStringLiteral("immutable=1"));
            db.setDatabaseName(url.toString(QUrl::FullyEncoded));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT step FROM brevanta_schema"))) {
                ours = true;
                while (q.next()) {
                    fileSteps.insert(q.value(0).toInt());
                    fileStep = std::max(fileStep, q.value(0).toInt());
                }
            } else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
                problem = q.lastError().databaseText();
                if (problem.isEmpty())
                    problem = QStringLiteral("it is not a database or it is damaged.");
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!problem.isEmpty())
        refuse(path, problem.endsWith(u'.') ? problem : problem + u'.');
    if (!ours)
        refuse(path, QStringLiteral("it is not a Brevanta database."));
    if (fileStep > EmbeddedDb::latestStep())
        refuse(path, QStringLiteral("it was made by a newer version of Brevanta."));
    if (lacksStep) {
        *lacksStep = false;
        for (const Step& s : steps())
            if (s.number < fileStep && !fileSteps.contains(s.number))
                *lacksStep = true;
    }
    return fileStep;
}

// The step from which text compares beyond A to Z without case. A file made before it
// has its text indexes ordered by SQLite's own comparison (A to Z only): checked with
// the program's comparison, every name with Ñ or an accent would look like damage
// until that step rebuilds the indexes. So such a file is checked as it was made.
constexpr int kTextCompareStep = 8;

void prepareFile(Connection& c)
{
    Connection::EmbeddedOnlySql own; // the file's housekeeping, never sent to SQL Server
    c.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Every commit reaches the disk before the save is reported: billing data must
    // survive a power cut.
    c.Execute(QStringLiteral("PRAGMA synchronous=FULL"));
    // A page cache of 64 MB instead of SQLite's 2 MB: searches over large tables jump
    // between pages, and each page read again from the file costs a system call.
    c.Execute(QStringLiteral("PRAGMA cache_size=-65536"));
    c.runScript(QString::fromLatin1(kMetaDdl));
}

void markDemo(Connection& c)
{
    Connection::EmbeddedOnlySql own; // the file's housekeeping, never sent to SQL Server
    c.Execute(QStringLiteral("INSERT OR REPLACE INTO brevanta_info (key, value) VALUES ('demo', '1')"));
}

} // namespace

namespace EmbeddedDb {

QString defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.brevanta");
    return dir + QStringLiteral("/brevanta-demo.db");
}

int latestStep() { return steps().isEmpty() ? 0 : steps().last().number; }

int appliedStep(Connection& c)
{
    Connection::EmbeddedOnlySql own; // the file's housekeeping, never sent to SQL Server
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(step), 0) FROM brevanta_schema")).toInt();
}

bool isDemo(Connection& c)
{
    Connection::EmbeddedOnlySql own; // the file's housekeeping, never sent to SQL Server
    return c.scalar(QStringLiteral("SELECT value FROM brevanta_info WHERE key = 'demo'")).toString() == QLatin1String("1");
}

QString withNocase(const QString& ddl)
{
    // A type follows a column name; "AS TEXT" (a cast) and a type already followed by
    // COLLATE are left alone, and so is everything between quotes.
    static const QRegularExpression re(
        QStringLiteral("\\b(?!AS\\b)(\\w+)(\\s+)(TEXT|N?VARCHAR\\s*\\(\\s*\\w+\\s*\\)|N?CHAR\\s*\\(\\s*\\d+\\s*\\))(?!\\w)(?!\\s+COLLATE\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    QString plain;
    auto flush = [&] {
        out += plain.replace(re, QStringLiteral("\\1\\2\\3 COLLATE NOCASE"));
        plain.clear();
    };
    qsizetype i = 0;
    const qsizetype n = ddl.size();
    while (i < n) {
        if (ddl[i] == u'-' && i + 1 < n && ddl[i + 1] == u'-') {
            flush();
            const qsizetype eol = ddl.indexOf(u'\n', i);
            const qsizetype stop = eol < 0 ? n : eol;
            out += ddl.mid(i, stop - i);
            i = stop;
        } else if (ddl[i] == u'\'') {
            flush();
            qsizetype j = i + 1;
            while (j < n) {
                if (ddl[j] == u'\'') {
                    if (j + 1 < n && ddl[j + 1] == u'\'') { j += 2; continue; }
                    ++j;
                    break;
                }
                ++j;
            }
            out += ddl.mid(i, j - i);
            i = j;
        } else {
            plain += ddl[i++];
        }
    }
    flush();
    return out;
}

void upgrade(Connection& c, int upToStep, const std::function<void(int done, int of)>& stepDone)
{
    Connection::EmbeddedOnlySql own; // the file's housekeeping, never sent to SQL Server
    RegisterStandIns();
    // Read first: the write lock is taken only for a step still to apply, so a start
    // on an up-to-date file never waits for another program's save.
    // Every step the file lacks, also one numbered below a step it has.
    QSet<int> applied;
    const Recordset done = c.Open(QStringLiteral("SELECT step FROM brevanta_schema"));
    for (const QVector<QVariant>& row : done.rows())
        applied.insert(row.value(0).toInt());
    int toApply = 0, applying = 0;
    for (const Step& s : steps())
        toApply += s.number <= upToStep && !applied.contains(s.number) ? 1 : 0;
    for (const Step& s : steps()) {
        if (s.number > upToStep)
            break;
        if (applied.contains(s.number))
            continue;
        if (stepDone)
            stepDone(applying++, toApply);
        Transaction tx(c);
        // Checked inside the transaction: a second program may have applied it meanwhile.
        if (c.scalar(QStringLiteral("SELECT 1 FROM brevanta_schema WHERE step = ?"), {s.number}).isValid())
            continue;
        QString script = readResource(s.schemaPath);
        // The dental table's columns come from the record's layout, spelled once there.
        if (s.name == QLatin1String("dental_results"))
            script.prepend(DentalRecordTable::createStatement());
        c.runScript(withNocase(script));
        if (!s.demoPath.isEmpty() && isDemo(c))
            c.runScript(readResource(s.demoPath));
        if (s.name == QLatin1String("access_codes") && isDemo(c))
            scrambleDemoAccessCodes(c);
        c.Execute(QStringLiteral("INSERT INTO brevanta_schema (step, name, applied_at) VALUES (?, ?, ?)"),
                  {s.number, s.name, QDateTime::currentDateTime()});
        tx.commit();
    }
    // Every file has its own access-code scrambler key from its first run.
    EnsureEmbeddedScrambler(c);
    if (stepDone)
        stepDone(toApply, toApply);
}

namespace detail {

// What one check on a thread of its own shares with the thread that waits for it.
struct CheckShared {
    mutable std::mutex lock;
    CheckProgress progress;
    std::atomic<bool> stop{false};
    // What the check read of the file itself, counted where SQLite reads it: SQLite
    // walks every tree of the file inside one step of its check, where no progress
    // handler is called.
    std::atomic<qint64> bytesRead{0};
    std::atomic<qint64> pageSize{0};
    // What had been read when the page check began (the tables' sizes are read before
    // it), -1 before then.
    std::atomic<qint64> bytesBeforePages{-1};
    // The table being compared with its indexes, as its progress is counted: its
    // weight and the weight of the tables before it, what reading its trees is expected
    // to read (under the lock: the waiting thread counts that part, which is one step
    // of the check's statement), and the statement with the steps it is expected to
    // take for the table's rows (the check's own thread only).
    struct Table {
        qint64 weight = 0;
        qint64 weightBefore = 0;
        qint64 treeBytes = 0;
        qint64 bytesAtStart = 0;
        sqlite3_stmt* statement = nullptr;
        double expectedSteps = 0;
        qint64 stepsCounted = 0;
    } table;
    // The page check's statement while it runs (the check's own thread only): the steps
    // after its pages are its pass over the rows.
    sqlite3_stmt* pageCheck = nullptr;
};

} // namespace detail
using detail::CheckShared;

namespace {

std::function<void()>& checkStartHook()
{
    static std::function<void()> hook;
    return hook;
}

// The check's own way to the file: SQLite's default one, with the bytes read of the
// database file counted and every read refused once the check is to stop (so a check
// stops inside that one long step too). The check's thread names its shared state
// before it opens the file; every other connection keeps SQLite's default way.
thread_local CheckShared* tlsOpeningCheck = nullptr;

struct CountingFile {
    sqlite3_file base;
    CheckShared* shared;
    sqlite3_file* real;
};

sqlite3_vfs* rootVfs() { return sqlite3_vfs_find(nullptr); }
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

int cfClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int cfRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset)
{
    auto* cf = reinterpret_cast<CountingFile*>(f);
    if (cf->shared) {
        if (cf->shared->stop.load())
            return SQLITE_IOERR_READ;
        cf->shared->bytesRead += amount;
    }
    return cf->real->pMethods->xRead(cf->real, buf, amount, offset);
}
int cfWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amount, offset);
}
int cfTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int cfSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int cfFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int cfLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int cfUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int cfCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int cfFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int cfSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int cfDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int cfShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int cfShmLock(sqlite3_file* f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void cfShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int cfShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int cfFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    // Memory-mapped pages would not be counted: the check reads through xRead.
    *out = nullptr;
    (void)f, (void)offset, (void)amount;
    return SQLITE_OK;
}
int cfUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    (void)f, (void)offset, (void)page;
    return SQLITE_OK;
}

const sqlite3_io_methods kCountingMethods = {
    3,          cfClose,   cfRead,     cfWrite,     cfTruncate,      cfSync,
    cfFileSize, cfLock,    cfUnlock,   cfCheckReservedLock, cfFileControl, cfSectorSize,
    cfDeviceCharacteristics, cfShmMap, cfShmLock, cfShmBarrier, cfShmUnmap, cfFetch, cfUnfetch,
};

int cvOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* cf = reinterpret_cast<CountingFile*>(f);
    cf->real = reinterpret_cast<sqlite3_file*>(cf + 1);
    cf->shared = (flags & SQLITE_OPEN_MAIN_DB) ? tlsOpeningCheck : nullptr;
    const int rc = rootVfs()->xOpen(rootVfs(), name, cf->real, flags, outFlags);
    // The file's own methods are needed to close it even when the open failed.
    f->pMethods = cf->real->pMethods ? &kCountingMethods : nullptr;
    return rc;
}
int cvDelete(sqlite3_vfs*, const char* name, int syncDir) { return rootVfs()->xDelete(rootVfs(), name, syncDir); }
int cvAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return rootVfs()->xAccess(rootVfs(), name, flags, out); }
int cvFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return rootVfs()->xFullPathname(rootVfs(), name, n, out);
}
void* cvDlOpen(sqlite3_vfs*, const char* name) { return rootVfs()->xDlOpen(rootVfs(), name); }
void cvDlError(sqlite3_vfs*, int n, char* out) { rootVfs()->xDlError(rootVfs(), n, out); }
void (*cvDlSym(sqlite3_vfs*, void* lib, const char* sym))(void) { return rootVfs()->xDlSym(rootVfs(), lib, sym); }
void cvDlClose(sqlite3_vfs*, void* lib) { rootVfs()->xDlClose(rootVfs(), lib); }
int cvRandomness(sqlite3_vfs*, int n, char* out) { return rootVfs()->xRandomness(rootVfs(), n, out); }
int cvSleep(sqlite3_vfs*, int us) { return rootVfs()->xSleep(rootVfs(), us); }
int cvCurrentTime(sqlite3_vfs*, double* out) { return rootVfs()->xCurrentTime(rootVfs(), out); }
int cvGetLastError(sqlite3_vfs*, int n, char* out) { return rootVfs()->xGetLastError(rootVfs(), n, out); }
int cvCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return rootVfs()->xCurrentTimeInt64(rootVfs(), out); }

// Registered once, beside (not instead of) SQLite's default.
const char* countingVfs()
{
    static const char* name = [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* root = rootVfs();
        vfs.iVersion = 2;
        vfs.szOsFile = int(sizeof(CountingFile)) + root->szOsFile;
        vfs.mxPathname = root->mxPathname;
        vfs.zName = "brevanta-check";
        vfs.xOpen = cvOpen;
        vfs.xDelete = cvDelete;
        vfs.xAccess = cvAccess;
        vfs.xFullPathname = cvFullPathname;
        vfs.xDlOpen = cvDlOpen;
        vfs.xDlError = cvDlError;
        vfs.xDlSym = cvDlSym;
        vfs.xDlClose = cvDlClose;
        vfs.xRandomness = cvRandomness;
        vfs.xSleep = cvSleep;
        vfs.xCurrentTime = cvCurrentTime;
        vfs.xGetLastError = cvGetLastError;
        vfs.xCurrentTimeInt64 = cvCurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

// The share of a table's comparison given to reading its trees, before its rows are
// compared with its indexes one by one (as for the whole file: about a sixth).
constexpr double kTreeShare = 0.15;

// SQLite calls the check's progress handler after every so many steps of its statement
// (the statement's own count of its steps is brought up to date only when it returns).
constexpr int kStepsBetweenCalls = 20000;

// How far the comparison of the current table's rows with its indexes has come, 0 to
// 1, from the steps of its loop over the rows. Never all of it: the table's end says that.
double rowsDone(const CheckShared::Table& t)
{
    return t.expectedSteps > 0 ? std::min(0.99, double(t.stepsCounted) / t.expectedSteps) : 0.0;
}

// Called by SQLite every few thousand steps of the check's own statements: whether the
// check is to stop. Inside a table's comparison it counts how far that has come.
int onCheckProgress(void* context)
{
    auto* shared = static_cast<CheckShared*>(context);
    if (shared->pageCheck) {
        std::lock_guard<std::mutex> guard(shared->lock);
        CheckProgress& p = shared->progress;
        // The pages were all read in the statement's first step (those the tables'
        // sizes had brought into the cache before it were not read again).
        p.pagesRead = p.pages;
        // Never all of it: the statement's end says that.
        p.rowStepsDone = std::min(p.rowStepsDone + kStepsBetweenCalls, p.rowSteps - p.rowSteps / 100);
    }
    if (shared->table.statement) {
        CheckShared::Table& t = shared->table;
        t.stepsCounted += kStepsBetweenCalls;
        const double share = kTreeShare + (1.0 - kTreeShare) * rowsDone(t);
        const qint64 done = t.weightBefore + qint64(double(t.weight) * share);
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->progress.weightDone = std::max(shared->progress.weightDone, done);
    }
    return shared->stop.load() ? 1 : 0;
}

// The steps the check's statement takes for each row of its table when the row is
// sound: its loop over the rows walked as it runs, every jump past the report of a
// finding taken. 0 when the statement has no such loop.
double stepsPerRow(sqlite3* h, const QByteArray& pragma)
{
    struct Op {
        QByteArray name;
        int p2;
    };
    QVector<Op> ops;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "EXPLAIN " + pragma, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            ops.append({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), sqlite3_column_int(st, 3)});
    sqlite3_finalize(st);
    // The loop over the table's rows ends in the step back to its top.
    int end = -1;
    for (int i = 0; i < ops.size(); ++i)
        if (ops[i].name == "Next" && ops[i].p2 < i && (end < 0 || i - ops[i].p2 > end - ops[end].p2))
            end = i;
    if (end < 0)
        return 0;
    static const QSet<QByteArray> jumps{"If", "IfNot", "IsNull", "NotNull", "IsType", "Found", "NotFound",
                                        "NoConflict", "IfPos", "IfNotZero", "Eq", "Ne", "Lt", "Le", "Gt", "Ge",
                                        "IdxGT", "IdxGE", "IdxLT", "IdxLE", "IsTrue", "Once", "ElseEq"};
    // A jump forward over a report of a finding is taken by a sound row.
    auto overAReport = [&](int from, int to) {
        for (int i = from + 1; i < to && i < ops.size(); ++i)
            if (ops[i].name == "ResultRow" || ops[i].name == "Halt")
                return true;
        return false;
    };
    int steps = 0;
    for (int pc = ops[end].p2; pc != end && pc >= 0 && pc < ops.size() && steps < ops.size(); ++steps) {
        const Op& op = ops[pc];
        if (op.name == "Goto" && op.p2 > pc)
            pc = op.p2;
        else if (jumps.contains(op.name) && op.p2 > pc && overAReport(pc, op.p2))
            pc = op.p2;
        else
            ++pc;
    }
    return double(steps + 1);
}

// A damaged tree is told cell by cell, hundreds of lines: the message names the first
// and counts the others.
QString firstOfFindings(const QString& found)
{
    QStringList lines;
    for (const QString& line : found.split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("***")))
            lines << line.trimmed();
    if (lines.size() <= 1)
        return lines.isEmpty() ? found.trimmed() : lines.first();
    return QStringLiteral("%1; %2 more like it").arg(lines.first()).arg(lines.size() - 1);
}

// The first row of a check pragma: "" when it says "ok", else what it found. A check
// that stops at a damaged page has found damage too.
QString firstFinding(sqlite3* h, const QByteArray& pragma, const std::atomic<bool>& stop,
                     sqlite3_stmt** running = nullptr)
{
    sqlite3_stmt* st = nullptr;
    QString problem;
    if (sqlite3_prepare_v2(h, pragma.constData(), -1, &st, nullptr) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(h));
    } else {
        // The progress handler counts the statement's steps while it runs.
        if (running)
            *running = st;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const QString first = text ? QString::fromUtf8(text) : QString();
            if (first != QLatin1String("ok"))
                problem = firstOfFindings(first);
        } else if (!stop.load()) {
            problem = QString::fromUtf8(sqlite3_errmsg(h));
        }
    }
    if (running)
        *running = nullptr;
    sqlite3_finalize(st);
    return problem;
}

qint64 firstNumber(sqlite3* h, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    qint64 n = 0;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

QByteArray quotedName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return (u'"' + q + u'"').toUtf8();
}

// Reads the whole file on a read-only connection of its own (SQLite itself, not the
// program's driver: this runs beside the program's own connections, in a thread of its
// own). First every page is read and every tree and record on it checked, the pages
// counted against the file's own list: what a page written halfway or never written
// leaves behind. The full check then compares each table's indexes with its rows, one
// table at a time so that it can say how far it has come; together the two are what
// SQLite's whole integrity check does in one go.
QString checkFile(const QString& path, FileCheck::Depth depth, bool programComparison, CheckShared& shared)
{
    if (const std::function<void()> hook = checkStartHook())
        hook();
    sqlite3* h = nullptr;
    QString problem;
    tlsOpeningCheck = &shared;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, countingVfs());
    tlsOpeningCheck = nullptr;
    if (opened != SQLITE_OK) {
        problem = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("the file cannot be opened");
        sqlite3_close(h);
        return problem;
    }
    // The text indexes are ordered by the program's comparison: checked with it. A file
    // made before that comparison is checked with SQLite's own, as it was made.
    if (programComparison)
        TextCollation::installOnSqlite(h);
    sqlite3_busy_timeout(h, Connection::kEmbeddedLockWaitSeconds * 1000);
    sqlite3_progress_handler(h, kStepsBetweenCalls, &onCheckProgress, &shared);
    shared.pageSize = firstNumber(h, "PRAGMA page_size");
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.progress.full = depth == FileCheck::Depth::Full;
        shared.progress.pages = firstNumber(h, "PRAGMA page_count");
    }
    // Every table with its rows (the highest row number, read from the end of its tree;
    // a table without row numbers has no cheap count and counts as one row) and the
    // trees its rows are compared with, its own among them.
    struct Table {
        QString name;
        qint64 rows;
        qint64 indexesAndRows;
        qint64 weight; // its rows times its trees
    };
    QList<Table> tables;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT t.name, (SELECT COUNT(*) FROM sqlite_schema i WHERE i.type = 'index' "
                               "AND i.tbl_name = t.name) FROM sqlite_schema t WHERE t.type = 'table' "
                               "AND t.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY t.name",
                               -1, &st, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                tables.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), 1,
                               1 + sqlite3_column_int64(st, 1), 0});
        } else {
            problem = QString::fromUtf8(sqlite3_errmsg(h));
        }
        sqlite3_finalize(st);
    }
    double rowSteps = 0;
    for (Table& t : tables) {
        t.rows = std::max<qint64>(1, firstNumber(h, "SELECT MAX(rowid) FROM " + quotedName(t.name)));
        t.weight = t.rows * t.indexesAndRows;
        // The page check's pass over the table's rows, as the same check of the table
        // alone would walk it.
        rowSteps += stepsPerRow(h, "PRAGMA quick_check(" + quotedName(t.name) + ")") * double(t.rows);
    }
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.progress.rowSteps = qint64(rowSteps);
        shared.bytesBeforePages = shared.bytesRead.load();
    }
    if (problem.isEmpty() && !shared.stop.load()) {
        shared.pageCheck = nullptr;
        problem = firstFinding(h, "PRAGMA quick_check", shared.stop, &shared.pageCheck);
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.progress.rowStepsDone = shared.progress.rowSteps;
        if (problem.isEmpty())
            shared.progress.pagesRead = shared.progress.pages;
    }
    if (problem.isEmpty() && depth == FileCheck::Depth::Full && !shared.stop.load()) {
        qint64 total = 0;
        for (const Table& t : tables)
            total += t.weight;
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            shared.progress.stage = CheckProgress::Stage::Tables;
            shared.progress.pagesRead = shared.progress.pages;
            shared.progress.tables = int(tables.size());
            shared.progress.weight = total;
        }
        // A table of millions of rows takes a minute alone: its progress is counted
        // inside it too, from the bytes its trees read and the steps of its loop over
        // the rows.
        const qint64 fileBytes = shared.progress.pages * shared.pageSize.load();
        qint64 weightBefore = 0;
        for (const Table& t : tables) {
            if (!problem.isEmpty() || shared.stop.load())
                break;
            const QByteArray pragma = "PRAGMA integrity_check(" + quotedName(t.name) + ")";
            CheckShared::Table& now = shared.table;
            now.expectedSteps = stepsPerRow(h, pragma) * double(t.rows);
            now.stepsCounted = 0;
            {
                std::lock_guard<std::mutex> guard(shared.lock);
                now.weight = t.weight;
                now.weightBefore = weightBefore;
                now.treeBytes = total > 0 ? qint64(double(fileBytes) * double(t.weight) / double(total)) : 0;
                now.bytesAtStart = shared.bytesRead.load();
            }
            problem = firstFinding(h, pragma, shared.stop, &now.statement);
            weightBefore += t.weight;
            std::lock_guard<std::mutex> guard(shared.lock);
            now.weight = 0;
            ++shared.progress.tablesDone;
            shared.progress.weightDone = weightBefore;
        }
    }
    sqlite3_close(h);
    return shared.stop.load() ? QString() : problem;
}

} // namespace

void setCheckStartHook(std::function<void()> hook) { checkStartHook() = std::move(hook); }

int CheckProgress::permille() const
{
    // The pages take about a sixth of the full check's time on a hospital's file; an
    // upgrade after it about a tenth of the whole wait.
    const double pageShare = full ? 0.15 : 1.0;
    const double checkShare = steps > 0 ? 0.9 : 1.0;
    // Of the page check, reading the pages takes about two fifths on a hospital's file,
    // the pass over the rows after them the rest (where that pass is counted).
    const double pagesRatio = pages > 0 ? double(std::min(pagesRead, pages)) / double(pages) : 0.0;
    const double pagesDone = rowSteps > 0
        ? 0.4 * pagesRatio + 0.6 * double(std::min(rowStepsDone, rowSteps)) / double(rowSteps)
        : pagesRatio;
    const double tablesPart = weight > 0 ? double(weightDone) / double(weight) : 0.0;
    const double checkDone = stage == Stage::Pages  ? pagesDone * pageShare
                             : stage == Stage::Tables ? pageShare + tablesPart * (1.0 - pageShare)
                                                      : 1.0;
    const double stepsPart = stage == Stage::Upgrade && steps > 0 ? double(stepsDone) / double(steps) : 0.0;
    const double done = checkDone * checkShare + stepsPart * (1.0 - checkShare);
    return std::clamp(int(done * 1000.0), 0, 1000);
}

struct FileCheck::Shared : CheckShared {
    QString problem;
};

FileCheck::FileCheck(const QString& path, Depth depth, bool programComparison, QThread::Priority priority)
    : m_shared(std::make_unique<Shared>())
{
    Shared* shared = m_shared.get();
    m_thread = QThread::create([shared, path, depth, programComparison] {
        shared->problem = checkFile(path, depth, programComparison, *shared);
    });
    m_thread->start(priority);
}

FileCheck::~FileCheck()
{
    m_shared->stop = true;
    m_thread->wait();
    delete m_thread;
}

bool FileCheck::isRunning() const { return !m_thread->isFinished(); }

CheckProgress FileCheck::progress() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    CheckProgress p = m_shared->progress;
    const qint64 before = m_shared->bytesBeforePages.load();
    if (p.stage == CheckProgress::Stage::Pages && m_shared->pageSize.load() > 0 && before >= 0)
        p.pagesRead = std::min(p.pages,
                               std::max(p.pagesRead, (m_shared->bytesRead.load() - before) / m_shared->pageSize.load()));
    // A table's trees are read in one step of the check, where SQLite calls no progress
    // handler: that part is counted here, from the bytes read since the table began.
    const CheckShared::Table& t = m_shared->table;
    if (p.stage == CheckProgress::Stage::Tables && t.weight > 0 && t.treeBytes > 0) {
        const double trees = std::min(1.0, double(m_shared->bytesRead.load() - t.bytesAtStart) / double(t.treeBytes));
        p.weightDone = std::max(p.weightDone, t.weightBefore + qint64(double(t.weight) * kTreeShare * trees));
    }
    return p;
}

QString FileCheck::result() const
{
    m_thread->wait();
    return m_shared->stop.load() ? QString() : m_shared->problem;
}

void FileCheck::stop() { m_shared->stop = true; }

bool FileCheck::stopped() const { return m_shared->stop.load(); }

QString findDamage(const QString& path) { return FileCheck(path, FileCheck::Depth::Pages, true).result(); }

BackgroundCheck::BackgroundCheck(const QString& path, std::function<void(const QString&)> done, QObject* parent)
    : QObject(parent), m_check(path, FileCheck::Depth::Pages, true, QThread::LowPriority), m_done(std::move(done))
{
    connect(m_check.thread(), &QThread::finished, this, [this] {
        if (m_held)
            m_finishedWhileHeld = true;
        else
            report();
    });
}

BackgroundCheck::~BackgroundCheck() = default;

bool BackgroundCheck::isRunning() const { return m_check.isRunning(); }

CheckProgress BackgroundCheck::progress() const { return m_check.progress(); }

QString BackgroundCheck::waitForResult() { return m_check.result(); }

void BackgroundCheck::holdReport(bool hold)
{
    m_held = hold;
    if (!hold && std::exchange(m_finishedWhileHeld, false))
        QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
}

void BackgroundCheck::report()
{
    if (m_reported || m_check.stopped())
        return;
    m_reported = true;
    if (m_done)
        m_done(m_check.result());
}

std::unique_ptr<Connection> createFresh(const QString& path, bool withDemo, int upToStep)
{
    RegisterStandIns();
    auto c = Connection::openSqlite(path, true);
    restrictToUser(path);
    prepareFile(*c);
    if (withDemo)
        markDemo(*c);
    upgrade(*c, upToStep);
    return c;
}

std::unique_ptr<Connection> openForUse(const QString& path, bool createIfMissing, bool checkWholeFile,
                                        const CheckWaiter& waitWith)
{
    RegisterStandIns();
    try {
        if (!QFileInfo::exists(path)) {
            if (!createIfMissing)
                refuse(path, QStringLiteral("the file does not exist."));
            QDir().mkpath(QFileInfo(path).absolutePath());
            auto c = Connection::openSqlite(path, true);
            restrictToUser(path);
            prepareFile(*c);
            markDemo(*c);
            upgrade(*c);
            return c;
        }
        bool lacksStep = false;
        const int step = inspectReadOnly(path, &lacksStep);
        if (!QFileInfo(path).isWritable())
            refuse(path, QStringLiteral("it is read-only."));
        // The demo's own place was made by the program: keep it the user's alone.
        if (QFileInfo(path) == QFileInfo(defaultPath()))
            restrictToUser(path);
        auto c = Connection::openSqlite(path, false);
        prepareFile(*c);
        const bool upgrading = step < latestStep() || lacksStep;
        if (checkWholeFile || upgrading) {
            // Every index entry compared with its row too: before an upgrade builds on
            // the file, or when damage may be there.
            FileCheck check(path, FileCheck::Depth::Full, !(upgrading && step < kTextCompareStep));
            if (waitWith) {
                // The upgrade's steps follow the check in the same wait, on a connection
                // of their own beside the window that shows them.
                std::atomic<int> stepsDone{0}, steps{0};
                QString upgradeFailed;
                QThread* upgrader = QThread::create([&] {
                    // The wait lasts as long as the check, and the steps after it.
                    if (!check.result().isEmpty() || !upgrading)
                        return;
                    try {
                        auto own = Connection::openSqlite(path, false);
                        prepareFile(*own);
                        upgrade(*own, INT_MAX, [&](int done, int of) {
                            steps = of;
                            stepsDone = done;
                        });
                    } catch (const DbError& e) {
                        upgradeFailed = e.message();
                    } catch (const std::exception& e) {
                        upgradeFailed = QString::fromLocal8Bit(e.what());
                    }
                });
                upgrader->start();
                waitWith([&] { return !upgrader->isFinished(); },
                         [&] {
                             CheckProgress p = check.progress();
                             if (upgrading && steps.load() == 0)
                                 p.steps = 1; // to come: the check's share leaves room for it
                             if (steps.load() > 0) {
                                 p.stage = CheckProgress::Stage::Upgrade;
                                 p.steps = steps;
                                 p.stepsDone = stepsDone;
                             }
                             return p;
                         },
                         upgrading ? CheckReason::Upgrade : CheckReason::Asked);
                upgrader->wait();
                delete upgrader;
                if (!upgradeFailed.isEmpty())
                    throw DbError(QStringLiteral("upgrade"), upgradeFailed);
            }
            const QString problem = check.result();
            if (!problem.isEmpty())
                refuse(path, QStringLiteral("it is damaged (%1). Restore it from a backup.").arg(problem));
        }
        // Without a window the steps run here (and find nothing left to do after them).
        if (upgrading)
            upgrade(*c);
        return c;
    } catch (const DbError& e) {
        // A lock or disk error says which file it was about.
        if (e.message().contains(QDir::toNativeSeparators(path)))
            throw;
        refuse(path, e.message());
    }
}

}
