-- The paid lines of one receipt (ID number, patient kind 'OP', receipt number) with
-- their credit memo state: picture (empty), department, code, description, quantity,
-- amount, state ('0' no advice yet, '2' advice waiting for the cashier, '1' processed
-- by the cashier), tick (empty) and the advice number.
-- An advice names its receipt, department, code, amount and the patient's name; the
-- program's own Clinical_Area..tbGenericCMAdviseLine records which paid line (TransNum)
-- it credits. One receipt may pay the lines of several ID numbers: only the advices of
-- the receipt saved under the patient's name that the ID number's paid lines of the
-- receipt carry are the ID number's (the save stores the name of the paid line it
-- credits, whatever its caller shows). A line an advice is recorded for shows credited,
-- with that advice, in its own ID number's list only.
-- Advices stored without that record (before it was kept) are read as before it was:
-- the lines of the receipt alike in name, department, code and amount are one pool, of
-- every ID number of the receipt that carries the name (one patient's two visits, two
-- patients of one name), and those advices credit the pool's lines no advice is recorded
-- for, never more of them than there are, but no advice tells which. Of the ID number's
-- such lines, as many as those advices outnumber the other ID numbers' such lines show
-- as credited (the line first assessed first, showing the advice that the order of those
-- advices gives it); the rest may be ticked while those lines outnumber those advices.
-- Where such a line's pool holds another ID number's such lines and has such advices,
-- the description tells how many of the pool's lines are credited.
WITH Names AS (
    SELECT DISTINCT LTRIM(RTRIM(o.PatientName)) AS PatientName
      FROM Billing..tbCashAssessment o
     WHERE o.IdNum = ?1 AND o.ORNumber = ?3 AND o.RecordStatus = '1'
), Receipt AS (
    SELECT a.TransNum, a.IdNum, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount,
           LTRIM(RTRIM(a.PatientName)) AS PatientName, COALESCE(a.ItemID, '') AS ItemKey,
           ROUND(a.Amount, 2) AS AmountKey
      FROM Billing..tbCashAssessment a
     WHERE a.ORNumber = ?3 AND a.RecordStatus = '1'
       AND LTRIM(RTRIM(a.PatientName)) IN (SELECT PatientName FROM Names)
), Advices AS (
    SELECT cm.AdviseID, cm.CMAdviceNumber, cm.Status, cm.RevenueID, COALESCE(cm.ItemID, '') AS ItemKey,
           ROUND(cm.Amount, 2) AS AmountKey, LTRIM(RTRIM(cm.PatientName)) AS PatientName,
           l.TransNum AS RecordedLine
      FROM Billing..tbCashCMAdvise cm
      LEFT JOIN Clinical_Area..tbGenericCMAdviseLine l ON l.AdviseID = cm.AdviseID
     WHERE cm.ORNumber = ?3
       AND LTRIM(RTRIM(cm.PatientName)) IN (SELECT PatientName FROM Names)
), Recorded AS (
    -- Each paid line of a pool an advice of the pool is recorded for, with the first such advice.
    SELECT r.TransNum, MIN(v.AdviseID) AS AdviseID
      FROM Receipt r
      JOIN Advices v ON v.RecordedLine = r.TransNum AND v.PatientName = r.PatientName
                    AND v.RevenueID = r.RevenueID AND v.ItemKey = r.ItemKey AND v.AmountKey = r.AmountKey
     GROUP BY r.TransNum
), Unrecorded AS (
    -- The advices stored without the line they credit, in the order they were stored.
    SELECT v.AdviseID, v.CMAdviceNumber, v.Status, v.PatientName, v.RevenueID, v.ItemKey, v.AmountKey,
           ROW_NUMBER() OVER (PARTITION BY v.PatientName, v.RevenueID, v.ItemKey, v.AmountKey
                              ORDER BY v.AdviseID) AS Nth,
           COUNT(*) OVER (PARTITION BY v.PatientName, v.RevenueID, v.ItemKey, v.AmountKey) AS PoolAdvices
      FROM Advices v
     WHERE v.RecordedLine IS NULL
), Unrecorded_Count AS (
    SELECT DISTINCT PatientName, RevenueID, ItemKey, AmountKey, PoolAdvices FROM Unrecorded
), Pool AS (
    -- The whole pool: its lines and advices, for the note.
    SELECT r.PatientName, r.RevenueID, r.ItemKey, r.AmountKey, COUNT(*) AS Lines,
           (SELECT COUNT(*) FROM Advices v
             WHERE v.PatientName = r.PatientName AND v.RevenueID = r.RevenueID
               AND v.ItemKey = r.ItemKey AND v.AmountKey = r.AmountKey) AS Advices
      FROM Receipt r
     GROUP BY r.PatientName, r.RevenueID, r.ItemKey, r.AmountKey
), Unrecorded_Lines AS (
    -- The pool's lines no advice is recorded for, in the order they were assessed.
    SELECT r.TransNum,
           ROW_NUMBER() OVER (PARTITION BY r.PatientName, r.RevenueID, r.ItemKey, r.AmountKey
                              ORDER BY r.TransNum) AS Nth,
           ROW_NUMBER() OVER (PARTITION BY r.PatientName, r.RevenueID, r.ItemKey, r.AmountKey, r.IdNum
                              ORDER BY r.TransNum) AS OwnNth,
           COUNT(*) OVER (PARTITION BY r.PatientName, r.RevenueID, r.ItemKey, r.AmountKey) AS Lines,
           SUM(CASE WHEN r.IdNum = ?1 THEN 1 ELSE 0 END)
               OVER (PARTITION BY r.PatientName, r.RevenueID, r.ItemKey, r.AmountKey) AS OwnLines
      FROM Receipt r
     WHERE r.TransNum NOT IN (SELECT TransNum FROM Recorded)
), Shown AS (
    SELECT a.TransNum, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount,
           rc.AdviseID AS RecordedAdvice,
           CASE WHEN o.TransNum IS NOT NULL AND COALESCE(n.PoolAdvices, 0) - (o.Lines - o.OwnLines) >= o.OwnNth
                THEN o.Nth END AS PoolNth,
           CASE WHEN o.TransNum IS NOT NULL AND o.Lines > o.OwnLines AND COALESCE(n.PoolAdvices, 0) > 0
                THEN printf(' (%d of %d alike on this receipt credited)', MIN(p.Advices, p.Lines), p.Lines)
                ELSE '' END AS Note,
           a.PatientName, a.ItemKey, a.AmountKey
      FROM Receipt a
      JOIN Pool p ON p.PatientName = a.PatientName AND p.RevenueID = a.RevenueID
                 AND p.ItemKey = a.ItemKey AND p.AmountKey = a.AmountKey
      LEFT JOIN Recorded rc ON rc.TransNum = a.TransNum
      LEFT JOIN Unrecorded_Lines o ON o.TransNum = a.TransNum
      LEFT JOIN Unrecorded_Count n ON n.PatientName = a.PatientName AND n.RevenueID = a.RevenueID
                                  AND n.ItemKey = a.ItemKey AND n.AmountKey = a.AmountKey
     WHERE a.IdNum = ?1
)
SELECT '' AS Picture, s.RevenueID, s.ItemID, s.Description || s.Note AS Description,
       CASE WHEN s.Quantity = CAST(s.Quantity AS INTEGER) THEN CAST(CAST(s.Quantity AS INTEGER) AS TEXT)
            ELSE CAST(s.Quantity AS TEXT) END AS Quantity,
       printf('%.2f', s.Amount) AS Amount,
       CASE WHEN s.RecordedAdvice IS NOT NULL THEN COALESCE(ra.Status, '2')
            WHEN s.PoolNth IS NOT NULL THEN COALESCE(ua.Status, '2')
            ELSE '0' END AS CMState,
       '' AS Tick,
       CASE WHEN s.RecordedAdvice IS NOT NULL THEN COALESCE(ra.CMAdviceNumber, '')
            WHEN s.PoolNth IS NOT NULL THEN COALESCE(ua.CMAdviceNumber, '')
            ELSE '' END AS CMAdviceNumber
FROM Shown s
LEFT JOIN Advices ra ON ra.AdviseID = s.RecordedAdvice
LEFT JOIN Unrecorded ua ON ua.PatientName = s.PatientName AND ua.RevenueID = s.RevenueID
                       AND ua.ItemKey = s.ItemKey AND ua.AmountKey = s.AmountKey AND ua.Nth = s.PoolNth
ORDER BY s.TransNum
