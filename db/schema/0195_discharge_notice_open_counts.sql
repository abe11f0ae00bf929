-- The discharge-notice poll answers from counts the writers keep, instead of counting
-- the open notices again after every change. For a revenue the count is
--
--     open notices  -  open notices the revenue has cleared (with a date)
--
-- The first is kept beside the change counter; the second per revenue that has any
-- clearing. A clearing is one row per admission and revenue, so each dated clearing
-- stands for exactly the open notices of its admission: every write adds or takes away
-- only what its own rows stand for, in the writer's own transaction (an undone write
-- undoes its counts with it).
ALTER TABLE Station..tbNurseDischargeNoticeChanges ADD COLUMN OpenNotices INTEGER NOT NULL DEFAULT 0;

CREATE TABLE Station..tbNurseDischargeClearedOpen (
    RevenueID    VARCHAR(10) NOT NULL PRIMARY KEY,
    OpenCleared  INTEGER NOT NULL
);

-- The counts of the notices and clearings already there, made once.
UPDATE Station..tbNurseDischargeNoticeChanges
   SET Changes = Changes + 1,
       OpenNotices = (SELECT COUNT(*) FROM Station..tbNurseDischargeNotice WHERE RecordStatus IN ('F', 'P'))
 WHERE Id = 1;
INSERT INTO Station..tbNurseDischargeClearedOpen (RevenueID, OpenCleared)
SELECT C.RevenueID,
       SUM(CASE WHEN C.ClearDate IS NULL THEN 0
                ELSE (SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N
                       WHERE N.IdNum = C.IdNum AND N.RecordStatus IN ('F', 'P')) END)
  FROM Station..tbNurseDischargeClearance C
 GROUP BY C.RevenueID;

-- A notice written: the open ones, and every revenue that has cleared its admission.
DROP TRIGGER Station..trNurseDischargeNoticeInsert;
DROP TRIGGER Station..trNurseDischargeNoticeUpdate;
DROP TRIGGER Station..trNurseDischargeNoticeDelete;

CREATE TRIGGER Station..trNurseDischargeNoticeInsert AFTER INSERT ON Station..tbNurseDischargeNotice
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges
       SET Changes = Changes + 1,
           OpenNotices = OpenNotices + CASE WHEN NEW.RecordStatus IN ('F', 'P') THEN 1 ELSE 0 END
     WHERE Id = 1;
    UPDATE Station..tbNurseDischargeClearedOpen SET OpenCleared = OpenCleared + 1
     WHERE NEW.RecordStatus IN ('F', 'P')
       AND RevenueID IN (SELECT C.RevenueID FROM Station..tbNurseDischargeClearance C
                          WHERE C.IdNum = NEW.IdNum AND C.ClearDate IS NOT NULL);
END;

CREATE TRIGGER Station..trNurseDischargeNoticeUpdate AFTER UPDATE ON Station..tbNurseDischargeNotice
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges
       SET Changes = Changes + 1,
           OpenNotices = OpenNotices + CASE WHEN NEW.RecordStatus IN ('F', 'P') THEN 1 ELSE 0 END
                                     - CASE WHEN OLD.RecordStatus IN ('F', 'P') THEN 1 ELSE 0 END
     WHERE Id = 1;
    UPDATE Station..tbNurseDischargeClearedOpen SET OpenCleared = OpenCleared - 1
     WHERE OLD.RecordStatus IN ('F', 'P')
       AND RevenueID IN (SELECT C.RevenueID FROM Station..tbNurseDischargeClearance C
                          WHERE C.IdNum = OLD.IdNum AND C.ClearDate IS NOT NULL);
    UPDATE Station..tbNurseDischargeClearedOpen SET OpenCleared = OpenCleared + 1
     WHERE NEW.RecordStatus IN ('F', 'P')
       AND RevenueID IN (SELECT C.RevenueID FROM Station..tbNurseDischargeClearance C
                          WHERE C.IdNum = NEW.IdNum AND C.ClearDate IS NOT NULL);
END;

CREATE TRIGGER Station..trNurseDischargeNoticeDelete AFTER DELETE ON Station..tbNurseDischargeNotice
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges
       SET Changes = Changes + 1,
           OpenNotices = OpenNotices - CASE WHEN OLD.RecordStatus IN ('F', 'P') THEN 1 ELSE 0 END
     WHERE Id = 1;
    UPDATE Station..tbNurseDischargeClearedOpen SET OpenCleared = OpenCleared - 1
     WHERE OLD.RecordStatus IN ('F', 'P')
       AND RevenueID IN (SELECT C.RevenueID FROM Station..tbNurseDischargeClearance C
                          WHERE C.IdNum = OLD.IdNum AND C.ClearDate IS NOT NULL);
END;

-- A clearing written: its revenue gets a row, and a dated clearing counts the open
-- notices of its admission.
DROP TRIGGER Station..trNurseDischargeClearanceInsert;
DROP TRIGGER Station..trNurseDischargeClearanceUpdate;
DROP TRIGGER Station..trNurseDischargeClearanceDelete;

CREATE TRIGGER Station..trNurseDischargeClearanceInsert AFTER INSERT ON Station..tbNurseDischargeClearance
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
    INSERT INTO Station..tbNurseDischargeClearedOpen (RevenueID, OpenCleared)
    SELECT NEW.RevenueID, 0
     WHERE NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearedOpen WHERE RevenueID = NEW.RevenueID);
    UPDATE Station..tbNurseDischargeClearedOpen
       SET OpenCleared = OpenCleared + (SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N
                                         WHERE N.IdNum = NEW.IdNum AND N.RecordStatus IN ('F', 'P'))
     WHERE NEW.ClearDate IS NOT NULL AND RevenueID = NEW.RevenueID;
END;

CREATE TRIGGER Station..trNurseDischargeClearanceUpdate AFTER UPDATE ON Station..tbNurseDischargeClearance
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
    INSERT INTO Station..tbNurseDischargeClearedOpen (RevenueID, OpenCleared)
    SELECT NEW.RevenueID, 0
     WHERE NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearedOpen WHERE RevenueID = NEW.RevenueID);
    UPDATE Station..tbNurseDischargeClearedOpen
       SET OpenCleared = OpenCleared - (SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N
                                         WHERE N.IdNum = OLD.IdNum AND N.RecordStatus IN ('F', 'P'))
     WHERE OLD.ClearDate IS NOT NULL AND RevenueID = OLD.RevenueID;
    UPDATE Station..tbNurseDischargeClearedOpen
       SET OpenCleared = OpenCleared + (SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N
                                         WHERE N.IdNum = NEW.IdNum AND N.RecordStatus IN ('F', 'P'))
     WHERE NEW.ClearDate IS NOT NULL AND RevenueID = NEW.RevenueID;
END;

CREATE TRIGGER Station..trNurseDischargeClearanceDelete AFTER DELETE ON Station..tbNurseDischargeClearance
BEGIN
    UPDATE Station..tbNurseDischargeNoticeChanges SET Changes = Changes + 1 WHERE Id = 1;
    UPDATE Station..tbNurseDischargeClearedOpen
       SET OpenCleared = OpenCleared - (SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N
                                         WHERE N.IdNum = OLD.IdNum AND N.RecordStatus IN ('F', 'P'))
     WHERE OLD.ClearDate IS NOT NULL AND RevenueID = OLD.RevenueID;
END;
