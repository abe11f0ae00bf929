-- The user's cash assessments found by a search text (text, employee code): the patient
-- name beginning with it, or the assessment, ID or hospital number equal to it; the
-- fields of spGeneric_AssessmentStatusLoad, newest first.
SELECT TransNum, PatientName AS [Patient Name], ItemID AS Code, Description, RefNum AS [Assessment #],
       printf('%.2f', Amount) AS Amount,
       CASE RecordStatus WHEN '0' THEN 'PENDING' WHEN 'R' THEN 'REVOKED'
            ELSE COALESCE(strftime('%m/%d/%Y', ORDate), 'PAID') END AS Status,
       COALESCE(ORNumber, '') AS ORNumber, IdNum, HospNum
FROM Billing..tbCashAssessment
WHERE UserID = ?2
  AND (PatientName LIKE ?1 || '%' OR RefNum = ?1 OR IdNum = ?1 OR HospNum = ?1)
ORDER BY TransNum DESC
