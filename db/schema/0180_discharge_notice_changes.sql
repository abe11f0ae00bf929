-- The discharge-notice poll runs every second in every running program. It counts again
-- only when a notice or a clearing has changed since its last count: every write to
-- either table moves this one counter on, in the writer's own transaction, whichever
-- program made it.
CREATE TABLE Station..tbNurseDischargeNoticeChanges (
    Id       INTEGER PRIMARY KEY,
    Changes  INTEGER NOT NULL
);
INSERT INTO Station..tbNurseDischargeNoticeChanges (Id, Changes) VALUES (1, 0);

CREATE TRIGGER Station..trNurseDischargeNoticeInsert AFTER INSERT ON Station..tbNurseDischargeNotice
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
END;
CREATE TRIGGER Station..trNurseDischargeNoticeUpdate AFTER UPDATE ON Station..tbNurseDischargeNotice
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
END;
CREATE TRIGGER Station..trNurseDischargeNoticeDelete AFTER DELETE ON Station..tbNurseDischargeNotice
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
END;
CREATE TRIGGER Station..trNurseDischargeClearanceInsert AFTER INSERT ON Station..tbNurseDischargeClearance
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
END;
CREATE TRIGGER Station..trNurseDischargeClearanceUpdate AFTER UPDATE ON Station..tbNurseDischargeClearance
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
END;
CREATE TRIGGER Station..trNurseDischargeClearanceDelete AFTER DELETE ON Station..tbNurseDischargeClearance
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
END;
