// The three charge windows in one table: what a row may hold and store. Keys and clicks
// go through each window as the clerk makes them; the save stores only lines whose amount
// is their price times their quantity (a fee once, a free amount as typed, a package's
// line as the package gives it), or it names the line and stores nothing; a cell takes
// typing only as its own row allows; a package's line keeps its amount through every
// re-pricing; a quantity refused is never shown priced, in the row or the total; a row
// shows an amount only with its price and its quantity; and no row typed into (or handed
// over from the ward) is left out of a save without a word.
#include "data/Globals.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "reporting/frmReportViewer.h"
#include "tests/support/ChargeWindowKeys.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"
#include "ui/TypedKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace rowrule {

using chargewindows::Window;

struct Case {
    const char* name;
    Window window;
    /// The keys, as `ChargeWindowTest::typeKeys` reads them; text and Enter go to the grid
    /// while the editor stands hidden, as they do where the focus is.
    const char* keys;
    /// What the save tells (empty: it saves without a word of it).
    const char* told;
    /// What is looked at after the save, for the demo patient, and what it holds then
    /// ("=": what it held before).
    const char* record;
    const char* expected;
    /// A row as the keys leave it on screen, "R|code|description|price|quantity|amount",
    /// and the total box then (none: not looked at).
    const char* shown = nullptr;
    const char* total = nullptr;
};

#define POSTED(cols) "SELECT group_concat(x, ', ') FROM (SELECT " cols " AS x FROM Clinical_Area..tbGenericMaster "
#define ASSESSED(cols) "SELECT group_concat(x, ', ') FROM (SELECT " cols " AS x FROM Billing..tbCashAssessment "
const char* const kPostedLines = "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000123'";
const char* const kReceivableLines = "SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE IDNum = '25009876'";
const char* const kAssessedLines = "SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE IdNum = '26000123'";

