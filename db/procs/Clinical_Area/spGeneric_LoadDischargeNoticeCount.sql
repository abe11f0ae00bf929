-- How many admissions with a discharge notice still open (final or pending discharge)
-- the revenue has not cleared yet. An empty revenue has nothing to clear.
--
-- Read as one pass over two indexes in admission order: the open notices, less the
-- revenue's dated clearings from the oldest open notice on. The poll runs every second
-- whatever the number of open notices, so no notice is looked up on its own.
SELECT COUNT(*) AS recCount
FROM (SELECT N.IdNum FROM Station..tbNurseDischargeNotice N
      WHERE N.RecordStatus IN ('F', 'P') AND RTRIM(COALESCE(?1, '')) <> ''
      EXCEPT
      SELECT C.IdNum FROM Station..tbNurseDischargeClearance C
      WHERE C.RevenueID = RTRIM(?1) AND C.ClearDate IS NOT NULL
        AND C.IdNum >= (SELECT O.IdNum FROM Station..tbNurseDischargeNotice O
                        WHERE O.RecordStatus IN ('F', 'P') ORDER BY O.IdNum LIMIT 1)
      ORDER BY 1) U
