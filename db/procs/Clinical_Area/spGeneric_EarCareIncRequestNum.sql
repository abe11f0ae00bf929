-- Gives out the next ear-care request number: the counter holds the last one given.
UPDATE Clinical_Area..tbEarCareSlip SET RequestNum = RequestNum + 1
