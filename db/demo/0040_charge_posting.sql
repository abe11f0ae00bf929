-- The demo hospital's slip and request counters, and the laboratory sections' barcode
-- prefixes.
INSERT INTO Clinical_Area..tbGenericChargeslip (ChargeSlip) VALUES (1042);
INSERT INTO Station..TbRRChargeslip (ChargeSlip) VALUES (55);
INSERT INTO Clinical_Area..tbPulmoSlip (RequestNum) VALUES (301);
INSERT INTO Clinical_Area..tbEndoSlip (RequestNum) VALUES (120);
INSERT INTO Clinical_Area..tbEarCareSlip (RequestNum) VALUES (87);
INSERT INTO Clinical_Area..tbEyeCareSlip (RequestNum) VALUES (64);
INSERT INTO Clinical_Area..tbEMGSlip (RequestNum) VALUES (45);
INSERT INTO Laboratory..tbLabBarcodePrefix (LabSectionID, BarcodeID) VALUES
    ('1', 'HE'),
    ('2', 'CH');
