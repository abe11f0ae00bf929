-- The patient's ward requests still waiting (an empty or null status, as the
-- pending-requests list and the charge save's close-out read it) in the revenues the
-- employee has access to, as charge-grid rows: the columns in the charge grid's order
-- from the department on, the request number in the nurse-request column. The price is
-- what the ward was quoted: the request's amount for its quantity. Oldest request first.
SELECT A.RevenueID AS Department, A.ItemID AS Code,
       COALESCE(C.Description, A.Description, '') AS Description,
       A.Amount AS Amount, A.Quantity AS Quantity,
       COALESCE(R.WithItems, 'Y') AS WithItems,
       COALESCE(R.SearchInventory, 0) AS SearchInventory,
       COALESCE(R.LocationID, '') AS Location,
       COALESCE(A.Stat, 'N') AS Stat, COALESCE(A.SpecimenID, '') AS Specimen,
       COALESCE(A.LabSectionID, '') AS LabSection,
       A.RequestNum AS NurseRequest
FROM Station..tbNurseCommunicationFile A
LEFT OUTER JOIN Billing..tbBillExamListing C ON C.RevenueID = A.RevenueID AND C.ItemID = A.ItemID
LEFT OUTER JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = A.RevenueID
WHERE A.IDNum = ?1
  AND (A.RecordStatus = '' OR A.RecordStatus IS NULL)
  AND A.RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = ?2)
ORDER BY A.RequestDate, A.RequestNum
