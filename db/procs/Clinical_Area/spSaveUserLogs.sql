-- One audit line (department code, user ID, remark), stamped with the database's clock.
INSERT INTO Clinical_Area..tbGenericUserLogs (TransDate, DepartmentCode, UserID, Remarks)
VALUES (GETDATE(), ?1, ?2, ?3)
