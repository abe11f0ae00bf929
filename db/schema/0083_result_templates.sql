-- Rich-text result templates and the results written on them.

-- A department's result templates: the template's rich text (RTF) under a number unique
-- across departments. ExamID and Status are kept as the hospital's table has them; no
-- statement of the program uses them.
CREATE TABLE Clinical_Area..tbGenericResultFormats (
    FormatID        INTEGER,
    Interpretation  TEXT,
    Description     VARCHAR(100),
    RevenueID       VARCHAR(10),
    ExamID          VARCHAR(10),
    Status          INTEGER
);
CREATE UNIQUE INDEX Clinical_Area..ixResultFormatsID ON Clinical_Area..tbGenericResultFormats (FormatID);
CREATE INDEX Clinical_Area..ixResultFormatsRevenue ON Clinical_Area..tbGenericResultFormats (RevenueID);

-- One row per result written on a template, under the result master's number: the rich
-- text (Resultrtf), the template it was written on (FormatId), the reading doctor, the
-- staff member who prepared it (UserID) and the case number. Result is the plain column of
-- the hospital's older table, left empty.
CREATE TABLE Clinical_Area..tbGenericResults (
    HospNum         VARCHAR(8),
    Idnum           VARCHAR(10),
    ResultID        VARCHAR(10),
    Refnum          VARCHAR(10),
    RevenueID       VARCHAR(10),
    ExamID          VARCHAR(10),
    VerifiedDate    DATETIME,
    Result          TEXT,
    ReadersID       VARCHAR(10),
    UserID          VARCHAR(10),
    Resultrtf       TEXT,
    FormatId        VARCHAR(10),
    CaseNum         VARCHAR(20)
);
CREATE UNIQUE INDEX Clinical_Area..ixGenericResultsID ON Clinical_Area..tbGenericResults (ResultID);
CREATE INDEX Clinical_Area..ixGenericResultsExam ON Clinical_Area..tbGenericResults (HospNum, Idnum, ExamID, Refnum);

-- Which template an exam's results are written on: one row per department and exam,
-- Status 1 while the exam is assigned to FormatID.
CREATE TABLE Clinical_Area..tbGenericAssignedFormats (
    RevenueID       VARCHAR(10),
    Examid          VARCHAR(20),
    FormatID        VARCHAR(10),
    Status          INTEGER,
    UserID          VARCHAR(20),
    AssignedDate    DATETIME
);
CREATE UNIQUE INDEX Clinical_Area..ixAssignedFormatsExam ON Clinical_Area..tbGenericAssignedFormats (RevenueID, Examid);

-- The department's staff who prepare results (medical technologists), by employee code.
CREATE TABLE Clinical_Area..tbGenericMedTech (
    Userid          VARCHAR(20) PRIMARY KEY,
    isActive        VARCHAR(1)
);
