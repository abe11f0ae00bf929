-- An endoscopy request from a charged exam (revenue, hospital number, ID number,
-- request number, exam, amount, doctor, patient type, slip, user, request number again,
-- remarks, amount again, status, revenue again).
INSERT INTO Clinical_Area..tbDeptRequest
    (RevenueID, RequestNum, HospNum, IDNum, ItemID, Amount, Quantity, DoctorID, PatientType, RefNum, UserID, TransDate)
VALUES (?1, ?4, ?2, ?3, ?5, ?6, 1, ?7, ?8, ?9, ?10, GETDATE())