const Case kCases[] = {
    // ---- A drug code typed over a charged drug: never the old amount beside the new item ----
    // (In cash assessment and Post Charges the same keys, and a code without stock over a
    // charged row, are cases of the table of codes typed over a filled row.)
    {"ReceivableSupplyOverASupply", Window::Receivables,
     "cs\n20006\n2\n<cell:1,2>20001<yes:Row 1 is a charge already: CS 20006 FOLEY CATHETER FR16>\n",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kReceivableLines, "=",
     "1|20001|SYRINGE 3CC|15.00||", ".00"},
    // ---- An item without a quantity is no package's line because a package was picked ----
    {"AssessmentQuantityLeftBlankBesideAPackage", Window::Assessment, "gc\n903\n<package><cell:1,4>100\n",
     "Please enter the quantity for the exam MINOR SUTURING.", kAssessedLines, "="},
    // ---- An item's amount is never typed, after a free amount opened the column ----
    {"AssessmentItemAmountAfterAFreeAmount", Window::Assessment, "xr\n101\n2\n<row>ms\n500\n<cell:1,6>99\n", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' "
     "AND RevenueID = 'XR')", "101 2 700", "1|101|CHEST PA|350.00|2|700.00"},
    {"PostChargesItemAmountAfterAFreeAmount", Window::PostCharges, "lb\n1001\n2\n<row>ms\n500\n<cell:1,6>99\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' "
     "AND RevenueID = 'LB')", "1001 2 400", "1|1001|COMPLETE BLOOD COUNT|200.00|2|400.00"},
    {"ReceivableItemAmountAfterAFreeAmount", Window::Receivables, "lb\n1001\n2\n<row>ms\n500\n<cell:1,6>99\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' "
     "AND RevenueID = 'LB')", "1001 2 400", "1|1001|COMPLETE BLOOD COUNT|200.00|2|400.00"},
    {"PostChargesPackageAmountAfterAFreeAmount", Window::PostCharges, "ms\n500\n<package><cell:2,6>1234.56\n", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND ItemID = '903')", "903 850",
     "2|903|MINOR SUTURING|850|1|850.00"},
    // ---- A code typed on a free amount that finds nothing is not saved with it ----
    {"ReceivableCodeOnAFreeAmount", Window::Receivables, "ms\n500\n<cell:1,2>0lb\n", "",
     POSTED("RevenueID || ' ' || COALESCE(ItemID, '') || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' "
     "AND RevenueID = 'MS')", "MS  500", "1||MISCELLANEOUS CHARGES|500.00|1|500.00"},
    // Left by a click rather than entered, it goes back too, and the free amount takes no
    // quantity.
    {"ReceivableCodeOnAFreeAmountLeftByAClick", Window::Receivables, "ms\n1234.56250.5<told:Please enter the amount as a number (for example 1,250.50).>\n30<cell:1,2>10002\n\n5<cell:1,5>2<Tab>", "",
     POSTED("RevenueID || ' ' || COALESCE(ItemID, '') || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' "
     "AND RevenueID = 'MS')", "MS  30", "1||MISCELLANEOUS CHARGES|30.00|1|30.00"},
    // ---- A fee's quantity is never typed, after an item opened the column ----
    {"ReceivableFeeQuantityAfterAnItem", Window::Receivables, "md\n104\n500\n<row>lb\n1001\n1\n<cell:1,5>3\n", "",
     POSTED("ItemID || ' ' || CAST(COALESCE(Quantity, 1) AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '25009876' AND RevenueID = 'MD')", "104 1 500", "1|104|(PF) DR. D'ANGELO, MARCO||1|500.00"},
    {"AssessmentFeeQuantityAfterAnItem", Window::Assessment, "md\n104\n500\n<row>xr\n101\n1\n<cell:1,5>3\n", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' AND RevenueID = 'MD')", "104 0 500", "1|104|(PF) DR. D'ANGELO, MARCO|||500.00"},
    // ---- A package's line keeps its amount through every re-pricing ----
    {"AssessmentPackageThroughStat", Window::Assessment, "<package><stat><stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' ORDER BY ItemID)", "10004 0 450, 20003 2 60, 20005 10 80, 903 1 850",
     "4|10004|CEFTRIAXONE 1G VIAL|450|0|450.00", "1440.00"},
    {"AssessmentPackageCodeTypedOverAndLeftThroughStat", Window::Assessment, "<package><cell:3,2>2<cell:1,1><stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' ORDER BY ItemID)", "10004 0 450, 20003 2 60, 20005 10 80, 903 1 850", nullptr, "1440.00"},
    {"PostChargesPackageThroughAQuantity", Window::PostCharges, "lb\n1001\n1\n<package><cell:1,5>2\n", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND ItemID = '10004')", "10004 450",
     "5|10004|CEFTRIAXONE 1G VIAL|450|0|450.00", "1,840.00"},
    {"ReceivablePackageThroughAQuantity", Window::Receivables, "lb\n1001\n1\n<package><cell:1,5>2\n", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND ItemID = '10004')", "10004 450",
     nullptr, "1,840.00"},
    // ---- The stat box re-prices the rows only when row 1 holds an item ----
    // A free amount in row 1: the box re-prices nothing (the quantity's Enter priced the
    // row for the box as it stood then).
    {"AssessmentStatClearedUnderAFreeAmount", Window::Assessment, "<stat>ms\n250\n<row>lb\n1001\n2\n<stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' AND RevenueID = 'LB')", "1001 2 600", "2|1001|COMPLETE BLOOD COUNT|300.00|2|600.00",
     "850.00"},
    {"PostChargesStatTickedUnderAFreeAmount", Window::PostCharges, "ms\n250\n<row>lb\n1001\n2\n<stat>", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' "
     "AND RevenueID = 'LB')", "1001 2 400", "2|1001|COMPLETE BLOOD COUNT|200.00|2|400.00", "650.00"},
    // An item in row 1: the box re-prices every row.
    {"PostChargesStatTickedOverAnItem", Window::PostCharges, "lb\n1001\n2\n<row>ms\n250\n<stat>", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' "
     "AND RevenueID = 'LB')", "1001 2 480", "1|1001|COMPLETE BLOOD COUNT|240.00|2|480.00", "730.00"},
    // A quantity whose stat amount no amount can hold: refused over a row priced stat
    // already; taken at the plain price, and then shown with no amount and counted nowhere
    {"AssessmentStatQuantityAboveTheLargestAmount", Window::Assessment,
     "<stat>lb\n2003\n2\n<cell:1,5><told:An amount of at most 9,999,999,999.99 can be charged.>9910002<cell:1,3>"
     "<BS><BS><BS><BS><BS><BS><BS>3\n", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123')", "2003 3 3060", "1|2003|LIPID PROFILE|1020.00|3|3060.00", "3060.00"},
    {"AssessmentStatQuantityMarkedUpAboveTheLargestAmount", Window::Assessment, "<stat>lb\n2003\n9910002<cell:1,3>",
     "Please enter the quantity for the exam LIPID PROFILE.", kAssessedLines, "=", "1|2003|LIPID PROFILE|1020.00|9910002|",
     "0.00"},
    // A code typed over the stat-priced row and answered No leaves the row's plain price
    // with it, for the box cleared next.
    {"AssessmentStatClearedAfterACodeOverItAnsweredNo", Window::Assessment,
     "<stat>cs\n20001\n2\n<cell:1,2>20006<no:Row 1 is a charge already: CS 20001 SYRINGE 3CC>\n<stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123')", "20001 2 24", "1|20001|SYRINGE 3CC|12|2|24.00", "24.00"},
    // ---- A quantity above the stock, left without Enter: shown, never priced ----
    {"AssessmentQuantityAboveTheStockLeft", Window::Assessment,
     "ms\n200\n<row>cs\n20006\n30<told:Available stockOnhand for this item is : (25)><cell:1,1>",
     "Available stockOnhand for this item is : (25)", kAssessedLines, "=", "2|20006|FOLEY CATHETER FR16|160|30|", "200.00"},
    {"PostChargesQuantityAboveTheStockLeft", Window::PostCharges,
     "ms\n200\n<row>cs\n20006\n30<told:Available stockOnhand for this item is : (25)><cell:1,1>",
     "Available stockOnhand for this item is : (25)", kPostedLines, "=", "2|20006|FOLEY CATHETER FR16|180|30|", "200.00"},
    // ---- A medicine refused as charged already brings no item: the stat box prices it
    // nowhere (no price of 0.00 to open), and the save names it as a row without one ----
    {"PostChargesMedicineChargedAlreadyThroughStat", Window::PostCharges,
     "cs\n20006\n2\n<row>cs\n20006<told:Can't charge the same Medicine/Supply !>\n3\n<stat>",
     "This row has no item: enter its code, or delete the row.", kPostedLines, "=", "2|20006|||3|"},
    // ---- A code put back keeps the row's own code and its package mark for what comes next ----
    {"ReceivableCodeTypedAgainAfterAPutBack", Window::Receivables,
     "cs\n20006\n2\n<package><cell:4,2>20006<told:Can't charge the same>\n0<Up>", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND ItemID = '20003')", "20003 60",
     "4|20003|SURGICAL GLOVES 7.5|30|2|60.00"},
    {"AssessmentPackageLinePutBackThroughStat", Window::Assessment, "<package><cell:3,2>20005\n<stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND ItemID = '20003')", "20003 60",
     "3|20003|SURGICAL GLOVES 7.5|30|2|60.00", "1440.00"},
    // A package's line whose own code is entered again stays the package's line, through
    // the quantity typed next and the mark-ups.
    {"AssessmentPackageLineCodeEnteredAgain", Window::Assessment, "<package><cell:4,2>10004\n1\n<stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND ItemID = '10004')", "10004 450",
     "4|10004|CEFTRIAXONE 1G VIAL|450|0|450.00", "1440.00"},
    {"PostChargesPackageLineCodeEnteredAgain", Window::PostCharges, "<package><cell:4,2>10004\n1\n", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND ItemID = '10004')", "10004 450",
     "4|10004|CEFTRIAXONE 1G VIAL|450|0|450.00", "1,440.00"},
    // The same code typed again and left by a click: the row stays the package's line (a
    // number typed on its quantity starts the row after it, where Enter goes).
    {"AssessmentPackageLineCodeTypedAgainAndLeft", Window::Assessment, "<package><cell:4,2>10004<cell:2,5><cell:4,5>1<at:5,1><BS><stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND ItemID = '10004')", "10004 450",
     "4|10004|CEFTRIAXONE 1G VIAL|450|0|450.00", "1440.00"},
    {"PostChargesPackageLineCodeTypedAgainAndLeft", Window::PostCharges, "<package><cell:4,2>10004<cell:2,5><cell:4,5>1<at:5,1><BS>", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND ItemID = '10004')", "10004 450",
     "4|10004|CEFTRIAXONE 1G VIAL|450|0|450.00", "1,440.00"},
    {"ReceivablePackageLineCodeEnteredAgain", Window::Receivables, "<package><cell:4,2><search>10004\n<told:Code Not Exists!>1\n", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND ItemID = '10004')", "10004 450",
     nullptr, "1,440.00"},
    // A department answered No, the stat box ticked, then a number typed over the department
    // and left by a click: it goes back, as the first typing did
    {"AssessmentDepartmentTypedAfterANoAndTheStatBox", Window::Assessment,
     "<package><cell:2,1>ph<no:Row 2 is a charge already: CS 20005 GAUZE PAD 4X4>\n<stat>1.5<cell:4,2>", "",
     ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND ItemID = '20005')",
     "CS 20005 80", nullptr, "1440.00"},
    // ---- A price typed for an open rate and left by a click counts in the total ----
    {"ReceivableOpenRatePriceLeftByAClick", Window::Receivables,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n<cell:1,5>2\n<cell:1,4>150<cell:1,3>", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876')", "105 300",
     "1|105|PORTABLE X-RAY|150.00|2|300.00", "300.00"},
    // After the message that the exam has no agreed rate the editor stands on the price
    // to type: the amount typed there is no quantity.
    {"ReceivableOpenRateEditorOnThePrice", Window::Receivables,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n1234.56\n2\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(ROUND(Amount * 100) AS INTEGER)")
     "WHERE IDNum = '25009876')", "105 2 246912", "1|105|PORTABLE X-RAY|1234.56|2|2469.12", "2,469.12"},
    // ---- A quantity takes whole units: a point, a comma or a letter is refused and told,
    // the digits typed before it stay, and those typed straight after it never join them ----
    {"PostChargesPointInAQuantity", Window::PostCharges,
     "lb\n1001\n1<told:\".\" can't be typed: Quantity takes whole units only>.5\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'LB')",
     "1001 1 200", "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00", "200.00"},
    {"PostChargesPointInAQuantityTypedAgain", Window::PostCharges,
     "lb\n1001\n1<told:\".\" can't be typed: Quantity takes whole units only>.5<BS>3\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'LB')",
     "1001 3 600", "1|1001|COMPLETE BLOOD COUNT|200.00|3|600.00", "600.00"},
    {"ReceivableCommaInAQuantity", Window::Receivables,
     "lb\n1001\n1<told:\",\" can't be typed: Quantity takes whole units only>,000\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876')",
     "1001 1 200", "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00", "200.00"},
    {"ReceivableOpenRatePointInTheQuantity", Window::Receivables,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n150\n1234<told:\".\" can't be typed>.56\n",
     "", POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876')",
     "105 1234 185100", "1|105|PORTABLE X-RAY|150.00|1234|185100.00", "185,100.00"},
    {"AssessmentLetterInAQuantity", Window::Assessment,
     "xr\n101\n2<told:\"x\" can't be typed: Quantity takes whole units only>x5\n", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')",
     "101 2 700", "1|101|CHEST PA|350.00|2|700.00", "700.00"},
    // ---- An editing key edits the cell, in every column: only a printable character a
    // column refuses is refused ----
    // (Delete comes with its control character, which only a column's key rule, the
    // quantity's whole units, or a cell's room, a code's or a department's, could refuse;
    // a price or an amount takes every key at any length.)
    {"PostChargesDeleteInAQuantity", Window::PostCharges, "xr\n101\n35<Home><Del>\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'XR')",
     "101 5 1500", "1|101|CHEST PA|300.00|5|1500.00", "1,500.00"},
    {"AssessmentDeleteInAQuantity", Window::Assessment, "xr\n101\n25<Home><Del>\n", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')",
     "101 5 1750", "1|101|CHEST PA|350.00|5|1750.00", "1750.00"},
    {"ReceivableDeleteAfterTheArrowsInAQuantity", Window::Receivables, "lb\n1001\n123<Left><Left><Del><End><BS>4\n", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876')",
     "1001 14 2800", "1|1001|COMPLETE BLOOD COUNT|200.00|14|2800.00", "2,800.00"},
    // A code that fills its cell: Delete is no character past the cell's room.
    {"AssessmentDeleteInAFullCode", Window::Assessment, "xr\n1234567890ABCDEFGHIJ<Home><Del>",
     "Nothing was saved: the Code \"234567890ABCDEFGHIJ\" is not entered yet.", kAssessedLines, "="},
    // ---- Enter on the quantity of a row whose item is no pharmacy item goes on to the next
    // row's department: a dosage is a pharmacy item's only ----
    // (Cash assessment's grid has no dosage column.)
    {"ReceivableEnterOnAnOpenRateQuantity", Window::Receivables,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n150\n2\nlb\n1001\n1\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' ORDER BY RevenueID)",
     "LB 1001 200, XR 105 300", "2|1001|COMPLETE BLOOD COUNT|200.00|1|200.00", "500.00"},
    {"PostChargesEnterOnAnOpenRateQuantity", Window::PostCharges,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n150\n2\nlb\n1001\n1\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' "
     "AND RevenueID IN ('LB', 'XR') ORDER BY RevenueID)", "LB 1001 200, XR 105 300",
     "2|1001|COMPLETE BLOOD COUNT|200.00|1|200.00", "500.00"},
    // ---- The stat box and the rows are one step: a click refused or failed leaves both ----
    // A quantity above the stock stops the click: the rows stay priced for the box as it
    // stands again, and the save, which refuses that quantity, would store them so.
    {"AssessmentSatClearingStoppedByTheStock", Window::Assessment,
     "<stat>xr\n101\n1\n<row>cs\n20006\n30<told:Available stockOnhand for this item is : (25)><stat>",
     "Available stockOnhand for this item is : (25)", kAssessedLines, "=", "1|101|CHEST PA|420.00|1|420.00", "420.00"},
    {"AssessmentSatTickStoppedByTheStock", Window::Assessment,
     "xr\n101\n1\n<row>cs\n20006\n30<told:Available stockOnhand for this item is : (25)><stat>",
     "Available stockOnhand for this item is : (25)", kAssessedLines, "=", "1|101|CHEST PA|350.00|1|350.00", "350.00"},
    {"PostChargesStatTickStoppedByTheStock", Window::PostCharges,
     "lb\n1001\n1\n<row>cs\n20006\n30<told:Available stockOnhand for this item is : (25)><stat>",
     "Available stockOnhand for this item is : (25)", kPostedLines, "=", "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00",
     "200.00"},
    // The database fails at the second row's rate: the box and the first row go back too.
    {"PostChargesStatFailingHalfWay", Window::PostCharges,
     "lb\n1001\n1\n<row>xr\n101\n1\n<dbfails:Build_file..Build_GetHolidayToday,1><told:the connection was lost><stat>", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('LB', 'XR') ORDER BY ItemID)",
     "1001 200, 101 300",
     "1|1001|COMPLETE BLOOD COUNT|200.00|1|200.00", "500.00"},
    {"AssessmentSatFailingHalfWay", Window::Assessment,
     "xr\n101\n1\n<row>lb\n1001\n1\n<dbfails:Build_file..Build_GetHolidayToday,1><told:the connection was lost><stat>", "",
     ASSESSED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' ORDER BY ItemID)", "1001 250, 101 350",
     "1|101|CHEST PA|350.00|1|350.00", "600.00"},
    // The database fails while the typing over a department or code waits for its Enter:
    // the cells go back as they stood at the click, the typing with them, still not
    // entered, and the save refuses it as it does without the failure.
    {"AssessmentSatFailingUnderACodeTyped", Window::Assessment,
     "xr\n101\n1\n\n<cell:1,2>102<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,2>",
     "Nothing was saved: the Code \"102\" is not entered yet.", kAssessedLines, "=", "1|102|CHEST PA|350.00|1|350.00",
     "350.00"},
    {"AssessmentSatFailingUnderADepartmentTyped", Window::Assessment,
     "xr\n101\n1\n\n<cell:1,1>lb<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,1>",
     "Nothing was saved: the Department \"LB\" is not entered yet.", kAssessedLines, "=", "1|101|CHEST PA|350.00|1|350.00",
     "350.00"},
    {"AssessmentSatFailingUnderAPastedDepartment", Window::Assessment,
     "xr\n101\n1\n\n<cell:1,1><paste:250.50><dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost>"
     "<stat><at:1,1>",
     "Nothing was saved: the Department \"250.50\" is not entered yet.", kAssessedLines, "=",
     "1|101|CHEST PA|350.00|1|350.00", "350.00"},
    {"PostChargesStatFailingUnderACodeTyped", Window::PostCharges,
     "xr\n101\n1\n\n<cell:1,2>102<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,2>",
     "Nothing was saved: the Code \"102\" is not entered yet.", kPostedLines, "=", "1|102|CHEST PA|300.00|1|300.00",
     "300.00"},
    {"PostChargesStatFailingUnderADepartmentTyped", Window::PostCharges,
     "xr\n101\n1\n\n<cell:1,1>lb<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,1>",
     "Nothing was saved: the Department \"LB\" is not entered yet.", kPostedLines, "=", "1|101|CHEST PA|300.00|1|300.00",
     "300.00"},
    {"PostChargesStatFailingUnderAPastedDepartment", Window::PostCharges,
     "xr\n101\n1\n\n<cell:1,1><paste:250.50><dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost>"
     "<stat><at:1,1>",
     "Nothing was saved: the Department \"250.50\" is not entered yet.", kPostedLines, "=",
     "1|101|CHEST PA|300.00|1|300.00", "300.00"},
    // Left by a click after the failure, the code goes back as it does without one; a
    // quantity typed waits for its Enter, which the save gives it.
    {"AssessmentSatFailingUnderACodeTypedThenLeft", Window::Assessment,
     "xr\n101\n1\n\n<cell:1,2>102<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><cell:1,5>",
     "", ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')", "XR 101 350",
     "1|101|CHEST PA|350.00|1|350.00", "350.00"},
    {"PostChargesStatFailingUnderADepartmentTypedThenLeft", Window::PostCharges,
     "xr\n101\n1\n\n<cell:1,1>lb<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><cell:1,5>",
     "", POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND ItemID = '101')",
     "XR 101 300", "1|101|CHEST PA|300.00|1|300.00", "300.00"},
    {"PostChargesStatFailingUnderAQuantityTyped", Window::PostCharges,
     "xr\n101\n1\n\n<cell:1,5>3<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,5>",
     "", POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' "
     "AND ItemID = '101')", "101 3 900", "1|101|CHEST PA|300.00|3|300.00", "300.00"},
    // ---- A row without a department takes no number: nothing shown that no save stores ----
    // (A number typed on it goes into its department, the cell it takes first.)
    {"AssessmentAmountOnARowWithoutADepartment", Window::Assessment, "ms\n500\n<cell:2,6>99<at:2,1><BS><BS>", "",
     ASSESSED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')", "MS 500", "2|||||", "500.00"},
    {"ReceivableQuantityOnARowWithoutADepartment", Window::Receivables, "<cell:1,5>15<at:1,1><BS><BS>", "Can't Save a Blank Charge!!",
     kReceivableLines, "=", "1|||||"},
    // A save refused over a row holding only its department puts the editor where the
    // row takes typing: an amount typed there is no free amount of a department with items.
    {"AssessmentAmountAfterARefusalOnADepartmentWithItems", Window::Assessment,
     "xr\n<refused:Please enter the quantity for the exam X-RAY.>3", "Nothing was saved: the Code \"3\" is not entered yet.",
     kAssessedLines, "=", "1|3|X-RAY|||"},
    {"PostChargesCodeOnARowWithoutADepartment", Window::PostCharges, "<cell:1,2>901<at:1,1><BS><BS><BS><cell:1,5>5<at:1,1><BS>",
     "Can't Save a Blank Charge!!", kPostedLines, "=", "1|||||"},
    // ---- A row deleted from under the editor: the row that moves up decides its cell ----
    // A package's line never takes the quantity or amount typed for the row deleted; what
    // is typed lands in its code, which goes back when left.
    {"AssessmentDeleteUnderAQuantity", Window::Assessment,
     "xr\n101\n<package><cell:1,5><yes:Are you sure to delete the request?><delete><at:1,2>5<Tab>", "",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' AND ItemID = '903')", "903 1 850", "1|903|MINOR SUTURING|850|1|850.00"},
    {"PostChargesDeleteTwiceUnderAQuantity", Window::PostCharges,
     "xr\n101\n<package><cell:1,5><yes:Are you sure to delete the request?><delete>"
     "<yes:Are you sure to delete the request?><delete><at:1,2>20<Tab>", "",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '26000123' AND ItemID = '20005')", "20005 10 80", "1|20005|GAUZE PAD 4X4|8|10|80.00"},
    {"PostChargesDeleteUnderAFreeAmount", Window::PostCharges,
     "ms\n500\n<package><cell:1,6><yes:Are you sure to delete the request?><delete><at:1,2>1234.56<Tab>", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND ItemID = '903')", "903 850",
     "1|903|MINOR SUTURING|850|1|850.00"},
    {"ReceivableDeleteUnderAFreeAmount", Window::Receivables,
     "ms\n500\n<package><cell:1,6><yes:Are you sure to delete the request?><delete><at:1,2>1234.56<Tab>", "",
     POSTED("ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND ItemID = '903')", "903 850",
     "1|903|MINOR SUTURING|850|1|850.00"},
    // A package's line picked by a click on its amount, which takes no typing, with the
    // editor over no cell since the package wrote its lines: the save that follows (the
    // grid scrolling back as it empties) stores and prints every line left.
    {"PostChargesDeletePickedPackageLineThenSave", Window::PostCharges,
     "<package><cell:2,6><yes:Are you sure to delete the request?><delete>", "",
     POSTED("ItemID") "WHERE IDNum = '26000123' AND ItemID IN ('903', '20005', '20003', '10004') ORDER BY ItemID)",
     "10004, 20003, 903"},
    // The only row emptied: nothing of it takes a number before its department.
    {"ReceivableDeleteTheOnlyRowUnderAQuantity", Window::Receivables,
     "xr\n101\n<yes:Are you sure to delete the request?><delete><at:1,1>", "Can't Save a Blank Charge!!",
     kReceivableLines, "=", "1|||||"},
    // ---- Enter on a free amount or a fee goes on to the next row's department ----
    {"PostChargesEnterOnAFreeAmount", Window::PostCharges, "ms\n500\n<at:2,1>lb\n1001\n2\n", "",
     POSTED("RevenueID || ' ' || COALESCE(ItemID, '') || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '26000123' AND RevenueID IN ('LB', 'MS') ORDER BY RevenueID)", "LB 1001 400, MS  500"},
    {"ReceivableEnterOnAFee", Window::Receivables, "md\n104\n500\n<at:2,1>lb\n1001\n2\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '25009876' AND RevenueID IN ('LB', 'MD') ORDER BY RevenueID)", "LB 1001 400, MD 104 500"},
    // ---- No row typed into is left out of a save without a word ----
    // A ward's amount that does not divide into whole centavos per unit (100.00 for 6) is
    // charged at the ward's unit price rounded to the centavo, told as the request loads;
    // the stored line is that price times the quantity, as the row shows it.
    {"HandOverOfAnUnevenWardAmount", Window::PostCharges,
     "<told:R000300 OXYGEN PER HOUR: 100.00 sent for 6, charged at 16.67 (100.02)>"
     "<handover:00012428|26000171|GC|902|OXYGEN PER HOUR|6|100>",
     "", POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || Amount") "WHERE IDNum = '26000171' ORDER BY ItemID)",
     "902 6 100.02, 903 1 935", "1|902|OXYGEN PER HOUR|16.67|6|100.02", "1,035.02"},
    // Where it is the patient's only request (DELA CRUZ's company agreed no rate for the item).
    {"HandOverOfAnUnevenWardAmountAlone", Window::PostCharges,
     "<told:R000300 MINOR SUTURING: 100.00 sent for 7, charged at 14.29 (100.03)>"
     "<handover:00012345|26000123|GC|903|MINOR SUTURING|7|100>",
     "", POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || Amount") "WHERE IDNum = '26000123' AND ItemID = '903')",
     "903 7 100.03", "1|903|MINOR SUTURING|14.29|7|100.03", "100.03"},
    // A mark-up that makes an item's amount larger than any: the row shows none, and the
    // save names it rather than store the other line alone.
    {"PostChargesStatAboveTheLargestAmount", Window::PostCharges, "xr\n101\n1\n<row>lb\n2003\n12000000\n<stat>",
     "An amount of at most 9,999,999,999.99 can be charged.", kPostedLines, "=", "2|2003|LIPID PROFILE|840.00|12000000|"},
    // A priced row without its quantity beside a complete one: named, as it is alone.
    {"PostChargesPricedRowWithoutItsQuantity", Window::PostCharges, "xr\n101\n1\n<row>gc\n902\n<cell:1,3>",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kPostedLines, "=",
     "2|902|OXYGEN PER HOUR|100.00||", "300.00"},
    {"ReceivablePricedRowWithoutItsQuantity", Window::Receivables, "xr\n101\n1\n<row>gc\n902\n<cell:1,3>",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kReceivableLines, "="},
    {"AssessmentPricedRowWithoutItsQuantity", Window::Assessment, "xr\n101\n1\n<row>gc\n902\n<cell:1,3>",
     "Please enter the quantity for the exam OXYGEN PER HOUR.", kAssessedLines, "="},
    // A package's line another code was put in place of, its quantity not entered yet.
    {"PostChargesPackageLineReplacedByACode", Window::PostCharges,
     "<package><cell:1,2>902<yes:Row 1 is a charge already: GC 903 MINOR SUTURING>\n<cell:2,3>",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kPostedLines, "=",
     "1|902|OXYGEN PER HOUR|100.00||"},
    {"ReceivablePackageLineReplacedByACode", Window::Receivables,
     "<package><cell:1,2>902<yes:Row 1 is a charge already: GC 903 MINOR SUTURING>\n<cell:2,3>",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kReceivableLines, "="},
    {"AssessmentPackageLineReplacedByACode", Window::Assessment,
     "<package><cell:1,2>902<yes:Row 1 is a charge already: GC 903 MINOR SUTURING>\n<cell:2,3>",
     "Please enter the quantity for the exam OXYGEN PER HOUR.", kAssessedLines, "="},
    // ---- A row shows an amount only when its price and its quantity are both there ----
    // (After the message that the exam has no agreed rate the editor stands on its price,
    // which is typed straight away.)
    {"ReceivableOpenRatePriceBeforeItsQuantity", Window::Receivables,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n<at:1,4>150\n",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kReceivableLines, "=",
     "1|105|PORTABLE X-RAY|150.00||", ".00"},
    {"PostChargesOpenRatePriceBeforeItsQuantity", Window::PostCharges,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n<at:1,4>150\n",
     "Nothing was saved: the row is not complete, it has no quantity yet.", kPostedLines, "=",
     "1|105|PORTABLE X-RAY|150.00||", ".00"},
    {"AssessmentOpenRatePriceBeforeItsQuantity", Window::Assessment, "xr\n105\n<cell:1,4>150\n",
     "Please enter the quantity for the exam PORTABLE X-RAY.", kAssessedLines, "=", "1|105|PORTABLE X-RAY|150.00||",
     "0.00"},
    // ---- A click lands on the cell under the pointer, the grid scrolled by hand ----
    // A window 1024 wide shows the quantity only once the grid is scrolled to it. The clerk
    // on the next row's department drags the grid to row 1's quantity and clicks it to
    // change it: the click opens that quantity (never the description or price the editor's
    // own column brings back under the pointer, where the key would be refused as the
    // quantity holds a value), and what is typed next replaces it.
    {"PostChargesClickOnAQuantityScrolledTo", Window::PostCharges, "<width:1024>xr\n101\n2\n<at:2,1><scroll:5><cell:1,5><at:1,5>3\n",
     "", POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '26000123' AND RevenueID = 'XR')", "101 3 900", "1|101|CHEST PA|300.00|3|900.00"},
    {"ReceivableClickOnAQuantityScrolledTo", Window::Receivables, "<width:1024>xr\n101\n2\n<at:2,1><scroll:5><cell:1,5><at:1,5>3\n",
     "", POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER)") "WHERE IDNum = '25009876' AND RevenueID = 'XR')", "101 3"},
    {"AssessmentClickOnAQuantityScrolledTo", Window::Assessment, "<width:800>xr\n101\n2\n<at:2,1><scroll:5><cell:1,5><at:1,5>3\n",
     "", ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' AND RevenueID = 'XR')", "101 3 1050", "1|101|CHEST PA|350.00|3|1050.00"},
    // ---- A doctor's fee is changed in its Amount, whatever the next line's lookup locked ----
    // The quantity the fee has none of points to the Amount; a click there takes the new
    // fee, and a fee refused is told once.
    {"PostChargesFeeChangedAfterTheNextLine", Window::PostCharges,
     "<width:1024>cs\n20006\n2\n<row>md\n104\n750\n<at:3,1>lb\n1001\n<Up><scroll:6><cell:2,6><at:2,6><told:Please enter the amount>-5\n800\n<scroll:5><cell:3,5>1\n",
     "", POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '26000123' AND RevenueID IN ('MD', 'LB') ORDER BY RevenueID)", "LB 1001 200, MD 104 800",
     "2|104|(PF) DR. D'ANGELO, MARCO||1|800.00"},
    {"ReceivableFeeChangedAfterTheNextLine", Window::Receivables,
     "<width:1024>cs\n20006\n2\n<row>md\n104\n750\n<at:3,1>lb\n1001\n<Up><scroll:6><cell:2,6><at:2,6><told:Please enter the amount>-5\n800\n<scroll:5><cell:3,5>1\n",
     "", POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '25009876' AND RevenueID IN ('MD', 'LB') ORDER BY RevenueID)", "LB 1001 200, MD 104 800",
     "2|104|(PF) DR. D'ANGELO, MARCO||1|800.00"},
    {"AssessmentFeeChangedAfterTheNextLine", Window::Assessment,
     "<width:1024>cs\n20006\n2\n<row>md\n104\n750\n<at:3,1>lb\n1001\n<Up><cell:2,6><at:2,6><told:Please enter the amount>-5\n800\n<cell:3,5>1\n",
     "", ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' AND RevenueID IN ('MD', 'LB') ORDER BY RevenueID)", "LB 1001 250, MD 104 800",
     "2|104|(PF) DR. D'ANGELO, MARCO|||800.00"},
    // Up and Down in the Amount column open a fee's or a free amount's Amount as a click does.
    {"PostChargesFeeChangedByTheArrows", Window::PostCharges,
     "md\n104\n750\n<at:2,1>ms\n500\n<at:3,1>lb\n1001\n2\n<cell:2,6><at:2,6><Up><at:1,6>800\n", "",
     POSTED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('LB', 'MD', 'MS') ORDER BY RevenueID)",
     "LB 400, MD 800, MS 500", "1|104|(PF) DR. D'ANGELO, MARCO||1|800.00"},
    {"ReceivableFeeChangedByTheArrows", Window::Receivables,
     "md\n104\n750\n<at:2,1>ms\n500\n<at:3,1>lb\n1001\n2\n<cell:2,6><at:2,6><Up><at:1,6>800\n", "",
     POSTED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND RevenueID IN ('LB', 'MD', 'MS') ORDER BY RevenueID)",
     "LB 400, MD 800, MS 500", "1|104|(PF) DR. D'ANGELO, MARCO||1|800.00"},
    {"AssessmentFeeChangedByTheArrows", Window::Assessment,
     "md\n104\n750\n<at:2,1>ms\n500\n<at:3,1>lb\n1001\n2\n<cell:2,6><at:2,6><Up><at:1,6>800\n", "",
     ASSESSED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND RevenueID IN ('LB', 'MD', 'MS') ORDER BY RevenueID)",
     "LB 500, MD 800, MS 500", "1|104|(PF) DR. D'ANGELO, MARCO|||800.00"},
    // A free amount's Amount is its own the same way.
    {"PostChargesFreeAmountChangedAfterTheNextLine", Window::PostCharges, "ms\n500\n<at:2,1>lb\n1001\n2\n<cell:1,6><at:1,6>750\n", "",
     POSTED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('MS', 'LB') ORDER BY RevenueID)",
     "LB 400, MS 750", "1||MISCELLANEOUS CHARGES|750.00|1|750.00"},
    {"ReceivableFreeAmountChangedAfterTheNextLine", Window::Receivables, "ms\n500\n<at:2,1>lb\n1001\n2\n<cell:1,6><at:1,6>750\n", "",
     POSTED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND RevenueID IN ('MS', 'LB') ORDER BY RevenueID)",
     "LB 400, MS 750", "1||MISCELLANEOUS CHARGES|750.00|1|750.00"},
    {"AssessmentFreeAmountChangedAfterTheNextLine", Window::Assessment, "ms\n500\n<at:2,1>lb\n1001\n2\n<cell:1,6><at:1,6>750\n", "",
     ASSESSED("RevenueID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND RevenueID IN ('MS', 'LB') ORDER BY RevenueID)",
     "LB 500, MS 750"},
    // A refused fee left by a click is told once, and the editor stays on it.
    {"PostChargesFeeRefusedLeftByAClick", Window::PostCharges,
     "<width:1024>md\n104\n-5<told:Please enter the amount><cell:1,3><at:1,6><BS><BS>750\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'MD')",
     "MD 104 750", "1|104|(PF) DR. D'ANGELO, MARCO||1|750.00"},
    {"ReceivableFeeRefusedLeftByAClick", Window::Receivables,
     "<width:1024>md\n104\n-5<told:Please enter the amount><cell:1,3><at:1,6><BS><BS>750\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' AND RevenueID = 'MD')",
     "MD 104 750", "1|104|(PF) DR. D'ANGELO, MARCO||1|750.00"},
    // (Cash assessment locks a fee's Amount only once the next line is looked up.)
    {"AssessmentFeeRefusedLeftByAClick", Window::Assessment,
     "<width:1024>md\n104\n750\n<at:2,1>lb\n1001\n1\n<cell:1,6><at:1,6>-5<told:Please enter the amount><cell:1,3><at:1,6>"
     "<BS><BS>800\n", "",
     ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' AND RevenueID = 'MD')",
     "MD 104 800", "1|104|(PF) DR. D'ANGELO, MARCO|||800.00"},
    // ---- A key typed on a row picked without the editor goes where the row takes it ----
    // Down from a quantity picks the blank row below, which takes its department first.
    {"PostChargesKeysOnTheBlankRowPickedByDown", Window::PostCharges, "xr\n101\n1\n<cell:1,5><Down><at:->lb\n1001\n2\n",
     "", POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '26000123' AND RevenueID IN ('LB', 'XR') ORDER BY RevenueID)", "LB 1001 2 400, XR 101 1 300",
     "2|1001|COMPLETE BLOOD COUNT|200.00|2|400.00", "700.00"},
    {"AssessmentKeysOnTheBlankRowPickedByDown", Window::Assessment, "xr\n101\n1\n<cell:1,5><Down><at:->lb\n1001\n2\n",
     "", ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IdNum = '26000123' ORDER BY RevenueID)", "LB 1001 2 500, XR 101 1 350",
     "2|1001|COMPLETE BLOOD COUNT|250.00|2|500.00", "850.00"},
    // A click on a priced row's amount picks the row (its quantity taken, no Enter, no row
    // below yet): the key goes where Enter goes from there, the next row, added for it.
    {"ReceivableKeysOnAPickedAmount", Window::Receivables, "xr\n101\n2<cell:1,6><at:->LB\n<at:2,2>1001\n4\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)")
     "WHERE IDNum = '25009876' ORDER BY RevenueID)", "LB 1001 4 800, XR 101 2 600",
     "2|1001|COMPLETE BLOOD COUNT|200.00|4|800.00", "1,400.00"},
    // An open rate's row takes no dosage (an exam is no pharmacy item): the key goes on to
    // the blank row after it, as Enter goes.
    {"ReceivableKeyOnAPickedOpenRateAmount", Window::Receivables,
     "xr\n<told:PORTABLE X-RAY has no rate agreed with the patient's company>105\n1234.56\n2<cell:1,6><at:->LB\n"
     "<at:2,2>1001\n4\n", "",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(ROUND(Amount * 100) AS INTEGER)")
     "WHERE IDNum = '25009876' ORDER BY RevenueID)", "LB 1001 4 80000, XR 105 2 246912",
     "2|1001|COMPLETE BLOOD COUNT|200.00|4|800.00", "3,269.12"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ChargeRowRuleTest : public ChargeWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        G.IsAllowNewStatRate = true;
    }
};

} // namespace rowrule

