-- The demo hospital's receivables: DELA CRUZ, JOSE's and SANTOS, ANTONIO's discharged
-- admissions, DELA CRUZ, JOSE's older out-patient visit, REYES, MARIA and O'BRIEN,
-- PATRICK (an apostrophe in the name), still admitted on company accounts, and FLORES's
-- company visit.
INSERT INTO Billing..tbBillReceivable (IDNum, HospNum, PatientType, TransferDate) VALUES
    ('25009876', '00012345', 'I', '2025-11-21 09:00:00'),
    ('25010442', '00012390', 'I', '2025-12-05 09:00:00'),
    ('25007713B', '00012345', 'O', '2025-10-03 09:00:00'),
    ('26000131', '00012377', 'I', '2026-03-09 17:00:00'),
    ('26000201', '00012492', 'I', '2026-03-10 08:00:00'),
    ('26004002B', '00012512', 'O', '2026-03-10 09:00:00');
