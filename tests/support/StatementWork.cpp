#include "tests/support/StatementWork.h"

#include "data/Connection.h"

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
    static_cast<StatementWork*>(self)->m_runs.emplace_back(QString::fromUtf8(sqlite3_sql(stmt)), steps);
    return 0;
}

int StatementWork::steps(const QString& part) const
{
    int most = -1;
    for (const auto& [sql, steps] : m_runs)
        if (sql.contains(part, Qt::CaseInsensitive))
            most = std::max(most, steps);
    return most;
}
