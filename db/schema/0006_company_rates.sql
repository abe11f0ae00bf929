-- What the company accounts agreed with the hospital: whether the company is an HMO
-- (fn_IsHMO answers 'Y' for its patients), whether its patients may be charged items at
-- agreed rates (spBuild_CanAddItems), and those rates by revenue and item
-- (spBuild_GetItemRate).

ALTER TABLE Build_File..tbCoCompany ADD COLUMN IsHMO INTEGER DEFAULT 0;
ALTER TABLE Build_File..tbCoCompany ADD COLUMN CanAddItems INTEGER DEFAULT 0;

CREATE TABLE Build_File..tbCoCompanyItemRate (
    AccountNum  VARCHAR(20) NOT NULL,
    RevenueID   VARCHAR(10) NOT NULL,
    ItemID      VARCHAR(20) NOT NULL,
    RateA       REAL,
    PRIMARY KEY (AccountNum, RevenueID, ItemID)
);
