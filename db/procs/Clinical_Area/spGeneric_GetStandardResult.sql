-- A standard result of a result number: the staff member and the reading doctor with their
-- names, the verified date, the findings and the interpretation. No row when no result has that
-- number. The result table (Clinical_Area..tbStandardResults) is of our own naming.
SELECT R.AudiometristID AS Audiometristid, COALESCE(S.StaffName, '') AS StaffName, R.ReadersID,
       CASE WHEN D.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || COALESCE(D.LastName, '') || ',' || COALESCE(D.FirstName, '') || ' ' || COALESCE(D.MiddleName, '') END
           AS ReaderName,
       R.VerifiedDate, R.Findings, R.Interpretation
FROM Clinical_Area..tbStandardResults R
LEFT JOIN Clinical_Area..tbGenericAudiometrist S ON S.AudioMetristID = R.AudiometristID
LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = R.ReadersID
WHERE R.ResultID = ?1
