-- A mammography request from a charged exam (ID number, hospital number, slip, exam,
-- amount, quantity, doctor, patient type, room, remarks, user, revenue).
INSERT INTO Radiology..tbMammoRequest (IDNum, HospNum, RefNum, ItemID, Amount, Quantity, DoctorID, PatientType, RoomID, UserID, RevenueID)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?11, ?12)
