-- Labels the slip's laboratory requests of one section with their specimen barcode
-- (barcode, slip, specimen, section).
UPDATE Laboratory..tbLabMaster SET Barcode = ?1, SpecimenID = ?3
WHERE RefNum = ?2
  AND ItemID IN (SELECT LabExamID FROM Build_File..tbCoLabExam WHERE LabSectionID = ?4)
