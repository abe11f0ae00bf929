-- Packages: bundles of chargeable items of several departments sold under one gross
-- price, and their items with the amount each line stands for. PackageType 18 marks
-- the packages the charge windows offer. An item's Status is "1" when it is taken by
-- default and "2" when it is left out (un-used) unless the clerk picks it.
CREATE TABLE Station..tbGenericPackage (
    PackageID     VARCHAR(10) PRIMARY KEY,
    Description   VARCHAR(150) NOT NULL,
    GrossAmount   NUMERIC(14, 2) NOT NULL,
    PackageType   INTEGER NOT NULL,
    RecordStatus  VARCHAR(1) DEFAULT 'A'
);

CREATE TABLE Station..tbGenericPackageItem (
    PackageID    VARCHAR(10) NOT NULL,
    LineNo       INTEGER NOT NULL,
    ItemID       VARCHAR(20) NOT NULL,
    RevenueID    VARCHAR(10) NOT NULL,
    Description  VARCHAR(150),
    Quantity     NUMERIC(12, 2),
    Amount       NUMERIC(14, 2),
    LocationID   VARCHAR(10),
    Status       VARCHAR(1) DEFAULT '1',
    PRIMARY KEY (PackageID, LineNo)
);
