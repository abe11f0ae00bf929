-- The active packages of one package type: code, description and gross amount (two
-- decimals), by code.
SELECT PackageID, Description, printf('%.2f', GrossAmount) AS GrossAmount
FROM Station..tbGenericPackage
WHERE PackageType = ?1 AND COALESCE(RecordStatus, 'A') = 'A'
ORDER BY PackageID
