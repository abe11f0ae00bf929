/*
 * Tests the mark-up settings rules in two halves: first the pure functions that judge rate text,
 * decide which rate boxes a save needs, build the value list for saving, format stored rates and
 * search discount types; then the same settings saved to and read back from a test database. The
 * pure tests build RateEntry values by hand, ticking markups and filling rates by RateBox. The
 * database tests insert rows directly, call saveMarkupSettings with the sixteen-string layout
 * checked in the save-values test, and check the result through the pricing, stat-rate and dialog
 * loaders.
 */
#include "pricing/rules/modDiscountTypes.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modMarkupSettings.h"
#include "tests/support/TestSupport.h"

using namespace pricing;

// --- The rules without the database ---------------------------------------------

TEST(MarkupSettingsRules, RatesAreWholePercentagesWithinTheirBoxesLimits)
{
    // Each case pairs a box with typed text and whether it counts as a whole rate; "100" fails in
    // Stat while "150" passes in AfterFive, so the upper limit depends on the box.
    struct Case { RateBox box; const char* text; bool whole; };
    const Case cases[] = {
        {RateBox::Stat, "0", true},          {RateBox::Stat, "99", true},
        {RateBox::Stat, "100", false},       {RateBox::Maximum, "7.5", false},
        {RateBox::Holiday, "-5", false},     {RateBox::Holiday, " 5", false},
        {RateBox::Weekend, "1e2", false},    {RateBox::StatWeekend, "", false},
        {RateBox::AfterFive, "150", true},   {RateBox::AfterFive, "12.5", false},
        {RateBox::AfterFive, "99999999999", false}, // more than the row can hold
    };
    // Streaming the box number and the quoted text makes a failing case name itself.
    for (const Case& c : cases)
        EXPECT_EQ(isWholeRate(c.box, QLatin1String(c.text)), c.whole) << int(c.box) << " '" << c.text << "'";
}

TEST(MarkupSettingsRules, WhatTheSaveNeedsFollowsTheTickedMarkups)
{
    // Every rate is set to "10" and no markup is ticked, so each scenario clears only the boxes it
    // wants missing.
    const auto full = [] {
        RateEntry e;
        for (QString& r : e.rates)
            r = QStringLiteral("10");
        return e;
    };
    // Nothing ticked, everything empty: nothing is needed.
    EXPECT_FALSE(firstRateProblem(RateEntry{}));

    // Stat and holiday without after five or weekend: the maximum rate is not needed.
    RateEntry e = full();
    // With stat and holiday ticked, an empty maximum rate is still accepted.
    e.stat = e.holiday = true;
    e.rate(RateBox::Maximum).clear();
    EXPECT_FALSE(firstRateProblem(e));
    // ... with after five it is.
    e.afterFive = true;
    // Ticking after five as well makes the empty maximum the first problem, and its message is
    // checked word for word.
    ASSERT_TRUE(firstRateProblem(e));
    EXPECT_EQ(firstRateProblem(e)->message, QStringLiteral("Please enter a valid rate for the maximum rate."));

    // After five and weekend without stat and holiday: no maximum, no stat or holiday
    // combination needed.
    e = full();
    e.afterFive = e.weekend = true;
    for (RateBox b : {RateBox::Maximum, RateBox::StatAfterFive, RateBox::HolidayAfterFive, RateBox::HolidayWeekend})
        e.rate(b).clear();
    EXPECT_FALSE(firstRateProblem(e));
    // The stat-and-weekend rate is needed only with stat ticked.
    e.rate(RateBox::StatWeekend).clear();
    EXPECT_FALSE(firstRateProblem(e));
    // Ticking stat now requires both stat combinations, but StatAfterFive is reported ahead of the
    // empty StatWeekend, so it is checked first.
    e.stat = true;
    ASSERT_TRUE(firstRateProblem(e));
    EXPECT_EQ(firstRateProblem(e)->box, RateBox::StatAfterFive);
}

TEST(MarkupSettingsRules, OnlyTheBoxesOfTickedMarkUpsAreExamined)
{
    // A default entry has no markup ticked, so the bad "abc" and "2.5" texts pass unexamined.
    RateEntry e;
    e.rate(RateBox::HolidayWeekend) = QStringLiteral("2.5"); // stored so, holiday not ticked
    e.rate(RateBox::Stat) = QStringLiteral("abc");
    EXPECT_FALSE(firstRateProblem(e));
    // Ticked, the same boxes must hold whole rates.
    e.holiday = e.weekend = true;
    for (RateBox b : {RateBox::Holiday, RateBox::Weekend})
        e.rate(b) = QStringLiteral("5");
    ASSERT_TRUE(firstRateProblem(e));
    EXPECT_EQ(firstRateProblem(e)->box, RateBox::HolidayWeekend);
    EXPECT_EQ(firstRateProblem(e)->message,
              QStringLiteral("Please enter a valid rate for a combination of Holiday and Weekend."));
}

