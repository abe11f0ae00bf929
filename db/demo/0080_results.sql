-- Exam results in the demo hospital: a dental department, the ear-care staff, a
-- department user who enters results (4001, password "result"), and exams charged or
-- paid for ear care (HC), EMG (MG), EEG (EG) and dental (DT) awaiting their results; one
-- ear-care result already written.

INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, LocationID, StockCardRevenueID, DRCR, LGRP, RecordStatus) VALUES
    ('DT', 'DENTAL', NULL, NULL, 'D', 'R', 'A');
INSERT INTO Build_File..tbCoOtherRevenue
    (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('848', 'HC', 'PURE TONE AUDIOMETRY', 500, 550, 600, 675, 750, 450, 525, 625, 700, 875, 'A'),
    ('921', 'DT', 'ORAL PROPHYLAXIS', 800, 880, 960, 1080, 1200, 720, 840, 1000, 1120, 1400, 'A'),
    ('922', 'DT', 'TOOTH EXTRACTION', 1000, 1100, 1200, 1350, 1500, 900, 1050, 1250, 1400, 1750, 'A');
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate) VALUES
    ('HC', '848', 'PURE TONE AUDIOMETRY', 'Y'),
    ('DT', '921', 'ORAL PROPHYLAXIS', 'Y'),
    ('DT', '922', 'TOOTH EXTRACTION', 'Y');

INSERT INTO Clinical_Area..tbGenericAudiometrist (AudioMetristID, StaffName) VALUES
    ('A01', 'LORNA P. MACARAEG'),
    ('A02', 'BENJIE T. SALCEDO'),
    ('A03', 'CECILIA R. DOMINGO');

-- 4001: the department user who enters the exams' results.
INSERT INTO Password..tbPasswordDepartment (DepartmentID, Department) VALUES ('30', 'DIAGNOSTIC SERVICES');
INSERT INTO Password..tbPasswordMain
    (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Right_Code1, Right_Code2, Position, OriginalDepartment, PasswordHash) VALUES
    ('4001', 'FERRER', 'ROSARIO', 'LAGMAN', '30', 'C', 'C', 'DIAGNOSTIC TECHNICIAN', '30',
     '$argon2id$v=19$m=19456,t=2,p=1$tyd20R6kmZ9tSkOOGjpGoQ$81HLkUrKGouyzznYjOg3xyTV8DwVBXb7cibHwPw1Z/c');
INSERT INTO Password..tbPasswordWoms (EmployeeID, Department) VALUES ('4001', 'DIAGNOSTIC SERVICES');
INSERT INTO Password..tbPasswordMaster (EmployeeID) VALUES ('4001');
INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status) VALUES
    ('4001', '1', 1), ('4001', '3', 0), ('4001', '4', 0), ('4001', '8', 0), ('4001', '9', 1);
-- Ear care first: the user starts in the last revenue granted "Can Access" (EEG).
INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) VALUES
    ('4001', 'HC', 'EAR CARE', 'Y', 1),
    ('4001', 'MG', 'EMG', 'Y', 1),
    ('4001', 'DT', 'DENTAL', 'Y', 1),
    ('4001', 'EG', 'EEG', 'Y', 1);

-- Charged exams awaiting their results (status 'X'), and one ear-care exam whose result
-- (number 1) is written (status 'W').
INSERT INTO Clinical_Area..tbGenericMaster
    (HospNum, IDNum, TransDate, RevenueID, ItemID, Quantity, RefNum, Amount, UserID, RoomID, DoctorID, PatientType,
     RequestNum, ResultID, RecordStatus) VALUES
    ('00012488', '26000198', '2026-03-10 08:10:00', 'HC', '846', 1, 'G000101C', 660, '1002', 'PICU1', '103', 'I', NULL, NULL, 'X'),
    ('00012488', '26000198', '2026-03-10 08:10:00', 'HC', '848', 1, 'G000101C', 550, '1002', 'PICU1', '103', 'I', NULL, NULL, 'X'),
    ('00012345', '26000123', '2026-03-09 14:00:00', 'MG', '912', 1, 'G000095C', 3520, '1002', '306', '101', 'I', NULL, NULL, 'X'),
    ('00012377', '26000131', '2026-03-10 07:30:00', 'EG', '911', 1, 'G000098C', 2640, '1002', '305', '103', 'I', NULL, NULL, 'X'),
    ('00012520', '26004003B', '2026-03-10 08:40:00', 'DT', '921', 1, 'G000102C', 880, '1002', 'OPD', '101', 'O', NULL, NULL, 'X'),
    ('00012441', '26000180', '2026-03-09 11:00:00', 'DT', '922', 1, 'G000093C', 1000, '1002', 'X99', '103', 'I', NULL, NULL, 'X'),
    ('00012463', '26000190', '2026-03-09 16:00:00', 'HC', '847', 1, 'G000094C', 720, '1002', '101', '103', 'I', NULL, 1, 'W');

-- Paid cash assessments (an older series) of an ear-care screening and a dental
-- exam, awaiting their results.
INSERT INTO Billing..tbCashAssessment
    (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDepartment, UserID, RequestDocID, RequestDocName, SpecimenID, PackageCode, RecordStatus, ORNumber, ORDate) VALUES
    ('GC0998', '2026-03-09 07:50:00', '00012500', '26004001B', 'NAVARRO, GRACE', 'HC', '846', 'OAE SCREENING - FIRST TEST', 1, 600,
     'GC', '4001', '101', 'SANTIAGO, RAFAEL', '', '', '1', '0045101', '2026-03-09 08:00:00'),
    ('GC0999', '2026-03-09 08:05:00', '00012541', '26004005B', 'SORIANO, LIZA', 'DT', '921', 'ORAL PROPHYLAXIS', 1, 800,
     'GC', '4001', '101', 'SANTIAGO, RAFAEL', '', '', '1', '0045102', '2026-03-09 08:15:00');

INSERT INTO Clinical_Area..tbOAEResults
    (ResultID, RefNum, HospNum, IDNum, ItemID, ReadersID, AudiometristID, FirstRightEar, SecondRightEar, FirstLeftEar,
     SecondLeftEar, Comments, VerifiedDate) VALUES
    (1, 'G000094C', '00012463', '26000190', '847', '105', 'A02', 0, 1, 0, 1,
     'Second test passed after the ear canals were cleared; the patient''s mother was told.', '2026-03-09 16:40:00');
