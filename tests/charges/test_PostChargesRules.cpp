/*
 * Tests the charge-grid rules that run without a window: stat mark-ups, price and amount
 * formatting, quantity and stock checks, department and free-amount rules, Enter rules per column,
 * discounts and totals, discount-rate and number parsing, package lines and rows that brought no
 * item. TableCells is an in-memory grid behind the charges::GridCells interface. Each test fills
 * rows, calls one rule, and reads the cells back. Row 0 is the header in every table, so data rows
 * start at 1.
 */
#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/ChargeRowRule.h"
#include "charges/rules/PostChargesRules.h"
#include "charges/rules/ChargeValues.h"

#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>

using namespace ChargeGridRow;
using charges::StatMarkupRates;
using data::Money;

namespace {

// A charge grid as a plain table: row 0 the header, 18 columns.
class TableCells : public charges::GridCells {
public:
    // Builds dataRows + 1 rows of PostChargesColumns empty cells, the extra one being the header
    // row 0; TableCells(4) holds rows 0 to 4.
    explicit TableCells(int dataRows = 1) : m_rows(dataRows + 1, QStringList(PostChargesColumns, QString())) {}
    int rows() const override { return int(m_rows.size()); }
    // Reads through at(), so row and col must lie within rows() and PostChargesColumns.
    QString text(int row, int col) const override { return m_rows.at(row).at(col); }
    // Indexes with operator[] on the stored lists, so the same range applies as for text().
    void setText(int row, int col, const QString& text) override { m_rows[row][col] = text; }

    // department, code, price, quantity, amount into a data row
    void row(int r, const QString& dept, const QString& code, const QString& price, const QString& qty,
             const QString& amount = QString())
    {
        setText(r, Department, dept);
        setText(r, Code, code);
        // The description is only filled when a department is given, so a row with an empty
        // department stays blank to complete() and to the rules.
        setText(r, Description, dept.isEmpty() ? QString() : QStringLiteral("ITEM ") + code);
        setText(r, Price, price);
        setText(r, Quantity, qty);
        setText(r, Amount, amount);
    }

private:
    QVector<QStringList> m_rows;
};

// Decides whether a row counts in the discount and total tests. Department, description and amount
// must all be set, plus a price unless the department is the doctor's fee one. In
// DiscountAndTotalsCountCompleteRowsOnly, row 3 (GC, no price) fails for that reason.
bool complete(const TableCells& t, int row)
{
    const bool filled = !t.text(row, Department).isEmpty() && !t.text(row, Description).isEmpty() && !t.text(row, Amount).isEmpty();
    return filled && (t.text(row, Department) == DoctorFeeDepartment() || !t.text(row, Price).isEmpty());
}

} // namespace

// One row of the parameterised mark-up table. rates lists STATRATE, after-five, weekend and max
// mark-up, in that order; amountBefore is what the Amount cell held before applyMarkups ran.
struct MarkupCase {
    const char* name;
    bool stat;
    const char* code;     // the time class of the moment
    StatMarkupRates rates;
    const char* dept;
    const char* price;
    const char* quantity;
    const char* amountBefore;
    double firstRate;     // the item's out-patient first rate
    const char* amount;   // expected column 6
    const char* statFlag; // expected column 11
};

class ApplyMarkupsTest : public ::testing::TestWithParam<MarkupCase> {};

