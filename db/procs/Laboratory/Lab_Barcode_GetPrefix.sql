-- The barcode prefix of a laboratory section; no row when the section has none.
SELECT BarcodeID FROM Laboratory..tbLabBarcodePrefix WHERE LabSectionID = ?1
