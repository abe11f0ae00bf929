-- Stores the Holter report of a request (update flag "1" or "0", request number, height,
-- weight, blood pressure, exam time, final report). A request keeps one report: a save
-- replaces it whatever the flag says, so a report missing in update mode is written anew.
INSERT INTO Clinical_Area..tbECGHolterReport (RequestNum, Height, Weight, BP, ExamTime, FinalReport, SavedDate)
VALUES (?2, ?3, ?4, ?5, ?6, ?7, GETDATE())
ON CONFLICT (RequestNum) DO UPDATE SET
    Height = excluded.Height, Weight = excluded.Weight, BP = excluded.BP, ExamTime = excluded.ExamTime,
    FinalReport = excluded.FinalReport, SavedDate = excluded.SavedDate
