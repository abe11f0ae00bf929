-- The member exams of a laboratory profile (the profile's code): one row per member,
-- by the member's code; no row when the code is no profile.
SELECT P.ExamID, E.LabExam AS ExamName, P.ProfileID, F.LabExam AS ProfileName
FROM Station..tbNurseLabProfile P
LEFT JOIN Build_File..tbCoLabExam E ON E.LabExamID = P.ExamID
LEFT JOIN Build_File..tbCoLabExam F ON F.LabExamID = P.ProfileID
WHERE P.ProfileID = ?1
ORDER BY P.ExamID
