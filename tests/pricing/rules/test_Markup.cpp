/*
 * Tests the time-based markup. Pure rules pick a rate code from the holiday, weekend, after-five
 * and maximum-rate conditions, map the code to a percentage and raise a price. The same rules then
 * run on the database with a fixed clock, the global switches, and seeded settings and holidays.
 * Further tests cover how the last laboratory section looked up carries into later items, centavo
 * rounding, missing settings and the out-patient first rate. The database tests set the clock with
 * fixClock and the switches before each call.
 */
#include "data/Globals.h"
#include "pricing/rules/ItemLookup.h"
#include "pricing/rules/modMarkup.h"
#include "tests/support/TestSupport.h"

namespace {

// Minutes and seconds default to zero, so at(y, m, d, 18) is 18:00:00.
QDateTime at(int y, int m, int d, int h, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }
data::Money markupPesos(double v) { return data::Money::fromDouble(v); }

} // namespace

// --- The rules without the database ---------------------------------------------

TEST(MarkupRules, CodeIsTheFirstTimeClassInOrder)
{
    struct Case { bool holiday, weekend, afterFive, maximum; const char* code; };
    // Holiday with after five gives 6 whether or not it is a weekend. The maximum switch changes
    // only the weekend-after-five combination, which becomes 7, holiday or not.
    const Case cases[] = {
        {false, false, false, false, "X"}, {true, false, false, false, "1"},
        {false, false, true, false, "2"},  {false, true, false, false, "3"},
        {false, true, true, false, "4"},   {true, true, false, false, "5"},
        {true, false, true, false, "6"},   {true, true, true, false, "6"},
        {false, true, true, true, "7"},    {true, true, true, true, "7"},
        // The maximum-rate switch alone changes nothing.
        {true, false, true, true, "6"},    {false, true, false, true, "3"},
        {false, false, false, true, "X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkupRateCodeFor(c.holiday, c.weekend, c.afterFive, c.maximum), QLatin1String(c.code))
            << c.holiday << c.weekend << c.afterFive << c.maximum;
}

TEST(MarkupRules, EachCodeTakesItsOwnPercentage)
{
    // The column order differs from the code numbers: code 4 takes the sixth value and codes 5 and
    // 6 the fourth and fifth. Unknown or empty codes give 0.
    const MarkupRates r{1, 2, 3, 4, 5, 6, 7}; // holiday, after five, weekend, hol+wkd, hol+5, wkd+5, max
    const std::pair<const char*, double> cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"5", 4}, {"6", 5},
                                                    {"4", 6}, {"7", 7}, {"X", 0}, {"9", 0}, {"", 0}};
    for (const auto& [code, pct] : cases)
        EXPECT_EQ(MarkupPercentage(QLatin1String(code), r), pct) << code;
}

TEST(MarkupRules, RaiseByPercentage)
{
    // The result is base * (1 + pct / 100): 80 at 12.5 gives 90. It is not rounded here, so
    // 1234.56 at 7 stays 1320.9792.
    const struct { double base, pct, expected; } cases[] = {
        {100, 20, 120}, {80, 12.5, 90}, {0, 30, 0}, {250.75, 0, 250.75}, {0.1, 10, 0.11}, {1234.56, 7, 1320.9792},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RaiseByPercentage(markupPesos(c.base), c.pct), c.expected) << c.base << " at " << c.pct;
}

TEST(MarkupRules, AfterFiveStartsOneSecondPastFive)
{
    // The test is strictly after 17:00:00, compared in whole seconds, and ends at midnight. So
    // 00:30 is not after five, and an invalid time answers false.
    EXPECT_FALSE(IsAfterFiveTime(QTime(17, 0, 0)));
    EXPECT_FALSE(IsAfterFiveTime(QTime(17, 0, 0, 999))); // compared to the second
    EXPECT_TRUE(IsAfterFiveTime(QTime(17, 0, 1)));
    EXPECT_TRUE(IsAfterFiveTime(QTime(23, 59, 59)));
    EXPECT_FALSE(IsAfterFiveTime(QTime(0, 30, 0)));
    EXPECT_FALSE(IsAfterFiveTime(QTime()));
}

