-- The credit memo pairs a receipt's paid lines with the advices of the receipt saved
-- under their patient's name: the lines of every ID number of the receipt that carry the
-- name (two patients of one name on one receipt) are read by the receipt alone. An index
-- led by the receipt number reads only that receipt's lines (instead of every paid line
-- of the department).
CREATE INDEX Billing..ixCashAssessmentReceipt ON Billing..tbCashAssessment (ORNumber, RevenueID, ItemID);
ANALYZE Billing..tbCashAssessment;
