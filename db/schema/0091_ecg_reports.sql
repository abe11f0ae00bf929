-- The heart station's ECG reports: the ECG requests the reports are written on, the log
-- book of every report saved, the Holter reports, and the print table the Holter slip
-- reads. The hospital keeps these in the department's own database (Clinical_Area).

-- One ECG request: ResultStatus 'Z' once its report is saved, '' while it waits.
-- PatientType 'I' in-patient; anything else an out-patient or cash patient.
CREATE TABLE Clinical_Area..tbECGMaster (
    RequestNum    VARCHAR(20) PRIMARY KEY,
    HospNum       VARCHAR(20),
    IdNum         VARCHAR(20),
    RefNum        VARCHAR(20),
    ResultStatus  VARCHAR(1) DEFAULT '',
    ItemID        VARCHAR(10),
    TransDate     DATETIME,
    PatientType   VARCHAR(1),
    DoctorID      VARCHAR(10)
);
CREATE INDEX Clinical_Area..ixECGMasterPatient ON Clinical_Area..tbECGMaster (HospNum, IdNum);

-- The log book: one row per request whose report was saved, with the dates, the
-- attending doctor, the reading cardiologist and who saved it. Status 'A' active.
CREATE TABLE Clinical_Area..tbECGLogBook (
    RequestNum   VARCHAR(20) PRIMARY KEY,
    HospNum      VARCHAR(20),
    IdNum        VARCHAR(20),
    ItemID       VARCHAR(10),
    TransDate    DATETIME,
    ResultDate   DATETIME,
    PatientType  VARCHAR(1),
    UserID       VARCHAR(20),
    DoctorID     VARCHAR(10),
    Status       VARCHAR(1),
    CardioID     VARCHAR(10),
    LogDate      DATETIME
);

-- The 24-hour Holter report of a request. The measurements are kept as typed.
CREATE TABLE Clinical_Area..tbECGHolterReport (
    RequestNum   VARCHAR(20) PRIMARY KEY,
    Height       VARCHAR(20),
    Weight       VARCHAR(20),
    BP           VARCHAR(20),
    ExamTime     VARCHAR(30),
    FinalReport  VARCHAR(8000),
    SavedDate    DATETIME
);

-- What the Holter slip prints, one row per user (Encoder) who printed last.
CREATE TABLE Clinical_Area..tbECGHolterPrint (
    Encoder      VARCHAR(20) PRIMARY KEY,
    PatientName  VARCHAR(160),
    Address      VARCHAR(400),
    ResultDate   DATETIME,
    Age          VARCHAR(10),
    Sex          VARCHAR(10),
    Height       VARCHAR(20),
    Weight       VARCHAR(20),
    BP           VARCHAR(20),
    FinalReport  VARCHAR(8000),
    ReaderName   VARCHAR(160)
);

-- The wards' requests learn when the heart station has read the exam they asked for (the
-- ward requests' step gave tbNurseCommunicationFile its ResultDate already).
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN ResultStatus VARCHAR(1);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN ResultStatus VARCHAR(1);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN ResultDate DATETIME;
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN ResultBy VARCHAR(20);
