-- Stores an EMG result (result number, slip, hospital number, ID number, item, reader,
-- staff member, four findings, interpretation): a new number is inserted, stamped with
-- the database's clock as its report date; a number already stored is updated in place
-- and keeps its report date. The result table (Clinical_Area..tbEMGResults) is of our
-- own naming.
INSERT INTO Clinical_Area..tbEMGResults
    (ResultID, RefNum, HospNum, IDNum, ItemID, ReadersID, AudiometristID, Findings1, Findings2, Findings3, Findings4,
     Interpretation, ReportDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, GETDATE())
ON CONFLICT (ResultID) DO UPDATE SET
    RefNum = excluded.RefNum, HospNum = excluded.HospNum, IDNum = excluded.IDNum, ItemID = excluded.ItemID,
    ReadersID = excluded.ReadersID, AudiometristID = excluded.AudiometristID,
    Findings1 = excluded.Findings1, Findings2 = excluded.Findings2, Findings3 = excluded.Findings3,
    Findings4 = excluded.Findings4, Interpretation = excluded.Interpretation
