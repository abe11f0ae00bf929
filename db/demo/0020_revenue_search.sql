-- The demo hospital's departments as the charge grids validate them: every department
-- with an item list, the pharmacy and central supply as stock departments with their
-- inventory locations, and three free-amount departments whose amount the clerk types.
UPDATE Build_File..tbCoRevenueCode SET WithItems = 'Y', SearchInventory = 0, InvCode = NULL WHERE DRCR = 'D';
UPDATE Build_File..tbCoRevenueCode SET SearchInventory = 1, InvCode = 'PH' WHERE RevenueID = 'PH';
UPDATE Build_File..tbCoRevenueCode SET SearchInventory = 1, InvCode = 'CS' WHERE RevenueID = 'CS';

INSERT INTO Build_File..tbCoRevenueCode
    (RevenueID, ItemName, LocationID, StockCardRevenueID, DRCR, LGRP, RecordStatus, WithItems, SearchInventory, InvCode) VALUES
    ('AM', 'AMBULANCE SERVICE', NULL, NULL, 'D', 'R', 'A', 'N', 0, NULL),
    ('MS', 'MISCELLANEOUS CHARGES', NULL, NULL, 'D', 'R', 'A', 'N', 0, NULL),
    ('PF', 'PROFESSIONAL SERVICES', NULL, NULL, 'D', 'R', 'A', 'N', 0, NULL);
