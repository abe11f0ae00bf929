-- (drug code): a row when the drug belongs to the hemodialysis classification.
SELECT DrugCode, Classification FROM Hemodialysis..tbHDDrugClassification WHERE DrugCode = ?1
