-- (revenue, item, rate kind '1' or '2'): the item's out-patient first rate of that kind
-- as NewRate ('1' the regular first rate, '2' the rate-class-G one); no row when the item
-- has none.
SELECT NewRate FROM Patient_Data..tbOPDFirstRate WHERE RevenueID = ?1 AND ItemID = ?2 AND RateKind = ?3
