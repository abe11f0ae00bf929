#pragma once

#include "data/Recordset.h"
#include "data/SqlNames.h"
#include "data/RowStream.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class Connection;

/// A stored procedure as the embedded database runs it: the arguments as the caller
/// bound them, the rows the server's procedure would answer.
using ProcStandIn = std::function<Recordset(Connection&, const QVariantList&)>;
/// The same, answering its rows as a stream (for results too long to copy at once).
using ProcStreamStandIn = std::function<std::unique_ptr<RowStream>(Connection&, const QVariantList&)>;

/// The run's one database connection. Every statement goes through here with bound
/// values; the SQL is written once, for both engines, with database-prefixed names
/// (`Clinical_Area..tbX`) that the embedded engine maps to its own.
class Connection {
public:
    enum class Engine { Sqlite, SqlServer };

    /// Opens an embedded database file (it must exist unless `create` is set).
    static std::unique_ptr<Connection> openSqlite(const QString& path, bool create = false);
    /// Opens SQL Server through Qt's ODBC driver. The password is handed to the driver
    /// only; it is not kept here. A failure names the server and port.
    static std::unique_ptr<Connection> openOdbc(const QString& connectionString, const QString& user,
                                                const QString& password);
    /// What every session on SQL Server runs first, each as a batch of its own: the
    /// session reads dates written as text month first (`SET DATEFORMAT mdy`), whatever
    /// the login's language. openOdbc sends them on every connection it opens, so also
    /// on each opened again after a lost one; the embedded file needs none.
    static const QStringList& sessionStatements();
    /// The settings' ODBC connection string with the login's user and password added as
    /// quoted values ({...}, a "}" doubled), so that a ";" in them cannot add attributes.
    static QString odbcConnectionString(const QString& connectionString, const QString& user,
                                        const QString& password);
    static QString odbcQuoted(const QString& value);
    /// The attributes of an ODBC connection string, in order, braces removed.
    static QList<std::pair<QString, QString>> odbcAttributes(const QString& connectionString);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Engine engine() const { return m_engine; }
    bool isSqlite() const { return m_engine == Engine::Sqlite; }

    /// Runs a query and copies every row. Values are bound, in order, to the `?` marks.
    /// An invalid QVariant binds NULL; a null QString binds "" (an empty box is empty text).
    Recordset Open(const QString& sql, const QVariantList& params = {});
    /// Runs a statement; answers the rows it affected.
    int Execute(const QString& sql, const QVariantList& params = {});
    /// Calls a stored procedure by its database-prefixed name and answers its rows.
    Recordset CallProc(const QString& name, const QVariantList& args = {});
    /// What a stream does when another statement needs the connection before its last
    /// row was read: it stops there (RowStream::interrupted), or it reads the rest first
    /// and hands those rows out afterwards, as they stood when the query ran.
    enum class BeforeOtherStatements { Stop, ReadTheRest };
    /// Runs a query whose rows are read as the caller needs them. One stream is open at
    /// a time: the next statement on this connection ends it (see RowStream), or has it
    /// read the rest of its rows first.
    std::unique_ptr<RowStream> OpenStream(const QString& sql, const QVariantList& params = {},
                                          BeforeOtherStatements then = BeforeOtherStatements::Stop);
    /// Calls a stored procedure and streams its rows.
    std::unique_ptr<RowStream> CallProcStream(const QString& name, const QVariantList& args = {});
    /// First value of the first row, or an invalid QVariant when no row comes back.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    /// Runs a script of several statements (schema steps). Embedded engine only.
    void runScript(const QString& sql);

    /// The server's clock.
    QDateTime serverNow();
    /// The server's clock as SQL Server tells it (serverNow there); on the embedded file
    /// the same statement answers the run's server clock.
    QDateTime readServerClock();

    /// How long a statement may run. On SQL Server every statement carries it as its
    /// query time-out; on the embedded file it bounds the wait for another program's
    /// write lock, never beyond kEmbeddedLockWaitSeconds, so the window does not freeze.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_commandTimeout; }
    static constexpr int kEmbeddedLockWaitSeconds = 5;
    /// How long the embedded file's lock is waited for (0 on SQL Server).
    int lockWaitSeconds() const { return m_lockWaitSeconds; }
    /// What the user is told when another program keeps the embedded file's write lock.
    static QString busyMessage();
    /// What the user is told of a text holding half of a surrogate pair, which no
    /// statement sends (true from `hasLoneSurrogate`).
    static QString halfCharacterMessage();
    static bool hasLoneSurrogate(const QString& text);

    QString connectionString() const { return m_connectionString; }
    QString defaultDatabase() const { return m_defaultDatabase; }
    QString serverName() const { return m_serverName; }
    QString filePath() const { return m_isFile ? m_connectionString : QString(); }
    /// This connection's name, unique in the run.
    QString connectionName() const { return m_connectionName; }

    QSqlDatabase& database() { return m_db; }
    /// The SQLite handle (sqlite3*), or nullptr on SQL Server.
    void* sqliteHandle() const;

