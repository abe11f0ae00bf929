-- The accounts-receivable code a cancelled out-patient charge is booked against, by
-- revenue.
CREATE TABLE Station..tbOPDArCode (
    RevenueID  VARCHAR(10) PRIMARY KEY,
    cmcode     VARCHAR(20)
);
