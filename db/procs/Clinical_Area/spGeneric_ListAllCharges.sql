-- The charges posted for a patient (hospital number, ID number, current revenue): the
-- bill's lines and the items issued on the stock card, credits and returns included, so
-- that the amounts add up to what the patient owes. The department's own revenue "GC"
-- sees every line; another revenue its own lines. Columns in the list's order:
-- revenue, item, description, quantity, amount, slip, date, user, stock location
-- (stock card lines only), debit or credit, dosage.
SELECT RevenueID, ItemID, Description, Quantity, Amount, RefNum, TransDate, UserID, LocationID, DRCR, DosageID
FROM (
    SELECT b.RevenueID, b.ItemID, b.Description, b.Quantity, b.Amount, b.RefNum, b.TransDate, b.UserID,
           '' AS LocationID, b.DRCR, '' AS DosageID
      FROM Billing..tbBillDailyBill b
     WHERE b.HospNum = ?1 AND b.IDNum = ?2 AND (?3 = 'GC' OR b.RevenueID = ?3)
    UNION ALL
    SELECT b.RevenueID, b.ItemID, b.Description, b.Quantity, b.Amount, b.RefNum, b.TransDate, b.UserID,
           '', b.DRCR, ''
      FROM Billing..tbBillOPDailyOut b
     WHERE b.HospNum = ?1 AND b.IDNum = ?2 AND (?3 = 'GC' OR b.RevenueID = ?3)
    UNION ALL
    SELECT s.RevenueID, s.ItemID, m.ItemName, s.Quantity, s.Amount, s.RefNum, s.TransDate, s.UserID,
           s.LocationID, CASE WHEN s.Quantity < 0 THEN 'C' ELSE 'D' END, COALESCE(s.DosageID, '')
      FROM Inventory..tbInvStockCard s
      LEFT JOIN Inventory..tbInvMaster m ON m.ItemID = s.ItemID
     WHERE s.HospNum = ?1 AND s.IDNum = ?2 AND (?3 = 'GC' OR s.RevenueID = ?3)
) x
ORDER BY TransDate, RefNum, RevenueID, ItemID
