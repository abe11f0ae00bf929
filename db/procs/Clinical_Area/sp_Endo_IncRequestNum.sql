-- Raises the endoscopy request counter.
UPDATE Clinical_Area..tbEndoSlip SET RequestNum = RequestNum + 1
