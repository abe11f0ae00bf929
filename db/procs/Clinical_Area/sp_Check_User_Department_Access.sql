-- Stand-in of the hospital's access-code check over tables of our own design (user
-- code, scrambled access code, department code): the employee's names when the
-- scrambled code is the employee's and the employee may act for the department; no
-- row otherwise. An employee without a name on file is still answered, with blanks.
SELECT COALESCE(P.LastName, '') AS LastName, COALESCE(P.FirstName, '') AS FirstName,
       COALESCE(P.MiddleName, '') AS MiddleName
FROM Clinical_Area..tbGenericUserAccessCode A
JOIN Clinical_Area..tbGenericUserAccessDepartment D
  ON D.EmployeeID = A.EmployeeID AND D.DepartmentCode = ?3
LEFT JOIN Password..tbPasswordMain P ON P.EmployeeID = A.EmployeeID
WHERE A.EmployeeID = ?1 AND A.AccessCode = ?2
LIMIT 1
