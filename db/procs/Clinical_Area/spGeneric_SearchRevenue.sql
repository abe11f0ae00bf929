-- The revenue search list (mode '0', search text, employee code): each active charge
-- revenue as "CODE - NAME" and its code, by code, for the revenues whose code or name
-- begins with the text (letter case aside); an empty text lists every revenue. The
-- text is data: "%", "_" and "\" in it match only themselves. Any other mode lists
-- nothing. The employee code is accepted; the list does not depend on it.
SELECT RevenueID || ' - ' || COALESCE(ItemName, '') AS Description, RevenueID AS Code
FROM Build_File..tbCoRevenueCode
WHERE ?1 = '0'
  AND COALESCE(RecordStatus, 'A') = 'A' AND COALESCE(DRCR, 'D') <> 'C'
  AND (RevenueID LIKE replace(replace(replace(COALESCE(?2, ''), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
       OR ItemName LIKE replace(replace(replace(COALESCE(?2, ''), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\')
ORDER BY RevenueID
