-- The demo hospital's stat mark-up: 20% on the price of a stat order.
UPDATE Clinical_Area..TbGenericModuleSettings SET STATRATE = 20;
