-- How many ward requests wait (no record status yet) in the revenues the employee
-- has access to, whatever the access setting.
SELECT COUNT(*) AS TotalPending
FROM Station..tbNurseCommunicationFile A
WHERE COALESCE(A.RecordStatus, '') = ''
  AND A.RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = RTRIM(?1))
