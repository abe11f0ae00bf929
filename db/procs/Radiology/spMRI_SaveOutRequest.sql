-- A magnetic resonance request from a charged exam (ID number, exam, quantity, amount,
-- hospital number, doctor, user, slip, room, seven values the department fills later,
-- remarks, revenue).
INSERT INTO Radiology..tbMRIRequest (IDNum, ItemID, Quantity, Amount, HospNum, DoctorID, UserID, RefNum, RoomID, RevenueID)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?18)
