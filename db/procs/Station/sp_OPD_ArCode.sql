-- The accounts-receivable code of a revenue; no row when it has none.
SELECT cmcode FROM Station..tbOPDArCode WHERE RevenueID = ?1
