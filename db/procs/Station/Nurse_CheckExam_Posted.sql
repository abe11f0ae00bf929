-- Requests of an item for the patient (ID number, item code, department code) that the
-- department processed today by the server's clock, latest first.
SELECT RequestNum, ProcessDate AS processdate
FROM Station..tbNurseCommunicationFile
WHERE IDNum = ?1 AND ItemID = ?2 AND RevenueID = ?3 AND RecordStatus = 'X'
  AND ProcessDate >= date(GETDATE()) AND ProcessDate < date(GETDATE(), '+1 day')
ORDER BY ProcessDate DESC
