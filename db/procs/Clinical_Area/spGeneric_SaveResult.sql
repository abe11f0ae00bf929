-- Stores a result written on a template (result number, slip, hospital number, ID number,
-- department, item, reader, staff member, the rich text, the template, the case number): a
-- new number is inserted, stamped with the database's clock as its verified date; a number
-- already stored is updated in place and keeps its verified date.
INSERT INTO Clinical_Area..tbGenericResults
    (ResultID, Refnum, HospNum, Idnum, RevenueID, ExamID, ReadersID, UserID, Resultrtf, FormatId, CaseNum, VerifiedDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, GETDATE())
ON CONFLICT (ResultID) DO UPDATE SET
    Refnum = excluded.Refnum, HospNum = excluded.HospNum, Idnum = excluded.Idnum, RevenueID = excluded.RevenueID,
    ExamID = excluded.ExamID, ReadersID = excluded.ReadersID, UserID = excluded.UserID, Resultrtf = excluded.Resultrtf,
    FormatId = excluded.FormatId, CaseNum = excluded.CaseNum
