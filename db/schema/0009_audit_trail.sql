-- The audit trail: one line for everything a user saves, cancels, reprints or revokes,
-- stamped with the database's clock when it is written.
CREATE TABLE Clinical_Area..tbGenericUserLogs (
    LogID           INTEGER PRIMARY KEY AUTOINCREMENT,
    TransDate       DATETIME NOT NULL,
    DepartmentCode  VARCHAR(10),
    UserID          VARCHAR(20),
    Remarks         TEXT
);
CREATE INDEX Clinical_Area..ixGenericUserLogsUser ON Clinical_Area..tbGenericUserLogs (UserID, TransDate);
CREATE INDEX Clinical_Area..ixGenericUserLogsDate ON Clinical_Area..tbGenericUserLogs (TransDate);
