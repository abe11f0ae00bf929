-- (account number): a row when the company, still in use, lets its patients be charged
-- items at its agreed rates.
SELECT AccountNum, Company FROM Build_File..tbCoCompany
WHERE AccountNum = ?1 AND CanAddItems <> 0 AND COALESCE(RecordStatus, 'A') = 'A'
