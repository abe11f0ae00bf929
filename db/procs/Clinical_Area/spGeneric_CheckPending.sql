-- How many ward requests wait (no record status yet) in the revenues the employee
-- has access to, whatever the access setting. The status test is written as the
-- pending-requests index is, so the count reads that index alone.
SELECT COUNT(*) AS TotalPending
FROM Station..tbNurseCommunicationFile A
WHERE (A.RecordStatus = '' OR A.RecordStatus IS NULL)
  AND A.RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = RTRIM(?1))
