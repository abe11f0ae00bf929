-- The paid lines of one receipt (ID number, patient kind 'OP', receipt number) with
-- their credit memo state: picture (empty), department, code, description, quantity,
-- amount, state ('0' no advice yet, '2' advice waiting for the cashier, '1' processed
-- by the cashier), tick (empty) and the advice number.
SELECT '' AS Picture, a.RevenueID, a.ItemID, a.Description,
       CASE WHEN a.Quantity = CAST(a.Quantity AS INTEGER) THEN CAST(CAST(a.Quantity AS INTEGER) AS TEXT)
            ELSE CAST(a.Quantity AS TEXT) END AS Quantity,
       printf('%.2f', a.Amount) AS Amount,
       COALESCE(cm.Status, '0') AS CMState, '' AS Tick, COALESCE(cm.CMAdviceNumber, '') AS CMAdviceNumber
FROM Billing..tbCashAssessment a
LEFT JOIN Billing..tbCashCMAdvise cm
       ON cm.ORNumber = a.ORNumber AND cm.RevenueID = a.RevenueID AND cm.ItemID = a.ItemID
WHERE a.IdNum = ?1 AND a.ORNumber = ?3 AND a.RecordStatus = '1'
ORDER BY a.TransNum
