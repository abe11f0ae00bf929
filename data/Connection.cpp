#include "data/Connection.h"

#include "data/DbError.h"
#include "data/ServerClock.h"
#include "data/SqlNames.h"
#include "data/TextCollation.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QSet>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <exception>
#include <utility>
#include <vector>

namespace {

QAtomicInt g_connectionSerial;
Connection* g_current = nullptr;
std::function<void(Connection&)> g_sqliteHook;

QHash<QString, ProcStandIn>& procs()
{
    static QHash<QString, ProcStandIn> map;
    return map;
}

QHash<QString, ProcStreamStandIn>& streamProcs()
{
    static QHash<QString, ProcStreamStandIn> map;
    return map;
}

// A stand-in's whole answer, handed out as a stream.
class RecordsetStream : public RowStream {
public:
    explicit RecordsetStream(Recordset rs) : m_rs(std::move(rs)) {}
    const QStringList& columns() const override { return m_rs.columnNames(); }
    bool next(QVector<QVariant>& row) override
    {
        if (m_pos >= m_rs.RecordCount())
            return false;
        row = m_rs.rowAt(m_pos++);
        return true;
    }

private:
    Recordset m_rs;
    int m_pos = 0;
};

QString errorText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// GETDATE() on the embedded engine answers the server clock, so one SQL text runs on both.
void sqlGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray t = ServerClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// LEN() as SQL Server counts: the characters of the text without its trailing blanks,
// NULL for NULL, so one SQL text measures texts on both engines.
void sqlLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    QString s = QString::fromUtf8(text, sqlite3_value_bytes(argv[0]));
    while (s.endsWith(u' '))
        s.chop(1);
    sqlite3_result_int64(ctx, s.size());
}

} // namespace

namespace {
Connection::StatementObserver g_observer;
Connection::StatementWatcher g_watcher;
thread_local int t_embeddedOnly = 0;
// The program's call whose stand-in runs on this thread now (0: none), and the last
// number given to a statement or call of the program.
thread_local int t_standInCall = 0;
QAtomicInt g_callSerial;
QAtomicInt g_transactionSerial;

thread_local Connection* t_observed = nullptr;

// The observer sees what SQL Server would be sent: a statement as written, a procedure
// call as its EXEC text (the embedded file runs the call's stand-in instead).
void observe(Connection& c, const QString& sql)
{
    if (!g_observer || t_embeddedOnly != 0)
        return;
    Connection* const outer = std::exchange(t_observed, &c);
    g_observer(sql);
    t_observed = outer;
}

// The number of the program's statement or call about to run: a new one for the
// program's own, the running call's for a stand-in's body, 0 for the engine's own.
int callOf()
{
    if (t_standInCall != 0)
        return t_standInCall;
    return t_embeddedOnly == 0 ? g_callSerial.fetchAndAddRelaxed(1) + 1 : 0;
}

void watch(const Connection& c, const QString& sql, int call, int transaction, const QVariantList& params = {})
{
    if (g_watcher)
        g_watcher(Connection::StatementRun{&c, sql, t_embeddedOnly != 0, call, transaction, params});
}
}

// The rows of one query, read from the driver as they are asked for.
class QueryStream : public RowStream {
public:
    QueryStream(Connection& c, Connection::BeforeOtherStatements then)
        : m_conn(&c), m_query(std::make_unique<QSqlQuery>(c.m_db)),
          m_readTheRest(then == Connection::BeforeOtherStatements::ReadTheRest)
    {
        m_query->setForwardOnly(true);
    }
    ~QueryStream() override
    {
        if (m_conn && m_conn->m_stream == this)
            m_conn->m_stream = nullptr;
    }
    const QStringList& columns() const override { return m_columns; }
    bool next(QVector<QVariant>& row) override
    {
        if (m_readAhead)
            return nextReadAhead(row);
        // A statement run from inside the step (a function stand-in) cannot end the
        // stream under its own feet: it ends once the step is over.
        m_stepping = true;
        const bool got = !m_ended && m_query->next();
        m_stepping = false;
        if (m_endRequested && !m_readTheRest) {
            end(true);
            return false;
        }
        if (!got) {
            if (!m_ended && m_query->lastError().isValid()) {
                const QString msg = errorText(m_query->lastError());
                end(false);
                throw DbError(QStringLiteral("read"), msg);
            }
            end(false);
            return false;
        }
        readRow(row);
        if (m_endRequested)
            end(true); // the rest is read now, after this row
        return true;
    }
    bool interrupted() const override { return m_interrupted; }