using rowrule::ChargeRowRuleTest;

TEST_P(ChargeRowRuleTest, TheRowRuleHoldsOnScreenAndAtTheSave)
{
    const rowrule::Case& c = GetParam();
    const bool saves = !*c.told;
    const QString before = scalar(QString::fromUtf8(c.record)).toString();
    chargewindows::Screen s = openChargeWindow(c.window);
    typeKeys(s, QString::fromUtf8(c.keys), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    ASSERT_EQ(dialogs->pending(), 0);
    if (c.shown) {
        const QStringList want = QString::fromUtf8(c.shown).split(u'|');
        QStringList row{want.value(0)};
        for (int col = 2; col <= 6; ++col)
            row << s.engine->grid()->TextMatrix(want.value(0).toInt(), col);
        EXPECT_EQ(row, want);
    }
    if (c.total)
        EXPECT_EQ(s.total->text(), QString::fromUtf8(c.total));
    if (!saves)
        messages->expect(QString::fromUtf8(c.told));
    s.press(saves);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(scalar(QString::fromUtf8(c.record)).toString(), expected == QStringLiteral("=") ? before : expected);
}

INSTANTIATE_TEST_SUITE_P(EveryChargeWindow, ChargeRowRuleTest, ::testing::ValuesIn(rowrule::kCases),
                         [](const ::testing::TestParamInfo<rowrule::Case>& info) { return std::string(info.param.name); });

// The assessment slip prints what was stored: a fee after an item is one fee of 500.00,
// never three at a unit price nobody saw (500.00 / 3).
TEST_F(ChargeRowRuleTest, TheAssessmentSlipPrintsTheFeeAsStored)
{
    chargewindows::Screen s = openChargeWindow(chargewindows::Window::Assessment);
    typeKeys(s, QStringLiteral("md\n104\n500\n<row>xr\n101\n1\n<cell:1,5>3\n"), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    QString pdfText;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        const ReportDocument doc = G.CurrentReport->render();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
        EXPECT_TRUE(ExportReportPdf(doc, pdf));
        QProcess reader;
        reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        reader.waitForFinished();
        pdfText = QString::fromUtf8(reader.readAllStandardOutput());
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    s.window->findChild<QPushButton*>(QStringLiteral("cmdSavePrint"))->click();
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->pending(), 0);
    const QString fee = pdfText.split(u'\n').filter(QStringLiteral("D'ANGELO")).join(u'\n');
    EXPECT_TRUE(fee.contains(QStringLiteral("500.00"))) << pdfText.toStdString();
    EXPECT_FALSE(pdfText.contains(QStringLiteral("166.67"))) << pdfText.toStdString();
    EXPECT_FALSE(fee.contains(QRegularExpression(QStringLiteral("\\s3\\s")))) << fee.toStdString();
}


// A package's line keeps its package's quantity and amount at the save, whatever keys
// reached it. Keys sent to the editor while it stands hidden, the line's quantity picked
// (where no clerk's keys go, and where such keys once landed after the discount's Save),
// change the cell: its text emptied (the focus the click gave the grid left it hidden
// over the department it was placed on) and a quantity typed. The save then names the
// line and stores nothing.
TEST_F(ChargeRowRuleTest, APackagesLineHoldsThePackagesQuantityAndAmountAtTheSave)
{
    struct Case {
        chargewindows::Window window;
        const char* record;
    };
    const Case cases[] = {
        {chargewindows::Window::PostCharges, rowrule::kPostedLines},
        {chargewindows::Window::Receivables, rowrule::kReceivableLines},
        {chargewindows::Window::Assessment, rowrule::kAssessedLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.window));
        const QString before = scalar(QString::fromUtf8(c.record)).toString();
        chargewindows::Screen s = openChargeWindow(c.window);
        typeKeys(s, QStringLiteral("<package><cell:3,5><End><BS><BS>1\n"), chargewindows::HiddenEditor::KeysToEditor);
        FlexGrid* g = s.engine->grid();
        ASSERT_EQ(g->TextMatrix(3, 2) + u'|' + g->TextMatrix(3, 5) + u'|' + g->TextMatrix(3, 6),
                  QStringLiteral("20003|1|60.00"));
        messages->expect(QStringLiteral("The package P02 gives this line 2 for 60.00; the row holds 1 for 60.00."));
        s.press(false);
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(scalar(QString::fromUtf8(c.record)).toString(), before);
        // The refusal puts the clerk on the line it names.
        EXPECT_EQ(g->Row(), 3);
        Forms::unloadAll();
    }
}

