-- BAUTISTA, CARMEN's account is on cash basis for x-ray: the ward cannot request one.
UPDATE Patient_Data..tbPatient SET OkeyXray = 0 WHERE IDNum = '26000171';
