-- MEDIHEALTH is an HMO. ACME pays for its employees' extra items at the rates it agreed;
-- PACIFIC SHIPPING agreed none.
UPDATE Build_File..tbCoCompany SET IsHMO = 1 WHERE AccountNum = 'C0002';
UPDATE Build_File..tbCoCompany SET CanAddItems = 1 WHERE AccountNum = 'C0001';

INSERT INTO Build_File..tbCoCompanyItemRate (AccountNum, RevenueID, ItemID, RateA) VALUES
    ('C0001', 'LB', '1001', 200),
    ('C0001', 'LB', '2003', 700),
    ('C0001', 'XR', '101', 300),
    ('C0001', 'US', '201', 1500),
    ('C0001', 'GC', '901', 120),
    ('C0001', 'GC', '902', 100);

-- PHIC coverage of a few demo patients: valid for the ward patient in 306, the HMO
-- patients in the nursery and the PICU, and the emergency-room visit; lapsed for the
-- patient in 305. (The table is an earlier step's: rows already there are kept.)
INSERT OR IGNORE INTO Station..tbPHICCoverage (IDNum, PHICNumber, CoverageStatus) VALUES
    ('26000123', '19-050123456-7', 'A'),
    ('26000195', '19-050200011-2', 'A'),
    ('26000198', '19-050200019-4', 'A'),
    ('26004001B', '19-051004100-9', 'A'),
    ('26000131', '19-049887766-1', 'X');
