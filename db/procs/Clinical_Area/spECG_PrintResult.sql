-- Prepares the electrocardiographic report for the user who prints it (patient's name,
-- age, result date, room, attending doctor, exam time, atrial and ventricular rates,
-- rhythm, axis, P wave, PR interval, QRS duration, QT, QRS complex, ST segment, T wave,
-- transitional zone, comments, reader's name, user): the user's one print row is
-- replaced. ECGResult.rpt finds it through the request's log-book line.
INSERT INTO Clinical_Area..tbECGResultPrint
    (Encoder, PatientName, Age, ResultDate, Room, Doctor, ExamTime, Atrial, Ventric, Rhythm, Axis, PWave, PRInterval,
     QRSDuration, QT, QRS, STSegment, TWave, TransitionalZone, Interpretation, ReaderName)
VALUES (?21, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)
ON CONFLICT (Encoder) DO UPDATE SET
    PatientName = excluded.PatientName, Age = excluded.Age, ResultDate = excluded.ResultDate, Room = excluded.Room,
    Doctor = excluded.Doctor, ExamTime = excluded.ExamTime, Atrial = excluded.Atrial, Ventric = excluded.Ventric,
    Rhythm = excluded.Rhythm, Axis = excluded.Axis, PWave = excluded.PWave, PRInterval = excluded.PRInterval,
    QRSDuration = excluded.QRSDuration, QT = excluded.QT, QRS = excluded.QRS, STSegment = excluded.STSegment,
    TWave = excluded.TWave, TransitionalZone = excluded.TransitionalZone, Interpretation = excluded.Interpretation,
    ReaderName = excluded.ReaderName
