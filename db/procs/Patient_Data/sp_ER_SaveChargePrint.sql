-- One stock line of the slip being printed (item, amount, quantity, revenue,
-- description).
INSERT INTO Patient_Data..tberChargePrint (ItemID, Amount, Quantity, RevenueID, Description)
VALUES (?1, ?2, ?3, ?4, ?5)
