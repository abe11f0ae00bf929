-- Stores the electrocardiogram readings of a request (update flag "1" or "0", request
-- number, atrial and ventricular rates, P wave, PR interval, QRS complex, ST segment,
-- T wave, QRS duration, comments, rhythm, blood pressure, resident, exam time, weight,
-- QT, axis, transitional zone, electrical position, result date and time, clinical
-- diagnosis, reading cardiologist). A request keeps one reading: a save replaces it
-- whatever the flag says, so a reading missing in update mode is written anew.
INSERT INTO Clinical_Area..tbHrtECG
    (RequestNum, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, interpret, Rhythm, BP, ResidentID, ExamTime,
     WT, QT, axis, TransitionalZone, Position, resultdate, diagnosis, CardioID, SavedDate)
VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, GETDATE())
ON CONFLICT (RequestNum) DO UPDATE SET
    atrial = excluded.atrial, ventric = excluded.ventric, pwave = excluded.pwave, pr_inter = excluded.pr_inter,
    qrs = excluded.qrs, st_seg = excluded.st_seg, twave = excluded.twave, qt_inter = excluded.qt_inter,
    interpret = excluded.interpret, Rhythm = excluded.Rhythm, BP = excluded.BP, ResidentID = excluded.ResidentID,
    ExamTime = excluded.ExamTime, WT = excluded.WT, QT = excluded.QT, axis = excluded.axis,
    TransitionalZone = excluded.TransitionalZone, Position = excluded.Position, resultdate = excluded.resultdate,
    diagnosis = excluded.diagnosis, CardioID = excluded.CardioID, SavedDate = excluded.SavedDate