    /// Where the write gate is asked. No call waits while this connection holds the
    /// embedded file's write lock: another program's save waits for that lock.
    enum class GateCall {
        /// Before a transaction takes the write lock (nothing of it runs yet): the gate
        /// may wait, and let the event loop run while it does.
        BeforeTransaction,
        /// The write lock has just been taken and nothing is written yet (a transaction
        /// just begun on the embedded file, or a write outside a transaction at its
        /// commit): the gate answers at once, and may ask for the lock to be given back
        /// and for itself to be asked again before it is taken (`waitFirst`).
        LockHeld,
        /// Inside the embedded engine's commit of a transaction whose lock was looked at
        /// when taken: the gate answers at once; only a refusal counts.
        AtCommit,
    };
    /// What the gate answers: the write goes on (both empty), is refused (`refused`, the
    /// words the DbError carries; it says that the save cannot simply be tried again),
    /// or, asked with the lock held, waits: the lock is given back (nothing is written)
    /// and the write starts again from the gate's BeforeTransaction question.
    struct GateAnswer {
        QString refused;
        bool waitFirst = false;
    };
    /// Asked before anything is written to the database (a check of the file still
    /// reading, damage found). A transaction asks before it begins and again once it
    /// holds the write lock; on the embedded file every commit asks too, a write outside
    /// a transaction included. Empty: no question.
    using WriteGate = std::function<GateAnswer(GateCall)>;
    void setWriteGate(WriteGate gate);

    /// Shows a transaction's wait for another program's write lock on the embedded file:
    /// called once the wait has lasted a moment, it returns when `stillWaiting` answers
    /// false (the lock taken, or the wait given up), and may let the event loop run
    /// meanwhile (nothing of the transaction runs yet). Empty: the engine waits by itself.
    using LockWait = std::function<void(const std::function<bool()>& stillWaiting, int limitSeconds)>;
    void setLockWait(LockWait wait);
    /// How long a transaction waits for the lock before it shows that it waits.
    static constexpr int kQuietLockWaitMs = 500;

    // Transactions; use the Transaction guard rather than these.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return m_txDepth; }

    /// Sees the text of every statement the program runs, as written (before the
    /// embedded engine's mapping), and every procedure call as the EXEC text SQL Server
    /// gets (`procCallText`, on the embedded file too), except those inside an
    /// EmbeddedOnlySql scope (tests: the dialect check). Answers the observer it
    /// replaces; an observer set over another passes the statements on to it.
    using StatementObserver = std::function<void(const QString& sql)>;
    static StatementObserver setStatementObserver(StatementObserver observer);
    /// While the observer is shown a statement: the connection that runs it (a test may
    /// look at the statement on it); nullptr otherwise.
    static Connection* observedConnection();
    /// While alive, the statements this thread runs are the embedded engine's own (the
    /// stand-ins' bodies, the file's housekeeping): never sent to SQL Server, so the
    /// dialect check passes them by.
    class EmbeddedOnlySql {
    public:
        EmbeddedOnlySql();
        ~EmbeddedOnlySql();
        EmbeddedOnlySql(const EmbeddedOnlySql&) = delete;
        EmbeddedOnlySql& operator=(const EmbeddedOnlySql&) = delete;
    };

    /// One statement as a statement watcher is told of it: every statement the program
    /// runs, the embedded engine's own included, with where it runs (tests: the check
    /// that a save holds what it read before it writes it).
    struct StatementRun {
        const Connection* connection;
        QString sql;       ///< as written; a procedure call as its EXEC text
        bool embeddedOnly; ///< inside an EmbeddedOnlySql scope (a stand-in's body, the file's housekeeping)
        /// The program's statement or procedure call it belongs to: a number per statement
        /// or call the program runs, shared by the statements of the stand-in the call
        /// runs; 0 for the embedded engine's own statements outside any call.
        int call;
        int transaction;   ///< the serial of the transaction it runs in; 0 outside one
        QVariantList params; ///< the values bound to it (a procedure call's arguments)
    };
    using StatementWatcher = std::function<void(const StatementRun&)>;
    /// Sees every statement as a StatementRun; answers the watcher it replaces.
    static StatementWatcher setStatementWatcher(StatementWatcher watcher);

    /// The SQL text actually sent for a call (after name mapping), for tests.
    QString preparedText(const QString& sql) const;
    /// The statement text a procedure call sends to SQL Server: "EXEC name ?, ?".
    static QString procCallText(const QString& name, int argCount);
    /// Binding form of a value for an engine (dates as text on SQLite, null text as "").
    static QVariant bindValue(const QVariant& v, Engine engine);

    int cachedStatementCount() const { return int(m_cache.size()); }
    /// Statements kept prepared; the cache starts again empty beyond this.
    static constexpr int kStatementCacheLimit = 512;

private:
    friend class QueryStream;
    void endStream();