// The discount's Save hands the focus back to the grid's editor; where the editor stands
// hidden (the package's lines written, then a line's quantity clicked) the grid takes it,
// as the editor can't: the clerk's keys go where the grid opens a cell for them, never to
// the hidden editor over the line's quantity.
TEST_F(ChargeRowRuleTest, TheDiscountsSaveOverAHiddenEditorGivesTheGridTheFocus)
{
    chargewindows::Screen s = openChargeWindow(chargewindows::Window::PostCharges);
    typeKeys(s, QStringLiteral("<package><cell:3,5><discount>"), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    ASSERT_TRUE(s.engine->editor()->isHidden());
    EXPECT_EQ(s.window->focusWidget(), s.engine->grid());
    EXPECT_EQ(s.engine->focus(), GridEntryEngine::Focus::Grid);
    FlexGrid* g = s.engine->grid();
    EXPECT_EQ(g->TextMatrix(3, 5) + u'|' + g->TextMatrix(3, 6), QStringLiteral("2|60.00"));
}

// A box click that failed, by the database or by a check of the typing it leaves (a
// quantity above the stock), leaves the typing waiting for its Enter, the box, every cell
// and the total as they stood, and nothing on the status line of a code put back: entered
// then, the row is stored and printed as it then shows, never at the price or amount it
// showed before.
namespace rowrule {
struct FailedBoxClick {
    const char* name;
    Window window;
    /// The keys up to the failed click, and the row 1 they leave, "code|description|price|
    /// quantity|amount", with the text typed (`waiting`) still in the editor, not entered,
    /// and the total box as before the click.
    const char* keys;
    const char* kept;
    const char* waiting;
    const char* total;
    /// The keys that enter the text typed (and the quantity), and the row 1 they leave.
    const char* entered;
    const char* shown;
    const char* record;
    const char* expected;
    /// The slip's line of the item entered: its description and amount; the price or
    /// amount the row showed before, which it must not show.
    const char* slipItem;
    const char* slipAmount;
    const char* oldPrice;
};

const FailedBoxClick kFailedBoxClicks[] = {
    {"AssessmentSat", Window::Assessment,
     "xr\n101\n1\n\n<cell:1,2>102<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,2>",
     "102|CHEST PA|350.00|1|350.00", "102", "350.00", "<yes:Row 1 is a charge already: XR 101 CHEST PA>\n1\n",
     "102|CHEST PA AND LATERAL|550.00|1|550.00",
     ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')", "XR 102 550",
     "CHEST PA AND LATERAL", "550.00", "350.00"},
    {"PostChargesStat", Window::PostCharges,
     "lb\n1001\n1\n\n<cell:1,2>2003<dbfails:Build_file..Build_GetHolidayToday,0><told:the connection was lost><stat><at:1,2>",
     "2003|COMPLETE BLOOD COUNT|200.00|1|200.00", "2003", "200.00", "<yes:Row 1 is a charge already: LB 1001 COMPLETE BLOOD COUNT>\n1\n",
     "2003|LIPID PROFILE|700.00|1|700.00",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'LB')",
     "LB 2003 700", "LIPID PROFILE", "700.00", "200.00"},
    // A quantity above the stock typed over a priced row's and not entered: the click's
    // check refuses it, and the row keeps its amount and the total its sum.
    {"AssessmentSatOverAQuantityAboveTheStock", Window::Assessment,
     "ph\n10002\n5\n<cell:1,5>1001<told:Available stockOnhand for this item is : (300)><stat><at:1,5>",
     "10002|AMOXIL 500MG CAP|15|1001|75.00", "1001", "75.00",
     "<told:Available stockOnhand for this item is : (300)>\n3\n", "10002|AMOXIL 500MG CAP|15|3|45.00",
     ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')", "PH 10002 45",
     "AMOXIL", "45.00", "75.00"},
    // Post Charges' pharmacy row asks for its dosage (closed without one).
    {"PostChargesStatOverAQuantityAboveTheStock", Window::PostCharges,
     "ph\n10002<search>\n5\n<cell:1,5>1001<told:Available stockOnhand for this item is : (300)><stat><at:1,5>",
     "10002|AMOXIL 500MG CAP|18|1001|90.00", "1001", "90.00",
     "<told:Available stockOnhand for this item is : (300)>\n3\n", "10002|AMOXIL 500MG CAP|18|3|54.00",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'PH')",
     "PH 10002 54", "AMOXIL", "54.00", "90.00"},
    // The Delete button beside the grid, the same: it asks nothing and deletes nothing.
    {"AssessmentDeleteOverAQuantityAboveTheStock", Window::Assessment,
     "ph\n10002\n5\n<cell:1,5>1001<told:Available stockOnhand for this item is : (300)><delete><at:1,5>",
     "10002|AMOXIL 500MG CAP|15|1001|75.00", "1001", "75.00",
     "<told:Available stockOnhand for this item is : (300)>\n3\n", "10002|AMOXIL 500MG CAP|15|3|45.00",
     ASSESSED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123')", "PH 10002 45",
     "AMOXIL", "45.00", "75.00"},
    {"PostChargesDiscountOverAQuantityAboveTheStock", Window::PostCharges,
     "ph\n10002<search>\n5\n<cell:1,5>1001<told:Available stockOnhand for this item is : (300)><discount><at:1,5>",
     "10002|AMOXIL 500MG CAP|18|1001|90.00", "1001", "90.00",
     "<told:Available stockOnhand for this item is : (300)>\n3\n", "10002|AMOXIL 500MG CAP|18|3|54.00",
     POSTED("RevenueID || ' ' || ItemID || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID = 'PH')",
     "PH 10002 54", "AMOXIL", "54.00", "90.00"},
};

void PrintTo(const FailedBoxClick& c, std::ostream* os) { *os << c.name; }

class FailedBoxClickCases : public ChargeWindowTest, public ::testing::WithParamInterface<FailedBoxClick> {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        G.IsAllowNewStatRate = true;
    }
};
} // namespace rowrule

