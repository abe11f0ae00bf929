-- The wards' requests waiting for the charge department, as the demo clerk (1002, GC)
-- lists them in Pending Requests beside the earlier demo requests: the department's own
-- services, each with a doctor of the doctor master.
INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum) VALUES
    ('R000148', '00012402', '26000152', 'I', 'GC', '901', 'NURSING CARE SERVICE', 1, 180.00,
     '2026-03-10 09:05:00', '103', '2001', 'ST4', '', 'N', '', NULL),
    ('R000149', '00012402', '26000152', 'I', 'GC', '902', 'OXYGEN PER HOUR', 2, 290.00,
     '2026-03-10 09:06:00', '103', '2001', 'ST4', 'Two hours', 'N', '', NULL);

-- BAUTISTA, CARMEN's minor suturing (her doctor D'ANGELO) and GARCIA, ELENA's oxygen.
INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum) VALUES
    ('R000150', '00012428', '26000171', 'I', 'GC', '903', 'MINOR SUTURING', 1, 935.00,
     '2026-03-10 09:20:00', '104', '2001', 'ST2', 'Laceration, left forearm', 'Y', '', NULL),
    ('R000151', '00012402', '26000152', 'I', 'GC', '902', 'OXYGEN PER HOUR', 3, 330.00,
     '2026-03-10 09:35:00', '103', '2001', 'ST4', '', 'N', NULL, NULL);

-- The ward's own record of the same requests, in the nurse log book.
INSERT INTO Station..TBNURSELOGBOOK
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, RequestDate,
     DoctorID, UserID, StationID, Remarks, Stat, FromDepartment, RecordStatus)
    SELECT RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount, RequestDate,
           DoctorID, UserID, StationID, Remarks, Stat, 'GC', RecordStatus
    FROM Station..tbNurseCommunicationFile
    WHERE RequestNum IN ('R000148', 'R000149', 'R000150', 'R000151');

-- A second discharge notice, for a patient with nothing pending in GC: the department
-- clears him. REYES, MARIA's notice stays refused while her GC request waits.
INSERT INTO Station..tbNurseDischargeNotice
    (IdNum, HospNum, RoomID, NoticeDate, OrderedDate, DischargeNurse, Remarks, RecordStatus) VALUES
    ('26000184', '00012450', '310', '2026-03-10 10:05:00', '2026-03-10 09:50:00', 'ANA L. GARCIA',
     'Home medicines explained to the family', 'P');
