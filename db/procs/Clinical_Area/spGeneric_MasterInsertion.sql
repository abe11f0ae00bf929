-- The department's master row of an exam (hospital number, ID number, item, amount,
-- quantity, date, revenue, record status, user, patient type, room, doctor, slip). A
-- charge is posted with the status 'X' (awaiting its result: the result work list finds
-- it there); a cash patient's first result inserts its row with 'W' (result written).
-- A caller that sends twelve values, without a doctor, has the slip twelfth.
INSERT INTO Clinical_Area..tbGenericMaster
    (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, RevenueID, RecordStatus, UserID, PatientType, RoomID, DoctorID, RefNum)
VALUES (?1, ?2, ?3, ?4, ?5, Clinical_Area.dbo.fn_DateOfText(?6), ?7, ?8, ?9, ?10, ?11,
        CASE WHEN ?13 IS NULL THEN NULL ELSE ?12 END, COALESCE(?13, ?12))
