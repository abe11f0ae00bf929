-- Whether an in-patient has moved (ID number, hospital number, the room the ward's
-- window shows): one row, the admission's room and its station, when the admission's
-- room is another now; no row otherwise (an out-patient has no admission).
SELECT P.RoomID, R.StationID
FROM Patient_Data..tbPatient P
LEFT OUTER JOIN Build_File..TbCoRoom R ON R.RoomID = P.RoomID
WHERE P.IDNum = ?1 AND P.HospNum = ?2 AND COALESCE(P.RoomID, '') <> ?3
