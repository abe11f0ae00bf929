-- The result work list and its inquiry find a department's exams by the patient's name:
-- the patients are found by name first and their exams by hospital number, so the exams
-- need an index on it (a department's ten years hold every exam it ever performed).
CREATE INDEX Clinical_Area..ixGenericMasterHospNum ON Clinical_Area..tbGenericMaster (HospNum);
