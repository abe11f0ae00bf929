-- The search list reads every admission or visit of the patients it finds: indexes that
-- hold what the list shows spare a jump to each admission's row. They take the place of
-- the plain hospital-number indexes.
CREATE INDEX Patient_Data..ixPatientSearch ON Patient_Data..tbPatient (HospNum, AdmDate, IDNum, BillingDate);
DROP INDEX Patient_Data..ixPatientHospNum;
CREATE INDEX Patient_Data..ixOutPatientSearch ON Patient_Data..tbOutPatient (HospNum, AdmDate, IDNum, BillingDate);
DROP INDEX Patient_Data..ixOutPatientHospNum;
