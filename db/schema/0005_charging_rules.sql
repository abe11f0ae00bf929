-- The charging rules' own tables: the hospital-wide switches, the inventory switches,
-- the mark-up percentages and weekend window of the module settings, the holiday list,
-- the billing's exam listing with its fixed-rate flags, the out-patient first rates, and
-- the formulary, PHIC-coverage and hemodialysis lists that the drug checks ask.

-- The hospital's charging switches: one row, of which only the first is read.
-- (Not the same table as Patient_Data..tbHospitalInfo, the hospital's name and address.)
CREATE TABLE Clinical_Area..tbHospitalInfo (
    AllowZeroOnHand               INTEGER DEFAULT 0,  -- the ward requests check the stock on hand while it is on
    IsAllowHMORate                INTEGER DEFAULT 0,
    IsAllowHMOPriceToAllPatients  INTEGER DEFAULT 0,  -- in-patients of HMO accounts start from RateH
    ActivatePNF                   INTEGER DEFAULT 0,  -- ask before charging a drug off the PNF list
    isForBIR                      INTEGER DEFAULT 0   -- slip numbers in the BIR format
);

-- The inventory system's switches by key; '89' chooses the drug search that checks the patient.
CREATE TABLE Inventory..tbInvSwitch (
    IDKey        VARCHAR(10) PRIMARY KEY,
    KeyValue     INTEGER,
    Description  VARCHAR(100)
);

-- Time-based mark-ups: percentages of the price by time class, and the weekend window
-- (only the time of day of the two window values counts).
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN HolidayRate REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN AfterFivePmRate REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN WeekendRate REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN HolidayAndWeekend REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN HolidayAndAfterFivePmRate REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN WeekendAfterFive REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN MaxMarkupRate REAL;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN dtWeekendStartMarkup DATETIME;
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN dtWeekendEndMarkup DATETIME;

-- The hospital's holidays, one row per date ('yyyy-MM-dd'); Build_GetHolidayToday
-- answers the row of the server's today.
CREATE TABLE Build_File..tbCoHoliday (
    HolidayDate  DATE PRIMARY KEY,
    Holiday      VARCHAR(100)
);

-- Every chargeable exam and item by revenue, as billing lists it. FixRate 'N' lets the
-- clerk type the price of the item by hand; any other value keeps the catalogue price.
CREATE TABLE Billing..tbBillExamListing (
    RevenueID    VARCHAR(10) NOT NULL,
    ItemID       VARCHAR(20) NOT NULL,
    Description  VARCHAR(150),
    FixRate      VARCHAR(1) DEFAULT 'Y',
    PRIMARY KEY (RevenueID, ItemID)
);

-- The out-patient first rate of an item, by kind: '1' the regular first rate, '2' the
-- first rate of hospitals that assess out-patients on rate class G. OPD_GetFirstRate
-- answers it as NewRate.
CREATE TABLE Patient_Data..tbOPDFirstRate (
    RevenueID  VARCHAR(10) NOT NULL,
    ItemID     VARCHAR(20) NOT NULL,
    RateKind   VARCHAR(1) NOT NULL,
    NewRate    REAL,
    PRIMARY KEY (RevenueID, ItemID, RateKind)
);

-- The national formulary (PNF) list of drug codes.
CREATE TABLE Station..tbPNFDrug (
    DrugCode  VARCHAR(20) PRIMARY KEY,
    Remarks   VARCHAR(100)
);

-- PHIC coverage by admission or visit number; status 'A' is valid coverage.
CREATE TABLE Station..tbPHICCoverage (
    IDNum           VARCHAR(20) PRIMARY KEY,
    PHICNumber      VARCHAR(20),
    CoverageStatus  VARCHAR(1)
);

-- Drugs of the hemodialysis classification, to which the formulary check applies.
CREATE TABLE Hemodialysis..tbHDDrugClassification (
    DrugCode        VARCHAR(20) PRIMARY KEY,
    Classification  VARCHAR(50)
);
