-- What a charge save writes: the slip counters, the billing lines, the stock card, the
-- departments' request rows, the remarks, the printed slip's work table and the
-- senior-citizen discount details.

-- The department's charge-slip counter: the number the next slip takes (G<n>C).
CREATE TABLE Clinical_Area..tbGenericChargeslip (
    ChargeSlip  INTEGER NOT NULL
);

-- The recovery room's own slip series (C<n>R): the number the next slip takes.
CREATE TABLE Station..TbRRChargeslip (
    ChargeSlip  INTEGER NOT NULL
);

-- Billing lines of in-patients (tbBillDailyBill) and out-patients (tbBillOPDailyOut).
-- DRCR 'D' charges the patient, 'C' credits (a discount, a cancelled charge) with a
-- negative amount, so the lines of a patient add up to what is owed.
CREATE TABLE Billing..tbBillDailyBill (
    HospNum      VARCHAR(20),
    IDNum        VARCHAR(20),
    ItemID       VARCHAR(20),
    RevenueID    VARCHAR(10),
    Description  VARCHAR(150),
    Quantity     NUMERIC(12,2),
    Amount       NUMERIC(14,2),
    TransDate    DATETIME,
    DRCR         VARCHAR(1),
    SummaryCode  VARCHAR(5),
    UserID       VARCHAR(20),
    PatientType  VARCHAR(1),
    RoomID       VARCHAR(10),
    DoctorID     VARCHAR(20),
    RefNum       VARCHAR(20),
    RequestNum   VARCHAR(20),
    ARCode       VARCHAR(20)
);
CREATE INDEX Billing..ixDailyBillPatient ON Billing..tbBillDailyBill (IDNum, RefNum);
CREATE INDEX Billing..ixDailyBillSlip ON Billing..tbBillDailyBill (RefNum);

CREATE TABLE Billing..tbBillOPDailyOut (
    HospNum      VARCHAR(20),
    IDNum        VARCHAR(20),
    ItemID       VARCHAR(20),
    RevenueID    VARCHAR(10),
    Description  VARCHAR(150),
    Quantity     NUMERIC(12,2),
    Amount       NUMERIC(14,2),
    TransDate    DATETIME,
    DRCR         VARCHAR(1),
    SummaryCode  VARCHAR(5),
    UserID       VARCHAR(20),
    PatientType  VARCHAR(1),
    RoomID       VARCHAR(10),
    DoctorID     VARCHAR(20),
    RefNum       VARCHAR(20),
    RequestNum   VARCHAR(20),
    ARCode       VARCHAR(20)
);
CREATE INDEX Billing..ixOPDailyOutPatient ON Billing..tbBillOPDailyOut (IDNum, RefNum);
CREATE INDEX Billing..ixOPDailyOutSlip ON Billing..tbBillOPDailyOut (RefNum);

-- The stock card: one line per item issued to (positive) or returned by (negative) a
-- patient, at the location it left; the location's stock on hand moves with it.
CREATE TABLE Inventory..tbInvStockCard (
    HospNum       VARCHAR(20),
    IDNum         VARCHAR(20),
    ItemID        VARCHAR(20),
    TransDate     DATETIME,
    RefNum        VARCHAR(20),
    Quantity      NUMERIC(12,2),
    Amount        NUMERIC(14,2),
    UserID        VARCHAR(20),
    DosageID      VARCHAR(10),
    LocationID    VARCHAR(10),
    RoomID        VARCHAR(10),
    RevenueID     VARCHAR(10),
    PatientType   VARCHAR(1),
    DiscountRate  NUMERIC(6,2)
);
CREATE INDEX Inventory..ixStockCardPatient ON Inventory..tbInvStockCard (IDNum, ItemID, RefNum);
CREATE INDEX Inventory..ixStockCardSlip ON Inventory..tbInvStockCard (RefNum);

-- The rows of the slip being printed, as the save posts them.
CREATE TABLE Patient_Data..tberChargePrint (
    ItemID       VARCHAR(20),
    Amount       NUMERIC(14,2),
    Quantity     NUMERIC(12,2),
    RevenueID    VARCHAR(10),
    Description  VARCHAR(150)
);

-- A slip's remarks.
CREATE TABLE Clinical_Area..tbGenericChargeRemarks (
    IDNum    VARCHAR(20),
    RefNum   VARCHAR(20),
    Remarks  VARCHAR(250)
);
CREATE INDEX Clinical_Area..ixChargeRemarksSlip ON Clinical_Area..tbGenericChargeRemarks (RefNum);

-- Laboratory requests from charged exams, and the specimen barcodes of a slip.
CREATE TABLE Laboratory..tbLabMaster (
    HospNum      VARCHAR(20),
    IDNum        VARCHAR(20),
    ItemID       VARCHAR(20),
    Amount       NUMERIC(14,2),
    UserID       VARCHAR(20),
    PatientType  VARCHAR(1),
    RoomID       VARCHAR(10),
    DoctorID     VARCHAR(20),
    Stat         VARCHAR(1),
    RefNum       VARCHAR(20),
    Quantity     NUMERIC(12,2),
    TransDate    DATETIME,
    Barcode      VARCHAR(40),
    SpecimenID   VARCHAR(10)
);
CREATE INDEX Laboratory..ixLabMasterSlip ON Laboratory..tbLabMaster (RefNum);

