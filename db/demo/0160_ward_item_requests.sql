-- The wards' pharmacy stock (location '20') and the central-supply room's ('21').
-- Omeprazole has two vials left, metformin and the micropore tape none.
INSERT INTO Inventory..tbInvent (ItemID, LocationID, OnHand) VALUES
    ('10001', '20', 500),
    ('10002', '20', 300),
    ('10003', '20', 200),
    ('10004', '20', 40),
    ('10005', '20', 2),
    ('10006', '20', 120),
    ('10007', '20', 0),
    ('10008', '20', 60),
    ('10008', '21', 20),
    ('20001', '21', 800),
    ('20002', '21', 150),
    ('20003', '21', 400),
    ('20004', '21', 0),
    ('20005', '21', 1000),
    ('20006', '21', 25);

INSERT INTO Inventory..tbInvGeneric (GenericID, GenericName, ClassificationName) VALUES
    ('90001', 'SYRINGE', 'DISPOSABLES'),
    ('90002', 'GAUZE', 'DRESSINGS');
