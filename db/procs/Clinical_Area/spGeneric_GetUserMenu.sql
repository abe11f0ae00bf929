-- One list of rights of an employee (employee, menu type, menu group): 'A','1' the
-- menus, 'A','2' the files, 'B','2' the reports. Every entry of the list comes back,
-- with the granted flag 1 or 0 (an entry without a stored right is not granted).
SELECT CAST(m.MenuID AS VARCHAR(10)) AS Code, m.Description AS [Menu Description],
       CASE WHEN EXISTS (SELECT 1 FROM Clinical_Area..tbGenericUserSetting s
                         WHERE s.EmployeeID = RTRIM(?1) AND CAST(s.MenuID AS INT) = m.MenuID AND s.Status = 1)
            THEN 1 ELSE 0 END AS Status
FROM Clinical_Area..tbGenericMenu m
WHERE m.MenuType = ?2 AND m.MenuGroup = ?3
ORDER BY m.MenuID
