-- The items of one package in line order: line number, item code, department code,
-- description, quantity (without decimals when whole), amount (two decimals),
-- inventory location and status ("1" taken, "2" un-used).
SELECT LineNo, ItemID, RevenueID, Description,
       CASE WHEN Quantity IS NULL THEN ''
            WHEN Quantity = CAST(Quantity AS INTEGER) THEN CAST(CAST(Quantity AS INTEGER) AS TEXT)
            ELSE CAST(Quantity AS TEXT) END AS Quantity,
       printf('%.2f', COALESCE(Amount, 0)) AS Amount,
       COALESCE(LocationID, '') AS LocationID, COALESCE(Status, '1') AS Status
FROM Station..tbGenericPackageItem
WHERE PackageID = ?1
ORDER BY LineNo
