#include "db/StandIns.h"

#include "data/DbError.h"
#include "data/SqlNames.h"
#include "db/EmbeddedDatabase.h"
#include "db/procs/Registration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

struct FunctionEntry {
    QString name;   // embedded name, e.g. Clinical_Area__fn_IsHMO
    int argCount;
    SqlFunctionStandIn fn;
};

// One list for the whole process, built empty on first use and cleared and refilled by
// RestoreStandIns.
QList<FunctionEntry>& functions()
{
    static QList<FunctionEntry> list;
    return list;
}

// Each connection's functions keep their own copy of the entry: the list grows when a
// function is added later, and a pointer into it would then dangle.
struct CallContext {
    Connection* conn;
    FunctionEntry entry;
};

QVariant fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    // Text and any other type, blobs included, arrive as the UTF-8 text of the value's bytes.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    }
}

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* cc = static_cast<CallContext*>(sqlite3_user_data(ctx));
    Connection::EmbeddedOnlySql standIn;
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args << fromSqlite(argv[i]);
    try {
        const QVariant r = cc->entry.fn(*cc->conn, args);
        // An invalid or null answer becomes SQL NULL; types other than double and the integer
        // kinds fall through to text.
        if (!r.isValid() || r.isNull()) {
            sqlite3_result_null(ctx);
        } else if (r.metaType().id() == QMetaType::Double) {
            sqlite3_result_double(ctx, r.toDouble());
        } else if (r.metaType().id() == QMetaType::Int || r.metaType().id() == QMetaType::LongLong
                   || r.metaType().id() == QMetaType::Bool) {
            // A Bool answer is stored as the integer 1 or 0.
            sqlite3_result_int64(ctx, r.toLongLong());
        } else {
            const QByteArray t = r.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since t is freed when this block ends.
            sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void installFunctions(Connection& c)
{
    auto* h = static_cast<sqlite3*>(c.sqliteHandle());
    // A connection without an SQLite handle gets no functions.
    if (!h)
        return;
    for (const FunctionEntry& e : functions()) {
        // SQLite owns each context from here: the destroy callback deletes it when the function is
        // replaced or the connection closes.
        auto* cc = new CallContext{&c, e};
        sqlite3_create_function_v2(h, e.name.toUtf8().constData(), e.argCount, SQLITE_UTF8, cc, callFunction,
                                   nullptr, nullptr, [](void* p) { delete static_cast<CallContext*>(p); });
    }
}

void registerSqlFiles()
{
    // :/db/procs/<Database>/<procedure>.sql
    QDirIterator it(QStringLiteral(":/db/procs"), {QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi(path);
        // The folder names the database, so :/db/procs/Billing/x.sql registers as Billing..x.
        const QString db = fi.dir().dirName();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        StandIns::addSqlProc(db + QStringLiteral("..") + fi.completeBaseName(), QString::fromUtf8(f.readAll()));
    }
}

} // namespace

namespace StandIns {

void addProc(const QString& prefixedName, ProcStandIn fn) { ProcRegistry::add(prefixedName, std::move(fn)); }

void addSqlProc(const QString& prefixedName, const QString& sql)
{
    ProcRegistry::add(prefixedName, [sql](Connection& c, const QVariantList& args) { return runSqlBody(c, sql, args); });
}

void addFunction(const QString& prefixedName, int argCount, SqlFunctionStandIn fn)
{
    functions().append({embeddedName(prefixedName), argCount, std::move(fn)});
}

Recordset runSqlBody(Connection& c, const QString& sql, const QVariantList& args)
{
    // Numbered marks become plain ones, each bound in turn to its argument (NULL when
    // the caller passed fewer).
    static const QRegularExpression marks(QStringLiteral("\\?(\\d+)"));
    QString text;
    QVariantList bound;
    qsizetype last = 0;
    for (auto it = marks.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        text += QStringView(sql).mid(last, m.capturedStart() - last);
        text += u'?';
        const int n = m.captured(1).toInt() - 1;
        bound << (n >= 0 && n < args.size() ? args[n] : QVariant());
        last = m.capturedEnd();
    }
    text += QStringView(sql).mid(last);
    return c.Open(text, bound);
}

QString arg(const QVariantList& args, int i)
{
    // A missing or NULL argument gives an empty string, not a null one.
    if (i < 0 || i >= args.size() || !args[i].isValid() || args[i].isNull())
        return QString(QLatin1String(""));
    return args[i].toString();
}

double argNumber(const QVariantList& args, int i)
{
    if (i < 0 || i >= args.size())
        return 0.0;
    return leadingNumber(args[i].toString());
}

}

void RegisterStandIns()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RestoreStandIns();
}

void RestoreStandIns()
{
    // Every procedure and function is registered afresh, so one replaced or added after
    // the start (a test's recorder or failure) is gone, not just overwritten.
    ProcRegistry::clear();
    functions().clear();
    registerSqlFiles();
    registerProcStandIns();
    // Connections opened after this run installFunctions and so get the functions just registered.
    setSqliteConnectionHook(installFunctions);
}
