-- The company behind an account number; no row for a personal account (a hospital
-- number) or a company no longer in use.
SELECT AccountNum, Company
FROM Build_File..tbCoCompany
WHERE AccountNum = ?1 AND COALESCE(RecordStatus, 'A') = 'A'