    Connection(QSqlDatabase db, Engine engine);
    struct Prepared;
    class Lease;
    std::shared_ptr<Prepared> prepared(const QString& sql);
    void bindAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params);
    /// Refuses a statement inside a transaction the engine has already ended (it rolls a
    /// transaction back by itself after some errors): it would otherwise save on its own.
    void requireLiveTransaction();
    void applyQueryTimeout(QSqlQuery& q);
    void startSession();
    [[noreturn]] void fail(const QString& operation, const QString& message);
    /// Closes the database and lets go of Qt's registration of it (once).
    void release();
    static void releaseAllAtExit();

    QSqlDatabase m_db;
    Engine m_engine;
    QString m_connectionName;
    QString m_connectionString;
    QString m_defaultDatabase;
    QString m_serverName;
    bool m_isFile = false;
    bool m_released = false;
    int m_commandTimeout = 30;
    int m_lockWaitSeconds = 0;
    int m_txDepth = 0;
    int m_txSerial = 0; // of the live transaction, for the statement watcher
    bool m_txRollbackOnly = false;
    // Shared so that a statement still running survives the cache being emptied or
    // growing under it (a function stand-in runs statements of its own meanwhile).
    QHash<QString, std::shared_ptr<Prepared>> m_cache;
    class QueryStream* m_stream = nullptr;
    WriteGate m_writeGate;
    // What the gate answered when it refused a commit: the words of the error that follows.
    QString m_gateRefusal;
    // The gate asked a write outside a transaction to give the lock back and wait first.
    bool m_gateWaitFirst = false;
    // A transaction of this connection holds the write lock, looked at by the gate (if
    // any) when it was taken: its commit asks the gate only for a refusal.
    bool m_lockLooked = false;
    LockWait m_lockWait;
    /// BEGIN IMMEDIATE, waiting for another program's lock as long as the connection may.
    void takeWriteLock();
    static int commitHook(void* self);
};

/// Registry of the embedded engine's stored-procedure stand-ins, by canonical name.
namespace ProcRegistry {
void add(const QString& prefixedName, ProcStandIn fn);
const ProcStandIn* find(const QString& prefixedName);
/// A stand-in that streams its rows; CallProcStream prefers it.
void addStream(const QString& prefixedName, ProcStreamStandIn fn);
const ProcStreamStandIn* findStream(const QString& prefixedName);
/// Forgets every stand-in (tests that register their own).
void clear();
}

/// Hook run on every newly opened embedded connection (the db layer installs its
/// SQL function stand-ins through it).
void setSqliteConnectionHook(std::function<void(Connection&)> hook);

/// One transaction on the connection: commit() explicitly; leaving the scope without
/// it rolls everything back. Nested guards join the outer transaction, and a nested
/// guard left uncommitted makes the whole transaction roll back.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    Connection& connection() const { return m_conn; }
    /// Begun and neither committed nor rolled back yet.
    bool isActive() const { return !m_done; }

private:
    Connection& m_conn;
    bool m_done = false;
};

/// Takes the next number of a counter inside the caller's save. Every save that
/// numbers what it saves (charge slips, assessments, results, requests) takes its number
/// here, so that no two clients ever share one:
/// - the highest number so far is read with an update lock held to the end of the
///   transaction (`WITH (UPDLOCK, HOLDLOCK)` on SQL Server; the range lock covers an
///   empty table too), so a second saver waits at this read until the first commits or
///   rolls back, and then reads the number the first one wrote;
/// - on the embedded file the transaction holds the write lock from its start, and the
///   name mapping drops the table hints;
/// - `table` and `column` are constants of the program (SqlName), never values.
/// Answers the highest number plus one, or `first` when there is none yet. Throws
/// DbError outside a live transaction.
qlonglong TakeNextNumber(Transaction& saving, SqlName table, SqlName column, qlonglong first = 1);

/// Takes the value of a counter row (a table of one row holding the next number, as the
/// assessment and charge slip counters are) inside the caller's save, for every such
/// counter alike:
/// - the row is read with an update lock held to the end of the transaction, so a second
///   saver waits at this read until the first commits or rolls back;
/// - it is then set to the value plus one where it still holds the value read. An update
///   that changed no row means the counter moved after the read (a read made outside the
///   save, or without its lock): DbError, so the save stores nothing and no number is
///   ever handed out twice.
/// Answers the value read, or nothing when there is no row or its value is NULL (nothing
/// is written then). Throws DbError outside a transaction.
std::optional<qlonglong> TakeCounter(Connection& c, SqlName table, SqlName column);
/// The counter's second half, for a save that read the counter itself: sets `column` of
/// the counter row to `taken` + 1 where it holds `taken`, and throws DbError when that
/// changed no row (another client took the number meanwhile).
void AdvanceCounter(Connection& c, SqlName table, SqlName column, qlonglong taken);

/// The connection of the logged-in user (the current-user component's `sqlconnection`).
/// Throws DbError when nobody is logged in.
Connection& CurrentConnection();
bool HasCurrentConnection();
void SetCurrentConnection(Connection* c);
