-- The demo ward's request window: the other departments, a lipid profile with its
-- member exams, and a few requests processed or resulted for DELA CRUZ, JOSE.

INSERT INTO Station..OtherExams (RevenueID, ItemName) VALUES
    ('PT', 'PHYSICAL THERAPY'),
    ('CT', 'CT SCAN'),
    ('PA', 'PULMONARY'),
    ('AU', 'AUDIOMETRY'),
    ('HS', 'HEART STATION'),
    ('NU', 'NUCLEAR MEDICINE'),
    ('NE', 'NEUROLOGY'),
    ('EY', 'ENDOSCOPY'),
    ('EC', 'EYE CARE'),
    ('MI', 'MAGNETIC RESONANCE IMAGING'),
    ('WC', 'CENTER FOR WOMEN'),
    ('MM', 'MAMMOGRAPHY');

INSERT INTO Build_File..tbCoLabExam (LabExamID, LabExam, LabSectionID, Stat, Common, Isprocedure, Openquantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('2005', 'TOTAL CHOLESTEROL', '2', NULL, 'Y', 0, 0, 1, 220, 240, 265, 300, 330, 200, 230, 275, 310, 385, 'A'),
    ('2006', 'TRIGLYCERIDES', '2', NULL, 'Y', 0, 0, 1, 260, 285, 310, 350, 390, 235, 275, 325, 365, 455, 'A'),
    ('2007', 'HDL CHOLESTEROL', '2', NULL, 'N', 0, 0, 1, 280, 310, 335, 380, 420, 250, 295, 350, 390, 490, 'A'),
    ('2008', 'LDL CHOLESTEROL', '2', NULL, 'N', 0, 0, 1, 280, 310, 335, 380, 420, 250, 295, 350, 390, 490, 'A');

INSERT INTO Station..tbNurseLabProfile (ProfileID, ExamID) VALUES
    ('2003', '2005'),
    ('2003', '2006'),
    ('2003', '2007'),
    ('2003', '2008');

INSERT INTO Station..tbNurseCommunicationFile
    (RequestNum, HospNum, IDNum, PatientType, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDate, DoctorID, UserID, StationID, Remarks, Stat, RecordStatus, ReferenceNum, ProcessDate,
     ProcessedBy, ResultDate, ResultBy) VALUES
    ('R000085', '00012345', '26000123', 'I', 'LB', '3001', 'URINALYSIS', 1, 120.00,
     '2026-03-08 06:10:00', '101', '2001', 'ST3', 'First morning urine', 'N', 'X', 'G000003C', '2026-03-08 07:00:00',
     '1002', '2026-03-08 10:30:00', '4001'),
    ('R000086', '00012345', '26000123', 'I', 'US', '201', 'WHOLE ABDOMEN', 1, 1800.00,
     '2026-03-09 09:00:00', '101', '2001', 'ST3', '', 'N', 'X', 'G000004C', '2026-03-09 11:15:00',
     '1002', NULL, NULL);
