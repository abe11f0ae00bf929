-- A heart-station request from a charged exam (hospital number, ID number, exam,
-- amount, remarks, patient type as the department books it, slip, user, quantity,
-- revenue, stat).
INSERT INTO Clinical_Area..tbDeptRequest
    (RevenueID, HospNum, IDNum, ItemID, Amount, PatientType, RefNum, UserID, Quantity, Stat, TransDate)
VALUES (?10, ?1, ?2, ?3, ?4, ?6, ?7, ?8, ?9, ?11, GETDATE())
