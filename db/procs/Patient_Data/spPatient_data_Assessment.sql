-- One assessed line (assessment number, patient name, item code, department code,
-- quantity, amount, request department, user, ID number, hospital number, requesting
-- doctor's code and name, specimen, package code; all as text). The line is stored as
-- waiting for payment, with the item's name from the exam listing, the doctor (a
-- doctor's fee), the stock item or the other-revenue catalogue, else the department's
-- name (a free-amount line).
INSERT INTO Billing..tbCashAssessment
    (RefNum, TransDate, PatientName, ItemID, RevenueID, Quantity, Amount, RequestDepartment, UserID,
     IdNum, HospNum, RequestDocID, RequestDocName, SpecimenID, PackageCode, RecordStatus, Description)
SELECT ?1, GETDATE(), ?2, ?3, ?4, CAST(?5 AS REAL), CAST(?6 AS REAL), ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, '0',
       COALESCE((SELECT Description FROM Billing..tbBillExamListing WHERE RevenueID = ?4 AND ItemID = ?3),
                CASE WHEN ?4 = 'MD' THEN (SELECT '(PF) DR. ' || LastName || ', ' || FirstName
                                            FROM Build_File..tbCoDoctor WHERE DoctorID = ?3) END,
                (SELECT OtherRevenue FROM Build_File..tbCoOtherRevenue WHERE OtherSectionID = ?4 AND OtherRevenueID = ?3),
                (SELECT ItemName FROM Inventory..tbInvMaster WHERE ItemID = ?3),
                (SELECT ItemName FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?4),
                '')
