/*
 * Checks the tables, columns, procedures and functions the program uses in tests against the list
 * in ServerObjects.md. ServerObjectList::read parses that file's markdown sections into lookups by
 * lowercased name. objectUses prepares a statement on the embedded SQLite engine with an
 * authorizer that records each table read, update, insert and delete, and adds hospital function
 * calls found by pattern. unlistedUses and unlistedCall turn anything the list does not give into
 * messages. InstallServerObjectCheck hooks the connection's statement observer and the recordset's
 * procedure column observer: with BREVANTA_SERVER_OBJECTS_SEEN set, uses are recorded and written
 * to a file at exit; otherwise each unlisted use becomes a test failure.
 */
#include "tests/support/ServerObjectUse.h"

#include "data/Connection.h"
#include "data/DentalRecord.h"
#include "data/Recordset.h"
#include "data/SqlNames.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/SqlTokens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every name between backticks, trimmed, in order; "`a`, `b`" gives a and b, and text with no
// closed pair gives nothing.
QStringList backticked(const QString& cell)
{
    QStringList out;
    static const QRegularExpression name(QStringLiteral("`([^`]+)`"));
    for (auto it = name.globalMatch(cell); it.hasNext();)
        out << it.next().captured(1).trimmed();
    return out;
}

// Splits a markdown table row on '|' and drops the pieces before the first bar and after the last:
// "| a | b |" gives a and b. Fewer than three pieces means no cell, so the result is empty.
QStringList cells(const QString& line)
{
    QStringList parts = line.split(u'|');
    if (parts.size() < 3)
        return {};
    parts.removeFirst();
    parts.removeLast();
    for (QString& p : parts)
        p = p.trimmed();
    return parts;
}

// "Clinical_Area__tbX" (the embedded spelling) as "Clinical_Area..tbX"; empty when the
// name is of no hospital database.
QString hospitalName(const QString& embedded)
{
    // sep <= 0 rejects both a name with no "__" and one that starts with it. The database part
    // matches case-insensitively but comes back in hospitalDatabases' spelling, so
    // "clinical_area__tbX" gives that list's spelling followed by "..tbX".
    const qsizetype sep = embedded.indexOf(QLatin1String("__"));
    if (sep <= 0)
        return QString();
    const QString db = embedded.left(sep);
    for (const QString& known : hospitalDatabases())
        if (known.compare(db, Qt::CaseInsensitive) == 0)
            return known + QStringLiteral("..") + embedded.mid(sep + 2);
    return QString();
}

// Filled by authorize during a single prepare in objectUses.
struct Collector {
    QVector<ObjectUse> uses;
    QSet<QString> contexts; // views and triggers of the schema: their own reads are theirs
};

