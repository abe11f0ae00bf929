-- The same for the ward's log book (ID number, exam, patient type, a fourth value the
-- callers leave empty, result date, user).
UPDATE Station..TBNURSELOGBOOK
   SET ResultStatus = 'Z', ResultDate = ?5, ResultBy = ?6
 WHERE IDNum = ?1 AND ItemID = ?2 AND RevenueID = 'HS' AND COALESCE(ResultStatus, '') <> 'Z'