TEST(MarkupSettingsRules, SaveValuesInTheProceduresOrderWithEmptyRatesAsZero)
{
    RateEntry e;
    // Ticks are stat and weekend only, so the four flags become "1", "0", "0", "1".
    e.stat = e.weekend = true;
    const std::pair<RateBox, const char*> rates[] = {
        {RateBox::Stat, "1"},           {RateBox::Holiday, "2"},         {RateBox::AfterFive, "3"},
        {RateBox::Weekend, "4"},        {RateBox::Maximum, "5"},         {RateBox::StatAfterFive, "6"},
        {RateBox::StatWeekend, "7"},    {RateBox::HolidayWeekend, ""},   {RateBox::HolidayAfterFive, "9"},
        {RateBox::AfterFiveWeekend, "10"}};
    // Rates are filled in the procedure's order; HolidayWeekend is left empty to show it is saved
    // as "0".
    for (const auto& [box, text] : rates)
        e.rate(box) = QLatin1String(text);
    // The expected list is four flags, ten rates in the order filled above, then the weekend start
    // and end as HH:mm:ss, with 6:30:05 zero-padded to "06:30:05".
    EXPECT_EQ(settingsSaveValues(e, QTime(18, 0, 0), QTime(6, 30, 5)),
              QStringList({"1", "0", "0", "1", "1", "2", "3", "4", "5", "6", "7", "0", "9", "10", "18:00:00", "06:30:05"}));
}

TEST(MarkupSettingsRules, StoredRatesShowAsTheirBoxesHoldThem)
{
    // A NULL column shows as an empty box; a whole double shows with no decimals.
    EXPECT_EQ(rateText(QVariant()), QString());
    EXPECT_EQ(rateText(QVariant(20.0)), QStringLiteral("20"));
    EXPECT_EQ(rateText(QVariant(12.5)), QStringLiteral("12.5")); // shown whole, refused on saving
    EXPECT_EQ(rateText(QVariant(qlonglong(7))), QStringLiteral("7"));
}

TEST(DiscountTypeRules, SearchIsAnExactPrefixOverTheWholeTypedLength)
{
    // Codes and descriptions differ so the cases show the search runs over descriptions: "staff"
    // finds the row whose code is "low".
    const QList<DiscountType> types = {{"EMD", "EMPLOYEE DISCOUNT"},
                                       {"PWD", "PERSON WITH DISABILITY DISCOUNT"},
                                       {"SEN", "SENIOR"},
                                       {"SCD", "SENIOR CITIZEN DISCOUNT"},
                                       {"low", "staff discount"}};
    // Each case gives the typed text and the expected row, -1 meaning no match; "SENIOR C" skips
    // "SENIOR" (row 2) because that description is shorter than the typed text.
    const std::pair<const char*, int> cases[] = {
        {"", 0},            // zero characters compared: the first row
        {"P", 1},           {"SENIOR C", 3},
        {"SENIOR", 2},      // the first match in list order
        {"SENIOR ", 2},     // a trailing blank finds only the description equal to the text
        {"SENIORS", -1},    {"STAFF", -1}, // case counts
        {"staff", 4},       {" EMP", -1},  // a leading blank counts in the length
        {"XYZ", -1},
    };
    for (const auto& [typed, row] : cases)
        EXPECT_EQ(discountSearchRow(types, QLatin1String(typed)), row) << "'" << typed << "'";
    // An empty list gives -1 even for empty text.
    EXPECT_EQ(discountSearchRow({}, QString()), -1);
}

// --- The rules on the database ----------------------------------------------------

class MarkupSettingsDbTest : public DbTest {};

