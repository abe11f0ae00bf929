-- The result work list's entry mode reads the exams awaiting a result patient by
-- patient in the order of their names, each patient's hospital number taken from the
-- names' index itself: a page costs the patients it passes, read in order, instead of
-- a look-up of every awaiting exam's patient (thousands, scattered over the patients'
-- index) before the first row. The index on the names alone stays: the patient search
-- reads its whole result by it faster. The statistics tell the planner of both.
CREATE INDEX Patient_Data..ixMasterNameHospNum ON Patient_Data..tbMaster (LastName, FirstName, MiddleName, HospNum);
ANALYZE Patient_Data..tbMaster;
