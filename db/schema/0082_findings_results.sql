-- The EMG, EEG and standard results: the reading doctor, the staff member who prepared
-- the result, the findings and the interpretation, one row per result number (the
-- department master's ResultID). ReportDate / VerifiedDate is when the result was first
-- saved. The hospital keeps these results under its own table names; these are ours.
CREATE TABLE Clinical_Area..tbEMGResults (
    ResultID        INTEGER PRIMARY KEY,
    RefNum          VARCHAR(20),
    HospNum         VARCHAR(20),
    IDNum           VARCHAR(20),
    ItemID          VARCHAR(20),
    ReadersID       VARCHAR(10),
    AudiometristID  VARCHAR(20),
    Findings1       VARCHAR(8000),
    Findings2       VARCHAR(8000),
    Findings3       VARCHAR(8000),
    Findings4       VARCHAR(8000),
    Interpretation  VARCHAR(8000),
    ReportDate      DATETIME
);

CREATE TABLE Clinical_Area..tbEEGResults (
    ResultID        INTEGER PRIMARY KEY,
    RefNum          VARCHAR(20),
    HospNum         VARCHAR(20),
    IDNum           VARCHAR(20),
    ItemID          VARCHAR(20),
    ReadersID       VARCHAR(10),
    AudiometristID  VARCHAR(20),
    Findings        VARCHAR(8000),
    Interpretation  VARCHAR(8000),
    ReportDate      DATETIME
);

CREATE TABLE Clinical_Area..tbStandardResults (
    ResultID        INTEGER PRIMARY KEY,
    RefNum          VARCHAR(20),
    HospNum         VARCHAR(20),
    IDNum           VARCHAR(20),
    ItemID          VARCHAR(20),
    ReadersID       VARCHAR(10),
    AudiometristID  VARCHAR(20),
    Findings        VARCHAR(8000),
    Interpretation  VARCHAR(8000),
    VerifiedDate    DATETIME
);
