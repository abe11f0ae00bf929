-- Rights administration: the administrator password, the staff master list, the
-- catalogue of menus, files and reports that rights are granted on, and the default
-- department's rights code.

-- The administrator password is the client name followed by this text; it is the one
-- the hospital's other programs share, so it stays in the hospital's information.
ALTER TABLE Patient_Data..tbHospitalInfo ADD COLUMN OPDPassword VARCHAR(50);

ALTER TABLE Password..tbPasswordWoms ADD COLUMN UserRights VARCHAR(10);

-- Every employee of the hospital once, whatever the departments they work in.
CREATE TABLE Password..tbPasswordMaster (
    EmployeeID  VARCHAR(20) PRIMARY KEY
);

-- What rights are granted on: MenuType 'A' with MenuGroup '1' are the menus, 'A' with
-- '2' the files, 'B' with '2' the reports. A number belongs to one list only; the
-- main window reads the numbers 1 to 9 of the menus.
CREATE TABLE Clinical_Area..tbGenericMenu (
    MenuID       INTEGER PRIMARY KEY,
    MenuType     VARCHAR(1) NOT NULL,
    MenuGroup    VARCHAR(1) NOT NULL,
    Description  VARCHAR(100) NOT NULL
);
CREATE INDEX Clinical_Area..ixGenericMenuList ON Clinical_Area..tbGenericMenu (MenuType, MenuGroup, MenuID);
