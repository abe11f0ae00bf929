-- The paid lines of one receipt (ID number, patient kind 'OP', receipt number) with
-- their credit memo state: picture (empty), department, code, description, quantity,
-- amount, state ('0' no advice yet, '2' advice waiting for the cashier, '1' processed
-- by the cashier), tick (empty) and the advice number.
-- An advice names its receipt, department, code, amount and the patient's name, not the
-- line itself, its assessment nor the ID number: one receipt may pay the lines of several
-- ID numbers, and an advice is of the paid lines of the receipt that carry its patient's
-- name (the save stores the name of the paid line it credits, whatever its caller shows).
-- The lines of the receipt alike in name, department, code and amount are one pool, of
-- every ID number of the receipt that carries the name (one patient's two visits, two
-- patients of one name): the pool's advices credit its lines, never more of them than it
-- has, but no advice tells which of them. A line is shown credited only where the stored
-- rows say so: of the ID number's lines of a pool, as many as the pool's advices
-- outnumber the lines of the other ID numbers (the line first assessed first, showing the
-- advice that the order of the whole pool gives it); the rest may be ticked while the
-- pool has lines without an advice. Where the pool holds another ID number's lines and
-- has advices, the description tells how many of its lines are credited.
WITH Names AS (
    SELECT DISTINCT LTRIM(RTRIM(o.PatientName)) AS PatientName
      FROM Billing..tbCashAssessment o
     WHERE o.IdNum = ?1 AND o.ORNumber = ?3 AND o.RecordStatus = '1'
), Paid AS (
    SELECT a.TransNum, a.IdNum, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount,
           LTRIM(RTRIM(a.PatientName)) AS PatientName,
           ROW_NUMBER() OVER (PARTITION BY LTRIM(RTRIM(a.PatientName)), a.RevenueID, COALESCE(a.ItemID, ''),
                                           ROUND(a.Amount, 2)
                              ORDER BY a.TransNum) AS Nth,
           ROW_NUMBER() OVER (PARTITION BY LTRIM(RTRIM(a.PatientName)), a.RevenueID, COALESCE(a.ItemID, ''),
                                           ROUND(a.Amount, 2), a.IdNum
                              ORDER BY a.TransNum) AS OwnNth,
           COUNT(*) OVER (PARTITION BY LTRIM(RTRIM(a.PatientName)), a.RevenueID, COALESCE(a.ItemID, ''),
                                       ROUND(a.Amount, 2)) AS PoolLines,
           SUM(CASE WHEN a.IdNum = ?1 THEN 1 ELSE 0 END)
               OVER (PARTITION BY LTRIM(RTRIM(a.PatientName)), a.RevenueID, COALESCE(a.ItemID, ''),
                                  ROUND(a.Amount, 2)) AS OwnLines
      FROM Billing..tbCashAssessment a
     WHERE a.ORNumber = ?3 AND a.RecordStatus = '1'
       AND LTRIM(RTRIM(a.PatientName)) IN (SELECT PatientName FROM Names)
), Advices AS (
    SELECT cm.RevenueID, cm.ItemID, cm.Amount, cm.Status, cm.CMAdviceNumber,
           LTRIM(RTRIM(cm.PatientName)) AS PatientName,
           ROW_NUMBER() OVER (PARTITION BY LTRIM(RTRIM(cm.PatientName)), cm.RevenueID, COALESCE(cm.ItemID, ''),
                                           ROUND(cm.Amount, 2)
                              ORDER BY cm.AdviseID) AS Nth,
           COUNT(*) OVER (PARTITION BY LTRIM(RTRIM(cm.PatientName)), cm.RevenueID, COALESCE(cm.ItemID, ''),
                                       ROUND(cm.Amount, 2)) AS PoolAdvices
      FROM Billing..tbCashCMAdvise cm
     WHERE cm.ORNumber = ?3
       AND LTRIM(RTRIM(cm.PatientName)) IN (SELECT PatientName FROM Names)
), Own AS (
    SELECT a.TransNum, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount, a.PatientName, a.Nth, a.OwnNth,
           a.PoolLines, a.OwnLines, COALESCE(n.PoolAdvices, 0) AS PoolAdvices
      FROM Paid a
      LEFT JOIN (SELECT DISTINCT PatientName, RevenueID, COALESCE(ItemID, '') AS ItemKey, ROUND(Amount, 2) AS AmountKey,
                        PoolAdvices
                   FROM Advices) n
             ON n.PatientName = a.PatientName AND n.RevenueID = a.RevenueID
            AND n.ItemKey = COALESCE(a.ItemID, '') AND n.AmountKey = ROUND(a.Amount, 2)
     WHERE a.IdNum = ?1
), Shown AS (
    SELECT o.*,
           CASE WHEN o.PoolAdvices - (o.PoolLines - o.OwnLines) >= o.OwnNth THEN 1 ELSE 0 END AS Credited
      FROM Own o
)
SELECT '' AS Picture, a.RevenueID, a.ItemID,
       a.Description || CASE WHEN a.PoolLines > a.OwnLines AND a.PoolAdvices > 0
                             THEN printf(' (%d of %d alike on this receipt credited)',
                                         MIN(a.PoolAdvices, a.PoolLines), a.PoolLines)
                             ELSE '' END AS Description,
       CASE WHEN a.Quantity = CAST(a.Quantity AS INTEGER) THEN CAST(CAST(a.Quantity AS INTEGER) AS TEXT)
            ELSE CAST(a.Quantity AS TEXT) END AS Quantity,
       printf('%.2f', a.Amount) AS Amount,
       CASE WHEN a.Credited = 1 THEN COALESCE(cm.Status, '2') ELSE '0' END AS CMState, '' AS Tick,
       CASE WHEN a.Credited = 1 THEN COALESCE(cm.CMAdviceNumber, '') ELSE '' END AS CMAdviceNumber
FROM Shown a
LEFT JOIN Advices cm
       ON cm.PatientName = a.PatientName AND cm.RevenueID = a.RevenueID
      AND COALESCE(cm.ItemID, '') = COALESCE(a.ItemID, '')
      AND ROUND(cm.Amount, 2) = ROUND(a.Amount, 2) AND cm.Nth = a.Nth
ORDER BY a.TransNum
