-- The dental chart's records: Clinical_Area..tbDentalTeethResults, one row per dental
-- result with the save's head (HospNum, IDNum, ResultID, RevenueID, ItemID, RefNum),
-- the VerifiedDate and the 450 columns of the record (four yearly tooth charts, six
-- oral-health examinations, the medical history). The program makes the table from the
-- record's layout just before this script runs (its columns are spelled there once);
-- here it gets its key. ResultID is the dental numbering of its own.
CREATE UNIQUE INDEX Clinical_Area..ixDentalTeethResults ON Clinical_Area..tbDentalTeethResults (HospNum, IDNum, ResultID);
