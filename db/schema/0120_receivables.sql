-- The hospital's receivables list: the admissions and out-patient visits whose accounts
-- billing has turned over to receivables, which the department may still charge. One
-- row per admission or visit; PatientType 'I' for an admission, 'O' for a visit.
CREATE TABLE Billing..tbBillReceivable (
    IDNum        VARCHAR(20) PRIMARY KEY,
    HospNum      VARCHAR(20) NOT NULL,
    PatientType  VARCHAR(1) NOT NULL DEFAULT 'I',
    TransferDate DATETIME
);
-- The list by last name reads the patients of that name, then their receivables.
CREATE INDEX Billing..ixBillReceivableHospNum ON Billing..tbBillReceivable (HospNum);
