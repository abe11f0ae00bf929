-- A user's audit lines of every department from the start day through the whole end
-- day (start date, end date, user ID), oldest first: the user, the department, the
-- date stamp, the line's number, its day and time, the remark and the employee's name.
SELECT L.UserID, L.DepartmentCode, L.TransDate, L.LogID,
       date(L.TransDate) AS LogDate, time(L.TransDate) AS LogTime, L.Remarks,
       COALESCE((SELECT P.LastName || ', ' || P.FirstName || ' ' || COALESCE(P.MiddleName, '')
                 FROM Password..tbPasswordMain P WHERE P.EmployeeID = L.UserID LIMIT 1), '') AS EmployeeName
FROM Clinical_Area..tbGenericUserLogs L
WHERE L.UserID = ?3 AND L.TransDate >= date(?1) AND L.TransDate < date(?2, '+1 day')
ORDER BY L.TransDate, L.LogID
