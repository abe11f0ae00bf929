-- A paid cash assessment of an EMG exam (DIZON, MARK, an out-patient), awaiting its
-- result beside the charged EMG exam of DELA CRUZ, JOSE.
INSERT INTO Billing..tbCashAssessment
    (RefNum, TransDate, HospNum, IdNum, PatientName, RevenueID, ItemID, Description, Quantity, Amount,
     RequestDepartment, UserID, RequestDocID, RequestDocName, SpecimenID, PackageCode, RecordStatus, ORNumber, ORDate) VALUES
    ('GC0997', '2026-03-10 09:40:00', '00012555', '26004006B', 'DIZON, MARK', 'MG', '912', 'EMG UPPER EXTREMITIES', 1, 3200,
     'GC', '4001', '101', 'SANTIAGO, RAFAEL', '', '', '1', '0045103', '2026-03-10 09:50:00');