// Worked cases from the table: StatNoTimeClass gives 100 × 1.20 × 2 = 240.00, StatAfterFive 100 ×
// 1.10 × 2 = 220.00, and StatWeekend 333.33 × 1.15 × 3 = 1149.9885, shown as 1149.99.
// StatCentsFollowTheRulesOrder expects 0.35 × 1.5 × 3 = 1.575, rounded once to 1.58, not 0.53 × 3
// = 1.59.
TEST_P(ApplyMarkupsTest, RepricesTheRowForTheStatBox)
{
    const MarkupCase& c = GetParam();
    TableCells t;
    t.row(1, QString::fromUtf8(c.dept), QStringLiteral("1001"), QString::fromUtf8(c.price), QString::fromUtf8(c.quantity),
          QString::fromUtf8(c.amountBefore));
    // Records each first-rate request as "dept/item" so the test can count how often the second
    // lookup was used.
    QStringList firstRateAsked;
    // The first callable answers the moment's time class; the second answers the item's
    // out-patient first rate as Money.
    charges::MarkupLookups lookups{[&] { return QString::fromUtf8(c.code); },
                                   [&](const QString& d, const QString& i) {
                                       firstRateAsked << d + QLatin1Char('/') + i;
                                       return Money::fromDouble(c.firstRate);
                                   }};
    charges::applyMarkups(t, c.stat, c.rates, lookups);
    EXPECT_EQ(t.text(1, Amount), QString::fromUtf8(c.amount));
    EXPECT_EQ(t.text(1, Stat), QString::fromUtf8(c.statFlag));
    EXPECT_EQ(t.text(1, Price), QString::fromUtf8(c.price)); // the price is never re-written
    // The first rate is expected only for a stat row outside MD whose time class is not X, 2 or 3.
    // StatOtherCodeOnFirstRate (code 7) asks once and expects 150 × 1.5 × 2 = 450.00.
    // StatHolidayWithoutFirstRate gets 0 back and expects 0.00.
    const bool firstRateUsed = c.stat && QByteArray(c.dept) != "MD" && !QByteArray("X23").contains(c.code);
    EXPECT_EQ(firstRateAsked.size(), firstRateUsed ? 1 : 0);
}

