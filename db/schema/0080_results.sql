-- Exam results: the ear-care (OAE) hearing screening results, the staff who run the
-- screenings, and the indexes the result work list reads the department master by.

-- One ear-care result per result number (the department master's ResultID): the
-- reading doctor, the staff member who ran the test, PASS (1) or REFER (0) for each ear
-- of the first and the second test, and a comment. VerifiedDate is when the result was
-- first saved. The hospital keeps this table under its own name; this is ours.
CREATE TABLE Clinical_Area..tbOAEResults (
    ResultID        INTEGER PRIMARY KEY,
    RefNum          VARCHAR(20),
    HospNum         VARCHAR(20),
    IDNum           VARCHAR(20),
    ItemID          VARCHAR(20),
    ReadersID       VARCHAR(10),
    AudiometristID  VARCHAR(20),
    FirstRightEar   INTEGER,
    SecondRightEar  INTEGER,
    FirstLeftEar    INTEGER,
    SecondLeftEar   INTEGER,
    Comments        VARCHAR(1000),
    VerifiedDate    DATETIME
);

-- The staff who run the hearing screenings (audiometrists).
CREATE TABLE Clinical_Area..tbGenericAudiometrist (
    AudioMetristID  VARCHAR(20) PRIMARY KEY,
    StaffName       VARCHAR(100)
);

-- The work list reads a department's exams by status; the master update finds an exam
-- by its slip and visit.
CREATE INDEX Clinical_Area..ixGenericMasterWorkList ON Clinical_Area..tbGenericMaster (RecordStatus, RevenueID);
CREATE INDEX Clinical_Area..ixGenericMasterSlip ON Clinical_Area..tbGenericMaster (RefNum, IDNum);
CREATE INDEX Billing..ixCashAssessmentResult ON Billing..tbCashAssessment (RecordStatus, RevenueID);
