-- The heart station's ECG requests. Holter reports waiting to be written: DELA CRUZ, JOSE
-- (in-patient, the ward's request charged), O'BRIEN, PATRICK (in-patient) and the walk-in
-- cash patient D'SOUZA, LEA (a hospital number with letters, an apostrophe in her address).
-- REYES, MARIA's Holter report is saved already: it opens to be changed.
INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, Status) VALUES
    ('9101', 'HS', '24 HOUR HOLTER MONITORING', 4500, 4950, 5400, 6075, 6750, 4050, 4725, 5625, 6300, 7875, 4950, 5445, 5940, 6680, 7425, 4455, 5200, 6190, 6930, 8660, 'A'),
    ('9102', 'HS', 'ECG READING (12 LEADS)', 350, 385, 420, 475, 525, 315, 370, 440, 490, 610, 385, 420, 465, 520, 580, 345, 405, 485, 540, 670, 'A');

INSERT INTO Patient_Data..tbMaster
    (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, BirthDate, Age, Barangay, Zipcode, SeniorCitizenID) VALUES
    ('W0000017', 'D''SOUZA', 'LEA', 'MARQUEZ', 'F', 'S', '1986-05-21 00:00:00', 39, 'BRGY. ST. JUDE''S, SAN MIGUEL, MANILA', '1005', NULL);

INSERT INTO Clinical_Area..tbECGMaster (RequestNum, HospNum, IdNum, RefNum, ResultStatus, ItemID, TransDate, PatientType, DoctorID) VALUES
    ('26000501', '00012345', '26000123', 'G000120C', '', '9101', '2026-03-09 08:30:00', 'I', '101'),
    ('26000502', '00012492', '26000201', 'G000121C', '', '9101', '2026-03-10 07:10:00', 'I', '103'),
    ('26000503', 'W0000017', 'W0000017', 'GC1010', '', '9101', '2026-03-10 09:15:00', 'C', '102'),
    ('26000504', '00012377', '26000131', 'G000118C', 'Z', '9101', '2026-03-07 10:00:00', 'I', '101');

INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum) VALUES
    ('R000140', '00012345', '26000123', 'I', 'HS', '9101', '24 HOUR HOLTER MONITORING', 1, 4500.00,
     '2026-03-09 08:00:00', '101', '2001', 'ST3', '', 'N', 'X', 'G000120C');
INSERT INTO Station..TBNURSELOGBOOK (RequestNum, HospNum, IDNum, RevenueID, ItemID, Quantity, RequestDate, RecordStatus, ReferenceNum) VALUES
    ('R000140', '00012345', '26000123', 'HS', '9101', 1, '2026-03-09 08:00:00', 'X', 'G000120C');

INSERT INTO Clinical_Area..tbECGLogBook
    (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID, Status, CardioID, LogDate) VALUES
    ('26000504', '00012377', '26000131', '9101', '2026-03-07 00:00:00', '2026-03-08 00:00:00', 'I', '4001', '101', 'A', '105',
     '2026-03-08 15:20:00');
INSERT INTO Clinical_Area..tbECGHolterReport (RequestNum, Height, Weight, BP, ExamTime, FinalReport, SavedDate) VALUES
    ('26000504', '158 cm', '54 kg', '110/70', '24 hrs', 'Predominant rhythm: normal sinus rhythm.' || char(10) ||
     'Occasional isolated PVCs (12 in 24 hours). No pauses.', '2026-03-08 15:20:00');
