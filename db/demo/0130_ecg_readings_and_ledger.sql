-- Electrocardiogram readings waiting to be written: DELA CRUZ, JOSE (in-patient, the
-- ward's request charged), NAVARRO, GRACE (out-patient visit, the emergency room's
-- request charged) and O'BRIEN, PATRICK (in-patient, a quote in the name). DELA CRUZ,
-- JOSE's earlier reading is saved already: it opens to be changed, and his ECG ledger
-- shows it beside the Holter report and the reading still waiting.
INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, TransDate, PatientType, DoctorID) VALUES
    ('26000505', '00012345', '26000123', 'G000122C', '', '9102', '2026-03-10 08:45:00', 'I', '101'),
    ('26000506', '00012500', '26004001B', 'G000123C', '', '9102', '2026-03-10 07:40:00', 'O', '101'),
    ('26000507', '00012492', '26000201', 'G000124C', '', '9102', '2026-03-10 09:05:00', 'I', '103'),
    ('26000508', '00012345', '26000123', 'G000119C', 'Z', '9102', '2026-03-06 16:10:00', 'I', '101');

INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum) VALUES
    ('R000141', '00012345', '26000123', 'I', 'HS', '9102', 'ECG READING (12 LEADS)', 1, 420.00,
     '2026-03-10 08:30:00', '101', '2001', 'ST3', '', 'N', 'X', 'G000122C'),
    ('R000142', '00012500', '26004001B', 'O', 'HS', '9102', 'ECG READING (12 LEADS)', 1, 350.00,
     '2026-03-10 07:30:00', '101', '2001', 'ER', '', 'Y', 'X', 'G000123C');
INSERT INTO Station..TBNURSELOGBOOK (RequestNum, HospNum, IDNum, RevenueID, ItemID, Quantity, RequestDate, RecordStatus, ReferenceNum) VALUES
    ('R000141', '00012345', '26000123', 'HS', '9102', 1, '2026-03-10 08:30:00', 'X', 'G000122C'),
    ('R000142', '00012500', '26004001B', 'HS', '9102', 1, '2026-03-10 07:30:00', 'X', 'G000123C');

INSERT INTO Clinical_Area..tbECGLogBook
    (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, Status, CardioID, LogDate) VALUES
    ('26000508', '00012345', '26000123', '9102', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 'I', '4001', '101', 'A', '105',
     '2026-03-06 17:05:00');
INSERT INTO Clinical_Area..tbHrtECG
    (RequestNum, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, Rhythm, BP, ResidentID, ExamTime,
     WT, QT, axis, TransitionalZone, Position, resultdate, diagnosis, CardioID, SavedDate) VALUES
    ('26000508', '78', '78', 'Normal', '0.16 sec', 'Normal', 'Isoelectric', 'Upright', '0.08 sec',
     'Normal sinus rhythm. Within normal limits.', 'Sinus', '130/80', '106', '4:40 PM', '68 kg', '0.38 sec', '+60',
     'V3', 'Intermediate', '2026-03-06 16:40:00', 'Chest pain on admission; rule out ischemia.', '105',
     '2026-03-06 17:05:00');

UPDATE Patient_Data..tbHospitalInfo SET TIN = '004-215-678-000';
