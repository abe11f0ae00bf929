-- Marks an ECG request (request number) as having its report saved.
UPDATE Clinical_Area..tbECGMaster SET ResultStatus = 'Z' WHERE RequestNum = ?1