    void end(bool interrupted)
    {
        if (m_ended)
            return;
        if (m_stepping) {
            m_endRequested = true;
            return;
        }
        if (interrupted && m_readTheRest) {
            readTheRest();
            interrupted = false;
        }
        m_ended = true;
        m_interrupted = interrupted;
        // The query lets go of the driver: the connection may close before the stream.
        m_query.reset();
        if (m_conn && m_conn->m_stream == this)
            m_conn->m_stream = nullptr;
        m_conn = nullptr;
    }

    Connection* m_conn;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_columns;
    bool m_ended = false;
    bool m_interrupted = false;
    bool m_stepping = false;
    bool m_endRequested = false;

private:
    void readRow(QVector<QVariant>& row) const
    {
        const int n = int(m_columns.size());
        row.resize(n);
        for (int i = 0; i < n; ++i)
            row[i] = m_query->value(i);
    }

    // Another statement needs the connection: the rows not read yet are read now, as
    // the query answers them, and handed out afterwards. A read error is told when the
    // rows before it have been handed out.
    void readTheRest()
    {
        m_readAhead = true;
        m_stepping = true; // a statement run from a step here finds the stream ending already
        QVector<QVariant> row;
        while (m_query->next()) {
            readRow(row);
            m_rest.push_back(row);
        }
        if (m_query->lastError().isValid())
            m_restError = errorText(m_query->lastError());
        m_stepping = false;
    }

    bool nextReadAhead(QVector<QVariant>& row)
    {
        if (m_restPos < m_rest.size()) {
            row = std::move(m_rest[m_restPos++]);
            return true;
        }
        m_rest.clear();
        if (!m_restError.isEmpty())
            throw DbError(QStringLiteral("read"), std::exchange(m_restError, QString()));
        return false;
    }

    const bool m_readTheRest;
    bool m_readAhead = false;
    std::vector<QVector<QVariant>> m_rest;
    size_t m_restPos = 0;
    QString m_restError;
};
// Connections still open when the application object goes (one kept in a static, as
// the benchmarks do) are closed then, while Qt's database registry still exists; their
// own destructors, run later at exit, then have nothing left to do.
static QSet<Connection*>& liveConnections()
{
    static QSet<Connection*> set;
    return set;
}

Connection::Connection(QSqlDatabase db, Engine engine) : m_db(std::move(db)), m_engine(engine)
{
    m_connectionName = m_db.connectionName();
    static const bool routineAdded = [] {
        qAddPostRoutine(&Connection::releaseAllAtExit);
        return true;
    }();
    Q_UNUSED(routineAdded);
    liveConnections().insert(this);
}

Connection::~Connection()
{
    if (g_current == this)
        g_current = nullptr;
    release();
}

void Connection::release()
{
    if (m_released)
        return;
    m_released = true;
    liveConnections().remove(this);
    if (m_stream)
        m_stream->end(true);
    m_cache.clear();
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Connection::releaseAllAtExit()
{
    const QSet<Connection*> open = liveConnections();
    for (Connection* c : open)
        c->release();
}

std::unique_ptr<Connection> Connection::openSqlite(const QString& path, bool create)
{
    if (!create && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("open"), QStringLiteral("The database file \"%1\" does not exist.").arg(path));
    const QString name = QStringLiteral("brevanta-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    // The connection holds the only handle, so closing it after a failed open leaves
    // nothing "still in use".
    std::unique_ptr<Connection> c(new Connection(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name), Engine::Sqlite));
    c->m_db.setDatabaseName(path);
    c->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEmbeddedLockWaitSeconds * 1000));
    if (!c->m_db.open())
        c->fail(QStringLiteral("open"), QStringLiteral("Cannot open the database file \"%1\": %2")
                                            .arg(path, errorText(c->m_db.lastError())));
    c->m_isFile = true;
    c->m_lockWaitSeconds = kEmbeddedLockWaitSeconds;
    c->m_connectionString = path;
    c->m_defaultDatabase = QStringLiteral("Clinical_Area");
    c->m_serverName = QStringLiteral("(local)");
    if (auto* h = static_cast<sqlite3*>(c->sqliteHandle())) {
        sqlite3_create_function_v2(h, "getdate", 0, SQLITE_UTF8, nullptr, sqlGetDate, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(h, "len", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlLen, nullptr, nullptr,
                                   nullptr);
    }
    // Text columns compare as on the hospital's server, letters beyond ASCII included.
    TextCollation::installOnSqlite(c->sqliteHandle());
    if (g_sqliteHook)
        g_sqliteHook(*c);
    return c;
}

