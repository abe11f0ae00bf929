/*
 * Looks drugs, supplies and generics up in the inventory tables and writes stock-card lines, all
 * through the run's current connection. clsDrug only records whether InitConnect found the named
 * connection open, and connection() then hands out the current connection. SearchDrug and Search
 * fill their object's public fields from the first row of their read and leave them untouched on a
 * miss. AppendStockCard writes the card line before it moves the location's stock, so both
 * statements land in a caller's open transaction together.
 */
#include "platform/rules/clsDrug.h"

#include "data/Connection.h"
#include "platform/rules/ComponentConnection.h"

bool clsDrug::InitConnect(const QString& connectionString)
{
    // Only the flag is kept, not the connection itself, so connection() still answers nullptr if
    // no current connection is set later.
    m_connected = ConnectionIsOpen(ConnectionNamed(connectionString));
    return m_connected;
}

::Connection* clsDrug::connection() const { return m_connected && HasCurrentConnection() ? &CurrentConnection() : nullptr; }

bool clsDrugItem::SearchDrug(const QString& code, QString& location, const QVariant& unused, const QString& idNum)
{
    Q_UNUSED(unused);
    Q_UNUSED(idNum);
    const QString item = code.trimmed();
    // A blank code answers false before any read, so the previous result stays in the fields.
    if (item.isEmpty())
        return false;
    ::Connection& c = CurrentConnection();
    const QString loc = location.trimmed();
    Recordset rs;
    // With a location, the inner join on tbInvent means an item with no stock row there is not
    // found at all. Without one, the subquery sums every location's OnHand (rows of 5 and 7 give
    // 12), and an item with no stock rows still comes back with 0.
    if (!loc.isEmpty()) {
        rs = c.Open(QStringLiteral("SELECT m.ItemID, m.ItemName, m.GenericName, i.LocationID, COALESCE(i.OnHand, 0) AS OnHand, "
                                   "COALESCE(p.SellingPriceIn, 0) AS SellingPriceIn, COALESCE(p.SellingPriceOut, 0) AS SellingPriceOut "
                                   "FROM Inventory..tbInvMaster m "
                                   "INNER JOIN Inventory..tbInvent i ON i.ItemID = m.ItemID "
                                   "LEFT JOIN Inventory..tbInvPrice p ON p.ItemID = m.ItemID "
                                   "WHERE m.ItemID = ? AND i.LocationID = ?"),
                    {item, loc});
    } else {
        rs = c.Open(QStringLiteral("SELECT m.ItemID, m.ItemName, m.GenericName, '' AS LocationID, "
                                   "COALESCE((SELECT SUM(i.OnHand) FROM Inventory..tbInvent i WHERE i.ItemID = m.ItemID), 0) AS OnHand, "
                                   "COALESCE(p.SellingPriceIn, 0) AS SellingPriceIn, COALESCE(p.SellingPriceOut, 0) AS SellingPriceOut "
                                   "FROM Inventory..tbInvMaster m "
                                   "LEFT JOIN Inventory..tbInvPrice p ON p.ItemID = m.ItemID "
                                   "WHERE m.ItemID = ?"),
                    {item});
    }
    // Prices come from a left join, so an item with no price row reads 0 for both prices; only the
    // first row of the read is used.
    if (rs.isEmpty())
        return false;
    DrugCode = rs.text(0, QStringLiteral("ItemID"));
    DrugName = rs.text(0, QStringLiteral("ItemName"));
    GenericName = rs.text(0, QStringLiteral("GenericName"));
    Invent.LocationID = rs.text(0, QStringLiteral("LocationID"));
    Invent.StockOnHand = rs.number(0, QStringLiteral("OnHand"));
    Invent.SellingPriceIn = rs.money(0, QStringLiteral("SellingPriceIn"));
    Invent.SellingPriceOut = rs.money(0, QStringLiteral("SellingPriceOut"));
    return true;
}

void clsDrugItem::AppendStockCard(const QString& hospNum, const QString& idNum, const QString& itemId,
                                  const QString& transDate, const QString& refNum, double quantity, int p7,
                                  data::Money amount, const QString& userId, QString& dosageId, const QString& p11,
                                  const QString& locationId, const QString& p13, const QString& roomId, int p15,
                                  QString& revenueId, QString& stockRevenueId, const QVariant& p18, const QVariant& p19,
                                  const QVariant& p20, const QVariant& p21, const QString& patientType,
                                  const QVariant& p23, const QVariant& p24, const QVariant& p25, int p26)
{
    Q_UNUSED(p7); Q_UNUSED(p11); Q_UNUSED(p13); Q_UNUSED(p15); Q_UNUSED(p18); Q_UNUSED(p19);
    Q_UNUSED(p20); Q_UNUSED(p21); Q_UNUSED(p23); Q_UNUSED(p24); Q_UNUSED(p25); Q_UNUSED(p26);
    Q_UNUSED(revenueId);
    ::Connection& c = CurrentConnection();
    // A date that toDateTime cannot read is stored as NULL rather than failing the insert.
    const QDateTime when = toDateTime(transDate);
    c.Execute(QStringLiteral("INSERT INTO Inventory..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity,"
                             " Amount, UserID, DosageID, LocationID, RoomID, RevenueID, PatientType)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {hospNum, idNum, itemId, when.isValid() ? QVariant(when) : QVariant(), refNum, quantity, amount.toDb(),
               userId, dosageId, locationId, roomId, stockRevenueId, patientType});
    // The quantity is subtracted as given: an issue of 3 takes OnHand from 10 to 7, and a return
    // of -3 takes it back to 10. With no tbInvent row for the item and location, the update
    // changes nothing.
    c.Execute(QStringLiteral("UPDATE Inventory..tbInvent SET OnHand = OnHand - ? WHERE ItemID = ? AND LocationID = ?"),
              {quantity, itemId, locationId});
}

bool clsGenericItem::Search(const QString& code, const QString& location)
{
    const QString generic = code.trimmed();
    if (generic.isEmpty())
        return false;
    const QString loc = location.trimmed();
    // The `? = ''` test lets one statement serve both cases. An empty location makes it true and
    // skips the EXISTS; otherwise the generic is found only when a tbInvent row carries its code
    // at that location.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT g.GenericID, g.GenericName, g.ClassificationName FROM Inventory..tbInvGeneric g "
                       "WHERE g.GenericID = ? AND (? = '' OR EXISTS (SELECT 1 FROM Inventory..tbInvent i "
                       "WHERE i.ItemID = g.GenericID AND i.LocationID = ?))"),
        {generic, loc, loc});
    if (rs.isEmpty())
        return false;
    GenericCode = rs.text(0, QStringLiteral("GenericID"));
    GenericName = rs.text(0, QStringLiteral("GenericName"));
    ClassificationName = rs.text(0, QStringLiteral("ClassificationName"));
    return true;
}
