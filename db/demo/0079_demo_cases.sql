-- The demo patients show the cases the README names. TAN's closed account, MENDOZA's
-- intensive care with his own medicine and VILLANUEVA's room missing from the room
-- classification belong to a company account, so Post Charge opens for them; SANTOS
-- stays the personal account that Post Charge refuses. A demo file made earlier had
-- the hospital number as their account number: only that is changed.
UPDATE Patient_Data..tbPatient SET AccountNum = 'C0003'
 WHERE IDNum IN ('26000160', '26000175', '26000180') AND AccountNum = HospNum;

-- The clerk has access to the revenues he charges, as a hospital grants it: the
-- laboratory, x-ray, central supply, miscellaneous charges and doctors' fees besides
-- the department's own and the pharmacy. So the revenue search of the reports offers
-- the revenues his postings carry. The rows are listed before those granted earlier
-- (the lower row numbers), so that he still starts in the revenue he started in; a row
-- he already has is kept as it is.
INSERT OR IGNORE INTO Clinical_Area..tbGenericAccess (rowid, UserID, RevenueID, RevenueName, RevTransSetting, Status) VALUES
    (-17, '1002', 'LB', 'LABORATORY', 'Y', 1),
    (-16, '1002', 'XR', 'X-RAY', 'Y', 1),
    (-15, '1002', 'CS', 'CENTRAL SUPPLY', 'Y', 1),
    (-14, '1002', 'MS', 'MISCELLANEOUS CHARGES', 'Y', 1),
    (-13, '1002', 'MD', 'DOCTOR''S FEE', 'Y', 1);
