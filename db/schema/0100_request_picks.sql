-- Picking ward exam requests: whether each department may still charge an admission.
-- Billing takes a department's flag off when it puts the account on cash basis for
-- that department; admissions start with every department allowed.
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyLab INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyXray INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyUltra INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyPT INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyCT INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyRTS INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyAU INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyNU INTEGER DEFAULT 1;
ALTER TABLE Patient_Data..tbPatient ADD COLUMN OkeyHS INTEGER DEFAULT 1;
