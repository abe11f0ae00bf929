#include "data/StockSlips.h"

#include "data/Connection.h"

#include <QStringList>
#include <algorithm>

namespace data {

namespace {

// An item issued, not a return: a return is written with a negative quantity or amount,
// and a package's drug is issued with no quantity, charged by its amount alone.
QString issued(const char* alias)
{
    const QString a = QString::fromLatin1(alias);
    return QStringLiteral("%1Quantity >= 0 AND %1Amount >= 0").arg(a);
}

// A number of the RR series' side: a master row's number under which the save kept none
// of its stock lines of that item.
const QString kNoStockLineOfItsOwn = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM Inventory..tbInvStockCard q%1 WHERE q.RefNum = h.RefNum AND q.IDNum = h.IDNum "
    "AND q.ItemID = h.ItemID)");
// A stock number of the other side: one that no master row of the patient carries.
const QString kNoMasterRow = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM Clinical_Area..tbGenericMaster o%1 WHERE o.RefNum = p.RefNum AND o.IDNum = p.IDNum)");

// The hint each table of a pairing read takes: inside a cancel, what the pairing saw must
// stand until the cancel's stock line is written.
QString hint(PairingRead read)
{
    return read == PairingRead::Held ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString();
}

QStringList sortedNumbers(const Recordset& rs)
{
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString n = rs.text(r, QStringLiteral("RefNum")).trimmed();
        if (!n.isEmpty() && !out.contains(n))
            out << n;
    }
    std::sort(out.begin(), out.end(), slipNumberBefore);
    return out;
}

} // namespace

bool slipNumberBefore(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

QString stockNumberOfSlip(Connection& c, const QString& idNum, const QString& slip)
{
    const QString id = idNum.trimmed();
    const QString number = slip.trimmed();
    if (!c.Open(QStringLiteral("SELECT RefNum FROM Inventory..tbInvStockCard WHERE IDNum = ? AND RefNum = ? AND ") + issued(""),
                {id, number})
             .isEmpty())
        return number;
    // The slip's items, each at its moment: the first whose moment holds a stock line of
    // another save's number answers.
    const Recordset items = c.Open(QStringLiteral("SELECT DISTINCT ItemID FROM Clinical_Area..tbGenericMaster "
                                                  "WHERE RefNum = ? AND IDNum = ?"),
                                   {number, id});
    for (int i = 0; i < items.RecordCount(); ++i) {
        const QString item = items.text(i, QStringLiteral("ItemID"));
        const QStringList stockNumbers = sortedNumbers(c.Open(
            QStringLiteral("SELECT DISTINCT p.RefNum FROM Clinical_Area..tbGenericMaster g "
                           "JOIN Inventory..tbInvStockCard p ON p.IDNum = g.IDNum AND p.ItemID = g.ItemID "
                           "AND p.TransDate = g.TransDate AND p.UserID = g.UserID "
                           "WHERE g.RefNum = ? AND g.IDNum = ? AND g.ItemID = ? AND ")
                + issued("p.") + QStringLiteral(" AND ") + kNoMasterRow.arg(QString()),
            {number, id, item}));
        if (stockNumbers.isEmpty())
            continue;
        const QStringList slips = sortedNumbers(c.Open(
            QStringLiteral("SELECT DISTINCT h.RefNum FROM Clinical_Area..tbGenericMaster g "
                           "JOIN Clinical_Area..tbGenericMaster h ON h.IDNum = g.IDNum AND h.ItemID = g.ItemID "
                           "AND h.TransDate = g.TransDate AND h.UserID = g.UserID "
                           "WHERE g.RefNum = ? AND g.IDNum = ? AND g.ItemID = ? AND ")
                + kNoStockLineOfItsOwn.arg(QString()),
            {number, id, item}));
        const qsizetype k = slips.indexOf(number);
        if (k >= 0 && k < stockNumbers.size())
            return stockNumbers[k];
    }
    return QString();
}

QString slipOfStockNumber(Connection& c, const QString& idNum, const QString& stockNumber, PairingRead read)
{
    const QString id = idNum.trimmed();
    const QString number = stockNumber.trimmed();
    const QString held = hint(read);
    if (!c.Open(QStringLiteral("SELECT RefNum FROM Clinical_Area..tbGenericMaster%1 WHERE RefNum = ? AND IDNum = ?").arg(held),
                {number, id})
             .isEmpty())
        return stockNumber;
    const Recordset items = c.Open(QStringLiteral("SELECT DISTINCT ItemID FROM Inventory..tbInvStockCard%1 "
                                                  "WHERE IDNum = ? AND RefNum = ? AND ")
                                           .arg(held)
                                       + issued(""),
                                   {id, number});
    for (int i = 0; i < items.RecordCount(); ++i) {
        const QString item = items.text(i, QStringLiteral("ItemID"));
        const QStringList stockNumbers = sortedNumbers(c.Open(
            QStringLiteral("SELECT DISTINCT p.RefNum FROM Inventory..tbInvStockCard s%1 "
                           "JOIN Inventory..tbInvStockCard p%1 ON p.IDNum = s.IDNum AND p.ItemID = s.ItemID "
                           "AND p.TransDate = s.TransDate AND p.UserID = s.UserID "
                           "WHERE s.IDNum = ? AND s.RefNum = ? AND s.ItemID = ? AND ")
                    .arg(held)
                + issued("s.") + QStringLiteral(" AND ") + issued("p.") + QStringLiteral(" AND ") + kNoMasterRow.arg(held),
            {id, number, item}));
        const QStringList slips = sortedNumbers(c.Open(
            QStringLiteral("SELECT DISTINCT h.RefNum FROM Inventory..tbInvStockCard s%1 "
                           "JOIN Clinical_Area..tbGenericMaster h%1 ON h.IDNum = s.IDNum AND h.ItemID = s.ItemID "
                           "AND h.TransDate = s.TransDate AND h.UserID = s.UserID "
                           "WHERE s.IDNum = ? AND s.RefNum = ? AND s.ItemID = ? AND ")
                    .arg(held)
                + issued("s.") + QStringLiteral(" AND ") + kNoStockLineOfItsOwn.arg(held),
            {id, number, item}));
        const qsizetype k = stockNumbers.indexOf(number);
        if (k >= 0 && k < slips.size())
            return slips[k];
    }
    return stockNumber;
}

} // namespace data
