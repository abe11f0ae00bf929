-- The demo hospital's charging rules: its switches, mark-up percentages (20% on a
-- holiday; the after-five and weekend classes are ready for when their switches are
-- turned on), the weekend window from Saturday noon round to noon, and its holidays.

INSERT INTO Clinical_Area..tbHospitalInfo (AllowZeroOnHand, IsAllowHMORate, IsAllowHMOPriceToAllPatients, ActivatePNF, isForBIR)
VALUES (0, 1, 0, 1, 0);

INSERT INTO Inventory..tbInvSwitch (IDKey, KeyValue, Description) VALUES
    ('89', 0, 'Drug search checks the patient''s own medicines');

UPDATE Clinical_Area..TbGenericModuleSettings SET
    HolidayRate = 20, AfterFivePmRate = 10, WeekendRate = 15, HolidayAndWeekend = 25,
    HolidayAndAfterFivePmRate = 25, WeekendAfterFive = 20, MaxMarkupRate = 30,
    dtWeekendStartMarkup = '1900-01-01 12:00:00', dtWeekendEndMarkup = '1900-01-01 11:59:59';

INSERT INTO Build_File..tbCoHoliday (HolidayDate, Holiday) VALUES
    ('2026-01-01', 'New Year''s Day'),
    ('2026-04-02', 'Maundy Thursday'),
    ('2026-04-03', 'Good Friday'),
    ('2026-04-09', 'Araw ng Kagitingan'),
    ('2026-05-01', 'Labor Day'),
    ('2026-06-12', 'Independence Day'),
    ('2026-08-31', 'National Heroes Day'),
    ('2026-11-01', 'All Saints'' Day'),
    ('2026-11-30', 'Bonifacio Day'),
    ('2026-12-25', 'Christmas Day'),
    ('2026-12-30', 'Rizal Day'),
    ('2027-01-01', 'New Year''s Day');

-- The exam listing: every catalogue item under its revenue. Suturing, the portable
-- x-ray and the endoscopy are priced by the case, so the clerk types their price.
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'LB', LabExamID, LabExam, 'Y' FROM Build_File..tbCoLabExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'XR', XrayExamID, XrayExam, 'Y' FROM Build_File..tbCoXrayExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'US', UltraExamID, UltraExam, 'Y' FROM Build_File..tbCoUltraExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'CT', CTExamID, CTExam, 'Y' FROM Build_File..tbCoCTExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'PT', PTExamID, PTExam, 'Y' FROM Build_File..tbCoPTExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'PA', RtsExamID, RtsExam, 'Y' FROM Build_File..tbCoRtsExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'AU', AudioExamID, AudioExam, 'Y' FROM Build_File..tbCoAudioExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'HS', HSExamID, HSExam, 'Y' FROM Build_File..tbCoHSExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT 'NU', NucExamID, NuclearExam, 'Y' FROM Build_File..tbCoNucExam;
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
    SELECT OtherSectionID, OtherRevenueID, OtherRevenue, 'Y' FROM Build_File..tbCoOtherRevenue;
UPDATE Billing..tbBillExamListing SET FixRate = 'N'
    WHERE (RevenueID = 'GC' AND ItemID = '903') OR (RevenueID = 'XR' AND ItemID = '105')
       OR (RevenueID = 'EY' AND ItemID = '906');

-- Out-patient first rates of the exams that the stat re-pricing builds on: the class A
-- rate as the regular first rate, the class G rate as the other kind.
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT 'LB', LabExamID, '1', RateA FROM Build_File..tbCoLabExam;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT 'LB', LabExamID, '2', RateG FROM Build_File..tbCoLabExam;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT 'XR', XrayExamID, '1', RateA FROM Build_File..tbCoXrayExam;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT 'XR', XrayExamID, '2', RateG FROM Build_File..tbCoXrayExam;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT 'US', UltraExamID, '1', RateA FROM Build_File..tbCoUltraExam;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT 'US', UltraExamID, '2', RateG FROM Build_File..tbCoUltraExam;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT OtherSectionID, OtherRevenueID, '1', RateA FROM Build_File..tbCoOtherRevenue;
INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate)
    SELECT OtherSectionID, OtherRevenueID, '2', RateG FROM Build_File..tbCoOtherRevenue;

-- The formulary: every drug but the omeprazole vial and the salbutamol nebule.
INSERT INTO Station..tbPNFDrug (DrugCode, Remarks) VALUES
    ('10001', 'PNF'), ('10002', 'PNF'), ('10003', 'PNF'), ('10004', 'PNF'), ('10007', 'PNF'), ('10008', 'PNF');

-- Drugs given on dialysis: the omeprazole vial (off the formulary, so PHIC patients are
-- asked about it), the ceftriaxone vial and the saline (on it).
INSERT INTO Hemodialysis..tbHDDrugClassification (DrugCode, Classification) VALUES
    ('10004', 'ANTIBIOTIC'), ('10005', 'GASTRIC ACID SUPPRESSANT'), ('10008', 'IV FLUID');
