#include "db/StandIns.h"

#include "data/Recordset.h"

#include <QHash>
#include <sqlite3.h>

namespace {

// How many discharge notices (final or pending discharge) the revenue has not cleared
// yet, from the counts every write to the notices or the clearings keeps: the open
// notices less those the revenue has cleared.
const QString kCount = QStringLiteral(
    "SELECT OpenNotices - COALESCE((SELECT OpenCleared FROM Station..tbNurseDischargeClearedOpen "
    "                               WHERE RevenueID = ?), 0) "
    "FROM Station..tbNurseDischargeNoticeChanges WHERE Id = 1");

// Moved on by every write to the notices or the clearings, whoever made it.
const QString kChanges =
    QStringLiteral("SELECT Changes FROM Station..tbNurseDischargeNoticeChanges WHERE Id = 1");

struct Counted {
    qlonglong changes = -1;
    qlonglong count = 0;
};

// Each connection's last counts, by revenue, with the change counter they were made at.
QHash<QString, QHash<QString, Counted>>& lastCounts()
{
    static QHash<QString, QHash<QString, Counted>> counts;
    return counts;
}

/// Clinical_Area..spGeneric_LoadDischargeNoticeCount (revenue): recCount, the open
/// notices the revenue has not cleared; 0 for an empty revenue.
///
/// The main window asks every second. The count is read again only when a notice or a
/// clearing changed since this connection last read it (the file's change counter,
/// moved on by every writer); otherwise the last count is answered. Inside a transaction
/// the count is read and not kept: what the transaction wrote may yet be undone.
Recordset loadDischargeNoticeCount(Connection& c, const QVariantList& args)
{
    // As the server compares it: blanks at the end do not count.
    QString revenue = StandIns::arg(args, 0);
    while (revenue.endsWith(u' '))
        revenue.chop(1);
    auto answer = [](qlonglong n) { return Recordset({QStringLiteral("recCount")}, {{QVariant(n)}}); };
    if (revenue.isEmpty())
        return answer(0);

    auto* h = static_cast<sqlite3*>(c.sqliteHandle());
    const bool inTransaction = h && !sqlite3_get_autocommit(h);
    if (inTransaction)
        return answer(c.scalar(kCount, {revenue}).toLongLong());

    const qlonglong changes = c.scalar(kChanges).toLongLong();
    QHash<QString, Counted>& mine = lastCounts()[c.database().connectionName()];
    Counted& last = mine[revenue];
    if (last.changes != changes) {
        last.count = c.scalar(kCount, {revenue}).toLongLong();
        last.changes = changes;
    }
    return answer(last.count);
}

} // namespace

void register_spGeneric_LoadDischargeNoticeCount()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), loadDischargeNoticeCount);
}
