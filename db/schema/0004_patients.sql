-- Patients, their admissions and out-patient visits, the rooms with their room classes,
-- packages, company accounts, the department's settings rows and its master table.

-- The patients' master: one row per hospital number.
CREATE TABLE Patient_Data..tbMaster (
    HospNum          VARCHAR(20) PRIMARY KEY,
    LastName         VARCHAR(50) NOT NULL DEFAULT '',
    FirstName        VARCHAR(50),
    MiddleName       VARCHAR(50),
    Sex              VARCHAR(1),
    CivilStatus      VARCHAR(2),
    BirthDate        DATETIME,
    Age              INTEGER,
    Barangay         VARCHAR(150),
    Zipcode          VARCHAR(10),
    SeniorCitizenID  VARCHAR(30)
);
-- The search list finds patients by the beginning of the last name.
CREATE INDEX Patient_Data..ixMasterName ON Patient_Data..tbMaster (LastName, FirstName, MiddleName);

CREATE TABLE Build_File..tbCoCivilStatus (
    CivilStatusID  VARCHAR(2) PRIMARY KEY,
    CivilStatus    VARCHAR(30)
);

-- Company accounts. A patient's AccountNum names one of these, or is the patient's own
-- hospital number (a personal account).
CREATE TABLE Build_File..tbCoCompany (
    AccountNum  VARCHAR(20) PRIMARY KEY,
    Company     VARCHAR(100),
    RecordStatus VARCHAR(1) DEFAULT 'A'
);

-- Room classes: RoomClassID is the letter of the price column (RateA .. RateJ) for the
-- patients in the rooms of that class.
CREATE TABLE Build_File..tbCoRoomClass (
    RoomClassID  VARCHAR(1) PRIMARY KEY,
    Description  VARCHAR(50)
);

-- Rooms, with their class and the nursing station ("ICU", "NUR" and "PICU" are the
-- intensive-care stations). A room whose class is not in the room classification has
-- no rate class.
CREATE TABLE Build_File..TbCoRoom (
    RoomID       VARCHAR(10) PRIMARY KEY,
    Description  VARCHAR(50),
    RoomClassID  VARCHAR(1),
    StationID    VARCHAR(10),
    RecordStatus VARCHAR(1) DEFAULT 'A'
);

-- Executive packages (shown in the ward request window's caption) and admission packages.
CREATE TABLE Build_File..tbExecPackageCode (
    PackageID    VARCHAR(10) PRIMARY KEY,
    Description  VARCHAR(100)
);
CREATE TABLE Build_File..tbCoADmPackage (
    PackageID  VARCHAR(10) PRIMARY KEY,
    Package    VARCHAR(100)
);

-- Admissions. IDNum is the admission number; BillingDate is set when billing closes the
-- account; DcrDate is the discharge. isSpecial 1 (or 9) prices the patient on rate F.
CREATE TABLE Patient_Data..tbPatient (
    IDNum         VARCHAR(20) PRIMARY KEY,
    HospNum       VARCHAR(20) NOT NULL,
    AdmDate       DATETIME,
    RoomID        VARCHAR(10),
    AccountNum    VARCHAR(20),
    AttendingDr1  VARCHAR(20),
    isSpecial     INTEGER DEFAULT 0,
    BillingDate   DATETIME,
    DcrDate       DATETIME
);
CREATE INDEX Patient_Data..ixPatientHospNum ON Patient_Data..tbPatient (HospNum);
-- The list with no criteria shows the patients still in the hospital.
CREATE INDEX Patient_Data..ixPatientDischarge ON Patient_Data..tbPatient (DcrDate);

-- The admission's ward notes: transplant ("0" none, "1" transplant), dialysis ("0" none,
-- "1" pre-, "2" post-dialysis), package, VIP mark and patients' own medicine.
CREATE TABLE Patient_Data..tbPatient2 (
    IDNum         VARCHAR(20) PRIMARY KEY,
    transplantID  VARCHAR(1),
    dialysisID    VARCHAR(1),
    PackageID     VARCHAR(10),
    VIP           INTEGER DEFAULT 0,
    PatientsMed   INTEGER DEFAULT 0
);

-- Out-patient visits. IDNum is the visit number (it ends in "B"); a numeric ERNum marks
-- a visit through the emergency room.
CREATE TABLE Patient_Data..tbOutPatient (
    IDNum        VARCHAR(20) PRIMARY KEY,
    HospNum      VARCHAR(20) NOT NULL,
    AdmDate      DATETIME,
    AccountNum   VARCHAR(20),
    DoctorID1    VARCHAR(20),
    ERNum        VARCHAR(20),
    PackageID    VARCHAR(10),
    isSpecial    INTEGER DEFAULT 0,
    BillingDate  DATETIME,
    DcrDate      DATETIME
);
CREATE INDEX Patient_Data..ixOutPatientHospNum ON Patient_Data..tbOutPatient (HospNum);
CREATE INDEX Patient_Data..ixOutPatientDischarge ON Patient_Data..tbOutPatient (DcrDate);

-- The department's on/off settings by number: '2' cash credit memo advices allowed,
-- '3' patients with a personal account may be charged and requested for.
CREATE TABLE Clinical_Area..tblGenericSettings (
    ID           VARCHAR(5) PRIMARY KEY,
    Description  VARCHAR(100),
    Status       INTEGER DEFAULT 0
);

-- The department's master table: one row per charged or assessed exam, with its result.
CREATE TABLE Clinical_Area..tbGenericMaster (
    HospNum       VARCHAR(20),
    IDNum         VARCHAR(20),
    TransDate     DATETIME,
    RevenueID     VARCHAR(10),
    ItemID        VARCHAR(20),
    Quantity      NUMERIC(12,2),
    RefNum        VARCHAR(20),
    Amount        NUMERIC(12,2),
    UserID        VARCHAR(20),
    RoomID        VARCHAR(10),
    DoctorID      VARCHAR(20),
    PatientType   VARCHAR(1),
    RequestNum    VARCHAR(20),
    ResultID      INTEGER,
    RecordStatus  VARCHAR(1)
);
CREATE INDEX Clinical_Area..ixGenericMasterResult ON Clinical_Area..tbGenericMaster (ResultID);
CREATE INDEX Clinical_Area..ixGenericMasterPatient ON Clinical_Area..tbGenericMaster (IDNum);

-- When a ward request was processed (charged), for the "processed today" check.
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN ProcessDate DATETIME;
