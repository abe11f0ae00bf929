-- Tells the ward that the heart station has read the exam it asked for (ID number, exam,
-- patient type, a fourth value the callers leave empty): the ward's heart-station
-- requests of that exam for the patient get ResultStatus 'Z' and the date.
UPDATE Station..tbNurseCommunicationFile
   SET ResultStatus = 'Z', ResultDate = GETDATE()
 WHERE IDNum = ?1 AND ItemID = ?2 AND RevenueID = 'HS' AND COALESCE(ResultStatus, '') <> 'Z'