TEST_F(MarkupSettingsDbTest, SavedValuesLandInTheirColumnsAndArePricedAtTheNextUse)
{
    // The settings row starts with only the holiday rate set to 5, which turns 100 pesos into 105
    // before the save.
    exec(QStringLiteral("INSERT INTO Clinical_Area..TbGenericModuleSettings (isAllowNewStatRate, HolidayRate) VALUES (0, 5)"));
    exec(QStringLiteral("INSERT INTO Build_File..tbCoHoliday (HolidayDate, Holiday) VALUES ('2026-03-10', 'Test day')"));
    EXPECT_EQ(ComputeMarkupPrice(data::Money::fromPesos(100), QString()), data::Money::fromPesos(105));

    // Flags stat, holiday, after five and weekend are 1, 1, 0, 1, followed by ten rates 15 to 95
    // and the weekend start and end times.
    saveMarkupSettings({"1", "1", "0", "1", "15", "20", "30", "40", "50", "60", "70", "80", "90", "95", "18:00:00", "06:00:00"});
    const Recordset rs = lookAt(QStringLiteral("SELECT * FROM Clinical_Area..TbGenericModuleSettings"));
    // A single row after the save shows the existing settings row was updated, not joined by a
    // second one.
    ASSERT_EQ(rs.RecordCount(), 1);
    const std::pair<const char*, double> columns[] = {
        {"isAllowNewStatRate", 1}, {"isAllowHolidayRate", 1}, {"isAllowAfterFivePMRate", 0}, {"isAllowWeekendRate", 1},
        {"STATRATE", 15}, {"HolidayRate", 20}, {"AfterFivePmRate", 30}, {"WeekendRate", 40}, {"MaxMarkupRate", 50},
        {"StatAndAfterFivePmRate", 60}, {"StatAndWeekendRate", 70}, {"HolidayAndWeekend", 80},
        {"HolidayAndAfterFivePmRate", 90}, {"WeekendAfterFive", 95}};
    for (const auto& [column, value] : columns)
        EXPECT_DOUBLE_EQ(rs.number(0, QLatin1String(column)), value) << column;
    // The weekend window is stored in date-time columns, so only the time part is compared.
    EXPECT_EQ(rs.date(0, QStringLiteral("dtWeekendStartMarkup")).time(), QTime(18, 0, 0));
    EXPECT_EQ(rs.date(0, QStringLiteral("dtWeekendEndMarkup")).time(), QTime(6, 0, 0));

    // The mark-up and the stat rates read the table at each use.
    EXPECT_EQ(ComputeMarkupPrice(data::Money::fromPesos(100), QString()), data::Money::fromPesos(120));
    const StatRates stat = loadStatRates();
    EXPECT_DOUBLE_EQ(stat.STATRATE, 15);
    EXPECT_DOUBLE_EQ(stat.StatAndAfterFivePmRate, 60);
    EXPECT_DOUBLE_EQ(stat.StatAndWeekendRate, 70);
    EXPECT_DOUBLE_EQ(stat.MaxMarkupRate, 50);

    // And the dialog loads them back, with the weekend window.
    const std::optional<StoredMarkupSettings> s = loadMarkupSettings();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->stat && s->holiday && s->weekend);
    EXPECT_FALSE(s->afterFive);
    // Stored as a number, the stat-and-weekend rate reads back as the text "70".
    EXPECT_EQ(s->rates[size_t(RateBox::StatWeekend)], QStringLiteral("70"));
    EXPECT_EQ(s->weekendStart, QTime(18, 0, 0));
    EXPECT_EQ(s->weekendEnd, QTime(6, 0, 0));
}

TEST_F(MarkupSettingsDbTest, ADatabaseWithoutASettingsRowGetsOneOnSaving)
{
    // With no settings row the dialog loader returns nothing and the stat rates are all zero.
    EXPECT_FALSE(loadMarkupSettings());
    const StatRates none = loadStatRates();
    EXPECT_DOUBLE_EQ(none.STATRATE, 0);
    saveMarkupSettings({"1", "0", "0", "0", "25", "0", "0", "0", "0", "0", "0", "0", "0", "0", "12:00:00", "11:59:59"});
    // The save inserts exactly one row when none exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..TbGenericModuleSettings")).toInt(), 1);
    EXPECT_DOUBLE_EQ(loadStatRates().STATRATE, 25);
}

TEST_F(MarkupSettingsDbTest, DiscountTypesAreTheCreditCodesOfTheDiscountGroupByDescription)
{
    // Only rows whose DRCR and LGRP are credit and discount count, in either letter case; CRX is
    // credit but in another group and LB is a debit code.
    exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP) VALUES "
                        "('SCD', '  SENIOR CITIZEN', 'C', 'D'), ('EMD', 'EMPLOYEE', 'c', 'd'), "
                        "('LB', 'LABORATORY', 'D', 'R'), ('CRX', 'CREDIT OTHER', 'C', 'R')"));
    const QList<DiscountType> types = discountTypes();
    ASSERT_EQ(types.size(), 2);
    // Ordered by the stored name, leading blanks and all; shown without them.
    EXPECT_EQ(types[0].code, QStringLiteral("SCD"));
    EXPECT_EQ(types[0].description, QStringLiteral("SENIOR CITIZEN"));
    EXPECT_EQ(types[1].code, QStringLiteral("EMD"));
}
