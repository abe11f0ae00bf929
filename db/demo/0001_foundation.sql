-- The demo hospital: its information, module settings, revenues and three employees.
-- The employees' passwords are not here, only their hashes (the README lists the
-- demo logins).

INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, Address2, TelNo, isHmoRate, ClientName, MTSServerName, ByGeneric)
VALUES ('BREVANTA GENERAL HOSPITAL', '1200 Rizal Avenue, Sta. Cruz', 'Manila', '(02) 8711-4000', 1, 'BGH', '', 0);

INSERT INTO Clinical_Area..TbGenericModuleSettings
    (AllowSingleRevenue, IsAllowShowLabSpecimen, IsAllowShowDiscount, IsAllowChargeChangePrice,
     isAllowNewStatRate, IsAllowAssessmentRateG, IsAllowHMORate, AllowHmoSocializedPricing)
VALUES (0, 1, 1, 0, 1, 0, 1, 0);

INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, DRCR, LGRP, RecordStatus) VALUES
    ('GC', 'GENERIC CHARGING', NULL, NULL, 'D', 'R', 'A'),
    ('LB', 'LABORATORY', NULL, NULL, 'D', 'R', 'A'),
    ('XR', 'X-RAY', NULL, NULL, 'D', 'R', 'A'),
    ('US', 'ULTRASOUND', NULL, NULL, 'D', 'R', 'A'),
    ('CT', 'CT SCAN', NULL, NULL, 'D', 'R', 'A'),
    ('PT', 'PHYSICAL THERAPY', NULL, NULL, 'D', 'R', 'A'),
    ('PA', 'PULMONARY', NULL, NULL, 'D', 'R', 'A'),
    ('AU', 'AUDIOMETRY', NULL, NULL, 'D', 'R', 'A'),
    ('HS', 'HEART STATION', NULL, NULL, 'D', 'R', 'A'),
    ('NU', 'NUCLEAR MEDICINE', NULL, NULL, 'D', 'R', 'A'),
    ('NE', 'NEUROLOGY', NULL, NULL, 'D', 'R', 'A'),
    ('MI', 'MAGNETIC RESONANCE IMAGING', NULL, NULL, 'D', 'R', 'A'),
    ('WC', 'CENTER FOR WOMEN', NULL, NULL, 'D', 'R', 'A'),
    ('MM', 'MAMMOGRAPHY', NULL, NULL, 'D', 'R', 'A'),
    ('HC', 'EAR CARE', NULL, NULL, 'D', 'R', 'A'),
    ('EG', 'EEG', NULL, NULL, 'D', 'R', 'A'),
    ('MG', 'EMG', NULL, NULL, 'D', 'R', 'A'),
    ('EC', 'EYE CARE', NULL, NULL, 'D', 'R', 'A'),
    ('EY', 'ENDOSCOPY', NULL, NULL, 'D', 'R', 'A'),
    ('RR', 'RECOVERY ROOM', NULL, NULL, 'D', 'R', 'A'),
    ('PH', 'PHARMACY', 'PHARM', 'PH', 'D', 'R', 'A'),
    ('CS', 'CENTRAL SUPPLY', 'CSR', 'CS', 'D', 'R', 'A'),
    ('MD', 'DOCTOR''S FEE', NULL, NULL, 'D', 'R', 'A'),
    ('SCD', 'SENIOR CITIZEN DISCOUNT', NULL, NULL, 'C', 'D', 'A'),
    ('EMD', 'EMPLOYEE DISCOUNT', NULL, NULL, 'C', 'D', 'A'),
    ('PWD', 'PERSON WITH DISABILITY DISCOUNT', NULL, NULL, 'C', 'D', 'A');

INSERT INTO Password..tbPasswordDepartment (DepartmentID, Department) VALUES
    ('00', 'ADMINISTRATION'),
    ('GC', 'GENERIC CHARGING'),
    ('18', 'NURSING SERVICE'),
    ('20', 'INFORMATION TECHNOLOGY');

-- 1001 administrator (password "admin"), 1002 charge clerk ("clerk"), 2001 ward nurse ("nurse").
INSERT INTO Password..tbPasswordMain
    (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Right_Code1, Right_Code2, Position, OriginalDepartment, PasswordHash) VALUES
    ('1001', 'SANTOS', 'MARIA', 'REYES', '00', 'A', 'A', 'SYSTEM ADMINISTRATOR', '00',
     '$argon2id$v=19$m=19456,t=2,p=1$YCnB0Np2zETzhiqG40tlJg$iUIqp+LBz13SM1wiTOR4KxTnf68FvV6dKpbjcWB/l/M'),
    ('1001', 'SANTOS', 'MARIA', 'REYES', 'GC', 'A', 'A', 'SYSTEM ADMINISTRATOR', '00',
     '$argon2id$v=19$m=19456,t=2,p=1$YCnB0Np2zETzhiqG40tlJg$iUIqp+LBz13SM1wiTOR4KxTnf68FvV6dKpbjcWB/l/M'),
    ('1002', 'DELA CRUZ', 'JUAN', 'BAUTISTA', 'GC', 'C', 'C', 'CHARGE CLERK', 'GC',
     '$argon2id$v=19$m=19456,t=2,p=1$+qjqsTGGGVrmcBKw7DAdsg$2PL6tI8F79HUZWJZvUOOZHR3NjcbrCwlcYSd4eRXJTo'),
    ('2001', 'GARCIA', 'ANA', 'LOPEZ', '18', 'N', 'N', 'WARD NURSE', '18',
     '$argon2id$v=19$m=19456,t=2,p=1$YaIenx/jhdQ1t5qC0R99lw$uS8eMDI09ZuPH6j1U9iYFvRHXJNjpaUm2f0qX1a4Cts');

INSERT INTO Password..tbPasswordWoms (EmployeeID, Department) VALUES
    ('1001', 'Generic Charging'),
    ('1002', 'GENERIC CHARGING'),
    ('2001', 'NURSING SERVICE');
