/*
 * Records every statement run on the embedded SQLite connection through its profile trace: the
 * statement's text, the text with its bound values put in, and the virtual-machine steps that run
 * took. The constructor installs the callback with this object as its context, and the destructor
 * removes it, so the connection has to stay open until the object is gone. steps and plan then
 * look through the recorded runs for a text fragment.
 */
#include "tests/support/StatementWork.h"

#include "data/Connection.h"

#include <QStringList>
#include <sqlite3.h>

StatementWork::StatementWork(Connection& c) : m_handle(c.sqliteHandle())
{
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3*>(m_handle), SQLITE_TRACE_PROFILE, &StatementWork::onTrace, this);
}

StatementWork::~StatementWork()
{
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3*>(m_handle), 0, nullptr, nullptr);
}

int StatementWork::onTrace(unsigned type, void* self, void* statement, void*)
{
    if (type != SQLITE_TRACE_PROFILE)
        return 0;
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    // The count is reset with each run, so a statement prepared once counts each run alone.
    const int steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
    // Expanded text lets plan run the statement again later without its bindings.
    char* expanded = sqlite3_expanded_sql(stmt);
    static_cast<StatementWork*>(self)->m_runs.push_back(
        {QString::fromUtf8(sqlite3_sql(stmt)), QString::fromUtf8(expanded), steps});
    sqlite3_free(expanded);
    return 0;
}

int StatementWork::steps(const QString& part) const
{
    int most = -1;
    for (const Run& run : m_runs)
        if (run.sql.contains(part, Qt::CaseInsensitive))
            most = std::max(most, run.steps);
    return most;
}

QString StatementWork::plan(const QString& part) const
{
    // Searched from the back, so the latest matching run gives the plan.
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        if (!run->sql.contains(part, Qt::CaseInsensitive))
            continue;
        sqlite3_stmt* stmt = nullptr;
        // EXPLAIN QUERY PLAN returns one row per step of the plan, with its readable detail in
        // column 3.
        const QByteArray sql = "EXPLAIN QUERY PLAN " + run->expanded.toUtf8();
        if (sqlite3_prepare_v2(static_cast<sqlite3*>(m_handle), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return QStringLiteral("(no plan: %1)").arg(QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(m_handle))));
        QStringList lines;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        return lines.join(u'\n');
    }
    return {};
}
