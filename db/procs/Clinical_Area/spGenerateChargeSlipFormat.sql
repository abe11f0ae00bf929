-- Stand-in of the hospital's slip-number format (department code, patient type "I" or
-- "O"): the department code, the patient type, a hyphen and the next number of that
-- type's counter in seven digits, e.g. "GCI-0000124" after in-patient slip 123. No row
-- for a department without a set-up row; NULL while the counter is unset. The counter
-- is raised by the save that uses the number, not here.
SELECT CASE WHEN (CASE WHEN ?2 = 'I' THEN IPDSlip ELSE OPDSlip END) IS NULL THEN NULL
            ELSE UPPER(?1) || CASE WHEN ?2 = 'I' THEN 'I' ELSE 'O' END || '-'
                 || substr('0000000' || ((CASE WHEN ?2 = 'I' THEN IPDSlip ELSE OPDSlip END) + 1), -7)
       END AS ChargeSlip
FROM Clinical_Area..tbChargeSlipSetUp
WHERE DepartmentCode = ?1
