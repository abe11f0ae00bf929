/*
 * Connects the drug component and finds an inventory item by its code. InitConnect keeps the
 * connection in both the component and its Drug object, and SearchDrug uses it. Before
 * InitConnect, or when that connection was not open, the search runs on the run's current
 * connection instead. SearchDrug joins the master, stock and price tables in one query and copies
 * the first row into the item's fields.
 */
#include "platform/clsDrug.h"

#include "data/Connection.h"
#include "platform/ComponentConnection.h"

bool clsDrug::InitConnect(const QString& connectionString)
{
    ::Connection* c = ConnectionNamed(connectionString);
    m_connection = ConnectionIsOpen(c) ? c : nullptr;
    // The item holds its own pointer through friend access, so a later InitConnect that answers
    // false also sets the item back to nullptr and the current connection.
    Drug.m_connection = m_connection;
    return m_connection != nullptr;
}

bool clsDrugItem::SearchDrug(const QString& code, QString& location, const QVariant& unused, const QString& idNum)
{
    Q_UNUSED(unused);
    Q_UNUSED(idNum);
    const QString item = code.trimmed();
    if (item.isEmpty())
        return false;
    ::Connection& c = m_connection ? *m_connection : CurrentConnection();
    const QString loc = location.trimmed();
    Recordset rs;
    // The inner join to tbInvent means an item with no stock row at that location is not found at
    // all. COALESCE turns a missing price row into 0.
    if (!loc.isEmpty()) {
        rs = c.Open(QStringLiteral("SELECT m.ItemID, m.ItemName, m.GenericName, i.LocationID, COALESCE(i.OnHand, 0) AS OnHand, "
                                   "COALESCE(p.SellingPriceIn, 0) AS SellingPriceIn, COALESCE(p.SellingPriceOut, 0) AS SellingPriceOut "
                                   "FROM Inventory..tbInvMaster m "
                                   "INNER JOIN Inventory..tbInvent i ON i.ItemID = m.ItemID "
                                   "LEFT JOIN Inventory..tbInvPrice p ON p.ItemID = m.ItemID "
                                   "WHERE m.ItemID = ? AND i.LocationID = ?"),
                    {item, loc});
    } else {
        // Stock is summed over every location: 5 at one and 3 at another gives 8, and none gives
        // 0. LocationID comes back '', so Invent.LocationID becomes empty.
        rs = c.Open(QStringLiteral("SELECT m.ItemID, m.ItemName, m.GenericName, '' AS LocationID, "
                                   "COALESCE((SELECT SUM(i.OnHand) FROM Inventory..tbInvent i WHERE i.ItemID = m.ItemID), 0) AS OnHand, "
                                   "COALESCE(p.SellingPriceIn, 0) AS SellingPriceIn, COALESCE(p.SellingPriceOut, 0) AS SellingPriceOut "
                                   "FROM Inventory..tbInvMaster m "
                                   "LEFT JOIN Inventory..tbInvPrice p ON p.ItemID = m.ItemID "
                                   "WHERE m.ItemID = ?"),
                    {item});
    }
    // Nothing is assigned before this return, so the previous item's fields stay as they were.
    if (rs.isEmpty())
        return false;
    // Only the first row is read.
    DrugCode = rs.text(0, QStringLiteral("ItemID"));
    DrugName = rs.text(0, QStringLiteral("ItemName"));
    GenericName = rs.text(0, QStringLiteral("GenericName"));
    Invent.LocationID = rs.text(0, QStringLiteral("LocationID"));
    Invent.StockOnHand = rs.number(0, QStringLiteral("OnHand"));
    Invent.SellingPriceIn = rs.money(0, QStringLiteral("SellingPriceIn"));
    Invent.SellingPriceOut = rs.money(0, QStringLiteral("SellingPriceOut"));
    return true;
}
