-- Gives out the next EMG request number: the counter holds the last one given (the EMG
-- result takes it).
UPDATE Clinical_Area..tbEMGSlip SET RequestNum = RequestNum + 1
