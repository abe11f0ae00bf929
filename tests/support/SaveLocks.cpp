#include "tests/support/SaveLocks.h"
#include "tests/support/SqlDialect.h"
#include "tests/support/SqlTokens.h"

#include "data/Connection.h"
#include "data/SqlNames.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

namespace {

bool symbolIs(const SqlToken& t, const char* s) { return t.kind == SqlToken::Symbol && t.text == QLatin1String(s); }
bool wordIs(const SqlToken& t, const char* w) { return t.kind == SqlToken::Word && t.text == QLatin1String(w); }
bool plainName(const SqlToken& t)
{
    return t.kind == SqlToken::Name || (t.kind == SqlToken::Word && !isSqlKeyword(t.text));
}

// "Db..Name" for a name of the hospital's databases, as written or as the embedded
// engine names it ("Clinical_Area__tbX"); empty for any other name.
QString tableName(const DottedName& name)
{
    QString db;
    QString table;
    if (name.parts.size() >= 3) {
        db = name.parts[name.parts.size() - 3];
        table = name.parts.last();
    } else if (name.parts.size() == 1 && name.parts[0].contains(QLatin1String("__"))) {
        db = name.parts[0].section(QStringLiteral("__"), 0, 0);
        table = name.parts[0].section(QStringLiteral("__"), 1);
    }
    for (const QString& known : hospitalDatabases())
        if (known.compare(db, Qt::CaseInsensitive) == 0)
            return known + QStringLiteral("..") + table;
    return QString();
}

// Hints that hold what a read saw to the end of the transaction.
bool holds(const SqlTokens& t, int withAt)
{
    if (withAt + 1 >= t.size() || !wordIs(t[withAt], "WITH") || !symbolIs(t[withAt + 1], "("))
        return false;
    const int close = closingBracket(t, withAt + 1);
    QSet<QString> hints;
    for (int i = withAt + 2; i < close; ++i)
        if (t[i].kind == SqlToken::Word)
            hints.insert(t[i].text);
    const bool locked = hints.contains(QStringLiteral("UPDLOCK")) || hints.contains(QStringLiteral("XLOCK"));
    const bool kept = hints.contains(QStringLiteral("HOLDLOCK")) || hints.contains(QStringLiteral("SERIALIZABLE"));
    return (locked && kept) || hints.contains(QStringLiteral("TABLOCKX"));
}

struct TableUse {
    int at;          // the token that names it
    QString table;   // "Db..Name"
    QString alias;   // in capitals
    bool held = false;
};

// Every table the statement names in a FROM list, a JOIN or after INSERT, UPDATE,
// DELETE, MERGE or REPLACE, with its alias and hints.
QVector<TableUse> tableUses(const SqlTokens& t)
{
    QVector<TableUse> out;
    QSet<int> named; // "DELETE FROM T": the verb and the FROM find the same table
    const int n = int(t.size());
    auto tableAt = [&](int i) {
        if (i < n && symbolIs(t[i], "("))
            return closingBracket(t, i) + 1;
        if (named.contains(i))
            return i + 1;
        named.insert(i);
        const DottedName name = readDottedName(t, i);
        if (name.parts.isEmpty())
            return i;
        TableUse use{i, tableName(name), QString(), false};
        i = name.end;
        if (holds(t, i)) {
            use.held = true;
            i = closingBracket(t, i + 1) + 1;
        }
        if (i < n && wordIs(t[i], "AS"))
            ++i;
        if (i < n && plainName(t[i]) && !wordIs(t[i], "SET") && !wordIs(t[i], "WHERE")) {
            use.alias = t[i].text.toUpper();
            ++i;
        }
        if (holds(t, i)) {
            use.held = true;
            i = closingBracket(t, i + 1) + 1;
        }
        out << use;
        return i;
    };
    for (int i = 0; i < n; ++i) {
        const SqlToken& k = t[i];
        if (wordIs(k, "FROM")) {
            int j = tableAt(i + 1);
            while (j < n && symbolIs(t[j], ",") && t[j].depth == k.depth)
                j = tableAt(j + 1);
        } else if (wordIs(k, "JOIN") || wordIs(k, "USING")) {
            tableAt(i + 1);
        } else if (wordIs(k, "INSERT") || wordIs(k, "REPLACE") || wordIs(k, "UPDATE") || wordIs(k, "MERGE")
                   || wordIs(k, "DELETE")) {
            // Only as a statement's verb: "ON CONFLICT DO UPDATE SET" writes no other table.
            if (i > 0 && (wordIs(t[i - 1], "DO") || wordIs(t[i - 1], "OR")))
                continue;
            int j = i + 1;
            if (j + 1 < n && wordIs(t[j], "OR"))
                j += 2; // SQLite's "INSERT OR REPLACE"
            if (j < n && (wordIs(t[j], "INTO") || wordIs(t[j], "FROM")))
                ++j;
            if (j < n && (t[j].kind == SqlToken::Word || t[j].kind == SqlToken::Name) && !wordIs(t[j], "SET"))
                tableAt(j);
        }
    }
    return out;
}

// The table the statement writes, as the index of its use, or -1.
int writtenUse(const SqlTokens& t, const QVector<TableUse>& uses)
{
    for (int i = 0; i < t.size(); ++i) {
        const SqlToken& k = t[i];
        const bool verb = wordIs(k, "INSERT") || wordIs(k, "REPLACE") || wordIs(k, "UPDATE") || wordIs(k, "MERGE")
            || wordIs(k, "DELETE");
        if (!verb || k.depth != 0 || (i > 0 && (wordIs(t[i - 1], "DO") || wordIs(t[i - 1], "OR"))))
            continue;
        // The first table named after the verb; an alias there names a table of its FROM.
        for (int u = 0; u < uses.size(); ++u) {
            if (uses[u].at <= i)
                continue;
            if (!uses[u].table.isEmpty())
                return u;
            const QString alias = t[uses[u].at].text.toUpper();
            for (int v = 0; v < uses.size(); ++v)
                if (v != u && uses[v].alias == alias && !uses[v].table.isEmpty())
                    return v;
            return -1;
        }
        return -1;
    }
    return -1;
}

} // namespace

