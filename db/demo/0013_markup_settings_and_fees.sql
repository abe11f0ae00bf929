-- The demo hospital's stat rates (20% plain, 30% after five or on a weekend) with the
-- stat and holiday mark-ups allowed, and some doctors' professional fees (one of them
-- no longer charged).
UPDATE Clinical_Area..TbGenericModuleSettings SET
    isAllowHolidayRate = 1, isAllowAfterFivePMRate = 0, isAllowWeekendRate = 0,
    STATRATE = 20, StatAndAfterFivePmRate = 30, StatAndWeekendRate = 30;

INSERT INTO Build_File..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES
    ('101', 'CONSULTATION', 500.00, 1),
    ('101', 'READING OF ECG', 350.00, 1),
    ('101', 'FOLLOW-UP VISIT', 300.00, 0),
    ('102', 'CONSULTATION', 600.00, 1),
    ('102', 'ULTRASOUND READING', 750.50, 1),
    ('103', 'SURGEON''S FEE, MINOR PROCEDURE', 2500.00, 1),
    ('105', 'PEDIATRIC CONSULTATION', 450.00, 1);