// SQLite authorizer callback: for reads and updates a is the table and b the column; for inserts
// and deletes a is the table. It always returns SQLITE_OK, so it only records and never makes a
// prepare fail.
int authorize(void* self, int action, const char* a, const char* b, const char*, const char* context)
{
    auto* c = static_cast<Collector*>(self);
    // A read made for a view or a trigger is the view's or the trigger's; a common table
    // expression's is the statement's own.
    if (context && c->contexts.contains(QString::fromUtf8(context).toLower()))
        return SQLITE_OK;
    const QString first = QString::fromUtf8(a ? a : "");
    const QString second = QString::fromUtf8(b ? b : "");
    switch (action) {
    case SQLITE_READ:
        // Tables outside the hospital databases, such as the engine's own schema tables, give an
        // empty name and are not recorded.
        if (const QString n = hospitalName(first); !n.isEmpty())
            c->uses.push_back({n, QStringLiteral("SELECT"), second});
        break;
    case SQLITE_UPDATE:
        if (const QString n = hospitalName(first); !n.isEmpty())
            c->uses.push_back({n, QStringLiteral("UPDATE"), second});
        break;
    case SQLITE_INSERT:
        // No column here: objectUses expands each insert into the columns the statement text
        // names.
        if (const QString n = hospitalName(first); !n.isEmpty())
            c->uses.push_back({n, QStringLiteral("INSERT"), QString()});
        break;
    case SQLITE_DELETE:
        if (const QString n = hospitalName(first); !n.isEmpty())
            c->uses.push_back({n, QStringLiteral("DELETE"), QString()});
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// The columns an INSERT names for its table ("*" when it names none).
QStringList insertedColumns(const QString& sql)
{
    // Only the first INSERT INTO in the text counts, and the list ends at the first ')'. "INSERT
    // INTO [Db]..[tbX] ([A], B) VALUES" gives A and B; no match, or no parenthesised list, gives
    // "*".
    static const QRegularExpression insert(
        QStringLiteral("\\bINSERT\\s+INTO\\s+[\\[\\]\\w.]+\\s*(\\(([^)]*)\\))?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch() || !m.hasCaptured(2))
        return {QStringLiteral("*")};
    QStringList out;
    for (QString col : m.captured(2).split(u','))
        out << col.remove(u'[').remove(u']').trimmed();
    return out;
}

// Procedures and functions a test makes for itself to drive the connection; the program
// never calls them.
bool testsOwn(const QString& name)
{
    // Entries are compared with canonicalProcName's form of the name, so they must be written in
    // that form.
    static const QStringList names = {
        QStringLiteral("clinical_area..sptest_echo"), QStringLiteral("clinical_area..sptest_halfsave"),
        QStringLiteral("clinical_area..fn_testnested"),
    };
    return names.contains(canonicalProcName(name));
}

// For EXECUTE the column field holds the argument count. Any right other than the three named
// falls to "deletes from".
QString shownUse(const ObjectUse& u)
{
    if (u.right == QLatin1String("EXECUTE"))
        return QStringLiteral("calls %1 with %2 arguments").arg(u.object, u.column);
    const QString verb = u.right == QLatin1String("SELECT")   ? QStringLiteral("reads")
                         : u.right == QLatin1String("INSERT") ? QStringLiteral("inserts into")
                         : u.right == QLatin1String("UPDATE") ? QStringLiteral("updates")
                                                              : QStringLiteral("deletes from");
    return u.column.isEmpty() ? QStringLiteral("%1 %2").arg(verb, u.object)
                              : QStringLiteral("%1 %2.%3").arg(verb, u.object, u.column);
}

} // namespace

// A missing or unreadable file gives an empty list, so every later lookup fails.
ServerObjectList ServerObjectList::read(const QString& path)
{
    ServerObjectList list;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    enum class Section { Other, Databases, Objects, Procedures } section = Section::Other;
    static const QRegularExpression listed(QStringLiteral("^`([A-Za-z_]+\\.\\.[A-Za-z0-9_]+)`$"));
    static const QRegularExpression number(QStringLiteral("\\b(\\d+)\\b"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // A "## " heading picks the section by its prefix; any other heading ignores rows until
        // the next known one.
        if (line.startsWith(QLatin1String("## "))) {
            const QString heading = line.mid(3).toLower();
            section = heading.startsWith(QLatin1String("databases"))   ? Section::Databases
                      : heading.startsWith(QLatin1String("tables"))    ? Section::Objects
                      : heading.startsWith(QLatin1String("procedures")) ? Section::Procedures
                                                                        : Section::Other;
            continue;
        }
        // Table rows in the databases section fall through, and are then ignored because only the
        // objects and procedures sections take rows.
        if (section == Section::Databases && !line.startsWith(u'|')) {
            list.databases << backticked(line);
            continue;
        }
        const QStringList row = cells(line);
        if (row.size() < 3)
            continue;
        // A row counts only with three or more cells and a first cell that is exactly one
        // backticked "Db..Name".
        const QRegularExpressionMatch m = listed.match(row[0]);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        if (section == Section::Objects) {
            Object o;
            o.name = name;
            for (const QString& c : backticked(row[1]))
                o.columns.insert(c.toLower());
            for (const QString& r : row[2].split(u',', Qt::SkipEmptyParts))
                o.rights.insert(r.trimmed().toUpper());
            // The fourth cell is optional; only the text "**May differ" in it sets the flag.
            o.hospitalShaped = row.size() > 3 && row[3].contains(QLatin1String("**May differ"));
            // Keyed lowercased, so a later row whose name differs only in case replaces the
            // earlier one.
            list.objects.insert(name.toLower(), o);
        } else if (section == Section::Procedures) {
            Procedure p;
            p.name = name;
            // Every number in the second cell is an accepted argument count: "3 or 5, function"
            // gives {3, 5} and marks a function.
            for (auto it = number.globalMatch(row[1]); it.hasNext();)
                p.argumentCounts.insert(it.next().captured(1).toInt());
            p.function = row[1].contains(QLatin1String("function"));
            // Lets procedureColumnRead accept the dental record's columns for this procedure
            // without listing them.
            p.dentalRecord = row[2].contains(QLatin1String("data/DentalRecord.h"));
            for (const QString& c : backticked(row[2]))
                p.answerColumns.insert(c.toLower());
            list.procedures.insert(name.toLower(), p);
        }
    }
    list.databases.removeDuplicates();
    return list;
}

// Lookups lowercase the name as read stored it; the pointer lives as long as the list.
const ServerObjectList::Object* ServerObjectList::object(const QString& name) const
{
    const auto it = objects.constFind(name.toLower());
    return it == objects.constEnd() ? nullptr : &*it;
}

const ServerObjectList::Procedure* ServerObjectList::procedure(const QString& name) const
{
    const auto it = procedures.constFind(name.toLower());
    return it == procedures.constEnd() ? nullptr : &*it;
}

// Read once, on first use, from the source tree the build names; later edits to the file are not
// seen by a running test program.
const ServerObjectList& listedServerObjects()
{
    static const ServerObjectList list = ServerObjectList::read(QStringLiteral(BREVANTA_SOURCE_DIR "/ServerObjects.md"));
    return list;
}

// Returns nothing, with *prepared false, when the connection has no SQLite handle or the engine
// refuses the statement.
QVector<ObjectUse> objectUses(Connection& c, const QString& sql, bool* prepared)
{
    if (prepared)
        *prepared = false;
    auto* h = static_cast<sqlite3*>(c.sqliteHandle());
    if (!h)
        return {};
    Collector collected;
    {
        // View and trigger names, temporary ones included, are gathered first so authorize can
        // drop reads made on their behalf.
        sqlite3_stmt* names = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                  "UNION ALL SELECT name FROM sqlite_temp_master WHERE type IN ('view', 'trigger')",
                               -1, &names, nullptr) == SQLITE_OK) {
            while (sqlite3_step(names) == SQLITE_ROW)
                collected.contexts.insert(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names, 0))).toLower());
        }
        sqlite3_finalize(names);
    }
    // The authorizer is installed only around the prepare and removed before rc is checked, so no
    // other statement on the connection is recorded. The statement is finalized unrun: the
    // authorizer fires at prepare time, so nothing executes.
    const QByteArray text = c.preparedText(sql).toUtf8();
    sqlite3_set_authorizer(h, &authorize, &collected);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        return {};
    if (prepared)
        *prepared = true;
    // An insert's columns are the statement's to say.
    QVector<ObjectUse> out;
    // Column names come from the program's text, not the prepared one.
    for (const ObjectUse& u : collected.uses) {
        if (u.right == QLatin1String("INSERT")) {
            for (const QString& col : insertedColumns(sql))
                out.push_back({u.object, u.right, col});
        } else {
            out.push_back(u);
        }
    }
    // The hospital's functions it calls, with their arguments.
    static const QRegularExpression call(QStringLiteral("\\b([A-Za-z_]+)\\.(?:dbo)?\\.(fn_\\w+)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = call.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = hospitalName(m.captured(1) + QStringLiteral("__") + m.captured(2));
        if (!name.isEmpty())
            out.push_back({name, QStringLiteral("EXECUTE"), QString::number(argumentsAt(sql, m.capturedEnd() - 1))});
    }
    // One line per distinct use.
    QVector<ObjectUse> distinct;
    // Keeps the first occurrence of each use, in order.
    for (const ObjectUse& u : out)
        if (!distinct.contains(u))
            distinct.push_back(u);
    return distinct;
}