QList<std::pair<QString, QString>> Connection::odbcAttributes(const QString& connectionString)
{
    QList<std::pair<QString, QString>> out;
    const QString& s = connectionString;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const qsizetype eq = s.indexOf(u'=', i);
        const qsizetype semi = s.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            i = semi < 0 ? n : semi + 1; // a part without "=" says nothing
            continue;
        }
        const QString key = s.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && s[j] == u' ')
            ++j;
        QString value;
        if (j < n && s[j] == u'{') {
            // {...} with "}}" for a brace inside: the value may hold ";" and "=".
            ++j;
            while (j < n) {
                if (s[j] == u'}') {
                    if (j + 1 < n && s[j + 1] == u'}') {
                        value += u'}';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += s[j++];
            }
            const qsizetype end = s.indexOf(u';', j);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = s.indexOf(u';', j);
            value = s.mid(j, (end < 0 ? n : end) - j).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty())
            out.append({key, value});
    }
    return out;
}

QString Connection::odbcQuoted(const QString& value)
{
    QString v = value;
    return QStringLiteral("{") + v.replace(u'}', QStringLiteral("}}")) + QStringLiteral("}");
}

QString Connection::odbcConnectionString(const QString& connectionString, const QString& user, const QString& password)
{
    QString out = connectionString.trimmed();
    while (out.endsWith(u';'))
        out.chop(1);
    // The settings' string says where; the login's values are quoted so that nothing
    // typed can end them and add attributes of its own.
    if (!user.isEmpty())
        out += QStringLiteral(";UID=") + odbcQuoted(user);
    if (!password.isEmpty())
        out += QStringLiteral(";PWD=") + odbcQuoted(password);
    return out;
}

