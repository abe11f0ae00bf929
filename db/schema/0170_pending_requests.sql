-- The discharge notice list: the notices still open on the ward, newest first, read
-- from an index that holds the open ones alone.
CREATE INDEX Station..ixNurseDischargeNoticeOpenDate ON Station..tbNurseDischargeNotice (NoticeDate)
    WHERE RecordStatus IN ('F', 'P');
