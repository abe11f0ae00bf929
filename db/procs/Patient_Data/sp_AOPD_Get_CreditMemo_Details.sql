-- The paid lines of one receipt (ID number, patient kind 'OP', receipt number) with
-- their credit memo state: picture (empty), department, code, description, quantity,
-- amount, state ('0' no advice yet, '2' advice waiting for the cashier, '1' processed
-- by the cashier), tick (empty) and the advice number.
-- An advice names its receipt, department, code, amount and the patient's name, not the
-- line itself, its assessment nor the ID number: one receipt may pay the lines of several
-- ID numbers, and an advice is of the paid lines of the receipt that carry its patient's
-- name (the save stores the name of the paid line it credits, whatever its caller shows).
-- Those lines alike in department, code and amount take the advices alike to them one
-- each, the line first assessed (its own key, TransNum) the first advice, so each line is
-- credited once and each advice shows on one line. That takes in the lines of every ID
-- number of the receipt that carry the name: two patients of one name paid on one receipt
-- for alike lines cannot be told apart by an advice, and share them in that order.
WITH Names AS (
    SELECT DISTINCT LTRIM(RTRIM(o.PatientName)) AS PatientName
      FROM Billing..tbCashAssessment o
     WHERE o.IdNum = ?1 AND o.ORNumber = ?3 AND o.RecordStatus = '1'
), Paid AS (
    SELECT a.TransNum, a.IdNum, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount,
           LTRIM(RTRIM(a.PatientName)) AS PatientName,
           ROW_NUMBER() OVER (PARTITION BY LTRIM(RTRIM(a.PatientName)), a.RevenueID, COALESCE(a.ItemID, ''),
                                           ROUND(a.Amount, 2)
                              ORDER BY a.TransNum) AS Nth
      FROM Billing..tbCashAssessment a
     WHERE a.ORNumber = ?3 AND a.RecordStatus = '1'
       AND LTRIM(RTRIM(a.PatientName)) IN (SELECT PatientName FROM Names)
), Advices AS (
    SELECT cm.RevenueID, cm.ItemID, cm.Amount, cm.Status, cm.CMAdviceNumber,
           LTRIM(RTRIM(cm.PatientName)) AS PatientName,
           ROW_NUMBER() OVER (PARTITION BY LTRIM(RTRIM(cm.PatientName)), cm.RevenueID, COALESCE(cm.ItemID, ''),
                                           ROUND(cm.Amount, 2)
                              ORDER BY cm.AdviseID) AS Nth
      FROM Billing..tbCashCMAdvise cm
     WHERE cm.ORNumber = ?3
       AND LTRIM(RTRIM(cm.PatientName)) IN (SELECT PatientName FROM Names)
)
SELECT '' AS Picture, a.RevenueID, a.ItemID, a.Description,
       CASE WHEN a.Quantity = CAST(a.Quantity AS INTEGER) THEN CAST(CAST(a.Quantity AS INTEGER) AS TEXT)
            ELSE CAST(a.Quantity AS TEXT) END AS Quantity,
       printf('%.2f', a.Amount) AS Amount,
       COALESCE(cm.Status, '0') AS CMState, '' AS Tick, COALESCE(cm.CMAdviceNumber, '') AS CMAdviceNumber
FROM Paid a
LEFT JOIN Advices cm
       ON cm.PatientName = a.PatientName AND cm.RevenueID = a.RevenueID
      AND COALESCE(cm.ItemID, '') = COALESCE(a.ItemID, '')
      AND ROUND(cm.Amount, 2) = ROUND(a.Amount, 2) AND cm.Nth = a.Nth
WHERE a.IdNum = ?1
ORDER BY a.TransNum
