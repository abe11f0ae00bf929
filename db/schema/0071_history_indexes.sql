-- Indexes for reading a hospital's years of history by what the users ask of it.
--
-- The period reports (audit, summary, income) read the posted lines of one user or of
-- one revenue between two dates: in-patient, out-patient and stock card lines alike.
CREATE INDEX Billing..ixDailyBillUserDate ON Billing..tbBillDailyBill (UserID, TransDate);
CREATE INDEX Billing..ixDailyBillRevenueDate ON Billing..tbBillDailyBill (RevenueID, TransDate);
CREATE INDEX Billing..ixOPDailyOutUserDate ON Billing..tbBillOPDailyOut (UserID, TransDate);
CREATE INDEX Billing..ixOPDailyOutRevenueDate ON Billing..tbBillOPDailyOut (RevenueID, TransDate);
CREATE INDEX Inventory..ixStockCardUserDate ON Inventory..tbInvStockCard (UserID, TransDate);
CREATE INDEX Inventory..ixStockCardRevenueDate ON Inventory..tbInvStockCard (RevenueID, TransDate);

-- The discharge-notice poll: the notices still open alone, and each revenue's dated
-- clearings, both read from the index without the table.
CREATE INDEX Station..ixNurseDischargeNoticeOpen ON Station..tbNurseDischargeNotice (IdNum, RecordStatus)
    WHERE RecordStatus IN ('F', 'P');
CREATE INDEX Station..ixNurseDischargeCleared ON Station..tbNurseDischargeClearance (RevenueID, IdNum, ClearDate)
    WHERE ClearDate IS NOT NULL;
