-- The user's revenue access (employee code), in the order it was granted: the revenue
-- code and name, the setting by its name, and the access flag.
SELECT RevenueID AS MenuID, RevenueName AS Menu,
       CASE RevTransSetting WHEN 'D' THEN 'Default' WHEN 'Y' THEN 'Can Access'
            WHEN 'I' THEN 'Immediate' WHEN 'N' THEN 'No Access' ELSE COALESCE(RevTransSetting, '') END AS Setting,
       Status
FROM Clinical_Area..tbGenericAccess
WHERE UserID = RTRIM(?1)
ORDER BY rowid