QStringList unlistedUses(const ServerObjectList& list, const QVector<ObjectUse>& uses)
{
    QStringList out;
    for (const ObjectUse& u : uses) {
        // Calls are checked for the function flag first and then for the argument count.
        if (u.right == QLatin1String("EXECUTE")) {
            if (testsOwn(u.object))
                continue;
            const ServerObjectList::Procedure* p = list.procedure(u.object);
            if (!p || !p->function)
                out << QStringLiteral("It %1, which the list does not give as a function").arg(shownUse(u));
            else if (!p->argumentCounts.contains(u.column.toInt()))
                out << QStringLiteral("It %1, a number of arguments the list does not give").arg(shownUse(u));
            continue;
        }
        const ServerObjectList::Object* o = list.object(u.object);
        if (!o)
            continue; // not listed at all: the dialect check says so
        // The right is checked before the column, so one use gives at most one message; a "*"
        // column always fails because no listed column is "*".
        if (!o->rights.contains(u.right))
            out << QStringLiteral("It %1, but the list gives %2 no %3 right").arg(shownUse(u), o->name, u.right);
        else if (!u.column.isEmpty() && !o->columns.contains(u.column.toLower()))
            out << QStringLiteral("It %1, a column the list does not give %2%3")
                       .arg(shownUse(u), o->name,
                            u.column == QLatin1String("*") ? QStringLiteral(" (an INSERT names its columns)") : QString());
    }
    return out;
}

