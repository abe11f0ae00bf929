-- The demo users' access codes (see the README). They are written here in clear only
-- for the moment the step is applied: the program scrambles them with the file's own
-- key before the step's transaction ends.
INSERT INTO Clinical_Area..tbGenericUserAccessCode (EmployeeID, AccessCode) VALUES
    ('1001', '4321'),
    ('1002', '2468'),
    ('2001', '1357');

INSERT INTO Clinical_Area..tbGenericUserAccessDepartment (EmployeeID, DepartmentCode) VALUES
    ('1001', 'GC'),
    ('1002', 'GC'),
    ('2001', 'GC');
