-- Charge entry: the stat mark-up percentage beside the time-based ones of the module
-- settings.
ALTER TABLE Clinical_Area..TbGenericModuleSettings ADD COLUMN STATRATE REAL;
