-- Text columns now compare without regard to case for every letter (Ñ, accented
-- vowels), not for A to Z only: indexes ordered the old way are rebuilt.
REINDEX NOCASE;

-- The main window's polls run every second and every minute: each reads only the rows
-- it counts. Discharge notices by their status; ward requests still pending (an empty
-- or null status) by revenue, in an index that holds the pending ones alone.
CREATE INDEX Station..ixNurseDischargeNoticeStatus ON Station..tbNurseDischargeNotice (RecordStatus, IdNum);
CREATE INDEX Station..ixNurseCommunicationOpen ON Station..tbNurseCommunicationFile (RevenueID)
    WHERE RecordStatus = '' OR RecordStatus IS NULL;