// Text that is not an EXEC gives no message.
QString unlistedCall(const ServerObjectList& list, const QString& execText)
{
    static const QRegularExpression exec(QStringLiteral("^\\s*EXEC(?:UTE)?\\s+([^\\s]+)(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = exec.match(execText);
    if (!m.hasMatch())
        return QString();
    const QString name = m.captured(1);
    // Only '?' placeholders count, so "EXEC Db..spX ?, ?, ?" gives 3 and a literal argument is not
    // counted.
    const int arguments = int(m.captured(2).count(u'?'));
    const QString canonical = canonicalProcName(name);
    if (testsOwn(name))
        return QString();
    const ServerObjectList::Procedure* p = nullptr;
    // A linear scan by canonical name; if several listed names match, the last wins.
    for (const ServerObjectList::Procedure& q : list.procedures)
        if (canonicalProcName(q.name) == canonical)
            p = &q;
    if (!p)
        return QStringLiteral("It calls %1, which the list of procedures does not give").arg(name);
    if (!p->argumentCounts.contains(arguments))
        return QStringLiteral("It calls %1 with %2 arguments, a number the list does not give").arg(name).arg(arguments);
    return QString();
}

namespace {

// What the test program saw, kept when it is asked to write it out.
struct Seen {
    QMutex lock;
    QSet<QString> lines;
    // Empty means check mode (failures); a folder means record mode.
    const QString folder = qEnvironmentVariable("BREVANTA_SERVER_OBJECTS_SEEN");
    // Named while the application is there: the file is written after it has gone.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Each distinct statement text is analysed once per process, in both modes.
    QSet<QString> checked; // statements looked at already
    ~Seen()
    {
        if (folder.isEmpty() || lines.isEmpty())
            return;
        QDir().mkpath(folder);
        // One file per process, named after the program and its pid; lines come from a set, so
        // their order is not fixed.
        QFile f(QStringLiteral("%1/%2-%3.txt").arg(folder, program).arg(QCoreApplication::applicationPid()));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const QString& l : lines)
                f.write(l.toUtf8() + '\n');
    }
};

Seen& seen()
{
    static Seen s;
    return s;
}

// The dental record's columns, as data/DentalRecord.h names them, and its date.
const QSet<QString>& dentalRecordColumns()
{
    // Built once and lowercased to match the lowercased column lookups.
    static const QSet<QString> columns = [] {
        QSet<QString> out{QString::fromLatin1(dental::kVerifiedDateColumn).toLower()};
        for (const dental::Item& item : dental::record())
            out.insert(item.column.toLower());
        return out;
    }();
    return columns;
}

// Returns the list's own spelling, so procedure() can find it by lowercased name; empty when the
// list does not give it.
QString canonicalListedProcedure(const QString& called)
{
    const QString canonical = canonicalProcName(called);
    for (const ServerObjectList::Procedure& p : listedServerObjects().procedures)
        if (canonicalProcName(p.name) == canonical)
            return p.name;
    return QString();
}

// In record mode, logs an ANSWER line; otherwise it fails when a column is neither in the
// procedure's listed answer columns nor, for a dental-record procedure, one of that record's
// columns.
void procedureColumnRead(const QString& procedure, const QString& column)
{
    Seen& s = seen();
    // The embedded engine's own tests read the stand-ins' answers whole, as no part of
    // the program does.
    if (s.program == QLatin1String("test_db"))
        return;
    if (!s.folder.isEmpty()) {
        const QMutexLocker locked(&s.lock);
        s.lines.insert(QStringLiteral("ANSWER\t%1\t%2").arg(canonicalProcName(procedure), column));
        return;
    }
    const QString listed = canonicalListedProcedure(procedure);
    if (listed.isEmpty())
        return; // an unlisted call fails where it is made
    // listed is a name taken from the list itself, so this lookup finds it.
    const ServerObjectList::Procedure* p = listedServerObjects().procedure(listed);
    if (p->dentalRecord && dentalRecordColumns().contains(column.toLower()))
        return;
    if (!p->answerColumns.contains(column.toLower()))
        ADD_FAILURE() << "The program reads " << column.toStdString() << " from the answer of " << listed.toStdString()
                      << ", a column the list of procedures (ServerObjects.md) does not give it";
}

} // namespace

void InstallServerObjectCheck()
{
    // Constructs Seen now, so its folder and program name are taken at install time rather than at
    // the first statement.
    seen();
    Recordset::setProcedureColumnObserver(&procedureColumnRead);
    // setStatementObserver returns the observer it replaces, known only after the lambda exists,
    // so the lambda holds a shared slot filled afterwards and calls that earlier observer first.
    auto previous = std::make_shared<Connection::StatementObserver>();
    *previous = Connection::setStatementObserver([previous](const QString& sql) {
        if (*previous)
            (*previous)(sql);
        // A test's own statements (its fixtures, its looks at what was saved) are not the
        // program's.
        if (TestsOwnSql::active())
            return;
        Seen& s = seen();
        const bool recording = !s.folder.isEmpty();
        static const QRegularExpression exec(QStringLiteral("^\\s*EXEC(?:UTE)?\\s"), QRegularExpression::CaseInsensitiveOption);
        // EXEC statements are checked by name and '?' count, never prepared. In record mode the
        // name is the second space-separated word and every '?' in the text is counted.
        if (exec.match(sql).hasMatch()) {
            if (recording) {
                const QMutexLocker locked(&s.lock);
                const QString name = sql.section(u' ', 1, 1, QString::SectionSkipEmpty);
                s.lines.insert(QStringLiteral("CALL\t%1\t%2").arg(canonicalProcName(name)).arg(sql.count(u'?')));
            } else if (const QString unlisted = unlistedCall(listedServerObjects(), sql); !unlisted.isEmpty()) {
                ADD_FAILURE() << unlisted.toStdString() << " (ServerObjects.md):\n" << sql.toStdString();
            }
            return;
        }
        Connection* c = Connection::observedConnection();
        // Only an SQLite connection can be prepared for analysis; other connections are not
        // checked.
        if (!c || !c->isSqlite())
            return;
        {
            // The lock is released while objectUses prepares, so two threads may analyse the same
            // text; the set insert below keeps it once.
            const QMutexLocker locked(&s.lock);
            if (s.checked.contains(sql))
                return;
        }
        bool prepared = false;
        const QVector<ObjectUse> uses = objectUses(*c, sql, &prepared);
        // A refused statement is not added to checked, so it is tried again each time it is seen.
        if (!prepared)
            return; // refused by the engine: the statement's own failure says so
        const QMutexLocker locked(&s.lock);
        s.checked.insert(sql);
        if (recording) {
            // Each use is recorded twice: once alone and once with the statement's
            // whitespace-collapsed text.
            for (const ObjectUse& u : uses) {
                s.lines.insert(QStringLiteral("USE\t%1\t%2\t%3").arg(u.object, u.right, u.column));
                s.lines.insert(QStringLiteral("SQL\t%1\t%2\t%3\t%4").arg(u.object, u.right, u.column, sql.simplified()));
            }
            return;
        }
        for (const QString& line : unlistedUses(listedServerObjects(), uses))
            ADD_FAILURE() << line.toStdString() << " (ServerObjects.md):\n" << sql.toStdString();
    });
}
