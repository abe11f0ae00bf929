-- The log-book line of a saved ECG report (hospital number, ID number, request number,
-- exam, transaction date, result date, patient type, user, attending doctor, status,
-- reading cardiologist). A request has one line: saving its report again replaces the
-- line's values and keeps its first log date.
INSERT INTO Clinical_Area..tbECGLogBook
    (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, Status, CardioID, LogDate)
VALUES (?3, ?1, ?2, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, GETDATE())
ON CONFLICT (RequestNum) DO UPDATE SET
    HospNum = excluded.HospNum, IdNum = excluded.IdNum, ItemID = excluded.ItemID, TransDate = excluded.TransDate,
    ResultDate = excluded.ResultDate, PatientType = excluded.PatientType, UserID = excluded.UserID,
    DoctorID = excluded.DoctorID, Status = excluded.Status, CardioID = excluded.CardioID