using rowrule::FailedBoxClickCases;

TEST_P(FailedBoxClickCases, TheTypingWaitsForItsEnterAndTheRowIsStoredAndPrintedAsItThenShows)
{
    const rowrule::FailedBoxClick& c = GetParam();
    chargewindows::Screen s = openChargeWindow(c.window);
    const auto row1 = [&] {
        QStringList row;
        for (int col = 2; col <= 6; ++col)
            row << s.engine->grid()->TextMatrix(1, col);
        return row.join(u'|');
    };
    typeKeys(s, QString::fromUtf8(c.keys), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    for (const char* box : {"chkStat", "chkDiscount"})
        if (auto* b = s.window->findChild<QCheckBox*>(QString::fromLatin1(box)))
            EXPECT_FALSE(b->isChecked()) << box;
    EXPECT_EQ(row1(), QString::fromUtf8(c.kept));
    EXPECT_EQ(s.total->text(), QString::fromUtf8(c.total));
    EXPECT_EQ(s.engine->editor()->text(), QString::fromUtf8(c.waiting));
    EXPECT_TRUE(s.engine->typingPending());
    if (QLabel* status = s.engine->setup().statusLine)
        EXPECT_FALSE(status->text().contains(QStringLiteral("was not taken"))) << status->text().toStdString();

    typeKeys(s, QString::fromUtf8(c.entered), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    EXPECT_EQ(row1(), QString::fromUtf8(c.shown));

    QString slip;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        const ReportDocument doc = G.CurrentReport->render();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
        EXPECT_TRUE(ExportReportPdf(doc, pdf));
        QProcess reader;
        reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        reader.waitForFinished();
        slip = QString::fromUtf8(reader.readAllStandardOutput());
        w->close();
    });
    // Save/Print: cash assessment's own button; Post Charges' Save prints its slip.
    if (auto* print = s.window->findChild<QPushButton*>(QStringLiteral("cmdSavePrint")))
        print->click();
    else
        s.press(false);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(scalar(QString::fromUtf8(c.record)).toString(), QString::fromUtf8(c.expected));
    const QString line = slip.split(u'\n').filter(QString::fromUtf8(c.slipItem)).join(u'\n');
    EXPECT_TRUE(line.contains(QString::fromUtf8(c.slipAmount))) << slip.toStdString();
    EXPECT_FALSE(line.contains(QString::fromUtf8(c.oldPrice))) << slip.toStdString();
}

