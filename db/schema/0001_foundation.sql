-- The hospital, its module settings, its revenue codes and its employees.
-- Text columns compare without regard to letter case, as on the hospital's server.

CREATE TABLE Patient_Data..tbHospitalInfo (
    Company        VARCHAR(100),
    Address1       VARCHAR(150),
    Address2       VARCHAR(150),
    TelNo          VARCHAR(50),
    isHmoRate      INTEGER DEFAULT 0,
    ClientName     VARCHAR(50),
    MTSServerName  VARCHAR(50),
    ByGeneric      INTEGER DEFAULT 0
);

CREATE TABLE Clinical_Area..TbGenericModuleSettings (
    AllowSingleRevenue         INTEGER,
    IsAllowShowLabSpecimen     INTEGER,
    IsAllowShowDiscount        INTEGER,
    IsAllowChargeChangePrice   INTEGER,
    isAllowNewStatRate         INTEGER,
    IsAllowAssessmentRateG     INTEGER,
    IsAllowHMORate             INTEGER,
    AllowHmoSocializedPricing  INTEGER
);

-- The revenue (department) master. LocationID is the inventory location of revenues
-- that carry stock; StockCardRevenueID 'PH' marks revenues on the pharmacy's stock card;
-- DRCR 'C' with LGRP 'D' marks the discount types.
CREATE TABLE Build_File..tbCoRevenueCode (
    RevenueID           VARCHAR(10) PRIMARY KEY,
    ItemName            VARCHAR(100),
    LocationID          VARCHAR(10),
    StockCardRevenueID  VARCHAR(10),
    DRCR                VARCHAR(1),
    LGRP                VARCHAR(5),
    RecordStatus        VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Password..tbPasswordDepartment (
    DepartmentID  VARCHAR(10) PRIMARY KEY,
    Department    VARCHAR(100)
);

-- One row per employee and department. PasswordHash holds a salted, slow hash
-- (Argon2id, "$argon2id$v=19$m=...,t=...,p=...$salt$hash"; older rows may hold the earlier
-- "pbkdf2-sha256$iterations$salt$hash", replaced at the next login); no password is ever stored.
CREATE TABLE Password..tbPasswordMain (
    EmployeeID          VARCHAR(20) NOT NULL,
    LastName            VARCHAR(50),
    FirstName           VARCHAR(50),
    MiddleName          VARCHAR(50),
    DepartmentID        VARCHAR(10) NOT NULL,
    Right_Code1         VARCHAR(10),
    Right_Code2         VARCHAR(10),
    Position            VARCHAR(50),
    OriginalDepartment  VARCHAR(10),
    PasswordHash        VARCHAR(200),
    PRIMARY KEY (EmployeeID, DepartmentID)
);

-- The department each employee works in by default (the ward or office name).
CREATE TABLE Password..tbPasswordWoms (
    EmployeeID  VARCHAR(20) PRIMARY KEY,
    Department  VARCHAR(100)
);
