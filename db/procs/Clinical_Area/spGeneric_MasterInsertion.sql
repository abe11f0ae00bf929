-- The department's master row of a charged exam (hospital number, ID number, item,
-- amount, quantity, date, revenue, summary code, user, patient type, room, doctor,
-- slip). The result work list finds it there; it has no result yet. The summary code
-- (8) is the billing's and is not kept here.
INSERT INTO Clinical_Area..tbGenericMaster
    (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, RevenueID, UserID, PatientType, RoomID, DoctorID, RefNum)
VALUES (?1, ?2, ?3, ?4, ?5, Clinical_Area.dbo.fn_DateOfText(?6), ?7, ?9, ?10, ?11, ?12, ?13)
