-- Requests of an item still waiting in a department for the patient (ID number, item
-- code, department code), newest first.
SELECT RequestNum, RequestDate
FROM Station..tbNurseCommunicationFile
WHERE IDNum = ?1 AND ItemID = ?2 AND RevenueID = ?3 AND COALESCE(RecordStatus, '') = ''
ORDER BY RequestDate DESC
