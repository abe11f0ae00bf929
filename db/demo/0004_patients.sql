-- Demo patients: in-patients in rooms of every class (a company account, personal
-- accounts, a special patient, a closed account, a discharge notice, one cleared by the
-- pharmacy, one in a room missing from the room classification), out-patient visits, and
-- a few discharged admissions that the search finds by name or number.

INSERT INTO Build_File..tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES
    ('S', 'SINGLE'), ('M', 'MARRIED'), ('W', 'WIDOWED'), ('SP', 'SEPARATED');

INSERT INTO Build_File..tbCoCompany (AccountNum, Company, RecordStatus) VALUES
    ('C0001', 'ACME MANUFACTURING CORP.', 'A'),
    ('C0002', 'MEDIHEALTH HMO INC.', 'A'),
    ('C0003', 'PACIFIC SHIPPING LINES', 'A');

INSERT INTO Build_File..tbCoRoomClass (RoomClassID, Description) VALUES
    ('B', 'WARD'), ('C', 'SEMI-PRIVATE'), ('D', 'PRIVATE'), ('E', 'SUITE'), ('G', 'INTENSIVE CARE');

-- Room 310 carries its class in lower case; room X99 has a class the classification
-- does not know.
INSERT INTO Build_File..TbCoRoom (RoomID, Description, RoomClassID, StationID, RecordStatus) VALUES
    ('101', 'WARD 101', 'B', 'ST1', 'A'),
    ('102', 'WARD 102', 'B', 'ST1', 'A'),
    ('201', 'SEMI-PRIVATE 201', 'C', 'ST2', 'A'),
    ('202', 'SEMI-PRIVATE 202', 'C', 'ST2', 'A'),
    ('305', 'PRIVATE 305', 'D', 'ST2', 'A'),
    ('306', 'PRIVATE 306', 'D', 'ST3', 'A'),
    ('310', 'PRIVATE 310', 'd', 'ST3', 'A'),
    ('401', 'SUITE 401', 'E', 'ST3', 'A'),
    ('ICU1', 'INTENSIVE CARE BED 1', 'G', 'ICU', 'A'),
    ('NUR1', 'NURSERY 1', 'G', 'NUR', 'A'),
    ('PICU1', 'PEDIATRIC ICU BED 1', 'G', 'PICU', 'A'),
    ('X99', 'ANNEX 99', 'Z', 'ST1', 'A');

INSERT INTO Build_File..tbExecPackageCode (PackageID, Description) VALUES
    ('EX01', 'EXECUTIVE CHECK-UP GOLD');
INSERT INTO Build_File..tbCoADmPackage (PackageID, Package) VALUES
    ('AP01', 'NORMAL DELIVERY PACKAGE'),
    ('AP02', 'CATARACT SURGERY PACKAGE');

