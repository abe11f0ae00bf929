-- The demo clerk's (1002) cash assessments: GC1001 still waiting for payment, GC1002
-- paid under OR 0045123 (one of its lines already credited back and waiting for the
-- cashier), GC1003 revoked. The next assessment is GC1004, the next advice OP16.
INSERT INTO Billing..tbAssessmentNum (AssessmentNum, CMAdvisenum) VALUES (1004, 16);

INSERT INTO Billing..tbCashAssessment
    (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDepartment, UserID, RequestDocID, RequestDocName, SpecimenID, PackageCode, RecordStatus, ORNumber, ORDate) VALUES
    ('GC1001', '2026-03-10 08:30:00', '00012500', '26004001B', 'NAVARRO, GRACE', 'LB', '1001', 'COMPLETE BLOOD COUNT', 1, 250,
     'GC', '1002', '101', 'SANTIAGO, RAFAEL', '01', '', '0', NULL, NULL),
    ('GC1001', '2026-03-10 08:30:00', '00012500', '26004001B', 'NAVARRO, GRACE', 'XR', '101', 'CHEST PA', 1, 350,
     'GC', '1002', '101', 'SANTIAGO, RAFAEL', '', '', '0', NULL, NULL),
    ('GC1002', '2026-03-10 08:45:00', '00012512', '26004002B', 'FLORES, DANIEL', 'LB', '1002', 'PLATELET COUNT', 1, 150,
     'GC', '1002', '103', 'REYES, JOSE', '01', '', '1', '0045123', '2026-03-10 09:02:00'),
    ('GC1002', '2026-03-10 08:45:00', '00012512', '26004002B', 'FLORES, DANIEL', 'LB', '1004', 'BLOOD TYPING', 1, 180,
     'GC', '1002', '103', 'REYES, JOSE', '01', '', '1', '0045123', '2026-03-10 09:02:00'),
    ('GC1002', '2026-03-10 08:45:00', '00012512', '26004002B', 'FLORES, DANIEL', 'XR', '104', 'KUB', 1, 400,
     'GC', '1002', '103', 'REYES, JOSE', '', '', '1', '0045123', '2026-03-10 09:02:00'),
    ('GC1002', '2026-03-10 08:45:00', '00012512', '26004002B', 'FLORES, DANIEL', 'XR', '101', 'CHEST PA', 1, 350,
     'GC', '1002', '103', 'REYES, JOSE', '', '', '1', '0045123', '2026-03-10 09:02:00'),
    ('GC1003', '2026-03-09 15:10:00', '00012541', '26004005B', 'SORIANO, LIZA', 'LB', '1003', 'PROTHROMBIN TIME', 1, 400,
     'GC', '1002', '101', 'SANTIAGO, RAFAEL', '03', '', 'R', NULL, NULL);
UPDATE Billing..tbCashAssessment SET RevokedDate = '2026-03-09 15:40:00' WHERE RefNum = 'GC1003';

INSERT INTO Billing..tbCashCMAdvise
    (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, PatientName, UnitPrice, Quantity, Amount, UserID, Status) VALUES
    ('OP15', '2026-03-10 09:20:00', 'XR', '101', '0045123', 'FLORES, DANIEL', 350, 1, 350, '1001', '2');
