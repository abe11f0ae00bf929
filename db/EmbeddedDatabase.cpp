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

// Reads every page. Worth its cost only where damage may have happened or would
// spread: after the program ended uncleanly, before an upgrade, or when asked.
void verifyWholeFile(Connection& c, const QString& path)
{
    Connection::EmbeddedOnlySql own; // the file's housekeeping, never sent to SQL Server
    QString first;
    try {
        const Recordset rs = c.Open(QStringLiteral("PRAGMA integrity_check"));
        first = rs.isEmpty() ? QString() : rs.value(0, 0).toString();
    } catch (const DbError& e) {
        // The check itself can stop at a damaged page: that is damage found too.
        first = e.message();
    }
    if (first != QLatin1String("ok"))
        refuse(path, QStringLiteral("it is damaged (%1). Restore it from a backup.").arg(first));
}

// The step from which text compares beyond A to Z without case. A file made before it
// has its text indexes ordered by SQLite's own comparison (A to Z only): checked with
// the program's comparison, every name with Ñ or an accent would look like damage
// until that step rebuilds the indexes. So such a file is checked as it was made.
constexpr int kTextCompareStep = 8;

void verifyWholeFileAsMadeBefore(const QString& path)
{
    const QString name = QStringLiteral("brevanta-verify-old");
    QString first;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                first = q.value(0).toString();
            else
                first = q.lastError().databaseText();
            q.finish();
            db.close();
        } else {
            first = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (first != QLatin1String("ok"))
        refuse(path, QStringLiteral("it is damaged (%1). Restore it from a backup.").arg(first));
}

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

void upgrade(Connection& c, int upToStep)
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
    for (const Step& s : steps()) {
        if (s.number > upToStep)
            break;
        if (applied.contains(s.number))
            continue;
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
}

QString findDamage(const QString& path, const std::atomic<bool>* stop)
{
    // SQLite itself, not the program's driver: this runs beside the program's own
    // connections, in a thread of its own.
    sqlite3* h = nullptr;
    QString problem;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("the file cannot be opened");
        sqlite3_close(h);
        return problem;
    }
    // The text indexes are ordered by the program's comparison: checked with it.
    TextCollation::installOnSqlite(h);
    sqlite3_busy_timeout(h, Connection::kEmbeddedLockWaitSeconds * 1000);
    if (stop)
        sqlite3_progress_handler(
            h, 10000, [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(stop));
    // Every page is read and every tree and record on it checked, the pages counted
    // against the file's own list: what a page written halfway or never written leaves
    // behind. Comparing every index entry with its row as well (the check before use)
    // takes six times as long on a hospital's file.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(h));
    } else {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const QString first = text ? QString::fromUtf8(text) : QString();
            if (first != QLatin1String("ok"))
                problem = first;
        } else if (!(stop && stop->load())) {
            // The check itself can stop at a damaged page: that is damage found too.
            problem = QString::fromUtf8(sqlite3_errmsg(h));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return stop && stop->load() ? QString() : problem;
}

BackgroundCheck::BackgroundCheck(const QString& path, std::function<void(const QString&)> done, QObject* parent)
    : QObject(parent)
{
    m_thread = QThread::create([this, path] { m_problem = findDamage(path, &m_stop); });
    connect(m_thread, &QThread::finished, this, [this, done = std::move(done)] {
        if (!m_stop.load())
            done(m_problem);
    });
    m_thread->start(QThread::LowPriority);
}

BackgroundCheck::~BackgroundCheck()
{
    m_stop = true;
    m_thread->wait();
    delete m_thread;
}

bool BackgroundCheck::isRunning() const { return m_thread->isRunning(); }

QString BackgroundCheck::waitForResult()
{
    m_thread->wait();
    return m_stop.load() ? QString() : m_problem;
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

std::unique_ptr<Connection> openForUse(const QString& path, bool createIfMissing, bool checkWholeFile)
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
        if (upgrading && step < kTextCompareStep)
            verifyWholeFileAsMadeBefore(path);
        else if (checkWholeFile || upgrading)
            verifyWholeFile(*c, path);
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
