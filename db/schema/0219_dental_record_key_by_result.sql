-- The dental record's key leads with its result number. Every statement finds a record
-- by its hospital number, ID number and result number together, so the key serves them
-- in either order; led by the hospital number, a new record's place in the key fell
-- wherever its patient's number sorts, a part of the key no save before had read (on
-- ten years of records half the dental save's time went to reading it from the file).
-- Led by the result number, a new record goes beside the one saved before it. The key
-- holds the same three columns, unique as before: what a record stores is unchanged.
DROP INDEX Clinical_Area..ixDentalTeethResults;
CREATE UNIQUE INDEX Clinical_Area..ixDentalTeethResults ON Clinical_Area..tbDentalTeethResults (ResultID, HospNum, IDNum);
ANALYZE Clinical_Area..tbDentalTeethResults;
