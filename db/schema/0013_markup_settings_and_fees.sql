-- The mark-up rate settings dialog's columns of the module settings row: whether each
-- time-based mark-up is allowed, and the stat rates (plain, after five, on a weekend)
-- that the stat re-pricing reads. The holiday, after-five, weekend, combination and
-- maximum rates and the weekend window are there already.
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN isAllowHolidayRate INTEGER DEFAULT 0;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN isAllowAfterFivePMRate INTEGER DEFAULT 0;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN isAllowWeekendRate INTEGER DEFAULT 0;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN STATRATE REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN StatAndAfterFivePmRate REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN StatAndWeekendRate REAL;

-- Doctors' professional fees. Status 1 is an active fee; the fee picker lists a
-- doctor's active fees by description.
CREATE TABLE Build_File..tbCoDoctorBill (
    DoctorID     VARCHAR(10) NOT NULL,
    Description  VARCHAR(100),
    Amount       DECIMAL(12, 2),
    Status       INTEGER DEFAULT 1
);
CREATE INDEX Build_File..ixDoctorBillDoctor ON Build_File..tbCoDoctorBill (DoctorID, Status);
