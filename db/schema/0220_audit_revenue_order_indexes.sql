-- The audit report lists a user's lines of a period by revenue, then by date, slip and
-- item, and the viewer lays out page 1 from the first lines it reads. Each table's lines
-- come in that order from an index led by the revenue, the planner stepping from one
-- revenue to the next (a handful of them) and reading only the user's lines of the
-- period under each: page 1 then costs its own lines and their patients, however many
-- patients the month holds (instead of every line of the month joined to its patient
-- and sorted before the first). The statistics tell the planner that revenues are few.
CREATE INDEX Billing..ixDailyBillRevenueUserDate ON Billing..tbBillDailyBill (RevenueID, UserID, TransDate, RefNum, ItemID);
CREATE INDEX Billing..ixOPDailyOutRevenueUserDate ON Billing..tbBillOPDailyOut (RevenueID, UserID, TransDate, RefNum, ItemID);
CREATE INDEX Inventory..ixStockCardRevenueUserDate ON Inventory..tbInvStockCard (RevenueID, UserID, TransDate, RefNum, ItemID);
ANALYZE Billing..tbBillDailyBill;
ANALYZE Billing..tbBillOPDailyOut;
ANALYZE Inventory..tbInvStockCard;
