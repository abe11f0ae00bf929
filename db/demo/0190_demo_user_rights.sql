-- Each demo user holds the stored rights of the commands his work uses, so the rights
-- editor shows what he does: the lists' entries beyond the main window's own rights are
-- read by the hospital's other programs, and this program opens their commands to every
-- user (or lets a main-window right decide them). A right the user already has a row for
-- is left as it was saved.

-- 1002, the charge clerk: the reports, his department and revenues, the patient list,
-- charges, cash assessment, receivables and the wards' pending requests.
INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status)
SELECT '1002', CAST(m.MenuID AS VARCHAR(10)), 1 FROM Clinical_Area..tbGenericMenu m
WHERE m.MenuID IN (2, 10, 11, 13, 21, 22, 23, 25, 28, 41, 42, 43, 44, 45)
  AND NOT EXISTS (SELECT 1 FROM Clinical_Area..tbGenericUserSetting s
                  WHERE s.EmployeeID = '1002' AND CAST(s.MenuID AS INT) = m.MenuID);

-- 2001, the ward nurse: the patient list, and the pharmacy and supply requests.
INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status)
SELECT '2001', CAST(m.MenuID AS VARCHAR(10)), 1 FROM Clinical_Area..tbGenericMenu m
WHERE m.MenuID IN (13, 21, 26, 27)
  AND NOT EXISTS (SELECT 1 FROM Clinical_Area..tbGenericUserSetting s
                  WHERE s.EmployeeID = '2001' AND CAST(s.MenuID AS INT) = m.MenuID);

-- 4001, the diagnostic technician: his departments and revenues, the patient list and
-- the results (entry and inquiry).
INSERT INTO Clinical_Area..tbGenericUserSetting (EmployeeID, MenuID, Status)
SELECT '4001', CAST(m.MenuID AS VARCHAR(10)), 1 FROM Clinical_Area..tbGenericMenu m
WHERE m.MenuID IN (10, 11, 13, 14, 21, 24)
  AND NOT EXISTS (SELECT 1 FROM Clinical_Area..tbGenericUserSetting s
                  WHERE s.EmployeeID = '4001' AND CAST(s.MenuID AS INT) = m.MenuID);