TEST(MarkupRules, WeekendWindow)
{
    // The bounds are stored either as date-times on a fixed dummy date or as bare time strings,
    // and only the time part is used. Only Saturdays and Sundays can match.
    const QVariant noon = QStringLiteral("1900-01-01 12:00:00");
    const QVariant beforeNoon = QStringLiteral("1900-01-01 11:59:59");
    // Both bounds are inclusive: 08:00:00 and 17:00:00 are in, and one second outside either is
    // out.
    const struct { QDateTime moment; QVariant start, end; bool expected; } cases[] = {
        // 12:00:00 to 11:59:59 runs over midnight round to noon: the whole day.
        {at(2026, 3, 14, 0, 0, 0), noon, beforeNoon, true},       // Saturday
        {at(2026, 3, 15, 11, 59, 59), noon, beforeNoon, true},    // Sunday
        {at(2026, 3, 15, 12, 0, 0), noon, beforeNoon, true},
        {at(2026, 3, 13, 12, 0, 0), noon, beforeNoon, false},     // Friday
        {at(2026, 3, 16, 0, 0, 1), noon, beforeNoon, false},      // Monday
        // A start before its end covers start to end only.
        {at(2026, 3, 14, 7, 59, 59), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"), false},
        {at(2026, 3, 14, 8, 0, 0), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"), true},
        {at(2026, 3, 14, 17, 0, 0), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"), true},
        {at(2026, 3, 14, 17, 0, 1), QStringLiteral("08:00:00"), QStringLiteral("17:00:00"), false},
        // A start after its end runs over midnight.
        {at(2026, 3, 14, 23, 0, 0), QDateTime(QDate(1900, 1, 1), QTime(22, 0)), QDateTime(QDate(1900, 1, 1), QTime(6, 0)), true},
        {at(2026, 3, 14, 12, 0, 0), QDateTime(QDate(1900, 1, 1), QTime(22, 0)), QDateTime(QDate(1900, 1, 1), QTime(6, 0)), false},
        // No window stored: the whole weekend day.
        {at(2026, 3, 14, 3, 0, 0), QVariant(), QVariant(), true},
        {at(2026, 3, 12, 3, 0, 0), QVariant(), QVariant(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInWeekendWindow(c.moment, c.start, c.end), c.expected)
            << c.moment.toString(Qt::ISODate).toStdString() << " " << c.start.toString().toStdString() << "-"
            << c.end.toString().toStdString();
}

// --- On the database, across a fixed clock ----------------------------------------

class MarkupTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO Patient_Data..tbHospitalInfo (Company) VALUES ('H')"));
        // Percentages in column order: holiday 20, after five 10, weekend 15, holiday with weekend
        // 25, holiday with after five 30, weekend with after five 35, maximum 50. The weekend
        // window covers the whole day.
        exec(QStringLiteral("INSERT INTO Clinical_Area..TbGenericModuleSettings (HolidayRate, AfterFivePmRate, WeekendRate, "
                            "HolidayAndWeekend, HolidayAndAfterFivePmRate, WeekendAfterFive, MaxMarkupRate, "
                            "dtWeekendStartMarkup, dtWeekendEndMarkup) "
                            "VALUES (20, 10, 15, 25, 30, 35, 50, '1900-01-01 12:00:00', '1900-01-01 11:59:59')"));
        // Tuesday 10 March 2026 and Saturday 14 March 2026 are holidays.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoHoliday (HolidayDate, Holiday) VALUES "
                            "('2026-03-10', 'Founding Day'), ('2026-03-14', 'Town Fiesta')"));
    }
    // Both after-five switches move together; AfterFiveLabSection2 is left as the test sets it.
    void switches(bool afterFive, bool weekend, bool maximum = false)
    {
        G.AfterFiveRateOn = afterFive;
        G.AfterFiveAllItems = afterFive;
        G.WeekendRateOn = weekend;
        G.MaximumRateOn = maximum;
    }
};

TEST_F(MarkupTest, CodeAcrossTheClock)
{
    // Traced example: on the holiday Tuesday at 17:00:01 with after five on, the code is 6 (30 %),
    // while at 17:00:00 it is still 1. The holiday Saturday gives 5 in the morning, and 6 in the
    // evening, or 7 with the maximum switch.
    const struct { QDateTime clock; bool afterFive, weekend, maximum; const char* code; } cases[] = {
        // With the switches off, as the system runs: "1" on a holiday, "X" otherwise.
        {at(2026, 3, 10, 10), false, false, false, "1"},
        {at(2026, 3, 10, 23, 59, 59), false, false, false, "1"},
        {at(2026, 3, 11, 0, 0, 0), false, false, false, "X"},
        {at(2026, 3, 11, 18), false, false, false, "X"},
        {at(2026, 3, 15, 18), false, false, false, "X"}, // Sunday evening
        // After five, from 17:00:01.
        {at(2026, 3, 11, 17, 0, 0), true, false, false, "X"},
        {at(2026, 3, 11, 17, 0, 1), true, false, false, "2"},
        {at(2026, 3, 10, 17, 0, 0), true, false, false, "1"},
        {at(2026, 3, 10, 17, 0, 1), true, false, false, "6"},
        // Weekends.
        {at(2026, 3, 15, 9), false, true, false, "3"},
        {at(2026, 3, 13, 9), false, true, false, "X"}, // Friday
        {at(2026, 3, 15, 18), true, true, false, "4"},
        {at(2026, 3, 15, 18), true, true, true, "7"},
        {at(2026, 3, 14, 9), true, true, false, "5"},  // holiday Saturday morning
        {at(2026, 3, 14, 18), true, true, false, "6"}, // holiday Saturday evening
        {at(2026, 3, 14, 18), true, true, true, "7"},
    };
    for (const auto& c : cases) {
        fixClock(c.clock);
        switches(c.afterFive, c.weekend, c.maximum);
        EXPECT_EQ(GetMarkupRateCode(QString()), QLatin1String(c.code))
            << c.clock.toString(Qt::ISODate).toStdString() << " after five " << c.afterFive << " weekend " << c.weekend
            << " max " << c.maximum;
    }
}

TEST_F(MarkupTest, AfterFiveForLaboratorySectionTwoOnly)
{
    fixClock(at(2026, 3, 11, 18));
    G.AfterFiveRateOn = true;
    G.AfterFiveLabSection2 = true;
    // With the lab-section switch on, the after-five code applies only when the section is exactly
    // "2". A leading space or an empty section gives X.
    const struct { const char* section; const char* code; } cases[] = {{"2", "2"}, {"3", "X"}, {" 2", "X"}, {"", "X"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetMarkupRateCode(QLatin1String(c.section)), QLatin1String(c.code)) << "section '" << c.section << "'";
    // Without the section switch the laboratory form asks nothing.
    G.AfterFiveLabSection2 = false;
    EXPECT_EQ(GetMarkupRateCode(QStringLiteral("2")), QStringLiteral("X"));
}

TEST_F(MarkupTest, TheLastLaboratoryExamFoundDecidesTheSectionMarkupOfEveryLaterItem)
{
    fixClock(at(2026, 3, 11, 18)); // a plain weekday evening
    G.AfterFiveRateOn = true;
    G.AfterFiveLabSection2 = true;
    // Builds a found item with a base price of 100 and an optional lab section.
    auto item = [](std::optional<QString> section) {
        pricing::ItemFound f;
        f.labSection = std::move(section);
        f.basePrice = markupPesos(100);
        return f;
    };
    EXPECT_EQ(pricing::lastLabSection(), QString()); // none found yet
    EXPECT_EQ(pricing::markedUpPrice(item(std::nullopt)), markupPesos(100));

    // A section-2 exam is raised by the after-five 10 %, and so is the X-ray after it.
    pricing::noteItemLookup(item(QStringLiteral("2")));
    EXPECT_EQ(pricing::lastLabSection(), QStringLiteral("2"));
    EXPECT_EQ(pricing::markedUpPrice(item(QStringLiteral("2"))), markupPesos(110));
    // A lookup without a section keeps the remembered "2", so the next plain item is still raised
    // 10 %, from 100 to 110.
    pricing::noteItemLookup(item(std::nullopt));
    EXPECT_EQ(pricing::lastLabSection(), QStringLiteral("2")) << "other items leave the section";
    EXPECT_EQ(pricing::markedUpPrice(item(std::nullopt)), markupPesos(110));
    EXPECT_EQ(GetMarkupRateCode(pricing::lastLabSection()), QStringLiteral("2"));

    // An exam of another section is priced by its own section, before and after it is kept.
    EXPECT_EQ(pricing::markedUpPrice(item(QStringLiteral("3"))), markupPesos(100));
    pricing::noteItemLookup(item(QStringLiteral("3")));
    // Noting section 3 replaces the remembered 2, so a plain item falls back to code X and 100.
    EXPECT_EQ(pricing::markedUpPrice(item(std::nullopt)), markupPesos(100));
}

TEST_F(MarkupTest, ComputeMarkupPriceRaisesTheBaseByTheCodesPercentage)
{
    // The holiday alone is 20 %, turning 100 into 120. Holiday with after five is 30 %, turning
    // 200 into 260.
    const struct { QDateTime clock; bool afterFive; double base; double expected; } cases[] = {
        {at(2026, 3, 10, 10), false, 100, 120},      // holiday 20%
        {at(2026, 3, 10, 10), false, 0, 0},
        {at(2026, 3, 11, 10), false, 100, 100},      // no time class
        {at(2026, 3, 11, 18), true, 100, 110},       // after five 10%
        {at(2026, 3, 10, 18), true, 200, 260},       // holiday and after five 30%
    };
    for (const auto& c : cases) {
        fixClock(c.clock);
        switches(c.afterFive, false);
        EXPECT_EQ(ComputeMarkupPrice(markupPesos(c.base), QString()), markupPesos(c.expected)) << c.clock.toString(Qt::ISODate).toStdString();
    }
    // The percentage is read again at each call, and fractions are kept: 80 at 12.5 % becomes 90.
    exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET HolidayRate = 12.5"));
    fixClock(at(2026, 3, 10, 10));
    EXPECT_EQ(ComputeMarkupPrice(markupPesos(80), QString()), markupPesos(90));
}

TEST_F(MarkupTest, MarkedUpPriceIsRoundedOnceToTheCentavo)
{
    fixClock(at(2026, 3, 10, 10)); // a holiday
    // The clock sits on a holiday, so each case rewrites HolidayRate. Rounding applies to the
    // final price, not the percentage: 33.333 % of 300 gives 399.999, which becomes 400.00.
    const struct { double rate, base, price; } cases[] = {
        {7, 1234.56, 1320.98},  // the rule's 1320.9792
        {50, 0.33, 0.50},       // 0.495: half a centavo goes up
        {10, 0.05, 0.06},       // 0.055
        {-10, 0.05, 0.05},      // 0.045 (a negative rate lowers the price)
        {33.333, 300, 400.00},   // 399.999
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET HolidayRate = ?"), {c.rate});
        EXPECT_EQ(ComputeMarkupPrice(markupPesos(c.base), QString()), markupPesos(c.price)) << c.base << " at " << c.rate;
    }
}

TEST_F(MarkupTest, MissingPercentagesAndSettingsLeaveThePrice)
{
    fixClock(at(2026, 3, 10, 10)); // a holiday
    // A NULL percentage leaves the base unchanged instead of treating it as zero.
    exec(QStringLiteral("UPDATE Clinical_Area..TbGenericModuleSettings SET HolidayRate = NULL"));
    EXPECT_EQ(ComputeMarkupPrice(markupPesos(100), QString()), markupPesos(100));

    exec(QStringLiteral("DELETE FROM Clinical_Area..TbGenericModuleSettings"));
    EXPECT_EQ(ComputeMarkupPrice(markupPesos(100), QString()), markupPesos(100));
    // Without a settings row the weekend and the module-settings after-five tests answer no.
    fixClock(at(2026, 3, 15, 18));
    // With settings present, Sunday evening with every switch on gives 7 (see CodeAcrossTheClock);
    // without the row it falls to X.
    switches(true, true, true);
    EXPECT_EQ(GetMarkupRateCode(QString()), QStringLiteral("X"));
}

TEST_F(MarkupTest, HolidayIsAskedAfreshAtEveryCall)
{
    fixClock(at(2026, 3, 11, 9));
    // A holiday row inserted during the run counts at the very next call, and it stops counting
    // once the clock reaches the following midnight.
    EXPECT_FALSE(IsHolidayToday());
    exec(QStringLiteral("INSERT INTO Build_File..tbCoHoliday (HolidayDate, Holiday) VALUES ('2026-03-11', 'Declared today')"));
    EXPECT_TRUE(IsHolidayToday());
    fixClock(at(2026, 3, 12, 0));
    EXPECT_FALSE(IsHolidayToday());
}

TEST_F(MarkupTest, OutPatientFirstRateByKind)
{
    // Kind 1 is the rate used normally and kind 2 the one used when G.IsAllowAssessmentRateG is
    // on. 'O''NEIL' stores O'NEIL, the item ID queried below.
    exec(QStringLiteral("INSERT INTO Patient_Data..tbOPDFirstRate (RevenueID, ItemID, RateKind, NewRate) VALUES "
                        "('LB', 'CBC', '1', 150), ('LB', 'CBC', '2', 180), ('XR', 'O''NEIL', '1', NULL)"));
    EXPECT_EQ(GetOPDFirstRate(QStringLiteral("LB"), QStringLiteral("CBC")), markupPesos(150));
    G.IsAllowAssessmentRateG = true;
    EXPECT_EQ(GetOPDFirstRate(QStringLiteral("LB"), QStringLiteral("CBC")), markupPesos(180));
    G.IsAllowAssessmentRateG = false;
    // An unknown item gives zero, and so does a stored NULL rate.
    EXPECT_EQ(GetOPDFirstRate(QStringLiteral("LB"), QStringLiteral("NOPE")), markupPesos(0));
    EXPECT_EQ(GetOPDFirstRate(QStringLiteral("XR"), QStringLiteral("O'NEIL")), markupPesos(0)); // NULL rate
}
