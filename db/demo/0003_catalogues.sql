-- The demo hospital's catalogues: doctors, exams of every department with rates that
-- rise with the room class, other revenue items, specimens, dosages, and drugs and
-- supplies stocked in the pharmacy (PHARM) and central supply (CSR).

INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES
    ('101', 'SANTIAGO', 'RAFAEL', 'MENDOZA'),
    ('102', 'VILLANUEVA', 'CARMEN', 'ABAD'),
    ('103', 'REYES', 'JOSE', 'LIM'),
    ('104', 'D''ANGELO', 'MARCO', 'SY'),
    ('105', 'TAN', 'GRACE', 'UY'),
    ('106', 'BAUTISTA', 'ANTONIO', 'CRUZ'),
    ('107', 'AQUINO', 'LOURDES', 'PASCUAL'),
    ('108', 'NAVARRO', 'EMMANUEL', 'GO');

INSERT INTO Build_File..tbCoLabExam (LabExamID, LabExam, LabSectionID, Stat, Common, Isprocedure, Openquantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('1001', 'COMPLETE BLOOD COUNT', '1', 'N', 'Y', 0, 0, 1, 250, 275, 300, 340, 375, 225, 260, 310, 350, 440, 'A'),
    ('1002', 'PLATELET COUNT', '1', NULL, 'Y', 0, 0, 1, 150, 165, 180, 200, 225, 135, 160, 190, 210, 260, 'A'),
    ('1003', 'PROTHROMBIN TIME', '1', NULL, 'Y', 0, 0, 1, 400, 440, 480, 540, 600, 360, 420, 500, 560, 700, 'A'),
    ('1004', 'BLOOD TYPING', '1', 'N', 'Y', 0, 0, 1, 180, 200, 215, 245, 270, 160, 190, 225, 250, 315, 'A'),
    ('2001', 'FASTING BLOOD SUGAR', '2', NULL, 'Y', 0, 0, 1, 160, 175, 190, 215, 240, 145, 170, 200, 225, 280, 'A'),
    ('2002', 'CREATININE', '2', NULL, 'Y', 0, 0, 1, 210, 230, 250, 285, 315, 190, 220, 260, 295, 370, 'A'),
    ('2003', 'LIPID PROFILE', '2', 'N', 'Y', 0, 0, 1, 850, 935, 1020, 1150, 1275, 765, 890, 1060, 1190, 1490, 'A'),
    ('2004', 'POTASSIUM', '2', 'Y', 'Y', 0, 0, 1, 240, 265, 290, 325, 360, 215, 250, 300, 335, 420, 'A'),
    ('3001', 'URINALYSIS', '3', 'N', 'Y', 0, 0, 1, 120, 130, 145, 160, 180, 110, 125, 150, 170, 210, 'A'),
    ('3002', 'FECALYSIS', '3', 'N', 'Y', 0, 0, 1, 110, 120, 130, 150, 165, 100, 115, 140, 155, 190, 'A'),
    ('4001', 'BLOOD CULTURE', '4', NULL, 'Y', 0, 0, 1, 1200, 1320, 1440, 1620, 1800, 1080, 1260, 1500, 1680, 2100, 'A'),
    ('4002', 'GRAM STAIN', '4', NULL, 'Y', 0, 0, 1, 300, 330, 360, 405, 450, 270, 315, 375, 420, 525, 'A');

INSERT INTO Build_File..tbCoXrayExam (XrayExamID, XrayExam, Common, Isprocedure, Openquantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('101', 'CHEST PA', 'Y', 0, 0, 1, 350, 385, 420, 475, 525, 315, 370, 440, 490, 610, 'A'),
    ('102', 'CHEST PA AND LATERAL', 'Y', 0, 0, 1, 550, 605, 660, 740, 825, 495, 580, 690, 770, 960, 'A'),
    ('103', 'SKULL AP AND LATERAL', 'Y', 0, 0, 1, 600, 660, 720, 810, 900, 540, 630, 750, 840, 1050, 'A'),
    ('104', 'KUB', 'Y', 0, 0, 1, 400, 440, 480, 540, 600, 360, 420, 500, 560, 700, 'A'),
    ('105', 'PORTABLE X-RAY', 'Y', 1, 1, 3, 900, 990, 1080, 1215, 1350, 810, 945, 1125, 1260, 1575, 'A');

INSERT INTO Build_File..tbCoUltraExam (UltraExamID, UltraExam, Common, Isprocedure, Openquantity, MaxQty, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('201', 'WHOLE ABDOMEN', 'Y', 0, 0, 1, 1800, 1980, 2160, 2430, 2700, 1620, 1890, 2250, 2520, 3150, 'A'),
    ('202', 'PELVIC', 'Y', 0, 0, 1, 1200, 1320, 1440, 1620, 1800, 1080, 1260, 1500, 1680, 2100, 'A'),
    ('203', 'BREAST', 'Y', 0, 0, 1, 1500, 1650, 1800, 2025, 2250, 1350, 1575, 1875, 2100, 2625, 'A'),
    ('204', 'THYROID', 'Y', 0, 0, 1, 1300, 1430, 1560, 1755, 1950, 1170, 1365, 1625, 1820, 2275, 'A');

INSERT INTO Build_File..tbCoCTExam (CTExamID, CTExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('301', 'CT SCAN HEAD PLAIN', 4500, 4950, 5400, 6075, 6750, 4050, 4725, 5625, 6300, 7875, 'A'),
    ('302', 'CT SCAN CHEST', 6500, 7150, 7800, 8775, 9750, 5850, 6825, 8125, 9100, 11375, 'A'),
    ('303', 'CT SCAN WHOLE ABDOMEN', 8500, 9350, 10200, 11475, 12750, 7650, 8925, 10625, 11900, 14875, 'A');

INSERT INTO Build_File..tbCoPTExam (PTExamID, PTExam, IcuRate, HMOIcuRate, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('401', 'ULTRASOUND THERAPY', 650, 700, 450, 495, 540, 610, 675, 405, 470, 560, 630, 790, 'A'),
    ('402', 'HOT PACK', 350, 380, 250, 275, 300, 340, 375, 225, 260, 310, 350, 440, 'A'),
    ('403', 'GAIT TRAINING', 700, 760, 500, 550, 600, 675, 750, 450, 525, 625, 700, 875, 'A'),
    ('404', 'CHEST PHYSIOTHERAPY', 600, 650, 400, 440, 480, 540, 600, 360, 420, 500, 560, 700, 'A');

INSERT INTO Build_File..tbCoRtsExam (RtsExamID, RtsExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('501', 'NEBULIZATION', 300, 330, 360, 405, 450, 270, 315, 375, 420, 525, 'A'),
    ('502', 'ARTERIAL BLOOD GAS', 1100, 1210, 1320, 1485, 1650, 990, 1155, 1375, 1540, 1925, 'A'),
    ('503', 'SPIROMETRY', 900, 990, 1080, 1215, 1350, 810, 945, 1125, 1260, 1575, 'A');

INSERT INTO Build_File..tbCoAudioExam (AudioExamID, AudioExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('601', 'PURE TONE AUDIOMETRY', 800, 880, 960, 1080, 1200, 720, 840, 1000, 1120, 1400, 'A'),
    ('602', 'TYMPANOMETRY', 600, 660, 720, 810, 900, 540, 630, 750, 840, 1050, 'A'),
    ('603', 'SPEECH AUDIOMETRY', 700, 770, 840, 945, 1050, 630, 735, 875, 980, 1225, 'A');

INSERT INTO Build_File..tbCoHSExam (HSExamID, HSExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('701', 'ECG 12 LEADS', 350, 385, 420, 475, 525, 315, 370, 440, 490, 610, 'A'),
    ('702', '2D ECHO', 3500, 3850, 4200, 4725, 5250, 3150, 3675, 4375, 4900, 6125, 'A'),
    ('703', 'TREADMILL STRESS TEST', 2800, 3080, 3360, 3780, 4200, 2520, 2940, 3500, 3920, 4900, 'A');

INSERT INTO Build_File..tbCoNucExam (NucExamID, NuclearExam, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, Status) VALUES
    ('801', 'THYROID SCAN', 3800, 4180, 4560, 5130, 5700, 3420, 3990, 4750, 5320, 6650, 'A'),
    ('802', 'BONE SCAN', 7500, 8250, 9000, 10125, 11250, 6750, 7875, 9375, 10500, 13125, 'A'),
    ('803', 'RENAL SCAN', 6200, 6820, 7440, 8370, 9300, 5580, 6510, 7750, 8680, 10850, 'A');

INSERT INTO Build_File..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, Status) VALUES
    ('901', 'GC', 'NURSING CARE SERVICE', 150, 165, 180, 200, 225, 135, 160, 190, 210, 260, 165, 180, 200, 220, 250, 150, 175, 210, 230, 285, 'A'),
    ('902', 'GC', 'OXYGEN PER HOUR', 120, 130, 145, 160, 180, 110, 125, 150, 170, 210, 130, 145, 160, 175, 200, 120, 140, 165, 185, 230, 'A'),
    ('903', 'GC', 'MINOR SUTURING', 850, 935, 1020, 1150, 1275, 765, 890, 1060, 1190, 1490, 935, 1030, 1120, 1265, 1400, 840, 980, 1165, 1310, 1640, 'A'),
    ('904', 'RR', 'RECOVERY ROOM USE', 1500, 1650, 1800, 2025, 2250, 1350, 1575, 1875, 2100, 2625, 1650, 1815, 1980, 2230, 2475, 1485, 1735, 2060, 2310, 2890, 'A'),
    ('905', 'NE', 'NERVE CONDUCTION STUDY', 2500, 2750, 3000, 3375, 3750, 2250, 2625, 3125, 3500, 4375, 2750, 3025, 3300, 3715, 4125, 2475, 2890, 3440, 3850, 4810, 'A'),
    ('906', 'EY', 'UPPER GI ENDOSCOPY', 6500, 7150, 7800, 8775, 9750, 5850, 6825, 8125, 9100, 11375, 7150, 7865, 8580, 9650, 10725, 6435, 7510, 8940, 10010, 12515, 'A'),
    ('907', 'EC', 'VISUAL ACUITY TEST', 200, 220, 240, 270, 300, 180, 210, 250, 280, 350, 220, 240, 265, 295, 330, 200, 230, 275, 310, 385, 'A'),
    ('908', 'MI', 'MRI BRAIN PLAIN', 12000, 13200, 14400, 16200, 18000, 10800, 12600, 15000, 16800, 21000, 13200, 14520, 15840, 17820, 19800, 11880, 13860, 16500, 18480, 23100, 'A'),
    ('909', 'WC', 'PAP SMEAR', 450, 495, 540, 610, 675, 405, 470, 560, 630, 790, 495, 545, 595, 670, 745, 445, 515, 615, 695, 870, 'A'),
    ('910', 'MM', 'MAMMOGRAPHY BILATERAL', 2200, 2420, 2640, 2970, 3300, 1980, 2310, 2750, 3080, 3850, 2420, 2660, 2905, 3265, 3630, 2180, 2540, 3025, 3390, 4235, 'A'),
    ('846', 'HC', 'OAE SCREENING - FIRST TEST', 600, 660, 720, 810, 900, 540, 630, 750, 840, 1050, 660, 725, 790, 890, 990, 595, 695, 825, 925, 1155, 'A'),
    ('847', 'HC', 'OAE SCREENING - SECOND TEST', 600, 660, 720, 810, 900, 540, 630, 750, 840, 1050, 660, 725, 790, 890, 990, 595, 695, 825, 925, 1155, 'A'),
    ('911', 'EG', 'ROUTINE EEG', 2400, 2640, 2880, 3240, 3600, 2160, 2520, 3000, 3360, 4200, 2640, 2905, 3170, 3565, 3960, 2375, 2770, 3300, 3695, 4620, 'A'),
    ('912', 'MG', 'EMG UPPER EXTREMITIES', 3200, 3520, 3840, 4320, 4800, 2880, 3360, 4000, 4480, 5600, 3520, 3870, 4225, 4750, 5280, 3170, 3695, 4400, 4930, 6160, 'A');

INSERT INTO Build_File..tbCoLabSpecimen (SpecimenID, Specimen) VALUES
    ('01', 'WHOLE BLOOD'),
    ('02', 'SERUM'),
    ('03', 'PLASMA'),
    ('04', 'URINE'),
    ('05', 'STOOL'),
    ('06', 'SPUTUM');

-- Complete blood count has one specimen, creatinine and the blood culture several,
-- the lipid profile none.
INSERT INTO Build_File..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES
    ('1001', '01'),
    ('1002', '01'),
    ('1003', '03'),
    ('1004', '01'),
    ('2001', '02'),
    ('2002', '02'),
    ('2002', '04'),
    ('2004', '02'),
    ('3001', '04'),
    ('3002', '05'),
    ('4001', '01'),
    ('4001', '04'),
    ('4001', '06'),
    ('4002', '06');

INSERT INTO Build_File..tbCoDosage (DosageID, Dosage, Frequency) VALUES
    ('OD', 'ONCE A DAY', 1),
    ('BID', 'TWICE A DAY', 2),
    ('TID', 'THREE TIMES A DAY', 3),
    ('QID', 'FOUR TIMES A DAY', 4),
    ('Q6H', 'EVERY 6 HOURS', 4),
    ('Q8H', 'EVERY 8 HOURS', 3),
    ('HS', 'AT BEDTIME', 1),
    ('PRN', 'AS NEEDED', 1);

INSERT INTO Inventory..tbInvMaster (ItemID, ItemName, GenericName, ItemType, Unit) VALUES
    ('10001', 'BIOGESIC 500MG TAB', 'PARACETAMOL', 'D', 'TAB'),
    ('10002', 'AMOXIL 500MG CAP', 'AMOXICILLIN', 'D', 'CAP'),
    ('10003', 'LOSARTAN 50MG TAB', 'LOSARTAN POTASSIUM', 'D', 'TAB'),
    ('10004', 'CEFTRIAXONE 1G VIAL', 'CEFTRIAXONE', 'D', 'VIAL'),
    ('10005', 'OMEPRAZOLE 40MG VIAL', 'OMEPRAZOLE', 'D', 'VIAL'),
    ('10006', 'SALBUTAMOL NEBULE', 'SALBUTAMOL', 'D', 'NEB'),
    ('10007', 'METFORMIN 500MG TAB', 'METFORMIN', 'D', 'TAB'),
    ('10008', 'PLAIN NSS 1L', 'SODIUM CHLORIDE', 'D', 'BOT'),
    ('20001', 'SYRINGE 3CC', 'SYRINGE', 'S', 'PC'),
    ('20002', 'IV CANNULA G22', 'IV CANNULA', 'S', 'PC'),
    ('20003', 'SURGICAL GLOVES 7.5', 'GLOVES', 'S', 'PAIR'),
    ('20004', 'MICROPORE TAPE 1IN', 'TAPE', 'S', 'ROLL'),
    ('20005', 'GAUZE PAD 4X4', 'GAUZE', 'S', 'PC'),
    ('20006', 'FOLEY CATHETER FR16', 'CATHETER', 'S', 'PC');

INSERT INTO Inventory..tbInvPrice (ItemID, SellingPriceIn, SellingPriceOut) VALUES
    ('10001', 6.5, 5.5),
    ('10002', 18, 15),
    ('10003', 22, 19),
    ('10004', 450, 390),
    ('10005', 380, 330),
    ('10006', 35, 30),
    ('10007', 9, 7.5),
    ('10008', 95, 85),
    ('20001', 15, 12),
    ('20002', 85, 75),
    ('20003', 30, 25),
    ('20004', 65, 55),
    ('20005', 8, 6),
    ('20006', 180, 160);

-- Metformin and the micropore tape are out of stock; omeprazole has two vials left.
INSERT INTO Inventory..tbInvent (ItemID, LocationID, OnHand) VALUES
    ('10001', 'PHARM', 500),
    ('10002', 'PHARM', 300),
    ('10003', 'PHARM', 200),
    ('10004', 'PHARM', 40),
    ('10005', 'PHARM', 2),
    ('10006', 'PHARM', 120),
    ('10007', 'PHARM', 0),
    ('10008', 'PHARM', 60),
    ('10008', 'CSR', 20),
    ('20001', 'CSR', 800),
    ('20002', 'CSR', 150),
    ('20003', 'CSR', 400),
    ('20004', 'CSR', 0),
    ('20005', 'CSR', 1000),
    ('20006', 'CSR', 25);
