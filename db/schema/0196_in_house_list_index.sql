-- The list the program opens with after the login, the patients still in the hospital,
-- finds each patient's name by his hospital number in an index that holds the names:
-- one page read per patient instead of two (the key's index, then the table), which is
-- what the list costs on the first start of the day on a file of many years. The
-- statistics tell the planner that the index is as selective as the key.
CREATE INDEX Patient_Data..ixMasterHospNumName ON Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName);
ANALYZE Patient_Data..tbMaster;
