-- Every user's cash assessments of the server's day, newest first; the fields of
-- Clinical_Area..spGeneric_AssessmentStatusLoad.
SELECT TransNum, PatientName AS [Patient Name], ItemID AS Code, Description, RefNum AS [Assessment #],
       printf('%.2f', Amount) AS Amount,
       CASE RecordStatus WHEN '0' THEN 'PENDING' WHEN 'R' THEN 'REVOKED'
            ELSE COALESCE(strftime('%m/%d/%Y', ORDate), 'PAID') END AS Status,
       COALESCE(ORNumber, '') AS ORNumber, IdNum, HospNum
FROM Billing..tbCashAssessment
WHERE TransDate >= date(GETDATE())
ORDER BY TransNum DESC
