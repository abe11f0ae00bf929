-- The paid lines of one receipt (ID number, patient kind 'OP', receipt number) with
-- their credit memo state: picture (empty), department, code, description, quantity,
-- amount, state ('0' no advice yet, '2' advice waiting for the cashier, '1' processed
-- by the cashier), tick (empty) and the advice number.
-- An advice names its receipt, department, code, amount and the patient's name, not the
-- line itself nor the ID number: one receipt may pay the lines of several ID numbers, and
-- an advice is of the ID number whose paid lines of the receipt carry its patient's name
-- (the name the window saved it under, the assessment's own). The lines of that ID number
-- alike in department, code and amount (two free amounts, two fees of one doctor) take
-- their advices one each, the first line the first advice, so each is credited once.
WITH Paid AS (
    SELECT a.TransNum, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount,
           LTRIM(RTRIM(a.PatientName)) AS PatientName,
           ROW_NUMBER() OVER (PARTITION BY a.RevenueID, COALESCE(a.ItemID, ''), ROUND(a.Amount, 2)
                              ORDER BY a.TransNum) AS Nth
      FROM Billing..tbCashAssessment a
     WHERE a.IdNum = ?1 AND a.ORNumber = ?3 AND a.RecordStatus = '1'
), Advices AS (
    SELECT cm.RevenueID, cm.ItemID, cm.Amount, cm.Status, cm.CMAdviceNumber,
           ROW_NUMBER() OVER (PARTITION BY cm.RevenueID, COALESCE(cm.ItemID, ''), ROUND(cm.Amount, 2)
                              ORDER BY cm.AdviseID) AS Nth
      FROM Billing..tbCashCMAdvise cm
     WHERE cm.ORNumber = ?3
       AND LTRIM(RTRIM(cm.PatientName)) IN (SELECT PatientName FROM Paid)
)
SELECT '' AS Picture, a.RevenueID, a.ItemID, a.Description,
       CASE WHEN a.Quantity = CAST(a.Quantity AS INTEGER) THEN CAST(CAST(a.Quantity AS INTEGER) AS TEXT)
            ELSE CAST(a.Quantity AS TEXT) END AS Quantity,
       printf('%.2f', a.Amount) AS Amount,
       COALESCE(cm.Status, '0') AS CMState, '' AS Tick, COALESCE(cm.CMAdviceNumber, '') AS CMAdviceNumber
FROM Paid a
LEFT JOIN Advices cm
       ON cm.RevenueID = a.RevenueID AND COALESCE(cm.ItemID, '') = COALESCE(a.ItemID, '')
      AND ROUND(cm.Amount, 2) = ROUND(a.Amount, 2) AND cm.Nth = a.Nth
ORDER BY a.TransNum
