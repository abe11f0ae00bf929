-- A user's audit lines of one department from the start day through the whole end day
-- (start date, end date, department code, user ID), oldest first.
SELECT TransDate, Remarks AS remarks
FROM Clinical_Area..tbGenericUserLogs
WHERE DepartmentCode = ?3 AND UserID = ?4
  AND TransDate >= date(?1) AND TransDate < date(?2, '+1 day')
ORDER BY TransDate, LogID
