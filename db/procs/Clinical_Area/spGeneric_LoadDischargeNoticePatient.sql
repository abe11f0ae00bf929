-- One discharge notice of the revenue with its patient and admission: the hospital
-- and admission numbers, admission date, room and attending doctor's name, the
-- patient's names, the notice's dates, nurse and remarks, and the revenue's clearing
-- (date, by whom, remarks; null while not cleared). No row when the admission has no
-- notice open on the ward.
SELECT N.HospNum, N.IdNum, P.AdmDate, COALESCE(N.RoomID, P.RoomID) AS RoomID,
       CASE WHEN D.DoctorID IS NULL THEN NULL
            ELSE 'DR. ' || COALESCE(D.LastName, '') || ', ' || COALESCE(D.FirstName, '') END AS Doctor,
       M.LastName, M.FirstName, M.MiddleName,
       N.NoticeDate AS noticedate, N.OrderedDate, N.DischargeNurse, N.Remarks AS remarks,
       C.ClearDate, C.UserID, C.ClearRemarks
FROM Station..tbNurseDischargeNotice N
LEFT OUTER JOIN Patient_Data..tbPatient P ON P.IDNum = N.IdNum
LEFT OUTER JOIN Patient_Data..tbMaster M ON M.HospNum = COALESCE(N.HospNum, P.HospNum)
LEFT OUTER JOIN Build_File..tbCoDoctor D ON D.DoctorID = P.AttendingDr1
LEFT OUTER JOIN Station..tbNurseDischargeClearance C ON C.IdNum = N.IdNum AND C.RevenueID = RTRIM(?1)
WHERE N.IdNum = ?2
  AND N.RecordStatus IN ('F', 'P')
