-- (account number, revenue, item): the rate the company account agreed for the item,
-- as RateA; no row when it agreed none.
SELECT RateA FROM Build_File..tbCoCompanyItemRate WHERE AccountNum = ?1 AND RevenueID = ?2 AND ItemID = ?3
