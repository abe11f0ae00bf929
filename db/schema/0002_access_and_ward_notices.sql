-- Users' rights and revenue access, the wards' requests and their discharge notices.

-- Revenue access: one row per user and revenue. RevTransSetting is the setting code
-- ('D' Default, 'Y' Can Access, 'I' Immediate, 'N' No Access); Status 1 lets the user
-- charge the revenue.
CREATE TABLE Clinical_Area..tbGenericAccess (
    UserID           VARCHAR(20) NOT NULL,
    RevenueID        VARCHAR(10) NOT NULL,
    RevenueName      VARCHAR(100),
    RevTransSetting  VARCHAR(1),
    Status           INTEGER DEFAULT 0,
    PRIMARY KEY (UserID, RevenueID)
);

-- Menu, file and report rights: one status per employee and menu number. MenuID is
-- text on the hospital's server ("03" is menu 3); the readers cast it to a number.
CREATE TABLE Clinical_Area..tbGenericUserSetting (
    EmployeeID  VARCHAR(20) NOT NULL,
    MenuID      VARCHAR(10) NOT NULL,
    Status      INTEGER DEFAULT 0
);
CREATE INDEX Clinical_Area..ixGenericUserSetting ON Clinical_Area..tbGenericUserSetting (EmployeeID);

-- The wards' requests to the departments. A request is pending while RecordStatus is
-- empty or null; the charge save closes it with 'X' and the slip number in ReferenceNum.
CREATE TABLE Station..tbNurseCommunicationFile (
    RequestNum     VARCHAR(20),
    HospNum        VARCHAR(20),
    IDNum          VARCHAR(20),
    PatientType    VARCHAR(1),
    RevenueID      VARCHAR(10),
    ItemID         VARCHAR(20),
    Description    VARCHAR(150),
    Quantity       NUMERIC(12,2),
    Amount         NUMERIC(12,2),
    LabSectionID   VARCHAR(10),
    RequestDate    DATETIME,
    DoctorID       VARCHAR(20),
    UserID         VARCHAR(20),
    StationID      VARCHAR(10),
    Remarks        VARCHAR(250),
    Stat           VARCHAR(1),
    SpecimenID     VARCHAR(10),
    RecordStatus   VARCHAR(1),
    ReferenceNum   VARCHAR(20)
);
CREATE INDEX Station..ixNurseCommunicationPending ON Station..tbNurseCommunicationFile (RevenueID, RecordStatus);

-- Discharge notices sent by the wards (RecordStatus 'F' final order, 'P' pending
-- discharge), and each department's clearing of the notice's patient.
CREATE TABLE Station..tbNurseDischargeNotice (
    IdNum           VARCHAR(20) NOT NULL,
    HospNum         VARCHAR(20),
    RoomID          VARCHAR(10),
    NoticeDate      DATETIME,
    OrderedDate     DATETIME,
    DischargeNurse  VARCHAR(100),
    Remarks         VARCHAR(250),
    RecordStatus    VARCHAR(1)
);

CREATE TABLE Station..tbNurseDischargeClearance (
    IdNum         VARCHAR(20) NOT NULL,
    RevenueID     VARCHAR(10) NOT NULL,
    ClearDate     DATETIME,
    UserID        VARCHAR(20),
    ClearRemarks  VARCHAR(500),
    PRIMARY KEY (IdNum, RevenueID)
);