// rates: STATRATE, StatAndAfterFivePmRate, StatAndWeekendRate, MaxMarkupRate
INSTANTIATE_TEST_SUITE_P(
    Passes, ApplyMarkupsTest,
    ::testing::Values(
        MarkupCase{"PlainIsPriceTimesQuantity", false, "X", {20, 10, 15, 30}, "LB", "100.00", "2", "", 0, "200.00", "N"},
        MarkupCase{"PlainAfterStatGoesBack", false, "X", {20, 10, 15, 30}, "LB", "100.00", "2", "240.00", 0, "200.00", "N"},
        MarkupCase{"PlainEmptyQuantityLeavesNoAmount", false, "X", {20, 10, 15, 30}, "LB", "100.00", "", "100.00", 0, "", "N"},
        MarkupCase{"StatNoTimeClass", true, "X", {20, 10, 15, 30}, "LB", "100.00", "2", "", 0, "240.00", "Y"},
        MarkupCase{"StatAfterFive", true, "2", {20, 10, 15, 30}, "LB", "100.00", "2", "", 0, "220.00", "Y"},
        MarkupCase{"StatAfterFiveRateNull", true, "2", {20, 0, 15, 30}, "LB", "100.00", "2", "", 0, "200.00", "Y"},
        MarkupCase{"StatWeekend", true, "3", {20, 10, 15, 30}, "XR", "333.33", "3", "", 0, "1149.99", "Y"},
        MarkupCase{"StatOtherCodeOnFirstRate", true, "7", {20, 10, 15, 50}, "LB", "100.00", "2", "", 150, "450.00", "Y"},
        MarkupCase{"StatHolidayWithoutFirstRate", true, "1", {20, 10, 15, 30}, "LB", "100.00", "2", "", 0, "0.00", "Y"},
        MarkupCase{"StatCentsFollowTheRulesOrder", true, "X", {50, 0, 0, 0}, "LB", "0.35", "3", "", 0, "1.58", "Y"},
        MarkupCase{"StatNoGroupingInLargeAmounts", true, "X", {10, 0, 0, 0}, "MI", "12000.00", "100", "", 0, "1320000.00", "Y"},
        MarkupCase{"StatEmptyQuantityLeavesNoAmount", true, "X", {20, 0, 0, 0}, "LB", "100.00", "", "", 0, "", "Y"},
        MarkupCase{"DoctorsFeeKeepsItsAmountPlain", false, "X", {20, 10, 15, 30}, "MD", "", "", "1500", 0, "1500.00", ""},
        MarkupCase{"DoctorsFeeKeepsItsAmountStat", true, "7", {20, 10, 15, 30}, "MD", "", "", "1500.5", 0, "1500.50", ""},
        MarkupCase{"DoctorsFeeNotTypedYetStaysEmpty", false, "X", {20, 10, 15, 30}, "MD", "", "", "", 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows without an item code are skipped: the time class is asked only for rows 1 and 3. The GC
// credit keeps its -75.00 and no stat flag, and the blank row 4 stays empty.
TEST(ApplyMarkups, RowsWithoutAnItemCodeAreLeftAloneAndTheTimeClassIsAskedPerRow)
{
    TableCells t(4);
    t.row(1, QStringLiteral("LB"), QStringLiteral("1001"), QStringLiteral("250.00"), QStringLiteral("1"));
    t.row(2, QStringLiteral("GC"), QString(), QString(), QString(), QStringLiteral("-75.00")); // a free amount, a credit
    t.row(3, QStringLiteral("XR"), QStringLiteral("101"), QStringLiteral("350.00"), QStringLiteral("2"));
    // row 4: the blank entry row
    int asked = 0;
    // The first-rate lookup is left empty because time class X never reaches it in this test.
    charges::applyMarkups(t, true, {20, 0, 0, 0}, {[&] { ++asked; return QStringLiteral("X"); }, {}});
    EXPECT_EQ(asked, 2);
    // 250 × 1.20 × 1 = 300.00; row 3 gives 350 × 1.20 × 2 = 840.00.
    EXPECT_EQ(t.text(1, Amount), QStringLiteral("300.00"));
    EXPECT_EQ(t.text(2, Amount), QStringLiteral("-75.00"));
    EXPECT_EQ(t.text(2, Stat), QString());
    EXPECT_EQ(t.text(3, Amount), QStringLiteral("840.00"));
    EXPECT_EQ(t.text(4, Amount), QString());
    EXPECT_EQ(t.text(4, Stat), QString());
}

TEST(PostChargesRules, PriceAndAmountRules)
{
    struct {
        const char* price;
        const char* qty;
        const char* shownPrice;
        const char* amount;
    } const cases[] = {
        {"12.5", "", "12.50", "12.50"},       // no quantity counts as 1
        {"12.5", "3", "12.50", "37.50"},
        {"1,250", "2", "1250.00", "2500.00"}, // grouped thousands
        {"12.345", "3", "12.345", "37.04"},   // rounded once, from the unrounded price
        {"33.3333333333333", "3", "33.3333333333333", "100.00"},
        {"abc", "2", "0.00", "0.00"},         // refused before it gets here
        {"850", "2x", "850.00", "0.00"},
    };
    for (const auto& c : cases) {
        // A price with more than two decimals is shown as typed, but the amount is rounded once
        // from it. For example 12.345 × 3 = 37.035 becomes 37.04, and 33.3333333333333 × 3 becomes
        // 100.00. A non-number price gives 0.00, and a non-number quantity gives an amount of
        // 0.00.
        const charges::PricedRow r = charges::priceRule(QString::fromUtf8(c.price), QString::fromUtf8(c.qty));
        EXPECT_EQ(r.price, QString::fromUtf8(c.shownPrice)) << c.price;
        EXPECT_EQ(r.amount, QString::fromUtf8(c.amount)) << c.price << " x " << c.qty;
    }
    // amountRule formats to two decimals, keeps the sign, and turns an empty amount into 0.00.
    EXPECT_EQ(charges::amountRule(QStringLiteral("1500")), QStringLiteral("1500.00"));
    EXPECT_EQ(charges::amountRule(QStringLiteral("-200.5")), QStringLiteral("-200.50"));
    EXPECT_EQ(charges::amountRule(QString()), QStringLiteral("0.00"));
}

TEST(PostChargesRules, QuantityAndStockChecks)
{
    // quantityGiven is false for empty text, any run of zeros and text that is not a number.
    EXPECT_FALSE(charges::quantityGiven(QString()));
    EXPECT_FALSE(charges::quantityGiven(QStringLiteral("0")));
    EXPECT_FALSE(charges::quantityGiven(QStringLiteral("00")));
    EXPECT_FALSE(charges::quantityGiven(QStringLiteral("abc"))); // pasted: no number is 0
    EXPECT_TRUE(charges::quantityGiven(QStringLiteral("3")));

    // exceedsStock is a strict greater-than: 2 against a stock of 2 passes. The typed quantity is
    // trimmed, so " 1 " against 0 exceeds.
    EXPECT_FALSE(charges::exceedsStock(QStringLiteral("2"), 2));  // equal passes
    EXPECT_TRUE(charges::exceedsStock(QStringLiteral("3"), 2));
    EXPECT_TRUE(charges::exceedsStock(QStringLiteral(" 1 "), 0)); // no stock row: 0
    EXPECT_FALSE(charges::exceedsStock(QStringLiteral("2.5"), 2.5));

    // The text is compared exactly, including the CRLF and the leading space of the second line.
    EXPECT_EQ(charges::stockMessage(5), QStringLiteral("Available stockOnhand for this item is : (5) \r\n"
                                                       " Please enter quantity not greater than the stock onhand"));
    // A fractional stock is printed without padding, as (2.5).
    EXPECT_TRUE(charges::stockMessage(2.5).contains(QStringLiteral("(2.5) ")));
}

TEST(PostChargesRules, WhichDepartmentsTakeAnItemCode)
{
    struct {
        const char* withItems;
        bool inventory;
        const char* dept;
        bool itemCode;
    } const cases[] = {
        {"Y", false, "GC", true}, {"N", true, "PH", true}, {"N", false, "MD", true}, {"N", false, "LB", true},
        {"", false, "UR", true},  {"N", false, "DZ", true}, {"N", false, "RR", false}, {"", false, "EC", false},
        {"y", false, "RR", false}, // codes and flags compare exactly
    };
    // Any department flagged "Y", an inventory one, or one of MD, LB, UR and DZ takes an item
    // code; RR and EC do not. The lower-case "y" shows the flag is matched case-sensitively.
    for (const auto& c : cases)
        EXPECT_EQ(charges::departmentTakesItemCode(QString::fromUtf8(c.withItems), c.inventory, QString::fromUtf8(c.dept)),
                  c.itemCode)
            << c.dept;
}

TEST(PostChargesRules, AFreeAmountRowIsADepartmentWithoutAnItemThatIsNoDoctorsFee)
{
    EXPECT_TRUE(charges::isFreeAmountRow(QStringLiteral("MS"), QString()));
    // A code of only spaces counts as no code. The doctor's fee department (MD here) and an empty
    // department are never free-amount rows.
    EXPECT_TRUE(charges::isFreeAmountRow(QStringLiteral("AM"), QStringLiteral("  ")));
    EXPECT_FALSE(charges::isFreeAmountRow(QStringLiteral("MS"), QStringLiteral("901")));
    EXPECT_FALSE(charges::isFreeAmountRow(QStringLiteral("MD"), QString()));
    EXPECT_FALSE(charges::isFreeAmountRow(QString(), QString()));
}

TEST(PostChargesRules, EveryEnterRuleBelongsToItsColumn)
{
    const std::pair<int, charges::EnterRule> expected[] = {
        {Department, charges::EnterRule::Department}, {Price, charges::EnterRule::Price},
        {Quantity, charges::EnterRule::Quantity},     {Amount, charges::EnterRule::Amount},
        {Stat, charges::EnterRule::Stat},
    };
    // Department, Price, Quantity, Amount and Stat each have their own rule. Only the Department
    // rule always ends the edit.
    for (const auto& [col, rule] : expected) {
        ASSERT_NE(charges::enterRuleOf(col), nullptr) << col;
        EXPECT_EQ(charges::enterRuleOf(col)->rule, rule) << col;
        EXPECT_EQ(charges::enterRuleOf(col)->alwaysEnds, col == Department) << col;
    }
    // Columns with no Enter rule get nullptr.
    for (const int col : {Code, Description, DosageID, Spare})
        EXPECT_EQ(charges::enterRuleOf(col), nullptr) << col;
}

TEST(PostChargesRules, DiscountAndTotalsCountCompleteRowsOnly)
{
    TableCells t(4);
    t.row(1, QStringLiteral("LB"), QStringLiteral("1001"), QStringLiteral("100.00"), QStringLiteral("1"), QStringLiteral("100.00"));
    t.row(2, QStringLiteral("XR"), QStringLiteral("101"), QStringLiteral("50.00"), QStringLiteral("1"), QStringLiteral("50.00"));
    t.row(3, QStringLiteral("GC"), QString(), QString(), QString(), QStringLiteral("80.00")); // no price: not complete
    const auto completeRow = [&](int r) { return complete(t, r); };

    // Rows 1 and 2 total 150; row 3 has no price, so it is outside the total and gets no discount.
    EXPECT_EQ(charges::entryTotal(t, completeRow, false), Money::fromPesos(150));
    // 20 % of 100 and of 50 gives 20.00 and 10.00, so the discounted total is 150 - 30 = 120.
    charges::applyDiscount(t, completeRow, 20);
    EXPECT_EQ(t.text(1, Discount), QStringLiteral("20.00"));
    EXPECT_EQ(t.text(2, Discount), QStringLiteral("10.00"));
    EXPECT_EQ(t.text(3, Discount), QString());
    EXPECT_EQ(charges::entryTotal(t, completeRow, true), Money::fromPesos(120));
    EXPECT_EQ(charges::discountAmount(t, completeRow), Money::fromPesos(30));
    // The stat mark-up on an amount is not discounted: the discount is on price x quantity.
    t.setText(1, Amount, QStringLiteral("120.00"));
    charges::applyDiscount(t, completeRow, 20);
    EXPECT_EQ(t.text(1, Discount), QStringLiteral("20.00"));
    // A discount to the cent of a price x quantity that is not whole.
    EXPECT_EQ(charges::rowDiscount(12.5, QStringLiteral("33.33"), QStringLiteral("3")), QStringLiteral("12.50"));
    EXPECT_EQ(charges::rowDiscount(0, QStringLiteral("33.33"), QStringLiteral("3")), QStringLiteral("0.00"));
}

TEST(PostChargesRules, DiscountRateIsAPlainNumberFromZeroToAHundredCheckedAndAppliedAlike)
{
    // A valid rate is a plain decimal from 0 to 100, optionally padded with spaces. discountRate
    // then reads the same text back as the number.
    const std::pair<const char*, double> ok[] = {{"0", 0}, {"20", 20}, {"12.5", 12.5}, {"100", 100}, {" 20 ", 20},
                                                 {"100.000", 100}, {".5", 0.5}};
    for (const auto& [text, rate] : ok) {
        EXPECT_TRUE(charges::validDiscountRate(QString::fromUtf8(text))) << text;
        EXPECT_DOUBLE_EQ(charges::discountRate(QString::fromUtf8(text)), rate) << text;
    }
    // A percent sign, a sign, an exponent, a decimal comma, a second point and anything above 100
    // all fail validation.
    for (const char* bad : {"", "abc", "20%", "-1", "100.01", "150", "1,5", "100.0001", "1e2", "+20", "12.5.1"})
        EXPECT_FALSE(charges::validDiscountRate(QString::fromUtf8(bad))) << bad;
}

TEST(ChargeValues, QuantitiesAndAmountsAreReadWholeAndWithinWhatTheColumnsHold)
{
    using charges::ValueFault;
    // A quantity must be a whole number from 1 up to 9999999999. Grouping commas and zero decimals
    // ("2.00") are allowed. "1.5", "1,5" and "1e3" are not numbers, and 0 counts as missing.
    const std::pair<const char*, ValueFault> quantities[] = {
        {"3", ValueFault::None},          {" 3 ", ValueFault::None},       {"1,000", ValueFault::None},
        {"2.00", ValueFault::None},       {"9999999999", ValueFault::None}, {"", ValueFault::Missing},
        {"0", ValueFault::Missing},       {"00", ValueFault::Missing},     {"-1", ValueFault::Negative},
        {"12abc", ValueFault::NotANumber}, {"1e3", ValueFault::NotANumber}, {"1.5", ValueFault::NotANumber},
        {"1,5", ValueFault::NotANumber},  {"10000000000", ValueFault::TooLarge}, {"99,999,999,999", ValueFault::TooLarge},
    };
    for (const auto& [text, fault] : quantities)
        EXPECT_EQ(charges::parseQuantity(QString::fromUtf8(text)).fault, fault) << text;
    // Grouping commas are dropped from the parsed value: "1,000" reads as 1000.
    EXPECT_EQ(charges::parseQuantity(QStringLiteral("1,000")).value, 1000);

    // An amount accepts grouping commas and two decimals up to 9999999999.99. A negative amount is
    // flagged Negative, not read as a credit.
    const std::pair<const char*, ValueFault> amounts[] = {
        {"1,250.50", ValueFault::None},    {"-75.5", ValueFault::Negative},       {"9999999999.99", ValueFault::None},
        {"10000000000", ValueFault::TooLarge}, {"12abc", ValueFault::NotANumber}, {"1e3", ValueFault::NotANumber},
        {"1,5", ValueFault::NotANumber},   {"", ValueFault::Missing},
    };
    for (const auto& [text, fault] : amounts)
        EXPECT_EQ(charges::parseAmount(QString::fromUtf8(text)).fault, fault) << text;
    // A price or an amount typed finer than a centavo is refused, never rounded to what
    // was not typed; zeros past the centavos are no finer.
    const std::pair<const char*, bool> pastCentavos[] = {
        {"12.345", true}, {"0.0015", true}, {"1,250.505", true}, {"12.340", false}, {"12.34", false},
        {"150", false},   {"12abc", false},
    };
    // Only non-zero digits past the second decimal count: "12.340" passes and "12.345" does not.
    // Text that is not a number is not flagged here.
    for (const auto& [text, past] : pastCentavos)
        EXPECT_EQ(charges::pastCentavos(QString::fromUtf8(text)), past) << text;
    // Amounts parse to whole centavos: 1,250.50 is 125050 cents.
    EXPECT_EQ(charges::parseAmount(QStringLiteral("1,250.50")).value, Money::fromCents(125050));

    // The save refuses what Enter would have refused.
    EXPECT_EQ(charges::rowNumbersRefusal("LB", "200.00", "12abc", "200.00", false), QStringLiteral("Input quantity."));
    // A doctor's fee row needs no price or quantity, only its amount.
    EXPECT_EQ(charges::rowNumbersRefusal("MD", "", "", "1500.00", false), std::nullopt);
    // The last argument marks a package's line, whose quantity of 0 is accepted.
    EXPECT_EQ(charges::rowNumbersRefusal("PH", "450", "0", "450.00", true), std::nullopt); // a package's line
    // 1e12 is refused as a price and amount, matching parseAmount's refusal of exponents.
    EXPECT_TRUE(charges::rowNumbersRefusal("MS", "1e12", "1", "1e12", false).has_value());
    // A negative fee or free amount pasted past its Enter rule.
    EXPECT_EQ(charges::rowNumbersRefusal("MD", "", "", "-500.00", false),
              QStringLiteral("Please enter the amount as a number (for example 1,250.50)."));
}

TEST(ChargeValues, AnAmountIsRoundedOnceFromTheUnroundedPrice)
{
    // rowAmount rounds price × quantity once. 1.005 × 1 gives 1.01, 0.125 × 2 gives 0.25, and no
    // quantity counts as 1.
    const std::tuple<const char*, const char*, Money> cases[] = {
        {"12.345", "3", Money::fromCents(3704)},
        {"33.3333333333333", "3", Money::fromPesos(100)},
        {"1.005", "1", Money::fromCents(101)},
        {"250", "", Money::fromPesos(250)}, // no quantity counts as 1
        {"0.125", "2", Money::fromCents(25)},
    };
    for (const auto& [price, qty, amount] : cases)
        EXPECT_EQ(charges::rowAmount(QString::fromUtf8(price), QString::fromUtf8(qty)), amount) << price << " x " << qty;
    // The stat box cleared re-prices a package line from its unrounded unit price too.
    TableCells t(1);
    t.setText(1, Department, QStringLiteral("PH"));
    t.setText(1, Code, QStringLiteral("10004"));
    t.setText(1, Description, QStringLiteral("CEFTRIAXONE 1G VIAL"));
    t.setText(1, Price, QStringLiteral("33.3333333333333"));
    t.setText(1, Quantity, QStringLiteral("3"));
    // With stat off, empty rates and no lookups, applyMarkups still re-prices the row, so
    // 33.3333333333333 × 3 gives 100.00.
    charges::applyMarkups(t, false, {}, {});
    EXPECT_EQ(t.text(1, Amount), QStringLiteral("100.00"));
}

// A package's line is stored only as the package gave it: its quantity (0 or none
// included) and its amount, however the figures are written; anything else is refused in
// the column that changed.
TEST(ChargeRowRule, APackagesLineKeepsThePackagesQuantityAndAmount)
{
    // refusedAt names the column a fault is reported in, or 0 when the line is stored.
    struct Case {
        const char* what;
        const char* givenQuantity;
        const char* givenAmount;
        const char* quantity;
        const char* amount;
        int refusedAt; // 0: stored
    };
    const Case cases[] = {
        {"as the package put it", "2", "60.00", "2", "60.00", 0},
        {"the same figures written otherwise", "2", "60", "2.00", "60.00", 0},
        {"a quantity of 0", "0", "450.00", "0", "450.00", 0},
        {"no quantity", "", "450.00", "", "450.00", 0},
        {"another quantity at the package's amount", "2", "60.00", "1", "60.00", Quantity},
        {"another quantity priced at the unit price", "2", "60.00", "1", "30.00", Quantity},
        {"a quantity where the package gives none", "", "450.00", "1", "450.00", Quantity},
        {"another amount", "1", "850.00", "1", "850.50", Amount},
        {"the amount gone", "1", "850.00", "1", "", Amount},
    };
    for (const Case& c : cases) {
        // The line itself is priced at 30 per unit, so "1 at 30.00" in the cases is the unit
        // price, not the package's amount.
        charges::ChargeLine line{QStringLiteral("CS"), QStringLiteral("20003"), QStringLiteral("SURGICAL GLOVES 7.5"),
                                 QStringLiteral("30"), QString::fromUtf8(c.quantity), QString::fromUtf8(c.amount)};
        // The package's own figures, as a package id, quantity and amount; the line must agree
        // with them.
        line.package = charges::PackageFigures{QStringLiteral("P02"), QString::fromUtf8(c.givenQuantity),
                                               QString::fromUtf8(c.givenAmount)};
        const std::optional<charges::RowNumberFault> fault = charges::chargeLineFault(line);
        // A missing fault maps to 0 so stored and refused lines compare in one expectation.
        EXPECT_EQ(fault ? fault->column : 0, c.refusedAt) << c.what;
        if (fault)
            EXPECT_TRUE(fault->message.startsWith(QStringLiteral("The package P02 gives this line "))) << c.what;
    }
}

// A code that brought no item: nothing was found for it (the department's name beside it,
// no price), or the medicine was refused as charged already (no description). No
// re-pricing makes a price or an amount for it, ticked or cleared, and every save names
// it as a row without an item, with or without a quantity or an amount; an item found at
// 0.00 is an item.
TEST(ChargeRowRule, ACodeThatBroughtNoItemIsNeverPricedNorStored)
{
    // Both settings of the stat box are run, since the rule must hold ticked and cleared.
    for (const bool stat : {true, false}) {
        SCOPED_TRACE(stat ? "stat" : "plain");
        TableCells t(3);
        // Row 1 has the code MD with the department's name beside it and no price: a lookup that
        // found nothing.
        t.row(1, QStringLiteral("XR"), QStringLiteral("MD"), QString(), QStringLiteral("199"));
        t.setText(1, Description, QStringLiteral("X-RAY"));
        t.row(2, QStringLiteral("PH"), QStringLiteral("10002"), QString(), QStringLiteral("2"), QStringLiteral("0.00"));
        // Row 2's description is emptied, as when a medicine is refused as already charged.
        t.setText(2, Description, QString());
        // Row 3 is an item found at 0.00; it is priced, and its amount becomes 0.00.
        t.row(3, QStringLiteral("XR"), QStringLiteral("104"), QStringLiteral("0.00"), QStringLiteral("1"));
        charges::applyMarkups(t, stat, {20, 0, 0, 0}, {[] { return QStringLiteral("X"); }, {}});
        for (const int row : {1, 2}) {
            EXPECT_EQ(t.text(row, Price), QString()) << row;
            EXPECT_EQ(t.text(row, Amount), QString()) << row;
        }
        EXPECT_EQ(t.text(3, Amount), QStringLiteral("0.00"));
    }
    const charges::ChargeLine found0{QStringLiteral("XR"), QStringLiteral("104"), QStringLiteral("MAMMOGRAPHY"),
                                     QStringLiteral("0.00"), QStringLiteral("1"), QStringLiteral("0.00")};
    // A price of 0.00 still holds an item; only an empty price or an empty description marks a row
    // without one.
    EXPECT_FALSE(charges::holdsNoItem(found0));
    for (const charges::ChargeLine& line :
         {charges::ChargeLine{QStringLiteral("XR"), QStringLiteral("MD"), QStringLiteral("X-RAY"), QString(),
                              QStringLiteral("199"), QString()},
          charges::ChargeLine{QStringLiteral("XR"), QStringLiteral("MD"), QStringLiteral("X-RAY"), QString(),
                              QStringLiteral("199"), QStringLiteral("19701.00")},
          charges::ChargeLine{QStringLiteral("PH"), QStringLiteral("10002"), QString(), QStringLiteral("15"),
                              QStringLiteral("2"), QString()}}) {
        EXPECT_TRUE(charges::holdsNoItem(line)) << line.code.toStdString();
        // Rows without an item are refused at the Code column, even when a quantity or an amount
        // is present.
        const std::optional<charges::RowNumberFault> fault = charges::chargeLineFault(line);
        ASSERT_TRUE(fault.has_value()) << line.code.toStdString();
        EXPECT_EQ(fault->column, Code);
        EXPECT_TRUE(fault->message.startsWith(QStringLiteral("This row has no item"))) << fault->message.toStdString();
    }
}

TEST(PostChargesRules, ListTotalAddsTheAmountColumnOfTheList)
{
    TableCells list(3);
    // Column 5 is the list's amount column. 1200 + 350.50 - 50.00 = 1500.50, which is 150050
    // cents; the cancelled charge's negative amount is subtracted.
    list.setText(1, 5, QStringLiteral("1200"));
    list.setText(2, 5, QStringLiteral("350.50"));
    list.setText(3, 5, QStringLiteral("-50.00")); // a cancelled charge
    EXPECT_EQ(charges::listTotal(list), Money::fromCents(150050));
}
