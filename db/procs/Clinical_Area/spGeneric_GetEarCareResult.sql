-- The ear-care (OAE) result of a result number: the staff member and the reading
-- doctor with their names, the date the result was verified, PASS (1) or REFER (0) of
-- each test and ear, and the comment. No row when no result has that number. The
-- result table (Clinical_Area..tbOAEResults) is of our own naming.
SELECT R.AudiometristID AS Audiometristid, COALESCE(S.StaffName, '') AS StaffName, R.ReadersID,
       CASE WHEN D.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || COALESCE(D.LastName, '') || ',' || COALESCE(D.FirstName, '') || ' ' || COALESCE(D.MiddleName, '') END
           AS ReaderName,
       R.VerifiedDate, R.FirstRightEar, R.SecondRightEar, R.FirstLeftEar, R.SecondLeftEar, R.Comments
FROM Clinical_Area..tbOAEResults R
LEFT JOIN Clinical_Area..tbGenericAudiometrist S ON S.AudioMetristID = R.AudiometristID
LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = R.ReadersID
WHERE R.ResultID = ?1
