-- A laboratory row of a ward's send, staged for the laboratory (exam code, specimen,
-- section, user, stat flag, remarks, request date as text).
INSERT INTO Station..tbNurse_StatRequest (ItemID, SpecimenID, LabSectionID, UserID, Stat, Remarks, RequestDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, Clinical_Area.dbo.fn_DateOfText(?7))