QStringList tablesWritten(const QString& sql)
{
    const SqlTokens t = tokenizeSql(sql);
    const QVector<TableUse> uses = tableUses(t);
    const int w = writtenUse(t, uses);
    return w < 0 ? QStringList() : QStringList{uses[w].table};
}

QVector<TableRead> tablesRead(const QString& sql)
{
    const SqlTokens t = tokenizeSql(sql);
    const QVector<TableUse> uses = tableUses(t);
    const int w = writtenUse(t, uses);
    QVector<TableRead> out;
    for (int u = 0; u < uses.size(); ++u) {
        if (u == w || uses[u].table.isEmpty())
            continue;
        // "UPDATE a SET ... FROM Db..T a": the FROM names the written table.
        if (w >= 0 && uses[u].table == uses[w].table && uses[u].at > uses[w].at && !uses[u].alias.isEmpty()
            && t[uses[w].at].text.toUpper() == uses[u].alias)
            continue;
        out.push_back({uses[u].table, uses[u].held});
    }
    return out;
}

QStringList readKeys(const QString& sql, const QVariantList& values, const QString& table)
{
    const SqlTokens t = tokenizeSql(sql);
    // Which tokens stand in a subquery: a value bound there picks the rows of another table.
    QVector<bool> inSubquery(t.size(), false);
    {
        QVector<bool> open; // for each bracket open here: whether it holds a SELECT
        int selects = 0;
        for (int i = 0; i < t.size(); ++i) {
            if (symbolIs(t[i], "(")) {
                open.push_back(i + 1 < t.size() && wordIs(t[i + 1], "SELECT"));
                selects += open.last() ? 1 : 0;
            } else if (symbolIs(t[i], ")") && !open.isEmpty()) {
                selects -= open.takeLast() ? 1 : 0;
            }
            inSubquery[i] = selects > 0;
        }
    }
    // A read of several tables picks the rows of `table` by the values compared with its
    // own columns ("b.Code = ?" where b names it); a read of one table by every value.
    QSet<QString> tables;
    QSet<QString> names; // the aliases and names `table` goes by, in capitals
    for (const TableUse& u : tableUses(t)) {
        if (u.table.isEmpty() || inSubquery[u.at])
            continue;
        tables.insert(u.table.toUpper());
        if (u.table.compare(table, Qt::CaseInsensitive) == 0) {
            names.insert(u.table.section(QStringLiteral(".."), 1).toUpper());
            if (!u.alias.isEmpty())
                names.insert(u.alias);
        }
    }
    const bool joined = tables.size() > 1;
    auto onTable = [&](int mark) {
        return mark >= 4 && symbolIs(t[mark - 1], "=") && plainName(t[mark - 2]) && symbolIs(t[mark - 3], ".")
            && names.contains(t[mark - 4].text.toUpper());
    };
    QStringList keys;
    int mark = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].kind != SqlToken::Mark)
            continue;
        const QString value = values.value(mark++).toString().trimmed();
        if (!inSubquery[i] && !value.isEmpty() && !keys.contains(value) && (!joined || onTable(i)))
            keys << value;
    }
    return keys;
}

