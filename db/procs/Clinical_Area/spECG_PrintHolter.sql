-- Prepares the Holter slip for the user who prints it (patient's name, address, result
-- date, age, sex, height, weight, blood pressure, final report, reader's name, user):
-- the user's one print row is replaced. ECGHolter.rpt reads it by the user's code.
INSERT INTO Clinical_Area..tbECGHolterPrint
    (Encoder, PatientName, Address, ResultDate, Age, Sex, Height, Weight, BP, FinalReport, ReaderName)
VALUES (?11, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)
ON CONFLICT (Encoder) DO UPDATE SET
    PatientName = excluded.PatientName, Address = excluded.Address, ResultDate = excluded.ResultDate,
    Age = excluded.Age, Sex = excluded.Sex, Height = excluded.Height, Weight = excluded.Weight, BP = excluded.BP,
    FinalReport = excluded.FinalReport, ReaderName = excluded.ReaderName
