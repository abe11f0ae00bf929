-- Gives out the next eye-care request number: the counter holds the last one given.
UPDATE Clinical_Area..tbEyeCareSlip SET RequestNum = RequestNum + 1
