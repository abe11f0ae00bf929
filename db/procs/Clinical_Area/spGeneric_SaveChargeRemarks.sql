-- A slip's remarks (ID number, slip, remarks); an empty remark is kept too.
INSERT INTO Clinical_Area..tbGenericChargeRemarks (IDNum, RefNum, Remarks) VALUES (?1, ?2, ?3)
