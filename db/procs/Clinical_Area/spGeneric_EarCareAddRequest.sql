-- An ear-care request under the number just given out (hospital number, ID number,
-- slip, exam, amount, date, patient type, user, doctor).
INSERT INTO Clinical_Area..tbDeptRequest
    (RevenueID, RequestNum, HospNum, IDNum, RefNum, ItemID, Amount, Quantity, TransDate, PatientType, UserID, DoctorID)
SELECT 'HC', RequestNum, ?1, ?2, ?3, ?4, ?5, 1, Clinical_Area.dbo.fn_DateOfText(?6), ?7, ?8, ?9
FROM Clinical_Area..tbEarCareSlip
