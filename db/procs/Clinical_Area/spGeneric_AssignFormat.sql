-- Assigns an exam of a department to a template (department, exam, template, user, flag):
-- flag 1 makes the template the exam's (the exam has one template at a time); flag 0 takes
-- the exam off that template only, so an exam since assigned to another template keeps it
-- (an exam never assigned is kept with status 0).
INSERT INTO Clinical_Area..tbGenericAssignedFormats (RevenueID, Examid, FormatID, Status, UserID, AssignedDate)
SELECT ?1, ?2, ?3, ?5, ?4, GETDATE() WHERE 1 = 1
ON CONFLICT (RevenueID, Examid) DO UPDATE SET
    FormatID = CASE WHEN ?5 = 1 THEN excluded.FormatID ELSE FormatID END,
    Status = CASE WHEN ?5 = 1 THEN 1 WHEN FormatID = ?3 THEN 0 ELSE Status END,
    UserID = excluded.UserID, AssignedDate = excluded.AssignedDate
