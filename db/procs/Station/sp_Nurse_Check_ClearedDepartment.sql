-- A department's clearing of a patient for discharge (ID number, department code). The
-- row exists once the department has taken up the notice; ClearDate is set when it has
-- cleared the patient.
SELECT IdNum, RevenueID, ClearDate, UserID, ClearRemarks
FROM Station..tbNurseDischargeClearance
WHERE IdNum = ?1 AND RevenueID = ?2
