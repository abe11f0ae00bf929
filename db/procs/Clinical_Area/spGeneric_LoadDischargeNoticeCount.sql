-- How many discharge notices (final or pending discharge) the revenue has not cleared
-- yet. An empty revenue has nothing to clear.
SELECT COUNT(*) AS recCount
FROM Station..tbNurseDischargeNotice N
WHERE N.RecordStatus IN ('F', 'P')
  AND RTRIM(COALESCE(?1, '')) <> ''
  AND NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearance C
                  WHERE C.IdNum = N.IdNum AND C.RevenueID = RTRIM(?1) AND C.ClearDate IS NOT NULL)