INSTANTIATE_TEST_SUITE_P(StatBoxes, FailedBoxClickCases, ::testing::ValuesIn(rowrule::kFailedBoxClicks),
                         [](const ::testing::TestParamInfo<rowrule::FailedBoxClick>& info) {
                             return std::string(info.param.name);
                         });

// A move off a cell whose typing the checks refuse (a quantity above the stock; a drug
// whose formulary question waits for Enter; a quantity of none; a price or an amount past
// its centavos), by a click on another cell, Up, Down, Tab or a button, leaves the editor
// on its cell with the typing, the status line saying why (Enter's refusal: its box), and every cell, note and the total as they stood before the typing: the row
// is neither emptied of its amount nor priced for the value refused. Entered then,
// Enter's own rule runs, and the save stores what the screen then shows.
namespace rowrule {
struct RefusedLeave {
    const char* name;
    Window window;
    /// The keys that fill the rows and put the editor over the cell typed over, the text
    /// typed there and not entered, and the move refused (with the message it brings).
    const char* before;
    const char* typed;
    const char* leave;
    /// How the status line under the grid then begins (empty: not looked at; Enter's
    /// refusal is told in its box).
    const char* status;
    /// The keys that enter the typing, and the row they leave, "R|code|description|price|
    /// quantity|amount".
    const char* entered;
    const char* shown;
    const char* record;
    const char* expected;
};

#define STOCK "<told:Available stockOnhand for this item is : (25)>"
#define NO_RATE "<told:PORTABLE X-RAY has no rate agreed with the patient's company>"
#define CENTAVOS(what) "<told:A " what " is pesos and centavos: at most two digits after the point>"
#define CENTS_OF(who, department) POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(ROUND(Amount * 100) AS INTEGER)") \
    "WHERE IDNum = '" who "' AND RevenueID = '" department "')"
const RefusedLeave kRefusedLeaves[] = {
    {"PostChargesStockByAClick", Window::PostCharges, "cs\n20006\n2\n<row>xr\n101\n1\n<cell:1,5>", "30",
     STOCK "<cell:2,5>", "The Quantity \"30\" can't be taken. Available stockOnhand for this item is : (25)",
     STOCK "\n3\n", "1|20006|FOLEY CATHETER FR16|180|3|540.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('CS', 'XR') ORDER BY ItemID)",
     "101 1 300, 20006 3 540"},
    {"PostChargesStockByUp", Window::PostCharges, "xr\n101\n1\n<row>cs\n20006\n2\n<cell:2,5>", "30", STOCK "<Up>",
     "The Quantity \"30\" can't be taken.", STOCK "\n3\n", "2|20006|FOLEY CATHETER FR16|180|3|540.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('CS', 'XR') ORDER BY ItemID)",
     "101 1 300, 20006 3 540"},
    {"PostChargesStockByDown", Window::PostCharges, "cs\n20006\n2\n<row>xr\n101\n1\n<cell:1,5>", "30", STOCK "<Down>",
     "The Quantity \"30\" can't be taken.", STOCK "\n3\n", "1|20006|FOLEY CATHETER FR16|180|3|540.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('CS', 'XR') ORDER BY ItemID)",
     "101 1 300, 20006 3 540"},
    {"PostChargesStockByTab", Window::PostCharges, "cs\n20006\n2\n<row>xr\n101\n1\n<cell:1,5>", "30", STOCK "<Tab>",
     "The Quantity \"30\" can't be taken.", STOCK "\n3\n", "1|20006|FOLEY CATHETER FR16|180|3|540.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('CS', 'XR') ORDER BY ItemID)",
     "101 1 300, 20006 3 540"},
    {"AssessmentStockByAClick", Window::Assessment, "cs\n20006\n2\n<row>xr\n101\n1\n<cell:1,5>", "30",
     STOCK "<cell:2,5>", "The Quantity \"30\" can't be taken.", STOCK "\n3\n",
     "1|20006|FOLEY CATHETER FR16|160|3|480.00",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' ORDER BY ItemID)",
     "101 1 350, 20006 3 480"},
    {"AssessmentStockByUp", Window::Assessment, "xr\n101\n1\n<row>cs\n20006\n2\n<cell:2,5>", "30", STOCK "<Up>",
     "The Quantity \"30\" can't be taken.", STOCK "\n3\n", "2|20006|FOLEY CATHETER FR16|160|3|480.00",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' ORDER BY ItemID)",
     "101 1 350, 20006 3 480"},
    {"AssessmentStockByTab", Window::Assessment, "cs\n20006\n2\n<row>xr\n101\n1\n<cell:1,5>", "30", STOCK "<Tab>",
     "The Quantity \"30\" can't be taken.", STOCK "\n3\n", "1|20006|FOLEY CATHETER FR16|160|3|480.00",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' ORDER BY ItemID)",
     "101 1 350, 20006 3 480"},
    // A button refused the same way does nothing, and changes nothing either.
    {"AssessmentStockByTheDeleteButton", Window::Assessment, "cs\n20006\n2\n<row>xr\n101\n1\n<cell:1,5>", "30",
     STOCK "<delete>", "The Quantity \"30\" can't be taken.", STOCK "\n3\n", "1|20006|FOLEY CATHETER FR16|160|3|480.00",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IdNum = '26000123' ORDER BY ItemID)",
     "101 1 350, 20006 3 480"},
    // The formulary question waits for Enter: the drug is not priced for the quantity
    // before it is answered.
    {"PostChargesFormularyByAClick", Window::PostCharges,
     "ph\n<yes:is not under PNF List><search>10005\n<yes:is not under PNF List>1\n<row>xr\n101\n1\n<cell:1,5>", "2",
     "<told:The Quantity \"2\" is not entered yet. Press Enter on it first.><cell:2,5>",
     "The Quantity \"2\" is not entered yet. Press Enter on it first. Enter asks whether a drug outside the PNF list",
     "<yes:is not under PNF List>\n", "1|10005|OMEPRAZOLE 40MG VIAL|380|2|760.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '26000123' AND RevenueID IN ('PH', 'XR') ORDER BY ItemID)",
     "10005 2 760, 101 1 300"},
    // Receivables has no stock control: a quantity of none is refused there, as everywhere.
    {"ReceivableNoQuantityByAClick", Window::Receivables, "lb\n1001\n1\n<row>xr\n101\n1\n<cell:1,5>", "0",
     "<told:The Quantity \"0\" can't be taken.\n\nInput quantity.><cell:2,5>",
     "The Quantity \"0\" can't be taken. Input quantity.", "2\n", "1|1001|COMPLETE BLOOD COUNT|200.00|2|400.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' ORDER BY ItemID)",
     "1001 2 400, 101 1 300"},
    {"ReceivableNoQuantityByDown", Window::Receivables, "lb\n1001\n1\n<row>xr\n101\n1\n<cell:1,5>", "0",
     "<told:The Quantity \"0\" can't be taken.><Down>", "The Quantity \"0\" can't be taken.", "2\n",
     "1|1001|COMPLETE BLOOD COUNT|200.00|2|400.00",
     POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(Amount AS INTEGER)") "WHERE IDNum = '25009876' ORDER BY ItemID)",
     "1001 2 400, 101 1 300"},
    // A price or an amount typed finer than a centavo would show as typed and be charged
    // rounded (an open price at 0.0015 charges 0.00): refused with a word, by Enter as by
    // any move off it, never rounded.
    {"PostChargesPricePastCentavosByEnter", Window::PostCharges, "xr\n" NO_RATE "105\n<at:1,4>", "10.005",
     CENTAVOS("price") "\n", "", "10.05\n2\n", "1|105|PORTABLE X-RAY|10.05|2|20.10", CENTS_OF("26000123", "XR"),
     "105 2 2010"},
    {"ReceivablePricePastCentavosByAClick", Window::Receivables, "xr\n" NO_RATE "105\n<at:1,4>", "0.0015",
     CENTAVOS("price") "<cell:1,5>", "The Price \"0.0015\" can't be taken. A price is pesos and centavos",
     "0.15\n2\n", "1|105|PORTABLE X-RAY|0.15|2|0.30", CENTS_OF("25009876", "XR"), "105 2 30"},
    {"AssessmentPricePastCentavosByTab", Window::Assessment, "xr\n105\n<cell:1,4><at:1,4>", "10.005",
     CENTAVOS("price") "<Tab>", "The Price \"10.005\" can't be taken.", "10.01\n2\n",
     "1|105|PORTABLE X-RAY|10.01|2|20.02",
     ASSESSED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(ROUND(Amount * 100) AS INTEGER)") "WHERE IdNum = '26000123')",
     "105 2 2002"},
    {"AssessmentFreeAmountPastCentavosByEnter", Window::Assessment, "ms\n<at:1,6>", "12.345", CENTAVOS("amount") "\n",
     "", "12.35\n", "1||MISCELLANEOUS CHARGES|12.35|1|12.35",
     ASSESSED("RevenueID || ' ' || CAST(ROUND(Amount * 100) AS INTEGER)") "WHERE IdNum = '26000123')", "MS 1235"},
    {"ReceivableFeePastCentavosByTab", Window::Receivables, "md\n104\n<at:1,6>", "1500.505", CENTAVOS("amount") "<Tab>",
     "The Amount \"1500.505\" can't be taken.", "1500.50\n", "1|104|(PF) DR. D'ANGELO, MARCO||1|1500.50",
     CENTS_OF("25009876", "MD"), "104 1 150050"},
};
#undef STOCK
#undef NO_RATE
#undef CENTAVOS
#undef CENTS_OF

