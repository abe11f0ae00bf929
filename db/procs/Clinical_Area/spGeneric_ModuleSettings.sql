-- The module settings row: the switches, the mark-up flags and rates, and the weekend
-- window.
SELECT * FROM Clinical_Area..TbGenericModuleSettings
