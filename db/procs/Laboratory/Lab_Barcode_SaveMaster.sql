-- One specimen barcode of a slip (slip, ID number, hospital number, barcode, exam,
-- specimen, section).
INSERT INTO Laboratory..tbLabBarcodeMaster (RefNum, IDNum, HospNum, Barcode, ItemID, SpecimenID, LabSectionID)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)
