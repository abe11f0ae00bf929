-- (admission or visit number): a row when the patient's PHIC coverage is valid.
SELECT IDNum, PHICNumber FROM Station..tbPHICCoverage WHERE IDNum = ?1 AND CoverageStatus = 'A'