INSERT INTO Patient_Data..tbMaster
    (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus, BirthDate, Age, Barangay, Zipcode, SeniorCitizenID) VALUES
    ('00012345', 'DELA CRUZ', 'JOSE', 'MARTINEZ', 'M', 'M', '1958-04-12 00:00:00', 67, 'BRGY. SAN ANTONIO, PASIG CITY', '1600', 'OSCA-PSG-0417'),
    ('00012377', 'REYES', 'MARIA', 'SANTOS', 'F', 'S', '1990-07-02 00:00:00', 35, 'BRGY. MALATE, MANILA', '1004', NULL),
    ('00012390', 'SANTOS', 'ANTONIO', 'GARCIA', 'M', 'M', '1975-01-23 00:00:00', 51, 'BRGY. POBLACION, MAKATI CITY', '1210', NULL),
    ('00012402', 'GARCIA', 'ELENA', 'LIM', 'F', 'W', '1949-11-05 00:00:00', 76, 'BRGY. KAPITOLYO, PASIG CITY', '1603', NULL),
    ('00012415', 'TAN', 'ROBERTO', 'CHUA', 'M', 'M', '1968-09-30 00:00:00', 57, 'BRGY. BINONDO, MANILA', '1006', NULL),
    ('00012428', 'BAUTISTA', 'CARMEN', 'VILLANUEVA', 'F', 'M', '1982-03-14 00:00:00', 43, 'BRGY. SAN ROQUE, MARIKINA CITY', '1801', NULL),
    ('00012433', 'MENDOZA', 'RAFAEL', 'AQUINO', 'M', 'S', '1995-12-01 00:00:00', 30, 'BRGY. UGONG, VALENZUELA CITY', '1438', NULL),
    ('00012441', 'VILLANUEVA', 'LUZ', 'RAMOS', 'F', 'S', '2001-06-18 00:00:00', 24, 'BRGY. BAGUMBAYAN, TAGUIG CITY', '1630', NULL),
    ('00012450', 'AQUINO', 'PEDRO', 'SANTOS', 'M', 'M', '1960-02-29 00:00:00', 66, 'BRGY. FORBES PARK, MAKATI CITY', '1219', NULL),
    ('00012463', 'CRUZ', 'TERESA', 'DIAZ', 'F', 'M', '1993-08-08 00:00:00', 32, 'BRGY. SAN ISIDRO, PARANAQUE CITY', '1700', NULL),
    ('00012470', 'LIM', 'HENRY', 'GO', 'M', 'M', '1979-05-20 00:00:00', 46, 'BRGY. GREENHILLS, SAN JUAN CITY', '1502', NULL),
    ('00012488', 'RAMOS', 'SOFIA', 'DE LEON', 'F', 'S', '2019-10-10 00:00:00', 6, 'BRGY. TANDANG SORA, QUEZON CITY', '1116', NULL),
    ('00012492', 'O''BRIEN', 'PATRICK', 'REYES', 'M', 'M', '1971-04-04 00:00:00', 54, 'BRGY. BEL-AIR, MAKATI CITY', '1209', NULL),
    ('00012499', 'DELA PAZ', 'ISABEL', 'MORALES', 'F', 'S', '1988-12-24 00:00:00', 37, 'BRGY. SANTOLAN, PASIG CITY', '1610', NULL),
    ('00012500', 'NAVARRO', 'GRACE', 'PADILLA', 'F', 'S', '1999-02-11 00:00:00', 27, 'BRGY. CUPANG, MUNTINLUPA CITY', '1771', NULL),
    ('00012512', 'FLORES', 'DANIEL', 'ROXAS', 'M', 'M', '1985-07-19 00:00:00', 40, 'BRGY. PINAGSAMA, TAGUIG CITY', '1630', NULL),
    ('00012520', 'CASTILLO', 'ANGELA', 'REYES', 'F', 'M', '1977-03-03 00:00:00', 49, 'BRGY. LOYOLA HEIGHTS, QUEZON CITY', '1108', NULL),
    ('00012533', 'PASCUAL', 'MIGUEL', 'TORRES', 'M', 'S', '2003-11-27 00:00:00', 22, 'BRGY. MALANDAY, MARIKINA CITY', '1805', NULL),
    ('00012541', 'SORIANO', 'LIZA', 'CRUZ', 'F', 'M', '1964-01-15 00:00:00', 62, 'BRGY. SAN DIONISIO, PARANAQUE CITY', '1700', NULL),
    ('00012555', 'DIZON', 'MARK', 'VALDEZ', 'M', 'S', '1997-09-09 00:00:00', 28, 'BRGY. HULO, MANDALUYONG CITY', '1550', NULL);

-- Current admissions (no discharge date), then older ones that have gone home.
--  26000123 company account (ACME), senior citizen          26000131 company account, discharge notice
--  26000140 personal account                                 26000152 special patient (rate F)
--  26000160 account closed by billing                        26000171 cleared by the pharmacy
--  26000175 intensive care, patients' own medicine           26000180 room missing from the classification
--  26000184 VIP with an executive package                    26000190 admission package, pre-dialysis
--  26000195 HMO account in the nursery                       26000198 pediatric intensive care
INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum, AttendingDr1, isSpecial, BillingDate, DcrDate) VALUES
    ('26000123', '00012345', '2026-03-06 14:20:00', '306', 'C0001', '101', 0, NULL, NULL),
    ('26000131', '00012377', '2026-03-07 09:05:00', '305', 'C0003', '103', 0, NULL, NULL),
    ('26000140', '00012390', '2026-03-07 22:40:00', '201', '00012390', '101', 0, NULL, NULL),
    ('26000152', '00012402', '2026-03-08 08:15:00', '401', 'C0001', '103', 1, NULL, NULL),
    ('26000160', '00012415', '2026-03-02 11:00:00', '102', '00012415', '101', 0, '2026-03-09 16:30:00', NULL),
    ('26000171', '00012428', '2026-03-05 18:45:00', '202', 'C0003', '103', 0, NULL, NULL),
    ('26000175', '00012433', '2026-03-08 02:10:00', 'ICU1', '00012433', '101', 0, NULL, NULL),
    ('26000180', '00012441', '2026-03-09 10:30:00', 'X99', '00012441', '103', 0, NULL, NULL),
    ('26000184', '00012450', '2026-03-09 13:00:00', '310', 'C0001', '101', 0, NULL, NULL),
    ('26000190', '00012463', '2026-03-09 15:25:00', '101', '00012463', '103', 0, NULL, NULL),
    ('26000195', '00012470', '2026-03-09 19:50:00', 'NUR1', 'C0002', '101', 0, NULL, NULL),
    ('26000198', '00012488', '2026-03-10 01:35:00', 'PICU1', 'C0002', '103', 0, NULL, NULL),
    ('26000201', '00012492', '2026-03-10 06:05:00', '201', 'C0003', '101', 0, NULL, NULL),
    ('26000205', '00012499', '2026-03-10 07:40:00', '306', '00012499', '103', 0, NULL, NULL),
    ('25009876', '00012345', '2025-11-14 10:00:00', '202', 'C0001', '101', 0, '2025-11-20 15:00:00', '2025-11-20 14:00:00'),
    ('25010442', '00012390', '2025-12-01 08:30:00', '101', '00012390', '103', 0, '2025-12-04 11:20:00', '2025-12-04 10:00:00');

