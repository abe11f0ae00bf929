-- Pending Requests shows the pending requests newest first, read a page at a time as
-- the list is scrolled: each page comes from an index of the pending requests alone by
-- their request date, from before the last date shown, so the first page costs its own
-- rows however many requests wait (instead of every pending request read and sorted
-- before the first row). The statistics tell the planner of it.
CREATE INDEX Station..ixNurseCommunicationOpenDate ON Station..tbNurseCommunicationFile (RequestDate)
    WHERE RecordStatus = '' OR RecordStatus IS NULL;
ANALYZE Station..tbNurseCommunicationFile;
