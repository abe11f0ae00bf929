-- Access codes that confirm sensitive actions: one per employee, kept only in the
-- scrambled form the hospital's scrambler gives them, and the departments each
-- employee may act for. (The hospital's own server keeps these in tables of its own;
-- these are the embedded database's.)
CREATE TABLE Clinical_Area..tbGenericUserAccessCode (
    EmployeeID  VARCHAR(20) PRIMARY KEY,
    AccessCode  VARCHAR(200) NOT NULL
);

CREATE TABLE Clinical_Area..tbGenericUserAccessDepartment (
    EmployeeID      VARCHAR(20) NOT NULL,
    DepartmentCode  VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, DepartmentCode)
);