void PrintTo(const RefusedLeave& c, std::ostream* os) { *os << c.name; }

class RefusedLeaveCases : public ChargeWindowTest, public ::testing::WithParamInterface<RefusedLeave> {};
} // namespace rowrule

using rowrule::RefusedLeaveCases;

TEST_P(RefusedLeaveCases, TheGridStandsAsBeforeTheTypingUntilItIsEntered)
{
    const rowrule::RefusedLeave& c = GetParam();
    chargewindows::Screen s = openChargeWindow(c.window);
    ASSERT_NE(s.engine, nullptr);
    FlexGrid* g = s.engine->grid();
    typeKeys(s, QString::fromUtf8(c.before), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    const int row = s.engine->editRow();
    const int col = s.engine->editCol();
    const auto cells = [&] {
        QStringList all;
        for (int r = 0; r < g->Rows(); ++r)
            for (int k = 0; k < g->Cols(); ++k)
                all << QStringLiteral("%1,%2 %3 [%4]").arg(r).arg(k).arg(g->TextMatrix(r, k), g->CellNote(r, k));
        return all;
    };
    QStringList before = cells();
    const QString total = s.total->text();
    const QString typed = QString::fromUtf8(c.typed);
    before[row * g->Cols() + col] = QStringLiteral("%1,%2 %3 []").arg(row).arg(col).arg(typed);

    typeKeys(s, typed + QString::fromUtf8(c.leave), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(s.total->text(), total);
    EXPECT_EQ(s.engine->editRow(), row);
    EXPECT_EQ(s.engine->editCol(), col);
    EXPECT_TRUE(s.engine->editor()->isVisible());
    EXPECT_EQ(s.engine->editor()->text(), typed);
    EXPECT_TRUE(s.engine->typingPending());
    EXPECT_EQ(s.engine->focus(), GridEntryEngine::Focus::Editor);
    const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
    ASSERT_NE(status, nullptr);
    if (*c.status)
        EXPECT_TRUE(status->text().startsWith(QString::fromUtf8(c.status))) << status->text().toStdString();

    typeKeys(s, QString::fromUtf8(c.entered), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    const QStringList want = QString::fromUtf8(c.shown).split(u'|');
    QStringList shown{want.value(0)};
    for (int k = 2; k <= 6; ++k)
        shown << g->TextMatrix(want.value(0).toInt(), k);
    EXPECT_EQ(shown, want);
    s.press(true);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(scalar(QString::fromUtf8(c.record)).toString(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(EveryChargeWindow, RefusedLeaveCases, ::testing::ValuesIn(rowrule::kRefusedLeaves),
                         [](const ::testing::TestParamInfo<rowrule::RefusedLeave>& info) {
                             return std::string(info.param.name);
                         });

// An open price (an item found at 0.00 opens its Price) clicked where it shows 0.00 is
// the clerk about to type the price: the click selects the zero, as the editor's coming to
// the cell does, so 150 typed there is 150.00, never 0.00150 (a caret left at the end of
// "0.00"), in every charge window; whether the editor stood over the price already or the
// click brings it there.
namespace rowrule {
struct ZeroPriceClick {
    const char* name;
    Window window;
    /// The keys up to and with the click into the price, and those typed after it.
    const char* keys;
    const char* typed;
    /// The row they leave ("R|code|description|price|quantity|amount"), and what the
    /// save stores.
    const char* shown;
    const char* record;
    const char* expected;
};

#define NO_RATE "<told:PORTABLE X-RAY has no rate agreed with the patient's company>"
#define XR105_POSTED(who) POSTED("ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || CAST(ROUND(Amount * 100) AS INTEGER)") \
    "WHERE IDNum = '" who "' AND RevenueID = 'XR')"
const ZeroPriceClick kZeroPriceClicks[] = {
    {"PostChargesEditorOverIt", Window::PostCharges, "xr\n" NO_RATE "105\n<at:1,4><cell:1,4><at:1,4>", "150\n2\n",
     "1|105|PORTABLE X-RAY|150.00|2|300.00", XR105_POSTED("26000123"), "105 2 30000"},
    {"ReceivablesEditorOverIt", Window::Receivables, "xr\n" NO_RATE "105\n<at:1,4><cell:1,4><at:1,4>", "150\n2\n",
     "1|105|PORTABLE X-RAY|150.00|2|300.00", XR105_POSTED("25009876"), "105 2 30000"},
    // Left for the quantity untyped, then clicked again: the click opens the editor there.
    {"PostChargesClickedBackTo", Window::PostCharges, "xr\n" NO_RATE "105\n<at:1,4><cell:1,5><at:1,5><cell:1,4><at:1,4>",
     "150\n2\n", "1|105|PORTABLE X-RAY|150.00|2|300.00", XR105_POSTED("26000123"), "105 2 30000"},
};
#undef NO_RATE
#undef XR105_POSTED

void PrintTo(const ZeroPriceClick& c, std::ostream* os) { *os << c.name; }

class ZeroPriceClickCases : public ChargeWindowTest, public ::testing::WithParamInterface<ZeroPriceClick> {};
} // namespace rowrule

using rowrule::ZeroPriceClickCases;

TEST_P(ZeroPriceClickCases, WhatIsTypedIsThePriceShownPricedAndStored)
{
    const rowrule::ZeroPriceClick& c = GetParam();
    chargewindows::Screen s = openChargeWindow(c.window);
    ASSERT_NE(s.engine, nullptr);
    typeKeys(s, QString::fromUtf8(c.keys), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    typeKeys(s, QString::fromUtf8(c.typed), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    const QStringList want = QString::fromUtf8(c.shown).split(u'|');
    QStringList shown{want.value(0)};
    for (int k = 2; k <= 6; ++k)
        shown << s.engine->grid()->TextMatrix(want.value(0).toInt(), k);
    EXPECT_EQ(shown, want);
    EXPECT_EQ(s.total->text(), want.value(5));
    s.press(true);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(scalar(QString::fromUtf8(c.record)).toString(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(EveryChargeWindow, ZeroPriceClickCases, ::testing::ValuesIn(rowrule::kZeroPriceClicks),
                         [](const ::testing::TestParamInfo<rowrule::ZeroPriceClick>& info) {
                             return std::string(info.param.name);
                         });

// What the status line says of a cell of a doctor's fee sends the clerk to a cell that
// takes the typing: the fee's quantity points to its Amount, which a click then opens
// (the next line's lookup locked the column meanwhile), and a fee without its doctor
// points to the doctor's code.
TEST_F(ChargeRowRuleTest, TheStatusLineSendsTheClerkOnlyToACellThatTakesTheTyping)
{
    using chargewindows::Window;
    // Each window as narrow as shows its quantity and amount only once scrolled to.
    for (const auto& [w, width] : {std::pair{Window::PostCharges, 1024}, std::pair{Window::Receivables, 1024},
                                   std::pair{Window::Assessment, 800}}) {
        SCOPED_TRACE(int(w));
        chargewindows::Screen s = openChargeWindow(w);
        ASSERT_NE(s.engine, nullptr);
        const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
        ASSERT_NE(status, nullptr);
        const auto step = [&](const QString& keys, const char* told) {
            typeKeys(s, keys, chargewindows::HiddenEditor::KeysToGrid);
            EXPECT_EQ(status->text(), QString::fromUtf8(told)) << keys.toStdString();
        };
        step(QStringLiteral("<width:%1>md\n<at:1,2><scroll:5><cell:1,5><at:->").arg(width), "This doctor's fee has no doctor yet: enter the doctor's code first.");
        step(QStringLiteral("<scroll:6><cell:1,6><at:->"), "This doctor's fee has no doctor yet: enter the doctor's code first.");
        step(QStringLiteral("<cell:1,2><at:1,2>"), "");
        step(QStringLiteral("104\n750\n<at:2,1>lb\n1001\n<Up><at:->"), "This row has no quantity: its amount is typed in the Amount column.");
        step(QStringLiteral("<scroll:6><cell:1,6><at:1,6>"), "");
        ASSERT_EQ(messages->pending(), 0);
        messages->expect(QStringLiteral("are not saved yet"), vbYes);
        s.window->close();
        Forms::unloadAll();
    }
}

// A press in the grid below its last row picks no cell: the editor keeps the focus and
// its cell, and comes back into view, so that what is typed next lands where it shows.
TEST_F(ChargeRowRuleTest, APressBelowTheRowsLeavesTheEditorInView)
{
    using chargewindows::Window;
    for (const auto& [w, width] : {std::pair{Window::PostCharges, 1024}, std::pair{Window::Receivables, 1024},
                                   std::pair{Window::Assessment, 800}}) {
        SCOPED_TRACE(int(w));
        chargewindows::Screen s = openChargeWindow(w);
        ASSERT_NE(s.engine, nullptr);
        typeKeys(s, QStringLiteral("<width:%1>xr\n101\n<at:1,5><scroll:0><below><at:1,5>").arg(width),
                 chargewindows::HiddenEditor::KeysToGrid);
        FlexGrid* grid = s.engine->grid();
        QLineEdit* editor = s.engine->editor();
        const QRect shown(editor->mapTo(s.window, QPoint(0, 0)), editor->size());
        const QRect view(grid->viewport()->mapTo(s.window, QPoint(0, 0)), grid->viewport()->size());
        EXPECT_TRUE(view.contains(shown)) << "the editor lies out of view";
        typeKeys(s, QStringLiteral("3\n"), chargewindows::HiddenEditor::KeysToGrid);
        EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("3"));
        ASSERT_EQ(messages->pending(), 0);
        messages->expect(QStringLiteral("are not saved yet"), vbYes);
        s.window->close();
        Forms::unloadAll();
    }
}

// A key typed on a row picked above another row's entries, where the row takes no typing
// after the cell picked, is refused with a word: heard, told on the status line, and
// never typed into the next row's department, as Enter would go on there.
TEST_F(ChargeRowRuleTest, AKeyOnAPickedRowAboveAnotherIsRefusedWithAWord)
{
    int bells = 0;
    ui::setKeyRefusal([&bells] { ++bells; });
    const auto restore = qScopeGuard([] { ui::setKeyRefusal({}); });
    using chargewindows::Window;
    for (const Window w : {Window::PostCharges, Window::Receivables, Window::Assessment}) {
        SCOPED_TRACE(int(w));
        bells = 0;
        chargewindows::Screen s = openChargeWindow(w);
        ASSERT_NE(s.engine, nullptr);
        typeKeys(s, QStringLiteral("xr\n101\n1\n<row>lb\n1001\n2\n<cell:1,6><at:->5"), chargewindows::HiddenEditor::KeysToGrid);
        ASSERT_EQ(messages->pending(), 0);
        const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("\"5\" was not typed: "))) << status->text().toStdString();
        EXPECT_EQ(bells, 1);
        EXPECT_TRUE(s.engine->editor()->isHidden());
        EXPECT_EQ(s.engine->grid()->TextMatrix(2, 1), QStringLiteral("LB"));
        EXPECT_EQ(s.engine->grid()->TextMatrix(1, 5), QStringLiteral("1"));
        messages->expect(QStringLiteral("are not saved yet"), vbYes);
        s.window->close();
        EXPECT_EQ(messages->pending(), 0);
        Forms::unloadAll();
    }
}

// A code that no catalogue holds is never charged. Its Enter finds nothing: the row stays
// its department's alone, the editor stays on the code as typed and the status line says
// nothing was found; a save then names the code; a click on the quantity puts the row's
// own code back (none) and opens nothing there, the stat box prices nothing, and the save
// stores nothing.
namespace rowrule {
struct UnmatchedCode {
    const char* name;
    Window window;
    const char* record;
    /// What the save says of the row left with its department alone.
    const char* told;
};

const UnmatchedCode kUnmatchedCodes[] = {
    {"PostCharges", Window::PostCharges, kPostedLines, "Can't Save a Blank Charge!!"},
    {"Receivables", Window::Receivables, kReceivableLines, "Can't Save a Blank Charge!!"},
    {"Assessment", Window::Assessment, kAssessedLines, "Please enter the quantity for the exam X-RAY."},
};

void PrintTo(const UnmatchedCode& c, std::ostream* os) { *os << c.name; }

class UnmatchedCodeCases : public ChargeWindowTest, public ::testing::WithParamInterface<UnmatchedCode> {};
} // namespace rowrule

using rowrule::UnmatchedCodeCases;

TEST_P(UnmatchedCodeCases, TheCodeIsNeverTakenPricedOrStored)
{
    const rowrule::UnmatchedCode& c = GetParam();
    const QString before = scalar(QString::fromUtf8(c.record)).toString();
    chargewindows::Screen s = openChargeWindow(c.window);
    ASSERT_NE(s.engine, nullptr);
    FlexGrid* g = s.engine->grid();
    const auto row1 = [&] {
        QStringList row;
        for (int col = 2; col <= 6; ++col)
            row << g->TextMatrix(1, col);
        return row.join(u'|');
    };
    const auto* status = s.window->findChild<QLabel*>(QStringLiteral("lblEntryStatus"));
    ASSERT_NE(status, nullptr);

    typeKeys(s, QStringLiteral("xr\n<search>999\n<at:1,2>"), chargewindows::HiddenEditor::KeysToGrid);
    ASSERT_EQ(messages->pending(), 0);
    ASSERT_EQ(dialogs->pending(), 0);
    // Only the typing shows in the code; nothing of an item beside it.
    EXPECT_EQ(row1(), QStringLiteral("999|X-RAY|||"));
    EXPECT_EQ(s.engine->editor()->text(), QStringLiteral("999"));
    EXPECT_EQ(s.engine->focus(), GridEntryEngine::Focus::Editor);
    EXPECT_TRUE(status->text().contains(QStringLiteral("No item of XR has the code \"999\"")))
        << status->text().toStdString();

    // The save names the code that found nothing, and the editor stays on it.
    messages->expect(QStringLiteral("Nothing was saved: the Code \"999\" can't be taken."));
    s.press(false);
    ASSERT_EQ(messages->pending(), 0);
    typeKeys(s, QStringLiteral("<at:1,2>"), chargewindows::HiddenEditor::KeysToGrid);

    // A click on the quantity: the code goes, said so, and the quantity takes no typing.
    typeKeys(s, QStringLiteral("<cell:1,5><at:->"), chargewindows::HiddenEditor::KeysToGrid);
    EXPECT_EQ(row1(), QStringLiteral("|X-RAY|||"));
    EXPECT_TRUE(status->text().contains(QStringLiteral("\"999\""))) << status->text().toStdString();
    if (s.window->findChild<QCheckBox*>(QStringLiteral("chkStat"))) {
        typeKeys(s, QStringLiteral("<stat>"), chargewindows::HiddenEditor::KeysToGrid);
        EXPECT_EQ(row1(), QStringLiteral("|X-RAY|||"));
    }
    ASSERT_EQ(messages->pending(), 0);
    messages->expect(QString::fromUtf8(c.told));
    s.press(false);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(scalar(QString::fromUtf8(c.record)).toString(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryChargeWindow, UnmatchedCodeCases, ::testing::ValuesIn(rowrule::kUnmatchedCodes),
                         [](const ::testing::TestParamInfo<rowrule::UnmatchedCode>& info) {
                             return std::string(info.param.name);
                         });

// Beside a code that found nothing: an item found at 0.00 (the company agreed no rate for
// it) is an item, whose price the clerk types, and it is stored as that price times its
// quantity.
TEST_F(ChargeRowRuleTest, AnItemFoundAtZeroOpensItsPrice)
{
    struct Case {
        chargewindows::Window window;
        const char* idNum;
    };
    for (const Case& c : {Case{chargewindows::Window::PostCharges, "26000123"},
                          Case{chargewindows::Window::Receivables, "25009876"}}) {
        SCOPED_TRACE(c.idNum);
        chargewindows::Screen s = openChargeWindow(c.window);
        ASSERT_NE(s.engine, nullptr);
        typeKeys(s, QStringLiteral("xr\n104<told:KUB has no rate agreed with the patient's company>\n<at:1,4>99\n2\n"),
                 chargewindows::HiddenEditor::KeysToGrid);
        ASSERT_EQ(messages->pending(), 0);
        s.press(true);
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ItemID || ' ' || CAST(Quantity AS INTEGER) || ' ' || "
                                        "CAST(Amount AS INTEGER), ', ') FROM Clinical_Area..tbGenericMaster "
                                        "WHERE IDNum = ? AND RevenueID = 'XR'"),
                         {QString::fromLatin1(c.idNum)})
                      .toString(),
                  QStringLiteral("104 2 198"));
        Forms::unloadAll();
    }
}
