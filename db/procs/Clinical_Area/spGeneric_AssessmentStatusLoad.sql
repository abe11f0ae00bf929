-- The user's own cash assessments (employee code), newest first, one row per line:
-- TransNum, patient name, code, description, assessment number, amount, status
-- ("PENDING", "REVOKED", or the date it was paid), receipt number, ID number, hospital
-- number.
SELECT TransNum, PatientName AS [Patient Name], ItemID AS Code, Description, RefNum AS [Assessment #],
       printf('%.2f', Amount) AS Amount,
       CASE RecordStatus WHEN '0' THEN 'PENDING' WHEN 'R' THEN 'REVOKED'
            ELSE COALESCE(strftime('%m/%d/%Y', ORDate), 'PAID') END AS Status,
       COALESCE(ORNumber, '') AS ORNumber, IdNum, HospNum
FROM Billing..tbCashAssessment
WHERE UserID = ?1
ORDER BY TransNum DESC
