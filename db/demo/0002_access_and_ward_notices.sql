-- Rights of the three demo employees: the administrator has every right, the charge
-- clerk some, the ward nurse few.
INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status) VALUES
    ('1001', '1', 1), ('1001', '2', 1), ('1001', '3', 1), ('1001', '4', 1), ('1001', '5', 1),
    ('1001', '6', 1), ('1001', '7', 1), ('1001', '8', 1), ('1001', '9', 1),
    ('1002', '1', 1), ('1002', '3', 1), ('1002', '4', 1), ('1002', '5', 0), ('1002', '6', 0),
    ('1002', '8', 1), ('1002', '9', 0),
    ('2001', '1', 1), ('2001', '3', 0), ('2001', '4', 0), ('2001', '8', 0), ('2001', '9', 0);

-- Revenue access, in the order it was granted (the last "Can Access" revenue is the one
-- a user starts in). The nurse charges no revenue.
INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) VALUES
    ('1001', 'LB', 'LABORATORY', 'Y', 1),
    ('1001', 'XR', 'X-RAY', 'Y', 1),
    ('1001', 'PH', 'PHARMACY', 'Y', 1),
    ('1001', 'CS', 'CENTRAL SUPPLY', 'Y', 1),
    ('1001', 'RR', 'RECOVERY ROOM', 'N', 0),
    ('1001', 'GC', 'GENERIC CHARGING', 'Y', 1),
    ('1002', 'PH', 'PHARMACY', 'I', 1),
    ('1002', 'GC', 'GENERIC CHARGING', 'Y', 1);

-- Ward requests waiting in the department (three for GC, one for the laboratory) and
-- one already charged.
INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum) VALUES
    ('R000101', '00012345', '26000123', 'I', 'GC', 'GC001', 'NEBULIZATION', 1, 350.00,
     '2026-03-10 07:45:00', 'D0012', '2001', 'ST3', '', 'N', '', NULL),
    ('R000102', '00012345', '26000123', 'I', 'GC', 'GC014', 'ECG 12 LEADS', 1, 600.00,
     '2026-03-10 08:05:00', 'D0012', '2001', 'ST3', 'Before noon', 'Y', NULL, NULL),
    ('R000103', '00012377', '26000131', 'I', 'GC', 'GC001', 'NEBULIZATION', 2, 700.00,
     '2026-03-10 08:30:00', 'D0040', '2001', 'ST2', '', 'N', '', NULL),
    ('R000104', '00012377', '26000131', 'I', 'LB', 'LB020', 'COMPLETE BLOOD COUNT', 1, 250.00,
     '2026-03-10 08:31:00', 'D0040', '2001', 'ST2', '', 'N', '', NULL),
    ('R000090', '00012345', '26000123', 'I', 'GC', 'GC001', 'NEBULIZATION', 1, 350.00,
     '2026-03-09 16:10:00', 'D0012', '2001', 'ST3', '', 'N', 'X', 'G000001C');

-- A final discharge order for one patient, not yet cleared by GC (the laboratory has
-- cleared it).
INSERT INTO Station..tbNurseDischargeNotice
    (IdNum, HospNum, RoomID, NoticeDate, OrderedDate, DischargeNurse, Remarks, RecordStatus) VALUES
    ('26000131', '00012377', '305', '2026-03-10 09:15:00', '2026-03-10 09:00:00', 'ANA L. GARCIA',
     'May go home after lunch', 'F');
INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate, UserID, ClearRemarks) VALUES
    ('26000131', 'LB', '2026-03-10 09:40:00', '1001', 'No pending laboratory work');
