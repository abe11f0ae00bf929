-- The number the next pulmonary request takes, held against other savers until the
-- caller's transaction ends.
SELECT RequestNum FROM Clinical_Area..tbPulmoSlip WITH (UPDLOCK, HOLDLOCK)
