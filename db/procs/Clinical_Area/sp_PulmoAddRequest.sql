-- A pulmonary request from a charged exam (hospital number, ID number, request number,
-- exam, amount, doctor, patient type, slip, user, request number again, remarks,
-- amount again, status, revenue, four values the department fills later).
INSERT INTO Clinical_Area..tbDeptRequest
    (RevenueID, RequestNum, HospNum, IDNum, ItemID, Amount, Quantity, DoctorID, PatientType, RefNum, UserID, TransDate)
VALUES (?14, ?3, ?1, ?2, ?4, ?5, 1, ?6, ?7, ?8, ?9, GETDATE())