CREATE TABLE Laboratory..tbLabBarcodePrefix (
    LabSectionID  VARCHAR(5) PRIMARY KEY,
    BarcodeID     VARCHAR(10)
);

CREATE TABLE Laboratory..tbLabBarcodeMaster (
    RefNum        VARCHAR(20),
    IDNum         VARCHAR(20),
    HospNum       VARCHAR(20),
    Barcode       VARCHAR(40),
    ItemID        VARCHAR(20),
    SpecimenID    VARCHAR(10),
    LabSectionID  VARCHAR(5)
);

-- Radiology and centre-for-women requests (ExamType 1 CT, 2 x-ray, 3 ultrasound,
-- 6 centre for women), in- and out-patients alike.
CREATE TABLE Radiology..tbRadioRequest (
    ExamType     VARCHAR(2),
    IDNum        VARCHAR(20),
    ItemID       VARCHAR(20),
    Quantity     NUMERIC(12,2),
    Amount       NUMERIC(14,2),
    HospNum      VARCHAR(20),
    DoctorID     VARCHAR(20),
    UserID       VARCHAR(20),
    RefNum       VARCHAR(20),
    RoomID       VARCHAR(10),
    RevenueID    VARCHAR(10),
    PatientType  VARCHAR(1)
);
CREATE INDEX Radiology..ixRadioRequestSlip ON Radiology..tbRadioRequest (RefNum);

CREATE TABLE Radiology..tbMRIRequest (
    IDNum      VARCHAR(20),
    ItemID     VARCHAR(20),
    Quantity   NUMERIC(12,2),
    Amount     NUMERIC(14,2),
    HospNum    VARCHAR(20),
    DoctorID   VARCHAR(20),
    UserID     VARCHAR(20),
    RefNum     VARCHAR(20),
    RoomID     VARCHAR(10),
    RevenueID  VARCHAR(10)
);

CREATE TABLE Radiology..tbMammoRequest (
    IDNum        VARCHAR(20),
    HospNum      VARCHAR(20),
    RefNum       VARCHAR(20),
    ItemID       VARCHAR(20),
    Amount       NUMERIC(14,2),
    Quantity     NUMERIC(12,2),
    DoctorID     VARCHAR(20),
    PatientType  VARCHAR(1),
    RoomID       VARCHAR(10),
    UserID       VARCHAR(20),
    RevenueID    VARCHAR(10)
);

-- Request counters of the departments that number their requests (the number the
-- next request takes), and their request rows.
CREATE TABLE Clinical_Area..tbPulmoSlip (RequestNum INTEGER NOT NULL);
CREATE TABLE Clinical_Area..tbEndoSlip (RequestNum INTEGER NOT NULL);
CREATE TABLE Clinical_Area..tbEarCareSlip (RequestNum INTEGER NOT NULL);
CREATE TABLE Clinical_Area..tbEyeCareSlip (RequestNum INTEGER NOT NULL);
CREATE TABLE Clinical_Area..tbEMGSlip (RequestNum INTEGER NOT NULL);

CREATE TABLE Clinical_Area..tbDeptRequest (
    RevenueID    VARCHAR(10),
    RequestNum   VARCHAR(20),
    HospNum      VARCHAR(20),
    IDNum        VARCHAR(20),
    ItemID       VARCHAR(20),
    Amount       NUMERIC(14,2),
    Quantity     NUMERIC(12,2),
    DoctorID     VARCHAR(20),
    PatientType  VARCHAR(1),
    RefNum       VARCHAR(20),
    UserID       VARCHAR(20),
    TransDate    DATETIME,
    Stat         VARCHAR(1)
);
CREATE INDEX Clinical_Area..ixDeptRequestSlip ON Clinical_Area..tbDeptRequest (RefNum);

-- Senior-citizen discount details of a slip's rows.
CREATE TABLE Patient_Data..tbSeniorDiscountDetails (
    IDNum       VARCHAR(20),
    RefNum      VARCHAR(20),
    RevenueID   VARCHAR(10),
    ItemID      VARCHAR(20),
    Quantity    NUMERIC(12,2),
    Amount      NUMERIC(14,2),
    Price       NUMERIC(14,2),
    Discount    NUMERIC(14,2),
    LocationID  VARCHAR(10)
);

-- The ward's medicine and supply requests, closed by the charge save like the exam
-- requests.
CREATE TABLE Station..TBNURSELOGBOOK (
    RequestNum    VARCHAR(20),
    HospNum       VARCHAR(20),
    IDNum         VARCHAR(20),
    RevenueID     VARCHAR(10),
    ItemID        VARCHAR(20),
    Quantity      NUMERIC(12,2),
    RequestDate   DATETIME,
    RecordStatus  VARCHAR(1),
    ReferenceNum  VARCHAR(20)
);
