-- One cash credit memo advice (department, advice number, receipt number, patient name,
-- code, unit price, quantity, amount, the user who confirmed it by access code), saved
-- as waiting for the cashier.
INSERT INTO Billing..tbCashCMAdvise
    (CMAdviceNumber, TransDate, RevenueID, ItemID, ORNumber, PatientName, UnitPrice, Quantity, Amount, UserID, Status)
VALUES (?2, GETDATE(), ?1, ?5, ?3, ?4, ?6, ?7, ?8, ?9, '2')
