-- (drug code): a row when the drug is on the national formulary (PNF) list.
SELECT DrugCode FROM Station..tbPNFDrug WHERE DrugCode = ?1
