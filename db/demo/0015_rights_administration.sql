-- The administrator password of the demo hospital is "BGH" followed by "Admin2026".
UPDATE Patient_Data..tbHospitalInfo SET OPDPassword = 'Admin2026';

UPDATE Password..tbPasswordWoms SET UserRights = 'U1';

INSERT INTO Password..tbPasswordMaster (EmployeeID) VALUES ('1001'), ('1002'), ('2001');

-- The main window's menu items (menus), its toolbar windows (files) and its reports.
INSERT INTO Clinical_Area..tbGenericMenu (MenuID, MenuType, MenuGroup, Description) VALUES
    (1, 'A', '1', 'File'),
    (2, 'A', '1', 'Reports'),
    (3, 'A', '1', 'Cash Assessment'),
    (4, 'A', '1', 'Post Charge'),
    (5, 'A', '1', 'User Rights'),
    (6, 'A', '1', 'Module Setting'),
    (7, 'A', '1', 'User Logs'),
    (8, 'A', '1', 'Assessment Status'),
    (9, 'A', '1', 'Result Entry'),
    (10, 'A', '1', 'Department Access'),
    (11, 'A', '1', 'Revenue Access'),
    (12, 'A', '1', 'Deparmental Staff'),
    (13, 'A', '1', 'Exit'),
    (14, 'A', '1', 'Result Inquiry'),
    (21, 'A', '2', 'Patient List'),
    (22, 'A', '2', 'Cash Assessment Entry'),
    (23, 'A', '2', 'Post Charges'),
    (24, 'A', '2', 'Results'),
    (25, 'A', '2', 'Receivables'),
    (26, 'A', '2', 'CSR Request'),
    (27, 'A', '2', 'Pharmacy'),
    (28, 'A', '2', 'Pending Requests'),
    (41, 'B', '2', 'Audit Report'),
    (42, 'B', '2', 'Summary Report'),
    (43, 'B', '2', 'Income Report - Detailed'),
    (44, 'B', '2', 'Income Report - Summary'),
    (45, 'B', '2', 'Price List');

-- The administrator holds every right of the lists too.
INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status)
SELECT '1001', CAST(MenuID AS VARCHAR(10)), 1 FROM Clinical_Area..tbGenericMenu WHERE MenuID > 9;
