-- Ward medicine and supply requests. The wards' pharmacy stock is inventory location
-- '20', the central-supply room's '21' (rows of Inventory..tbInvent like any other
-- location's).

-- The generics of the list by generic name: a supply requested by its generic code is
-- named by the generic and its classification.
CREATE TABLE Inventory..tbInvGeneric (
    GenericID           VARCHAR(20) PRIMARY KEY,
    GenericName         VARCHAR(100),
    ClassificationName  VARCHAR(100)
);

-- The master files' user-log lines (BUILD_FILE..spBuild_LogUserUpdate): who did what,
-- from which department, stamped with the database's clock.
CREATE TABLE Build_File..tbLogUserUpdate (
    LogDate         DATETIME,
    UserID          VARCHAR(20),
    DepartmentCode  VARCHAR(10),
    Remarks         VARCHAR(255)
);
CREATE INDEX Build_File..ixLogUserUpdateUser ON Build_File..tbLogUserUpdate (UserID, LogDate);
