-- One line of the printed slip for the user (department and code as one text,
-- description, quantity, price, amount, user), numbered after the user's earlier lines.
-- The department code is the text's first two letters. The price is not kept: the slip
-- prints quantity and amount.
INSERT INTO Reports..tbChargeSlip (UserID, ChargeSlipNo, LineNo, RevenueID, ItemID, Description, Quantity, Amount)
SELECT ?6, NULL, COALESCE(MAX(LineNo), 0) + 1, substr(?1, 1, 2), substr(?1, 3), ?2, CAST(?3 AS REAL), CAST(?5 AS REAL)
FROM Reports..tbChargeSlip
WHERE UserID = ?6
