-- The senior-citizen discount of one charged row (ID number, slip, revenue, item,
-- quantity, amount, price, discount, location).
INSERT INTO Patient_Data..tbSeniorDiscountDetails (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, Price, Discount, LocationID)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)
