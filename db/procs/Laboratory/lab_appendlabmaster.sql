-- A charged laboratory exam becomes a laboratory request (hospital number, ID number,
-- exam, amount, user, patient type, room, doctor, stat, slip, quantity, date; six
-- values the laboratory fills later).
INSERT INTO Laboratory..tbLabMaster
    (HospNum, IDNum, ItemID, Amount, UserID, PatientType, RoomID, DoctorID, Stat, RefNum, Quantity, TransDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, Clinical_Area.dbo.fn_DateOfText(?12))
