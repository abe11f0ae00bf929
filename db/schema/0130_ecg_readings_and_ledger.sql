-- The heart station's electrocardiogram readings, what their printed report and the
-- patient's ECG ledger read, and the hospital's tax number the ledger prints.

-- The readings of one ECG request, kept as typed (apostrophes as backquotes where the
-- hospital's other programs expect them). qt_inter holds the QRS duration; resultdate
-- the result date with the exam time.
CREATE TABLE Clinical_Area..tbHrtECG (
    RequestNum        VARCHAR(20) PRIMARY KEY,
    atrial            VARCHAR(50),
    ventric           VARCHAR(50),
    pwave             VARCHAR(50),
    pr_inter          VARCHAR(50),
    qrs               VARCHAR(50),
    st_seg            VARCHAR(50),
    twave             VARCHAR(50),
    qt_inter          VARCHAR(50),
    interpret         VARCHAR(250),
    Rhythm            VARCHAR(50),
    BP                VARCHAR(20),
    ResidentID        VARCHAR(10),
    ExamTime          VARCHAR(20),
    WT                VARCHAR(20),
    QT                VARCHAR(50),
    axis              VARCHAR(50),
    TransitionalZone  VARCHAR(50),
    Position          VARCHAR(50),
    resultdate        DATETIME,
    diagnosis         VARCHAR(1000),
    CardioID          VARCHAR(10),
    SavedDate         DATETIME
);

-- What the electrocardiographic report prints, one row per user (Encoder) who printed
-- last; the report finds it through the request's log-book line (the user who saved it).
CREATE TABLE Clinical_Area..tbECGResultPrint (
    Encoder           VARCHAR(20) PRIMARY KEY,
    PatientName       VARCHAR(160),
    Age               VARCHAR(10),
    ResultDate        DATETIME,
    Room              VARCHAR(20),
    Doctor            VARCHAR(110),
    ExamTime          VARCHAR(20),
    Atrial            VARCHAR(50),
    Ventric           VARCHAR(50),
    Rhythm            VARCHAR(50),
    Axis              VARCHAR(50),
    PWave             VARCHAR(50),
    PRInterval        VARCHAR(50),
    QRSDuration       VARCHAR(50),
    QT                VARCHAR(50),
    QRS               VARCHAR(50),
    STSegment         VARCHAR(50),
    TWave             VARCHAR(50),
    TransitionalZone  VARCHAR(50),
    Interpretation    VARCHAR(250),
    ReaderName        VARCHAR(160)
);

-- The lines of a patient's ECG ledger as the user who prints it last asked for them.
CREATE TABLE Clinical_Area..tbECGLedgerPrint (
    UserID        VARCHAR(20),
    LineNum       INTEGER,
    RequestNum    VARCHAR(20),
    TransDate     DATETIME,
    RefNum        VARCHAR(20),
    Exam          VARCHAR(100),
    Doctor        VARCHAR(110),
    ResultDate    DATETIME,
    Cardiologist  VARCHAR(110),
    Status        VARCHAR(10)
);
CREATE INDEX Clinical_Area..ixECGLedgerPrintUser ON Clinical_Area..tbECGLedgerPrint (UserID, LineNum);

-- The hospital's tax identification number, printed on the ECG ledger.
ALTER TABLE Patient_Data..tbHospitalInfo ADD COLUMN TIN VARCHAR(30);
