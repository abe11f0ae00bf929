-- The dialysis unit's copy of one slip line (department and code as one text,
-- description, quantity, amount).
INSERT INTO Hemodialysis..tbKidneyChargeSlip (ItemCode, Description, Quantity, Amount)
VALUES (?1, ?2, CAST(?3 AS REAL), CAST(?4 AS REAL))
