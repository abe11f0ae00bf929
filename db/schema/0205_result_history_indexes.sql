-- Indexes for a hospital's years of results.

-- The result work list's entry mode reads a department's paid cash lines that still
-- await their result: with the result number in the index, the lines already resulted
-- (ten years of them) are never read. It takes the place of the plain one.
CREATE INDEX Billing..ixCashAssessmentAwaiting ON Billing..tbCashAssessment (RecordStatus, RevenueID, GCResultID);
DROP INDEX Billing..ixCashAssessmentResult;

-- The next dental result number is the highest number the records hold, plus one: the
-- numbers as the save reads them (digits alone, at most nine) are kept in an index, so
-- the highest is found at its end instead of by reading every record. The expression
-- is the one the save's statement spells, word for word.
CREATE INDEX Clinical_Area..ixDentalTeethResultNumber ON Clinical_Area..tbDentalTeethResults (
    CASE WHEN ResultID <> '' AND ResultID NOT LIKE '__________%' AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(ResultID, '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = '' THEN CAST(ResultID AS INT) END);

-- The ECG ledger reads an admission's or visit's requests by its ID number alone.
CREATE INDEX Clinical_Area..ixECGMasterAdmission ON Clinical_Area..tbECGMaster (IdNum);
