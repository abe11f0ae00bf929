-- The specimens of a laboratory exam (the exam's code): one row per specimen, its code
-- and its name (null when the specimen master lacks it), by name.
SELECT A.SpecimenID AS Code, B.Specimen AS Description
FROM Build_File..tbcoLabSpecimenExam A
LEFT OUTER JOIN Build_File..tbcoLabSpecimen B ON A.SpecimenID = B.SpecimenID
WHERE A.LabExamID = ?1
ORDER BY B.Specimen, A.SpecimenID
