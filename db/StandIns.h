#pragma once

#include "data/Connection.h"

#include <QVariant>
#include <functional>

/// A scalar SQL function of the hospital's databases as the embedded engine runs it
/// (`Clinical_Area.dbo.fn_IsHMO(?)` inside a statement).
using SqlFunctionStandIn = std::function<QVariant(Connection&, const QVariantList&)>;

namespace StandIns {

/// A stored procedure stand-in, by its database-prefixed name.
void addProc(const QString& prefixedName, ProcStandIn fn);
/// A procedure whose body is one SQL statement with numbered marks ?1, ?2, ...:
/// missing arguments bind NULL, extra ones are ignored.
void addSqlProc(const QString& prefixedName, const QString& sql);
/// A scalar function stand-in, by its database-prefixed name.
void addFunction(const QString& prefixedName, int argCount, SqlFunctionStandIn fn);

/// Runs an SQL procedure body (see addSqlProc).
Recordset runSqlBody(Connection& c, const QString& sql, const QVariantList& args);

/// Argument i as text ("" when missing or NULL) and as a number (0 when missing).
QString arg(const QVariantList& args, int i);
double argNumber(const QVariantList& args, int i);

}
