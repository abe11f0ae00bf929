-- Stores an EEG result (result number, slip, hospital number, ID number, item, reader, staff
-- member, findings, interpretation): a new number is inserted, stamped with the
-- database's clock as its report date; a number already stored is updated in place and keeps
-- its report date. The result table (Clinical_Area..tbEEGResults) is of our own naming.
INSERT INTO Clinical_Area..tbEEGResults
    (ResultID, RefNum, HospNum, IDNum, ItemID, ReadersID, AudiometristID, Findings, Interpretation, ReportDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, GETDATE())
ON CONFLICT (ResultID) DO UPDATE SET
    RefNum = excluded.RefNum, HospNum = excluded.HospNum, IDNum = excluded.IDNum, ItemID = excluded.ItemID,
    ReadersID = excluded.ReadersID, AudiometristID = excluded.AudiometristID,
    Findings = excluded.Findings, Interpretation = excluded.Interpretation
