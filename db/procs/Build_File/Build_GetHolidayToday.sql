-- The holiday of the server's today, when there is one (no arguments).
SELECT HolidayDate, Holiday FROM Build_File..tbCoHoliday WHERE date(HolidayDate) = date(GETDATE())
