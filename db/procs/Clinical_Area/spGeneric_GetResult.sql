-- A template result of a result number: the staff member (VerifiedBy) with the name the
-- staff list shows, the reading doctor with his name, the verified date and the rich text
-- (Interpretation). No row when no result has that number.
SELECT R.UserID AS VerifiedBy,
       CASE WHEN P.EmployeeID IS NULL THEN ''
            ELSE COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || ', ' || COALESCE(P.MiddleName, '') END
           AS StaffName,
       R.ReadersID,
       CASE WHEN D.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || COALESCE(D.LastName, '') || ',' || COALESCE(D.FirstName, '') || ' ' || COALESCE(D.MiddleName, '') END
           AS ReaderName,
       R.VerifiedDate, R.Resultrtf AS Interpretation, R.FormatId
FROM Clinical_Area..tbGenericResults R
LEFT JOIN Password..tbPasswordMain P ON P.EmployeeID = R.UserID
LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = R.ReadersID
WHERE R.ResultID = ?1
