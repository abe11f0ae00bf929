-- Sending ward requests. Every order a ward sends is one row of the nurse log book
-- (the ward's own record of what it asked, with every detail of the request) and one
-- row of the communication file (what the performing department works from: its
-- pending-requests list, Post Charges' close-out, the patient's request history), both
-- under the same request number. The log book holds the sent values by name, so that
-- each reader finds what it needs: exam requests send all 27, the medicine and supply
-- windows the first 18 and 22 (the rest take their defaults).
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN PatientType VARCHAR(1);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Amount NUMERIC(12,2);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Dosage VARCHAR(100);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN LabSectionID VARCHAR(10);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN StationID VARCHAR(10);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN UserID VARCHAR(20);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Remarks VARCHAR(1000);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Description VARCHAR(150);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN FromDepartment VARCHAR(10);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Stat VARCHAR(1);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN GenericFlag VARCHAR(1) DEFAULT '0';
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN SpecimenID VARCHAR(10) DEFAULT '0';
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN TransplantID VARCHAR(1) DEFAULT '0';
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN DialysisID VARCHAR(1) DEFAULT '0';
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN AMPickUp INTEGER DEFAULT 0;
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN DoctorName VARCHAR(150);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN PortableMachine INTEGER DEFAULT 0;
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN ReasonOfProcedure VARCHAR(1000);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Reserved1 VARCHAR(100);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN Reserved2 VARCHAR(100);
-- Who revoked a request and when (RecordStatus 'R').
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN RevokedBy VARCHAR(20);
ALTER TABLE Station..TBNURSELOGBOOK ADD COLUMN RevokeDate DATETIME;
CREATE INDEX Station..ixNurseLogBookRequest ON Station..TBNURSELOGBOOK (RequestNum);
CREATE INDEX Station..ixNurseLogBookPatient ON Station..TBNURSELOGBOOK (IDNum, RevenueID, ItemID);

-- The department's side: the request details it needs besides those it had.
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN TransplantID VARCHAR(1);
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN DialysisID VARCHAR(1);
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN AMPickUp INTEGER;
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN PortableMachine INTEGER;
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN DoctorName VARCHAR(150);
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN ReasonOfProcedure VARCHAR(1000);
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN RevokedBy VARCHAR(20);
ALTER TABLE Station..tbNurseCommunicationFile ADD COLUMN RevokeDate DATETIME;
CREATE INDEX Station..ixNurseCommunicationRequest ON Station..tbNurseCommunicationFile (RequestNum);

-- The request numbers the log book gives ("R" and the number), raised inside the
-- sending transaction.
CREATE TABLE Station..tbNurseRequestCounter (
    LastNumber INTEGER NOT NULL
);
INSERT INTO Station..tbNurseRequestCounter (LastNumber) VALUES (1000000);

-- A send's staging rows, emptied for the sending user at the start of every send.
CREATE TABLE Station..tbNurse_StatRequest (
    ItemID       VARCHAR(20),
    SpecimenID   VARCHAR(10),
    LabSectionID VARCHAR(10),
    UserID       VARCHAR(20),
    Stat         VARCHAR(1),
    Remarks      VARCHAR(100),
    RequestDate  DATETIME
);
CREATE TABLE Station..tbNurse_DepartmentCharging (
    UserID       VARCHAR(20),
    IDNum        VARCHAR(20),
    RevenueID    VARCHAR(10),
    ItemID       VARCHAR(20)
);
