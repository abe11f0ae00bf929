-- How many ward requests of the admission still wait (an empty or null status) in the
-- revenue: a patient with any is not cleared for discharge by it.
SELECT COUNT(*) AS Total
FROM Station..tbNurseCommunicationFile
WHERE IDNum = RTRIM(?1)
  AND RevenueID = RTRIM(?2)
  AND (RecordStatus = '' OR RecordStatus IS NULL)
