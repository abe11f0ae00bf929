-- The dental record of a result (hospital number, ID number, result number): its one
-- row of the dental table, every column, or no row.
SELECT * FROM Clinical_Area..tbDentalTeethResults WHERE HospNum = ?1 AND IDNum = ?2 AND ResultID = ?3
