-- Three packages: a check-up whose creatinine asks for its specimen (serum or urine),
-- a minor surgery whose antibiotic line carries no quantity and whose oxygen is left
-- out unless picked, and a blood-culture work-up whose culture has three specimens.
INSERT INTO Station..tbGenericPackage (PackageID, Description, GrossAmount, PackageType) VALUES
    ('P01', 'EXECUTIVE CHECK-UP', 1800.00, 18),
    ('P02', 'MINOR SURGERY', 1500.00, 18),
    ('P03', 'BLOOD CULTURE WORK-UP', 1350.00, 18);

INSERT INTO Station..tbGenericPackageItem (PackageID, LineNo, ItemID, RevenueID, Description, Quantity, Amount, LocationID, Status) VALUES
    ('P01', 1, '1001', 'LB', 'COMPLETE BLOOD COUNT', 1, 250.00, NULL, '1'),
    ('P01', 2, '2002', 'LB', 'CREATININE', 1, 210.00, NULL, '1'),
    ('P01', 3, '2003', 'LB', 'LIPID PROFILE', 1, 850.00, NULL, '1'),
    ('P01', 4, '101', 'XR', 'CHEST PA', 1, 350.00, NULL, '1'),
    ('P01', 5, '701', 'HS', 'ECG 12 LEADS', 1, 350.00, NULL, '1'),
    ('P02', 1, '903', 'GC', 'MINOR SUTURING', 1, 850.00, NULL, '1'),
    ('P02', 2, '20005', 'CS', 'GAUZE PAD 4X4', 10, 80.00, 'CSR', '1'),
    ('P02', 3, '20003', 'CS', 'SURGICAL GLOVES 7.5', 2, 60.00, 'CSR', '1'),
    ('P02', 4, '10004', 'PH', 'CEFTRIAXONE 1G VIAL', 0, 450.00, 'PHARM', '1'),
    ('P02', 5, '902', 'GC', 'OXYGEN PER HOUR', 3, 360.00, NULL, '2'),
    ('P03', 1, '4001', 'LB', 'BLOOD CULTURE', 1, 1200.00, NULL, '1'),
    ('P03', 2, '4002', 'LB', 'GRAM STAIN', 1, 300.00, NULL, '1');
