-- The revenue's discharge notices: every notice still open on the ward (final or
-- pending discharge), with the revenue's clearing date when it has cleared the patient
-- (null otherwise). Newest notice first. An empty revenue has no notices.
SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName,
       N.RoomID, N.IdNum, N.DischargeNurse, N.NoticeDate AS noticedate, C.ClearDate
FROM Station..tbNurseDischargeNotice N
LEFT OUTER JOIN Patient_Data..tbMaster M ON M.HospNum = N.HospNum
LEFT OUTER JOIN Station..tbNurseDischargeClearance C ON C.IdNum = N.IdNum AND C.RevenueID = RTRIM(?1)
WHERE N.RecordStatus IN ('F', 'P')
  AND RTRIM(COALESCE(?1, '')) <> ''
ORDER BY N.NoticeDate DESC, N.IdNum