namespace {

// Reads that cannot race with a write of the same table in the save, each with its
// reason. None so far: every read the suite's saves make and then write is held.
struct Exception {
    const char* table;
    const char* readHolds; // a part of the read's text
    const char* reason;
};
const QList<Exception> kExceptions = {};

// Reads that decide what a save writes to another table: the rows read must stay as
// read until the save ends, as if the save wrote them. The credit memo pairs each credit
// with a paid line of the receipt that no advice holds yet: a paid line cancelled or
// credited by another workstation between the pairing and the commit would be credited
// all the same, or twice; the same reads decide which paid line each advice is recorded
// for.
struct DecidingRead {
    const char* read;    // "Db..Name", the table read
    const char* written; // the table whose write it decides
};
const QList<DecidingRead> kDecidingReads = {
    {"Billing..tbCashAssessment", "Billing..tbCashCMAdvise"},
    {"Billing..tbCashAssessment", "Clinical_Area..tbGenericCMAdviseLine"},
    {"Billing..tbCashCMAdvise", "Clinical_Area..tbGenericCMAdviseLine"},
};

// The reads under lock that guard a write of `written`: one of the table itself first,
// then those that decide it. Each "Db..Name" in capitals.
QStringList readsGuarding(const QString& written)
{
    QStringList out{written.toUpper()};
    for (const DecidingRead& d : kDecidingReads)
        if (written.compare(QLatin1String(d.written), Qt::CaseInsensitive) == 0)
            out << QString::fromLatin1(d.read).toUpper();
    return out;
}

bool excepted(const QString& table, const QString& read)
{
    for (const Exception& e : kExceptions) {
        if (table.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0
            && read.contains(QLatin1String(e.readHolds), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A read made outside a transaction without a lock hint: its table, the values it picks
// its rows by, and the event the program was answering.
struct FreeCheck {
    QString table; // in capitals
    QString sql;
    QStringList keys;
    quint64 event;
};

// The events delivered to the program so far (a key press, a click, a paint, a timer):
// a new one means the program answers something new.
std::atomic<quint64> g_events{0};

// A read under WITH (UPDLOCK, HOLDLOCK) whose lock ended before the write it guards:
// made outside any transaction, or in a transaction of its own that wrote nothing.
struct LooseCheck {
    QString sql;
    bool ownTransaction = false;
    quint64 event = 0; // for one made in a transaction of its own: the event it answered
};

// A read under lock of the running transaction: the tables it holds, in capitals.
struct HeldRead {
    QString sql;
    QStringList tables;
    quint64 event;
};

struct Transactions {
    QMutex lock;
    struct Read {
        QString sql;
        int call;
    };
    struct Live {
        int serial = 0;
        QHash<QString, Read> unheld; // by table, in capitals
        QHash<int, QString> calls;   // the program's statement or call of each number
        // Reads under WITH (UPDLOCK, HOLDLOCK) made outside a transaction since the last
        // one began, or made in the last one which committed having written nothing, by
        // table in capitals: the checks of a save that has not begun yet.
        QHash<QString, LooseCheck> checksBefore;
        // Those the running transaction took over and has not read again under its lock.
        QHash<QString, LooseCheck> checksOwed;
        // The program's reads under lock in the running transaction, by table in capitals,
        // and the tables it wrote (by its procedures' stand-ins too).
        QVector<HeldRead> heldIn;
        QSet<QString> writtenIn;
        // Whether the running transaction committed: one rolled back (a save refused)
        // wrote nothing its checks guarded, and owes nothing to what follows.
        bool committed = false;
        // Reads without a lock hint made outside a transaction while the program answered
        // the event it is answering now, and those the running transaction took over
        // (see freeCheckBeforeItsTransaction).
        QVector<FreeCheck> freeBefore;
        QVector<FreeCheck> freeOwed;
        // The values bound to each statement and call of the running transaction.
        QHash<int, QVariantList> boundIn;
    };
    QHash<const Connection*, Live> live;
    QSet<QString> told; // each fault once per test program
};

Transactions& transactions()
{
    static Transactions t;
    return t;
}

QString shownWriter(Transactions::Live& live, const Connection::StatementRun& run)
{
    return run.embeddedOnly ? live.calls.value(run.call).simplified() + QStringLiteral(" (its stand-in: ")
                                  + run.sql.simplified() + u')'
                            : run.sql.simplified();
}

// A read the transaction left free and then wrote.
QString freeReadWritten(Transactions& all, Transactions::Live& live, const Connection::StatementRun& run)
{
    QString fault;
    for (const QString& table : tablesWritten(run.sql)) {
        const auto it = live.unheld.constFind(table.toUpper());
        if (it == live.unheld.constEnd() || it->call == run.call || excepted(table, it->sql))
            continue;
        const QString key = table + u'\n' + it->sql;
        if (all.told.contains(key))
            continue;
        all.told.insert(key);
        fault = QStringLiteral("A transaction reads %1 without WITH (UPDLOCK, HOLDLOCK) and then writes it: on SQL "
                               "Server another workstation can change what it read in between.\nRead: %2\nWritten by: %3")
                    .arg(table, it->sql.simplified(), shownWriter(live, run));
        break;
    }
    for (const QString& table : tablesWritten(run.sql)) {
        for (const DecidingRead& d : kDecidingReads) {
            if (table.compare(QLatin1String(d.written), Qt::CaseInsensitive) != 0)
                continue;
            const auto it = live.unheld.constFind(QString::fromLatin1(d.read).toUpper());
            if (it == live.unheld.constEnd() || it->call == run.call)
                continue;
            const QString key = QString::fromLatin1(d.read) + u'\n' + it->sql;
            if (all.told.contains(key))
                continue;
            all.told.insert(key);
            if (fault.isEmpty())
                fault = QStringLiteral("A transaction reads %1 without WITH (UPDLOCK, HOLDLOCK) and then writes %2 by "
                                       "what it read: on SQL Server another workstation can change the rows it read "
                                       "before the save ends.\nRead: %3\nWritten by: %4")
                            .arg(QString::fromLatin1(d.read), table, it->sql.simplified(), shownWriter(live, run));
        }
    }
    // What the hospital's procedures read inside is theirs to hold: only the program's
    // own reads count.
    if (!run.embeddedOnly)
        for (const TableRead& r : tablesRead(run.sql))
            if (!r.held && !live.unheld.contains(r.table.toUpper()))
                live.unheld.insert(r.table.toUpper(), {run.sql, run.call});
    return fault;
}

// A check made in a transaction of its own is owed by a write the program makes while it
// answers the same event (a save's handler checks, then saves): a read-only transaction
// of an earlier event is no check of the saves that come after it.
void forgetChecksOfOtherEvents(QHash<QString, LooseCheck>& checks)
{
    const quint64 event = g_events.load(std::memory_order_relaxed);
    checks.removeIf([&](const QHash<QString, LooseCheck>::iterator it) {
        return it.value().ownTransaction && it.value().event != event;
    });
}

// A check guarding a save reads WITH (UPDLOCK, HOLDLOCK), and holds its lock only inside
// the save's transaction, to its end: made before the transaction begins, the lock lets go
// as the read ends; made in a short transaction of its own, it lets go as that one ends;
// and the hint reads as if it held. What gives such a check away is the table it guards
// (its own, or one whose write it decides): the transaction that follows (or a statement
// outside any) writes it without making the same read again under its own lock. A check
// made early to tell the clerk at once, and made again inside, passes.
QString checkBeforeItsTransaction(Transactions& all, Transactions::Live& live, const Connection::StatementRun& run)
{
    const bool outside = run.transaction == 0;
    QHash<QString, LooseCheck>& checks = outside ? live.checksBefore : live.checksOwed;
    if (outside)
        forgetChecksOfOtherEvents(checks);
    QString fault;
    for (const QString& table : tablesWritten(run.sql)) {
        for (const QString& read : readsGuarding(table)) {
            if (!fault.isEmpty())
                break;
            const auto it = checks.constFind(read);
            if (it == checks.constEnd())
                continue;
            const LooseCheck check = it.value();
            checks.remove(read);
            QString readTable = table;
            for (const DecidingRead& d : kDecidingReads)
                if (read.compare(QLatin1String(d.read), Qt::CaseInsensitive) == 0)
                    readTable = QString::fromLatin1(d.read);
            const QString said =
                QStringLiteral("A save's check reads %1 WITH (UPDLOCK, HOLDLOCK) %2, and %3 then %4 without making "
                               "that read again under its lock: on SQL Server another workstation can change what the "
                               "check read in between.\nCheck: %5\nWritten by: %6")
                    .arg(readTable,
                         check.ownTransaction
                             ? QStringLiteral("in a transaction of its own, whose lock lets go as that transaction ends")
                             : QStringLiteral("before its transaction begins, where the lock lets go as the read ends"),
                         outside ? QStringLiteral("a statement outside any transaction")
                                 : check.ownTransaction ? QStringLiteral("the transaction that follows")
                                                        : QStringLiteral("the transaction"),
                         read == table.toUpper() ? QStringLiteral("writes it")
                                                 : QStringLiteral("writes %1 by what it read").arg(table),
                         check.sql.simplified(), shownWriter(live, run));
            if (all.told.contains(said))
                continue;
            all.told.insert(said);
            fault = said;
        }
    }
    // Made again means the same read: another read of the table under its lock holds
    // other rows than those the check saw.
    if (!run.embeddedOnly)
        for (const TableRead& r : tablesRead(run.sql))
            if (r.held) {
                if (outside)
                    live.checksBefore.insert(r.table.toUpper(), {run.sql, false});
                else if (live.checksOwed.value(r.table.toUpper()).sql == run.sql)
                    live.checksOwed.remove(r.table.toUpper());
            }
    return fault;
}

// The transaction ran its last statement. One that committed having written nothing was a
// save's check run on its own: each of its reads under lock is a check whose lock has
// gone, owed by what follows. A transaction that wrote is a save, whose reads under lock
// guard what it wrote, here or in another table by what they read.
void transactionEnded(Transactions::Live& live)
{
    for (const HeldRead& h : std::as_const(live.heldIn)) {
        if (!live.committed || !live.writtenIn.isEmpty())
            break;
        for (const QString& table : h.tables)
            if (!live.checksBefore.contains(table))
                live.checksBefore.insert(table, {h.sql, true, h.event});
    }
    live.heldIn.clear();
    live.writtenIn.clear();
    live.committed = false;
    live.serial = 0;
}

// What the running transaction reads under lock and writes.
void noteTransaction(Transactions::Live& live, const Connection::StatementRun& run)
{
    for (const QString& table : tablesWritten(run.sql))
        live.writtenIn.insert(table.toUpper());
    if (run.embeddedOnly)
        return;
    HeldRead held{run.sql, {}, g_events.load(std::memory_order_relaxed)};
    for (const TableRead& r : tablesRead(run.sql))
        if (r.held && !held.tables.contains(r.table.toUpper()))
            held.tables << r.table.toUpper();
    if (!held.tables.isEmpty())
        live.heldIn << held;
}

class EventCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent*) override
    {
        g_events.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
};

// A save's "already done?" check belongs inside its transaction, under WITH (UPDLOCK,
// HOLDLOCK). Moved before the transaction begins and stripped of the hint, it reads
// nothing the transaction's own statements show: only the read outside gives it away.
// Such a read counts when three things hold:
// - it was made while the program answered the same event as the transaction begins
//   in (a save's handler checks, then saves). The list a window read when it opened or
//   refreshed, or the saved record it showed, was read before the clerk's click, and
//   answering that click is a new event: such a read never counts, whatever it reads;
// - the statement of the transaction that writes the table (or the procedure call whose
//   stand-in writes it) binds every value the read picked its rows by: the check looked
//   at the very rows the save writes. A list picks its rows by wider values (a patient,
//   a receipt, a date, the user's departments through a subquery) than the row a save
//   writes, which keeps it out where a test calls one handler after another with no
//   event between them. A read whose values all pick the rows of other tables (a list
//   of the user's departments' rows) picks no rows to check and never counts; one that
//   binds no value at all reads every row of its table (a counter's row, a highest
//   number): any write of that table by the transaction writes rows it read;
// - the transaction did not read the table again under its lock before writing it: a
//   check made early to tell the clerk at once, and made again inside, passes.
// A check followed by a wait for the embedded file's write lock that lets the event loop
// run (another program holding the lock) is forgotten by that wait: no test saves so.
// The program's own transactions only: a procedure called outside one, whose stand-in
// runs a transaction of its own, is the server's single statement. A test's own look at
// the rows is no part of any save.
QString freeCheckBeforeItsTransaction(Transactions& all, Transactions::Live& live, const Connection::StatementRun& run)
{
    if (run.transaction == 0) {
        if (run.embeddedOnly || TestsOwnSql::active())
            return QString();
        const quint64 event = g_events.load(std::memory_order_relaxed);
        live.freeBefore.removeIf([&](const FreeCheck& c) { return c.event != event; });
        for (const TableRead& r : tablesRead(run.sql)) {
            if (r.held)
                continue;
            const QStringList keys = readKeys(run.sql, run.params, r.table);
            if (!keys.isEmpty() || run.params.isEmpty())
                live.freeBefore.push_back({r.table.toUpper(), run.sql, keys, event});
        }
        return QString();
    }
    if (!run.embeddedOnly)
        live.boundIn.insert(run.call, run.params);
    QString fault;
    const QStringList written = tablesWritten(run.sql);
    if (!written.isEmpty() && !live.freeOwed.isEmpty()) {
        QStringList bound;
        for (const QVariant& v : run.params + live.boundIn.value(run.call))
            bound << v.toString().trimmed();
        for (const QString& table : written) {
            for (int i = 0; i < live.freeOwed.size(); ++i) {
                const FreeCheck& check = live.freeOwed[i];
                if (check.table != table.toUpper()
                    || !std::all_of(check.keys.cbegin(), check.keys.cend(),
                                    [&](const QString& k) { return bound.contains(k); }))
                    continue;
                const QString said =
                    QStringLiteral("A save's check reads %1 without WITH (UPDLOCK, HOLDLOCK) before its transaction "
                                   "begins, and the transaction then writes the rows it read (%2) without reading "
                                   "them again under its lock: on SQL Server another workstation can change what the "
                                   "check read in between.\nCheck: %3\nWritten by: %4")
                        .arg(table,
                             check.keys.isEmpty() ? QStringLiteral("every row") : check.keys.join(QStringLiteral(", ")),
                             check.sql.simplified(), shownWriter(live, run));
                live.freeOwed.remove(i--);
                if (all.told.contains(said) || !fault.isEmpty())
                    continue;
                all.told.insert(said);
                fault = said;
            }
        }
    }
    if (!run.embeddedOnly)
        for (const TableRead& r : tablesRead(run.sql))
            if (r.held)
                live.freeOwed.removeIf([&](const FreeCheck& c) { return c.table == r.table.toUpper(); });
    return fault;
}

void watchStatement(const Connection::StatementRun& run)
{
    Transactions& all = transactions();
    if (run.embeddedOnly && run.call == 0) {
        // The embedded engine's own statements: of them only a transaction's commit counts.
        if (run.sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
            const QMutexLocker locked(&all.lock);
            Transactions::Live& live = all.live[run.connection];
            if (live.serial != 0)
                live.committed = true;
        }
        return;
    }
    QStringList faults;
    {
        const QMutexLocker locked(&all.lock);
        Transactions::Live& live = all.live[run.connection];
        // A statement outside any transaction, or in another one, comes after the last
        // transaction has ended.
        if (live.serial != 0 && live.serial != run.transaction)
            transactionEnded(live);
        if (run.transaction != 0 && live.serial != run.transaction) {
            live.serial = run.transaction;
            live.unheld.clear();
            live.calls.clear();
            // The checks made since the last transaction began are this one's to make again.
            live.checksOwed = live.checksBefore;
            forgetChecksOfOtherEvents(live.checksOwed);
            live.checksBefore.clear();
            // The free reads made while the program answered this same event, for a
            // transaction the program began.
            const quint64 event = g_events.load(std::memory_order_relaxed);
            live.freeOwed.clear();
            live.boundIn.clear();
            if (!run.embeddedOnly)
                for (const FreeCheck& c : std::as_const(live.freeBefore))
                    if (c.event == event)
                        live.freeOwed.push_back(c);
            live.freeBefore.clear();
        }
        if (!run.embeddedOnly) {
            if (run.transaction == 0)
                live.calls.clear(); // outside a transaction only the statement running is named
            live.calls.insert(run.call, run.sql);
        }
        if (const QString f = checkBeforeItsTransaction(all, live, run); !f.isEmpty())
            faults << f;
        if (const QString f = freeCheckBeforeItsTransaction(all, live, run); !f.isEmpty())
            faults << f;
        if (run.transaction != 0)
            if (const QString f = freeReadWritten(all, live, run); !f.isEmpty())
                faults << f;
        if (run.transaction != 0)
            noteTransaction(live, run);
    }
    for (const QString& f : faults)
        ADD_FAILURE() << f.toStdString();
}

} // namespace

void InstallSaveLockCheck()
{
    {
        Transactions& all = transactions();
        const QMutexLocker locked(&all.lock);
        all.live.clear();
        all.told.clear();
    }
    static EventCount* counting = nullptr;
    if (!counting && QCoreApplication::instance()) {
        counting = new EventCount;
        QCoreApplication::instance()->installEventFilter(counting);
    }
    Connection::setStatementWatcher(&watchStatement);
}
