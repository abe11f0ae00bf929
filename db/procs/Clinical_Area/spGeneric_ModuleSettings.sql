-- The department's module settings row, mark-up percentages included (the hospital has
-- one row).
SELECT * FROM Clinical_Area..TbGenericModuleSettings LIMIT 1