INSERT INTO Patient_Data..tbPatient2 (IDNum, transplantID, dialysisID, PackageID, VIP, PatientsMed) VALUES
    ('26000123', '0', '0', NULL, 0, 0),
    ('26000131', '0', '0', NULL, 0, 0),
    ('26000140', '0', '0', NULL, 0, 0),
    ('26000152', '0', '0', NULL, 0, 0),
    ('26000160', '0', '0', NULL, 0, 0),
    ('26000171', '0', '0', NULL, 0, 0),
    ('26000175', '1', '0', NULL, 0, 1),
    ('26000180', NULL, NULL, NULL, NULL, NULL),
    ('26000184', '0', '0', 'EX01', 1, 0),
    ('26000190', '0', '1', 'AP01', 0, 0),
    ('26000195', '0', '0', NULL, 0, 0),
    ('26000198', '0', '0', NULL, 0, 0);

-- Out-patient visits: an emergency-room visit, a company account, a special patient, a
-- closed account, a personal account and one with special mark 9.
INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, DoctorID1, ERNum, PackageID, isSpecial, BillingDate, DcrDate) VALUES
    ('26004001B', '00012500', '2026-03-10 07:10:00', '00012500', '101', '1045', NULL, 0, NULL, NULL),
    ('26004002B', '00012512', '2026-03-10 08:00:00', 'C0001', '103', NULL, NULL, 0, NULL, NULL),
    ('26004003B', '00012520', '2026-03-10 08:20:00', 'C0003', '101', NULL, 'AP02', 1, NULL, NULL),
    ('26004004B', '00012533', '2026-03-09 09:45:00', '00012533', '103', NULL, NULL, 0, '2026-03-09 12:00:00', NULL),
    ('26004005B', '00012541', '2026-03-10 09:05:00', '00012541', '101', NULL, NULL, 0, NULL, NULL),
    ('26004006B', '00012555', '2026-03-10 09:30:00', 'C0002', '103', NULL, NULL, 9, NULL, NULL),
    ('25007713B', '00012345', '2025-10-02 13:00:00', 'C0001', '101', NULL, NULL, 0, '2025-10-02 16:00:00', '2025-10-02 15:30:00');

-- Personal accounts may not be charged until the department switches setting 3 on.
INSERT INTO Clinical_Area..tblGenericSettings (ID, Description, Status) VALUES
    ('2', 'Allow cash credit memo advices', 1),
    ('3', 'Allow charges and requests for patients with a personal account', 0);

-- The pharmacy has cleared one patient for discharge.
INSERT OR IGNORE INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate, UserID, ClearRemarks) VALUES
    ('26000171', 'PH', '2026-03-10 08:50:00', '1001', 'Medicines returned and billed');

-- Ward requests of the patients above: a pending CBC for 26000123 and a chest x-ray
-- charged for it this morning.
INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum, ProcessDate) VALUES
    ('R000110', '00012345', '26000123', 'I', 'LB', 'LB020', 'COMPLETE BLOOD COUNT', 1, 250.00,
     '2026-03-10 07:50:00', '101', '2001', 'ST3', '', 'N', '', NULL, NULL),
    ('R000111', '00012345', '26000123', 'I', 'XR', 'XR001', 'CHEST PA', 1, 450.00,
     '2026-03-10 06:30:00', '101', '2001', 'ST3', '', 'N', 'X', 'G000002C', '2026-03-10 08:10:00');
