-- Cash assessments: what the department assessed for a patient who pays at the cashier
-- before the exams are done. Nothing here is posted to the patient's bill.

-- The counters of the assessment numbers ("GC" + AssessmentNum) and of the cash credit
-- memo advice numbers ("OP" + CMAdvisenum). One row; each column holds the number the
-- next save will use.
CREATE TABLE Billing..tbAssessmentNum (
    AssessmentNum  INTEGER NOT NULL DEFAULT 1,
    CMAdvisenum    INTEGER NOT NULL DEFAULT 1
);

-- One row per assessed line. RecordStatus: '0' assessed and waiting for payment,
-- '1' paid at the cashier (ORNumber and ORDate then set by the cashier's program),
-- 'R' revoked by the department. GCResultID links a paid exam to its result once the
-- result is written. The patient and doctor names are kept as the assessment window
-- sent them.
CREATE TABLE Billing..tbCashAssessment (
    TransNum           INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum             VARCHAR(20) NOT NULL,
    TransDate          DATETIME NOT NULL,
    HospNum            VARCHAR(20),
    IdNum              VARCHAR(20),
    PatientName        VARCHAR(120),
    RevenueID          VARCHAR(10),
    ItemID             VARCHAR(20),
    Description        VARCHAR(150),
    Quantity           NUMERIC(12,2),
    Amount             NUMERIC(14,2),
    RequestDepartment  VARCHAR(10),
    UserID             VARCHAR(20),
    RequestDocID       VARCHAR(20),
    RequestDocName     VARCHAR(120),
    SpecimenID         VARCHAR(10),
    PackageCode        VARCHAR(10),
    RecordStatus       VARCHAR(1) NOT NULL DEFAULT '0',
    ORNumber           VARCHAR(20),
    ORDate             DATETIME,
    RevokedDate        DATETIME,
    GCResultID         VARCHAR(20)
);
CREATE INDEX Billing..ixCashAssessmentUser ON Billing..tbCashAssessment (UserID, TransNum);
CREATE INDEX Billing..ixCashAssessmentRef ON Billing..tbCashAssessment (RefNum);
CREATE INDEX Billing..ixCashAssessmentOR ON Billing..tbCashAssessment (IdNum, ORNumber);
CREATE INDEX Billing..ixCashAssessmentDate ON Billing..tbCashAssessment (TransDate);

-- Cash credit memo advices: one row per paid line the department credits back. The
-- cashier's program processes them. Status: '2' saved and waiting for the cashier,
-- '1' processed by the cashier.
CREATE TABLE Billing..tbCashCMAdvise (
    AdviseID        INTEGER PRIMARY KEY AUTOINCREMENT,
    CMAdviceNumber  VARCHAR(20) NOT NULL,
    TransDate       DATETIME NOT NULL,
    RevenueID       VARCHAR(10),
    ItemID          VARCHAR(20),
    ORNumber        VARCHAR(20),
    PatientName     VARCHAR(120),
    UnitPrice       NUMERIC(14,4),
    Quantity        NUMERIC(12,2),
    Amount          NUMERIC(14,2),
    UserID          VARCHAR(20),
    Status          VARCHAR(1) NOT NULL DEFAULT '2'
);
CREATE INDEX Billing..ixCashCMAdviseOR ON Billing..tbCashCMAdvise (ORNumber, RevenueID, ItemID);
CREATE INDEX Billing..ixCashCMAdviseNumber ON Billing..tbCashCMAdvise (CMAdviceNumber);

-- The dialysis unit's copy of the printed slip lines (department and code as one text).
CREATE TABLE Hemodialysis..tbKidneyChargeSlip (
    LineID       INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemCode     VARCHAR(30),
    Description  VARCHAR(150),
    Quantity     NUMERIC(12,2),
    Amount       NUMERIC(14,2)
);
