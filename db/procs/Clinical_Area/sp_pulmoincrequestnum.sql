-- Raises the pulmonary request counter.
UPDATE Clinical_Area..tbPulmoSlip SET RequestNum = RequestNum + 1