std::unique_ptr<Connection> Connection::openOdbc(const QString& connectionString, const QString& user,
                                                 const QString& password)
{
    QString server, port, database;
    for (const auto& [key, value] : odbcAttributes(connectionString)) {
        const QString k = key.toUpper();
        if (k == QLatin1String("DATABASE"))
            database = value;
        else if (k == QLatin1String("SERVER") || k == QLatin1String("DSN"))
            server = value;
        else if (k == QLatin1String("PORT"))
            port = value;
    }
    // SQL Server's own form "host,port".
    if (port.isEmpty() && server.contains(u',')) {
        port = server.section(u',', 1).trimmed();
        server = server.section(u',', 0, 0).trimmed();
    }
    const QString name = QStringLiteral("brevanta-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    std::unique_ptr<Connection> c(new Connection(QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name), Engine::SqlServer));
    // The driver would append the user and password unquoted: they go in quoted here.
    c->m_db.setDatabaseName(odbcConnectionString(connectionString, user, password));
    const bool opened = c->m_db.open();
    c->m_db.setDatabaseName(connectionString); // the password is not kept beyond the open
    if (!opened)
        c->fail(QStringLiteral("open"),
                QStringLiteral("Cannot connect to SQL Server \"%1\" (port %2): %3")
                    .arg(server.isEmpty() ? QStringLiteral("(not named)") : server,
                         port.isEmpty() ? QStringLiteral("1433, the default") : port,
                         errorText(c->m_db.lastError())));
    c->m_connectionString = connectionString;
    c->m_defaultDatabase = database;
    c->m_serverName = server;
    c->startSession();
    return c;
}

const QStringList& Connection::sessionStatements()
{
    // The program hands dates to the hospital's procedures as text, "MM/dd/yyyy hh:mm:ss
    // AM/PM" (posting, cancelling, the result bookkeeping, the ward's requests): a login
    // whose language reads day first would refuse the 13th to the 31st and swap day and
    // month up to the 12th, without an error.
    static const QStringList statements = {QStringLiteral("SET DATEFORMAT mdy")};
    return statements;
}

void Connection::startSession()
{
    for (const QString& sql : sessionStatements()) {
        observe(*this, sql);
        if (g_watcher)
            watch(*this, sql, callOf(), 0);
        // A batch of its own, run at once: a SET run as a prepared statement (which the
        // driver sends through sp_prepexec) or through a cursor ends with it.
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            fail(QStringLiteral("open"), QStringLiteral("The server refused \"%1\", which every session starts with: %2")
                                             .arg(sql, errorText(q.lastError())));
    }
}

void* Connection::sqliteHandle() const
{
    if (m_engine != Engine::Sqlite || !m_db.driver())
        return nullptr;
    const QVariant v = m_db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

void Connection::fail(const QString& operation, const QString& message)
{
    // A commit the write gate refused fails with the engine's own words: the gate's say why.
    if (!m_gateRefusal.isEmpty())
        throw DbError(operation, std::exchange(m_gateRefusal, QString()), DbError::Retry::No);
    throw DbError(operation, message);
}

void Connection::setWriteGate(WriteGate gate)
{
    m_writeGate = std::move(gate);
    if (auto* h = static_cast<sqlite3*>(sqliteHandle()))
        sqlite3_commit_hook(h, m_writeGate ? &Connection::commitHook : nullptr, this);
}

void Connection::setLockWait(LockWait wait) { m_lockWait = std::move(wait); }

int Connection::commitHook(void* self)
{
    auto* c = static_cast<Connection*>(self);
    if (!c->m_writeGate)
        return 0;
    // The engine holds the write lock here, so the gate answers at once. A transaction's
    // lock was looked at when it was taken; a write outside one is looked at now.
    const bool looked = c->m_lockLooked;
    const GateAnswer answer = c->m_writeGate(looked ? GateCall::AtCommit : GateCall::LockHeld);
    // Non-zero turns the commit into a rollback: nothing reaches the file, and the lock
    // is given back.
    if (!answer.refused.isEmpty()) {
        c->m_gateRefusal = answer.refused;
        return 1;
    }
    if (answer.waitFirst && !looked) {
        c->m_gateWaitFirst = true;
        return 1;
    }
    return 0;
}

QString Connection::preparedText(const QString& sql) const
{
    return m_engine == Engine::Sqlite ? mapSqlForSqlite(sql) : sql;
}

QVariant Connection::bindValue(const QVariant& v, Engine engine)
{
    if (!v.isValid())
        return QVariant();
    switch (v.metaType().id()) {
    case QMetaType::QString:
        // The driver would send a null QString as NULL.
        return v.toString().isNull() ? QVariant(QString(QLatin1String(""))) : v;
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
        if (engine == Engine::Sqlite)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v;
    case QMetaType::QDate:
        if (engine == Engine::Sqlite)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return v;
    default:
        return v;
    }
}

void Connection::endStream()
{
    if (m_stream)
        m_stream->end(true);
}

struct Connection::Prepared {
    QSqlQuery query;
    QStringList columns; // known after the first run
    bool columnsKnown = false;
    bool inUse = false;  // running: a nested statement of the same text gets its own
};

// Marks a statement as running for as long as the caller reads it.
class Connection::Lease {
public:
    explicit Lease(std::shared_ptr<Prepared> p) : m_p(std::move(p)) { m_p->inUse = true; }
    ~Lease() { m_p->inUse = false; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Prepared& operator*() const { return *m_p; }
    Prepared* operator->() const { return m_p.get(); }

private:
    std::shared_ptr<Prepared> m_p;
};

std::shared_ptr<Connection::Prepared> Connection::prepared(const QString& sql)
{
    endStream();
    auto it = m_cache.constFind(sql);
    const bool cached = it != m_cache.constEnd();
    if (cached && !(*it)->inUse)
        return *it;
    auto p = std::make_shared<Prepared>();
    p->query = QSqlQuery(m_db);
    p->query.setForwardOnly(true);
    if (!p->query.prepare(preparedText(sql)))
        fail(QStringLiteral("prepare"), errorText(p->query.lastError()));
    // A text already running (a nested call of the same statement) runs once uncached.
    if (cached)
        return p;
    if (m_cache.size() >= kStatementCacheLimit)
        m_cache.clear(); // statements still running keep their own reference
    m_cache.insert(sql, p);
    return p;
}

void Connection::requireLiveTransaction()
{
    if (m_txDepth == 0 || m_engine != Engine::Sqlite)
        return;
    auto* h = static_cast<sqlite3*>(sqliteHandle());
    if (h && sqlite3_get_autocommit(h)) {
        m_txRollbackOnly = true;
        fail(QStringLiteral("execute"),
             QStringLiteral("The save was undone by the database after an earlier error; nothing of it was kept."));
    }
}

Connection::StatementWatcher Connection::setStatementWatcher(StatementWatcher watcher)
{
    StatementWatcher previous = std::move(g_watcher);
    g_watcher = std::move(watcher);
    return previous;
}

Connection::StatementObserver Connection::setStatementObserver(StatementObserver observer)
{
    StatementObserver previous = std::move(g_observer);
    g_observer = std::move(observer);
    return previous;
}

Connection::EmbeddedOnlySql::EmbeddedOnlySql() { ++t_embeddedOnly; }
Connection::EmbeddedOnlySql::~EmbeddedOnlySql() { --t_embeddedOnly; }

Connection* Connection::observedConnection() { return t_observed; }

void Connection::bindAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    observe(*this, sql);
    if (g_watcher)
        watch(*this, sql, callOf(), m_txDepth > 0 ? m_txSerial : 0, params);
    requireLiveTransaction();
    if (m_engine == Engine::SqlServer)
        applyQueryTimeout(q);
    for (int i = 0; i < params.size(); ++i) {
        // Half of a surrogate pair is no character: the embedded file would keep bytes that
        // are not UTF-8 and the server a text no other program reads back. Nothing is sent.
        if (params[i].metaType().id() == QMetaType::QString && hasLoneSurrogate(params[i].toString()))
            fail(QStringLiteral("execute"), halfCharacterMessage());
        q.bindValue(i, bindValue(params[i], m_engine));
    }
    while (!q.exec()) {
        const QSqlError e = q.lastError();
        q.finish();
        if (std::exchange(m_gateWaitFirst, false) && m_writeGate && m_txDepth == 0) {
            // A write outside a transaction gave its lock back for the write gate (a check
            // of the file to wait for): nothing of it was written. It waits without the
            // lock and runs again.
            const GateAnswer answer = m_writeGate(GateCall::BeforeTransaction);
            if (!answer.refused.isEmpty())
                throw DbError(QStringLiteral("execute"), answer.refused, DbError::Retry::No);
            continue;
        }
        if (m_engine == Engine::Sqlite) {
            // Another program holds the write lock beyond the wait: say so plainly.
            const int code = e.nativeErrorCode().toInt() & 0xff;
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
                fail(QStringLiteral("busy"), busyMessage());
        }
        fail(QStringLiteral("execute"), errorText(e));
    }
}

Recordset Connection::Open(const QString& sql, const QVariantList& params)
{
    Lease p(prepared(sql));
    QSqlQuery& q = p->query;
    bindAndExec(q, sql, params);
    // A batch on SQL Server may answer row counts before its rows.
    bool moved = false;
    while (!q.isSelect() && m_engine == Engine::SqlServer && q.nextResult())
        moved = true;
    QStringList cols;
    QVector<QVector<QVariant>> rows;
    if (q.isSelect()) {
        if (p->columnsKnown && !moved) {
            cols = p->columns;
        } else {
            const QSqlRecord rec = q.record();
            cols.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                cols << rec.fieldName(i);
            if (!moved) {
                p->columns = cols;
                p->columnsKnown = true;
            }
        }
        const int n = int(cols.size());
        while (q.next()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = q.value(i);
            rows.push_back(std::move(row));
        }
        if (q.lastError().isValid()) {
            const QString msg = errorText(q.lastError());
            q.finish();
            fail(QStringLiteral("read"), msg);
        }
    }
    q.finish();
    return Recordset(std::move(cols), std::move(rows));
}

int Connection::Execute(const QString& sql, const QVariantList& params)
{
    Lease p(prepared(sql));
    QSqlQuery& q = p->query;
    bindAndExec(q, sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    const Recordset rs = Open(sql, params);
    if (rs.isEmpty() || rs.columnCount() == 0)
        return QVariant();
    return rs.value(0, 0);
}

QString Connection::procCallText(const QString& name, int argCount)
{
    QString text = QStringLiteral("EXEC ") + name.trimmed();
    for (int i = 0; i < argCount; ++i)
        text += i == 0 ? QStringLiteral(" ?") : QStringLiteral(", ?");
    return text;
}

Recordset Connection::CallProc(const QString& name, const QVariantList& args)
{
    if (m_engine == Engine::SqlServer) {
        Recordset rs = Open(procCallText(name, int(args.size())), args);
        rs.setProcedure(name.trimmed());
        return rs;
    }
    const ProcStandIn* fn = ProcRegistry::find(name);
    if (!fn) {
        // As the server says it.
        QString shown = name.trimmed();
        fail(QStringLiteral("execute"), QStringLiteral("Could not find stored procedure '%1'.").arg(shown));
    }
    observe(*this, procCallText(name, int(args.size())));
    const int call = callOf();
    if (g_watcher)
        watch(*this, procCallText(name, int(args.size())), call, m_txDepth > 0 ? m_txSerial : 0, args);
    EmbeddedOnlySql standIn;
    const int outer = std::exchange(t_standInCall, call);
    try {
        Recordset rs = (*fn)(*this, args);
        t_standInCall = outer;
        rs.setProcedure(name.trimmed());
        return rs;
    } catch (...) {
        t_standInCall = outer;
        throw;
    }
}

std::unique_ptr<RowStream> Connection::OpenStream(const QString& sql, const QVariantList& params,
                                                  BeforeOtherStatements then)
{
    endStream();
    auto stream = std::make_unique<QueryStream>(*this, then);
    QSqlQuery& q = *stream->m_query;
    if (!q.prepare(preparedText(sql)))
        fail(QStringLiteral("prepare"), errorText(q.lastError()));
    bindAndExec(q, sql, params);
    while (!q.isSelect() && m_engine == Engine::SqlServer && q.nextResult()) {
    }
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        stream->m_columns << rec.fieldName(i);
    if (!q.isSelect())
        stream->end(false);
    else
        m_stream = stream.get();
    return stream;
}

std::unique_ptr<RowStream> Connection::CallProcStream(const QString& name, const QVariantList& args)
{
    if (m_engine == Engine::SqlServer)
        return OpenStream(procCallText(name, int(args.size())), args);
    if (const ProcStreamStandIn* fn = ProcRegistry::findStream(name)) {
        observe(*this, procCallText(name, int(args.size())));
        const int call = callOf();
        if (g_watcher)
            watch(*this, procCallText(name, int(args.size())), call, m_txDepth > 0 ? m_txSerial : 0, args);
        // The stand-in's own query runs now, while its rows are read later.
        EmbeddedOnlySql standIn;
        const int outer = std::exchange(t_standInCall, call);
        try {
            std::unique_ptr<RowStream> rows = (*fn)(*this, args);
            t_standInCall = outer;
            return rows;
        } catch (...) {
            t_standInCall = outer;
            throw;
        }
    }
    return std::make_unique<RecordsetStream>(CallProc(name, args));
}

void Connection::runScript(const QString& sql)
{
    auto* h = static_cast<sqlite3*>(sqliteHandle());
    if (!h)
        fail(QStringLiteral("script"), QStringLiteral("Scripts run on the embedded database only."));
    endStream();
    m_cache.clear(); // the script may change tables the cached statements read
    char* err = nullptr;
    const QByteArray text = mapSqlForSqlite(sql).toUtf8();
    if (sqlite3_exec(h, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "script failed");
        sqlite3_free(err);
        fail(QStringLiteral("script"), msg);
    }
}

QDateTime Connection::serverNow()
{
    if (m_engine == Engine::Sqlite)
        return ServerClock::now();
    return readServerClock();
}

QDateTime Connection::readServerClock() { return toDateTime(scalar(QStringLiteral("SELECT GETDATE() AS Tdate"))); }

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    // On the embedded file the time-out is how long a statement waits for another
    // program's lock before giving up.
    if (auto* h = static_cast<sqlite3*>(sqliteHandle())) {
        m_lockWaitSeconds = qBound(0, seconds, kEmbeddedLockWaitSeconds);
        sqlite3_busy_timeout(h, m_lockWaitSeconds * 1000);
    }
}

namespace {
SQLHSTMT statementHandle(const QSqlQuery& q)
{
    if (!q.result())
        return nullptr;
    const QVariant v = q.result()->handle();
    // Qt's ODBC driver hands its statement handle out as SQLHANDLE (a void*).
    if (!v.isValid() || (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<const SQLHSTMT*>(v.constData());
}
}

void Connection::applyQueryTimeout(QSqlQuery& q)
{
    // The driver's own time-out: the server cancels a statement that runs longer, and
    // the user gets an error instead of a window frozen for good.
    if (SQLHSTMT h = statementHandle(q))
        SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(0, m_commandTimeout))), 0);
}

bool Connection::hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

QString Connection::halfCharacterMessage()
{
    return QStringLiteral("A text holds half of a character (part of an emoji or a symbol), which the database cannot "
                          "keep. Nothing was changed; please delete that character and type it again.");
}

QString Connection::busyMessage()
{
    return QStringLiteral("The database is busy: another user is saving at this moment. Nothing was changed; "
                          "please try again in a moment.");
}

void Connection::takeWriteLock()
{
    // IMMEDIATE takes the write lock now, so a counter read inside the transaction
    // cannot be read by a second program before this one writes it back.
    const QString begin = QStringLiteral("BEGIN IMMEDIATE");
    auto* h = static_cast<sqlite3*>(sqliteHandle());
    if (!m_lockWait || !h || m_lockWaitSeconds <= 0) {
        EmbeddedOnlySql own;
        Execute(begin);
        return;
    }
    const int limitMs = m_lockWaitSeconds * 1000;
    QElapsedTimer waited;
    waited.start();
    // One try, waiting up to `ms` for the lock: true once taken, false while another
    // program keeps it; any other failure is thrown.
    auto tryFor = [&](int ms) {
        sqlite3_busy_timeout(h, qMax(0, ms));
        struct Restore {
            sqlite3* h;
            int ms;
            ~Restore() { sqlite3_busy_timeout(h, ms); }
        } restore{h, limitMs};
        try {
            // Only the BEGIN is the engine's own: what the event loop runs meanwhile is not.
            EmbeddedOnlySql own;
            Execute(begin);
            return true;
        } catch (const DbError& e) {
            if (e.operation() == QLatin1String("busy"))
                return false;
            throw;
        }
    };
    // A moment's wait shows nothing.
    if (tryFor(qMin(kQuietLockWaitMs, limitMs)))
        return;
    // Then the user is told that the save waits for another user's, while every window
    // keeps painting; the lock is tried for a little at a time.
    bool taken = false;
    std::exception_ptr failed;
    m_lockWait(
        [&] {
            if (taken || failed)
                return false;
            const qint64 left = limitMs - waited.elapsed();
            if (left <= 0)
                return false;
            try {
                taken = tryFor(int(qMin<qint64>(50, left)));
            } catch (...) {
                failed = std::current_exception();
                return false;
            }
            return !taken && waited.elapsed() < limitMs;
        },
        m_lockWaitSeconds);
    if (failed)
        std::rethrow_exception(failed);
    if (!taken)
        fail(QStringLiteral("busy"), busyMessage());
}

void Connection::beginTransaction()
{
    endStream();
    if (m_txDepth > 0) {
        requireLiveTransaction();
        ++m_txDepth;
        return;
    }
    if (m_engine != Engine::Sqlite) {
        // Asked before the transaction begins: a wait here holds up no other user.
        if (m_writeGate) {
            const GateAnswer answer = m_writeGate(GateCall::BeforeTransaction);
            if (!answer.refused.isEmpty())
                throw DbError(QStringLiteral("begin"), answer.refused, DbError::Retry::No);
        }
        if (!m_db.transaction())
            fail(QStringLiteral("begin"), errorText(m_db.lastError()));
    } else {
        // The depth counts only a transaction that really began: a refused BEGIN leaves
        // the connection as it was, so the next guard begins one again.
        for (;;) {
            // Asked before the write lock is taken: a wait here holds up no other program.
            if (m_writeGate) {
                const GateAnswer answer = m_writeGate(GateCall::BeforeTransaction);
                if (!answer.refused.isEmpty())
                    throw DbError(QStringLiteral("begin"), answer.refused, DbError::Retry::No);
            }
            takeWriteLock();
            m_lockLooked = true;
            if (!m_writeGate)
                break;
            // Looked at again with the lock held: a program may have ended uncleanly while
            // this one waited for the lock. Nothing waits with the lock held: a check to
            // come first has the lock given back, nothing written, and the gate asked again.
            const GateAnswer answer = m_writeGate(GateCall::LockHeld);
            if (answer.refused.isEmpty() && !answer.waitFirst)
                break;
            m_lockLooked = false;
            {
                QSqlQuery q(m_db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            if (!answer.refused.isEmpty())
                throw DbError(QStringLiteral("begin"), answer.refused, DbError::Retry::No);
        }
    }
    m_txRollbackOnly = false;
    m_txDepth = 1;
    m_txSerial = g_transactionSerial.fetchAndAddRelaxed(1) + 1;
}

void Connection::commitTransaction()
{
    if (m_txDepth <= 0)
        fail(QStringLiteral("commit"), QStringLiteral("No transaction is active."));
    if (--m_txDepth > 0)
        return;
    // The commit's gate question is asked with the lock looked at; the next write is
    // looked at afresh.
    struct LockLookedEnds {
        bool& looked;
        ~LockLookedEnds() { looked = false; }
    } lockLookedEnds{m_lockLooked};
    auto* h = static_cast<sqlite3*>(sqliteHandle());
    // The engine may have ended the transaction by itself after an error: nothing is
    // left to commit, and saying "saved" would be false.
    if (h && sqlite3_get_autocommit(h))
        m_txRollbackOnly = true;
    if (m_txRollbackOnly) {
        m_txRollbackOnly = false;
        if (m_engine == Engine::Sqlite) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_db.rollback();
        }
        fail(QStringLiteral("commit"), QStringLiteral("The transaction was rolled back."));
    }
    if (m_engine == Engine::Sqlite) {
        try {
            EmbeddedOnlySql own;
            Execute(QStringLiteral("COMMIT"));
        } catch (const DbError&) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else if (!m_db.commit()) {
        const QString msg = errorText(m_db.lastError());
        m_db.rollback();
        fail(QStringLiteral("commit"), msg);
    }
}

void Connection::rollbackTransaction()
{
    if (m_txDepth <= 0)
        return;
    if (--m_txDepth > 0) {
        m_txRollbackOnly = true;
        return;
    }
    m_txRollbackOnly = false;
    m_lockLooked = false;
    // Statements still holding rows must let go before the rollback.
    for (auto& p : m_cache)
        if (!p->inUse)
            p->query.finish();
    if (m_engine == Engine::Sqlite) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.rollback();
    }
}

Transaction::Transaction(Connection& c) : m_conn(c) { m_conn.beginTransaction(); }

Transaction::~Transaction()
{
    if (!m_done)
        m_conn.rollbackTransaction();
}

void Transaction::commit()
{
    m_done = true;
    m_conn.commitTransaction();
}

qlonglong TakeNextNumber(Transaction& saving, SqlName table, SqlName column, qlonglong first)
{
    Connection& c = saving.connection();
    if (!saving.isActive() || c.transactionDepth() == 0)
        throw DbError(QStringLiteral("number"), QStringLiteral("A number is taken only inside the save's transaction."));
    const QVariant highest = c.scalar(QStringLiteral("SELECT MAX(%1) AS Highest FROM %2 WITH (UPDLOCK, HOLDLOCK)")
                                          .arg(column.toString(), table.toString()));
    if (!highest.isValid() || highest.isNull())
        return first;
    return highest.toLongLong() + 1;
}

std::optional<qlonglong> TakeCounter(Connection& c, SqlName table, SqlName column)
{
    if (c.transactionDepth() == 0)
        throw DbError(QStringLiteral("number"), QStringLiteral("A number is taken only inside the save's transaction."));
    const QVariant value = c.scalar(QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, HOLDLOCK)")
                                        .arg(column.toString(), table.toString()));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const qlonglong taken = value.toLongLong();
    AdvanceCounter(c, table, column, taken);
    return taken;
}

void AdvanceCounter(Connection& c, SqlName table, SqlName column, qlonglong taken)
{
    const int changed = c.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table.toString(), column.toString()),
                                  {taken + 1, taken});
    if (changed == 0)
        throw DbError(QStringLiteral("number"),
                      QStringLiteral("Another workstation took the number %1 (%2 of %3) at the same moment: no "
                                     "number is given twice.")
                          .arg(taken)
                          .arg(column.toString(), table.toString()));
}

