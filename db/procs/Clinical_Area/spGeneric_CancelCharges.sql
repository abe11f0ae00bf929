-- What is left to cancel of a posted item (ID number, item, slip, revenue): the sum of
-- its lines on the bill and the stock card under that slip, cancellations included.
-- Reads only: the cancel itself is the caller's.
SELECT COALESCE((SELECT SUM(Amount) FROM Billing..tbBillDailyBill
                  WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3 AND RevenueID = ?4), 0)
     + COALESCE((SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut
                  WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3 AND RevenueID = ?4), 0)
     + COALESCE((SELECT SUM(Amount) FROM Inventory..tbInvStockCard
                  WHERE IDNum = ?1 AND ItemID = ?2 AND RefNum = ?3), 0) AS Amount
