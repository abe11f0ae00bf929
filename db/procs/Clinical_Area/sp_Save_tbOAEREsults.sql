-- Stores an ear-care (OAE) result (result number, slip, hospital number, ID number,
-- item, reader, staff member, the four PASS flags "1"/"0", comment): a new number is
-- inserted, stamped with the database's clock as its verified date; a number already
-- stored is updated in place and keeps its verified date. The result table
-- (Clinical_Area..tbOAEResults) is of our own naming.
INSERT INTO Clinical_Area..tbOAEResults
    (ResultID, RefNum, HospNum, IDNum, ItemID, ReadersID, AudiometristID, FirstRightEar, SecondRightEar, FirstLeftEar,
     SecondLeftEar, Comments, VerifiedDate)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, GETDATE())
ON CONFLICT (ResultID) DO UPDATE SET
    RefNum = excluded.RefNum, HospNum = excluded.HospNum, IDNum = excluded.IDNum, ItemID = excluded.ItemID,
    ReadersID = excluded.ReadersID, AudiometristID = excluded.AudiometristID,
    FirstRightEar = excluded.FirstRightEar, SecondRightEar = excluded.SecondRightEar,
    FirstLeftEar = excluded.FirstLeftEar, SecondLeftEar = excluded.SecondLeftEar, Comments = excluded.Comments
