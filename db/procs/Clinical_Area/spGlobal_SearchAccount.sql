-- The account number of an admission or out-patient visit, by ID number: a company's
-- account, or the patient's own hospital number for a personal account.
SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = ?1
UNION ALL
SELECT AccountNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?1
