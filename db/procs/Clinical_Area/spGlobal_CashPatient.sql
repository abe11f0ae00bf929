-- A cash (walk-in) patient's details (always '1', then the hospital number): the twelve
-- columns the ECG windows read, from the patients' master. The master keeps the barangay
-- line of the address only; the other address parts answer empty.
SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.CivilStatus AS CivilStatusID, M.Sex, M.BirthDate, M.Age,
       '' AS HouseStreet, M.Barangay, '' AS Town, '' AS Province
  FROM Patient_Data..tbMaster M
 WHERE M.HospNum = ?2
