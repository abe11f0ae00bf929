-- (employee code, department code, text): one user-log line of the master files,
-- stamped with the database's clock. Answers no rows.
INSERT INTO Build_File..tbLogUserUpdate (LogDate, UserID, DepartmentCode, Remarks)
VALUES (GETDATE(), ?1, ?2, ?3)
