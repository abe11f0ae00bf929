-- The special-patient mark of an admission (patient type "I") or of an out-patient visit
-- (any other type), by ID number.
SELECT isSpecial FROM Patient_Data..tbPatient WHERE IDNum = ?1 AND ?2 = 'I'
UNION ALL
SELECT isSpecial FROM Patient_Data..tbOutPatient WHERE IDNum = ?1 AND ?2 <> 'I'
