-- Every exam of every catalogue under its revenue in the exam listing, whatever step
-- added it to its catalogue: the exams added after the listing was filled (the lipid
-- profile's members, the heart station's Holter and ECG reading) were missing, so an
-- assessed line of theirs was stored under the department's name. Only what is not
-- listed yet is added.
INSERT INTO Billing..tbBillExamListing (RevenueID, ItemID, Description, FixRate)
SELECT c.RevenueID, c.ItemID, c.Description, 'Y'
  FROM (SELECT 'LB' AS RevenueID, LabExamID AS ItemID, LabExam AS Description FROM Build_File..tbCoLabExam
        UNION ALL SELECT 'XR', XrayExamID, XrayExam FROM Build_File..tbCoXrayExam
        UNION ALL SELECT 'US', UltraExamID, UltraExam FROM Build_File..tbCoUltraExam
        UNION ALL SELECT 'CT', CTExamID, CTExam FROM Build_File..tbCoCTExam
        UNION ALL SELECT 'PT', PTExamID, PTExam FROM Build_File..tbCoPTExam
        UNION ALL SELECT 'PA', RtsExamID, RtsExam FROM Build_File..tbCoRtsExam
        UNION ALL SELECT 'AU', AudioExamID, AudioExam FROM Build_File..tbCoAudioExam
        UNION ALL SELECT 'HS', HSExamID, HSExam FROM Build_File..tbCoHSExam
        UNION ALL SELECT 'NU', NucExamID, NuclearExam FROM Build_File..tbCoNucExam
        UNION ALL SELECT OtherSectionID, OtherRevenueID, OtherRevenue FROM Build_File..tbCoOtherRevenue) c
 WHERE NOT EXISTS (SELECT 1 FROM Billing..tbBillExamListing l WHERE l.RevenueID = c.RevenueID AND l.ItemID = c.ItemID);

