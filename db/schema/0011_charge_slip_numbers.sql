-- Hospitals that number charge slips and assessments in the tax authority's series keep
-- one row per department: the last in-patient and out-patient numbers given out. The
-- save that uses a number raises its counter.
CREATE TABLE Clinical_Area..tbChargeSlipSetUp (
    DepartmentCode  VARCHAR(10) PRIMARY KEY,
    IPDSlip         INTEGER,
    OPDSlip         INTEGER
);

-- The rows of the printed charge or assessment slip, per user; a user's rows are
-- cleared after the slip is printed.
CREATE TABLE Reports..tbChargeSlip (
    UserID        VARCHAR(20) NOT NULL,
    ChargeSlipNo  VARCHAR(20),
    LineNo        INTEGER,
    RevenueID     VARCHAR(10),
    ItemID        VARCHAR(20),
    Description   VARCHAR(150),
    Quantity      NUMERIC(12, 2),
    Amount        NUMERIC(14, 2)
);
CREATE INDEX Reports..ixChargeSlipUser ON Reports..tbChargeSlip (UserID);