namespace ProcRegistry {
void add(const QString& prefixedName, ProcStandIn fn)
{
    const QString key = canonicalProcName(prefixedName);
    Q_ASSERT_X(!key.isEmpty(), "ProcRegistry::add", "procedure names carry their database");
    procs().insert(key, std::move(fn));
}
const ProcStandIn* find(const QString& prefixedName)
{
    const QString key = canonicalProcName(prefixedName);
    if (key.isEmpty())
        return nullptr;
    auto it = procs().constFind(key);
    return it == procs().constEnd() ? nullptr : &it.value();
}
void addStream(const QString& prefixedName, ProcStreamStandIn fn)
{
    const QString key = canonicalProcName(prefixedName);
    Q_ASSERT_X(!key.isEmpty(), "ProcRegistry::addStream", "procedure names carry their database");
    streamProcs().insert(key, std::move(fn));
}
const ProcStreamStandIn* findStream(const QString& prefixedName)
{
    const QString key = canonicalProcName(prefixedName);
    if (key.isEmpty())
        return nullptr;
    auto it = streamProcs().constFind(key);
    return it == streamProcs().constEnd() ? nullptr : &it.value();
}
void clear()
{
    procs().clear();
    streamProcs().clear();
}
}

void setSqliteConnectionHook(std::function<void(Connection&)> hook) { g_sqliteHook = std::move(hook); }

Connection& CurrentConnection()
{
    if (!g_current)
        throw DbError(QStringLiteral("connect"), QStringLiteral("Not connected to the database."));
    return *g_current;
}

bool HasCurrentConnection() { return g_current != nullptr; }
void SetCurrentConnection(Connection* c) { g_current = c; }
