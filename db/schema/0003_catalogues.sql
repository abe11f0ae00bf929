-- The hospital's catalogues and inventory: doctors, the exam catalogues of each
-- department with their prices by rate class (RateA .. RateJ), other revenue items,
-- laboratory specimens, dosages, and the drugs and supplies with their stock by
-- location and selling prices. Charge entry, the ward requests and the price list
-- read them; nothing in this program writes them.

CREATE TABLE Build_File..tbCoDoctor (
    DoctorID    VARCHAR(10) PRIMARY KEY,
    LastName    VARCHAR(50),
    FirstName   VARCHAR(50),
    MiddleName  VARCHAR(50)
);

-- Laboratory exams. LabSectionID is the laboratory section; Stat 'Y' always stat, 'N' never, else by the clock.
CREATE TABLE Build_File..tbCoLabExam (
    LabExamID VARCHAR(10) PRIMARY KEY,
    LabExam VARCHAR(100),
    LabSectionID VARCHAR(5),
    Stat VARCHAR(1),
    Common VARCHAR(1) DEFAULT 'Y',
    Isprocedure INTEGER DEFAULT 0,
    Openquantity INTEGER DEFAULT 0,
    MaxQty INTEGER DEFAULT 1,
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- X-ray exams.
CREATE TABLE Build_File..tbCoXrayExam (
    XrayExamID VARCHAR(10) PRIMARY KEY,
    XrayExam VARCHAR(100),
    Common VARCHAR(1) DEFAULT 'Y',
    Isprocedure INTEGER DEFAULT 0,
    Openquantity INTEGER DEFAULT 0,
    MaxQty INTEGER DEFAULT 1,
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Ultrasound exams.
CREATE TABLE Build_File..tbCoUltraExam (
    UltraExamID VARCHAR(10) PRIMARY KEY,
    UltraExam VARCHAR(100),
    Common VARCHAR(1) DEFAULT 'Y',
    Isprocedure INTEGER DEFAULT 0,
    Openquantity INTEGER DEFAULT 0,
    MaxQty INTEGER DEFAULT 1,
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- CT scan exams.
CREATE TABLE Build_File..tbCoCTExam (
    CTExamID VARCHAR(10) PRIMARY KEY,
    CTExam VARCHAR(100),
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Physical therapy exams, with the rates for patients in intensive care.
CREATE TABLE Build_File..tbCoPTExam (
    PTExamID VARCHAR(10) PRIMARY KEY,
    PTExam VARCHAR(100),
    IcuRate REAL,
    HMOIcuRate REAL,
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Pulmonary (respiratory therapy) exams.
CREATE TABLE Build_File..tbCoRtsExam (
    RtsExamID VARCHAR(10) PRIMARY KEY,
    RtsExam VARCHAR(100),
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Audiometry exams.
CREATE TABLE Build_File..tbCoAudioExam (
    AudioExamID VARCHAR(10) PRIMARY KEY,
    AudioExam VARCHAR(100),
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Heart station exams.
CREATE TABLE Build_File..tbCoHSExam (
    HSExamID VARCHAR(10) PRIMARY KEY,
    HSExam VARCHAR(100),
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Nuclear medicine exams.
CREATE TABLE Build_File..tbCoNucExam (
    NucExamID VARCHAR(10) PRIMARY KEY,
    NuclearExam VARCHAR(100),
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    Status VARCHAR(1) DEFAULT 'A'
);

-- Other revenue items of every department without an exam catalogue of its own
-- (OtherSectionID is the department's revenue code). HMORateA .. HMORateJ are the
-- rates for HMO accounts.
CREATE TABLE Build_File..tbCoOtherRevenue (
    OtherRevenueID  VARCHAR(10) NOT NULL,
    OtherSectionID  VARCHAR(10) NOT NULL,
    OtherRevenue    VARCHAR(100),
    RateA REAL,
    RateB REAL,
    RateC REAL,
    RateD REAL,
    RateE REAL,
    RateF REAL,
    RateG REAL,
    RateH REAL,
    RateI REAL,
    RateJ REAL,
    HMORateA REAL,
    HMORateB REAL,
    HMORateC REAL,
    HMORateD REAL,
    HMORateE REAL,
    HMORateF REAL,
    HMORateG REAL,
    HMORateH REAL,
    HMORateI REAL,
    HMORateJ REAL,
    Status          VARCHAR(1) DEFAULT 'A',
    PRIMARY KEY (OtherRevenueID, OtherSectionID)
);

CREATE TABLE Build_File..tbCoLabSpecimen (
    SpecimenID  VARCHAR(10) PRIMARY KEY,
    Specimen    VARCHAR(50)
);

-- The specimens each laboratory exam can be taken from.
CREATE TABLE Build_File..tbCoLabSpecimenExam (
    LabExamID   VARCHAR(10) NOT NULL,
    SpecimenID  VARCHAR(10) NOT NULL,
    PRIMARY KEY (LabExamID, SpecimenID)
);

-- Dosages; Frequency is the quantity a dose schedule gives for the day.
CREATE TABLE Build_File..tbCoDosage (
    DosageID   VARCHAR(10) PRIMARY KEY,
    Dosage     VARCHAR(50),
    Frequency  REAL
);

-- Drugs ('D') and supplies ('S'); GenericName is what the list by generic name shows.
CREATE TABLE Inventory..tbInvMaster (
    ItemID       VARCHAR(20) PRIMARY KEY,
    ItemName     VARCHAR(100),
    GenericName  VARCHAR(100),
    ItemType     VARCHAR(1),
    Unit         VARCHAR(20)
);

-- Stock on hand by inventory location (the LocationID of the revenue codes).
CREATE TABLE Inventory..tbInvent (
    ItemID      VARCHAR(20) NOT NULL,
    LocationID  VARCHAR(10) NOT NULL,
    OnHand      REAL DEFAULT 0,
    PRIMARY KEY (ItemID, LocationID)
);

-- Selling prices: in-patients and out-patients.
CREATE TABLE Inventory..tbInvPrice (
    ItemID           VARCHAR(20) PRIMARY KEY,
    SellingPriceIn   REAL,
    SellingPriceOut  REAL
);
