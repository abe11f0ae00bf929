/*
 * Checks the dental layout table that record() returns, in which each Item ties a statement's
 * argument position to a column name, a box array, an element of that array and a kind. The first
 * test pins sample positions, including the oddly spelled columns. The second checks the totals,
 * and that no argument, column or box is used twice. The last two check what a blank record sends
 * and how box values and stored dates are converted. All four read the same record() table, so a
 * change to the layout shows up in the counts as well as in the samples.
 */
#include "data/DentalRecord.h"
#include "results/rules/DentalResult.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace results;
using namespace dental;

namespace {

// Scans record() from the start and returns a pointer into that table, or nullptr when no item has
// this statement and argument.
const Item* find(Statement s, int argument)
{
    for (const Item& item : record())
        if (item.statement == s && item.argument == argument)
            return &item;
    return nullptr;
}

} // namespace

TEST(DentalRecord, ThePositionsTheHospitalsProceduresAndScreenSingleOut)
{
    struct Case {
        Statement statement;
        int argument;
        const char* column;
        Array array;
        int element;
        Kind kind;
    };
    const Case cases[] = {
        {Statement::Charts, 7, "iDate", Array::txtDate1, 0, Kind::Date},
        {Statement::Charts, 8, "iFFive", Array::Text1, 0, Kind::Text},
        {Statement::Charts, 59, "iSeventyFive", Array::Text1, 51, Kind::Text},
        {Statement::Charts, 60, "iiDate", Array::txtDate1, 1, Kind::Date},
        {Statement::Charts, 61 + 25, "iiTEight", Array::Text2, 25, Kind::Text},
        {Statement::Charts, 61 + 26, "iiFourtyEight", Array::Text2, 42, Kind::Text}, // tooth 48 of year II
        {Statement::Charts, 112, "iiSeventyFive", Array::Text2, 67, Kind::Text},
        {Statement::Charts, 113, "iiiDate", Array::txtDate1, 2, Kind::Date},
        {Statement::Charts, 114 + 16, "iiiOtwo", Array::Text3, 16, Kind::Text},
        {Statement::Charts, 155, "iiiThirtyEight", Array::Text3, 41, Kind::Text},
        {Statement::Charts, 166, "ivDate", Array::txtDate1, 3, Kind::Date},
        {Statement::Charts, 167 + 21, "ivTFOur", Array::Text4, 21, Kind::Text},
        {Statement::Charts, 218, "ivSeventyFive", Array::Text4, 51, Kind::Text},
        {Statement::Examinations, 7, "DateExamination1", Array::txtDate1, 4, Kind::Date},
        {Statement::Examinations, 8, "AGE1", Array::Text5, 96, Kind::Text},
        {Statement::Examinations, 9, "isDentalCavitiesNO1", Array::Check1, 0, Kind::Flag},
        {Statement::Examinations, 22, "isAnomaliesYES1", Array::Check1, 13, Kind::Flag},
        {Statement::Examinations, 23, "TeethPresentP1", Array::Text5, 0, Kind::Text},
        {Statement::Examinations, 25, "CarriesFillingP1", Array::Text5, 2, Kind::Text},
        {Statement::Examinations, 26, "CariesFillingT1", Array::Text5, 3, Kind::Text},
        {Statement::Examinations, 36, "DFandDMFTeethT1", Array::Text5, 13, Kind::Text},
        {Statement::Examinations, 67, "DateExamination3", Array::txtDate1, 6, Kind::Date},
        {Statement::Examinations, 68, "AGE3", Array::Text5, 98, Kind::Text},
        {Statement::Examinations, 69, "isDentalCavitiesNO3", Array::Check1, 28, Kind::Flag},
        {Statement::Examinations, 96, "DFandDMFTeethT3", Array::Text5, 41, Kind::Text},
        {Statement::Examinations, 157, "DateExamination6", Array::txtDate1, 9, Kind::Date},
        {Statement::Examinations, 186, "DFandDMFTeethT6", Array::Text5, 83, Kind::Text},
        {Statement::History, 7, "isGoodHealthNO", Array::Check1, 84, Kind::Flag},
        {Statement::History, 11, "MedCondition", Array::Text5, 84, Kind::Text},
        {Statement::History, 34, "OtherAllergies", Array::Text5, 88, Kind::Text},
        {Statement::History, 35, "isPregnantNO", Array::Check1, 107, Kind::Flag},
        {Statement::History, 38, "isBreatFeedYES", Array::Check1, 110, Kind::Flag},
        {Statement::History, 41, "IsHighblood", Array::Check1, 113, Kind::Flag},
        {Statement::History, 43, "isEpileysy", Array::Check1, 115, Kind::Flag},
        {Statement::History, 61, "isHeadInjuies", Array::Check1, 133, Kind::Flag},
        {Statement::History, 64, "isDiabetic", Array::Check1, 136, Kind::Flag},
    };
    // SCOPED_TRACE names the column in any failure. ASSERT_NE ends the test on a missing item
    // before it can be dereferenced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const Item* item = find(c.statement, c.argument);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->column, QLatin1String(c.column));
        EXPECT_EQ(item->array, c.array);
        EXPECT_EQ(item->element, c.element);
        EXPECT_EQ(item->kind, c.kind);
    }
}

TEST(DentalRecord, EveryValueHasOnePlaceOneColumnAndOneBox)
{
    // The statement lengths add up to 218+186+64 = 468, which is 18 more than the 450 items. That
    // fits six head values per statement, which the record does not list.
    EXPECT_EQ(record().size(), 450u);
    EXPECT_EQ(valueCount(Statement::Charts), 218);
    EXPECT_EQ(valueCount(Statement::Examinations), 186);
    EXPECT_EQ(valueCount(Statement::History), 64);

    // Columns are collected lowercased, so two spellings that differ only in case count as a
    // clash.
    std::map<Statement, QSet<int>> arguments;
    QSet<QString> columns;
    std::map<Array, QSet<int>> elements;
    for (const Item& item : record()) {
        EXPECT_FALSE(arguments[item.statement].contains(item.argument)) << item.column.toStdString();
        arguments[item.statement].insert(item.argument);
        EXPECT_FALSE(columns.contains(item.column.toLower())) << item.column.toStdString(); // the server ignores case
        columns.insert(item.column.toLower());
        EXPECT_FALSE(elements[item.array].contains(item.element)) << item.column.toStdString();
        elements[item.array].insert(item.element);
        // Kind::Flag and Array::Check1 must go together: a flag outside Check1 fails, and so does
        // a non-flag inside it.
        EXPECT_EQ(item.kind == Kind::Flag, item.array == Array::Check1);
    }
    // The arguments must be exactly kHeadValues+1 to valueCount. The size check rules out extras
    // and the loop rules out gaps.
    for (const Statement s : {Statement::Charts, Statement::Examinations, Statement::History}) {
        const QSet<int>& args = arguments[s];
        EXPECT_EQ(args.size(), valueCount(s) - kHeadValues);
        for (int a = kHeadValues + 1; a <= valueCount(s); ++a)
            EXPECT_TRUE(args.contains(a)) << a;
    }
    // The shaded boxes and the divider carry nothing; every check box and date box does.
    EXPECT_EQ(elements[Array::Text1].size(), 52);
    // Elements 26 and 41 lie inside the skipped range of year II. Element 68 would be one past its
    // last tooth, 67.
    EXPECT_FALSE(elements[Array::Text2].contains(26));
    EXPECT_FALSE(elements[Array::Text2].contains(41));
    EXPECT_FALSE(elements[Array::Text2].contains(68));
    EXPECT_FALSE(elements[Array::Text1].contains(52));
    EXPECT_FALSE(elements[Array::Text5].contains(kHistoryDivider));
    // The sum reads as 84 exam tallies ending with DFandDMFTeethT6 at 83, six ages starting with
    // AGE1 at 96, and five history texts starting with MedCondition at 84.
    EXPECT_EQ(elements[Array::Text5].size(), 84 + 6 + 5);
    // Check boxes run 0 to 136, where isDiabetic at 136 is the last. The dates are four chart
    // dates (0 to 3) and six exam dates (4 to 9).
    EXPECT_EQ(elements[Array::Check1].size(), 137);
    EXPECT_EQ(elements[Array::txtDate1].size(), 10);
}

TEST(DentalRecord, AnUntouchedRecordGoesOutAsBlanksEmptyDatesAndNoes)
{
    // The padded " G1 " checks that head values go out untrimmed.
    const DentalSaveHead head{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("5"), QStringLiteral("DT"),
                              QStringLiteral("921"), QStringLiteral(" G1 ")};
    const DentalValues blank = blankDentalRecord();
    const QVariantList charts = dentalStatementValues(Statement::Charts, head, blank);
    ASSERT_EQ(charts.size(), 218);
    EXPECT_EQ(charts.mid(0, 6), (QVariantList{"H1", "A1", "5", "DT", "921", " G1 "}));
    for (int a = 7; a <= 218; ++a) {
        // Chart dates sit at arguments 7, 60, 113 and 166, which are 53 apart, so (a-7)%53 picks
        // them out. Blank dates send an empty string and every other chart box sends one space.
        const bool date = (a - 7) % 53 == 0;
        EXPECT_EQ(charts[a - 1].toString(), date ? QString() : QStringLiteral(" ")) << a;
    }
    const QVariantList exams = dentalStatementValues(Statement::Examinations, head, blank);
    ASSERT_EQ(exams.size(), 186);
    EXPECT_EQ(exams[6].toString(), QString());           // the date of examination 1
    EXPECT_EQ(exams[7].toString(), QStringLiteral(" ")); // its age
    // Argument 9 is isDentalCavitiesNO1, so a blank tick goes out as "0".
    EXPECT_EQ(exams[8].toString(), QStringLiteral("0"));
    EXPECT_EQ(exams[185].toString(), QStringLiteral(" "));
    const QVariantList history = dentalStatementValues(Statement::History, head, blank);
    ASSERT_EQ(history.size(), 64);
    EXPECT_EQ(history[10].toString(), QStringLiteral(" ")); // MedCondition
    // Argument 64 is isDiabetic, the last history check box.
    EXPECT_EQ(history[63].toString(), QStringLiteral("0"));
}

TEST(DentalRecord, BoxesTakeColumnsAndDatesAsTheirMaskAllows)
{
    // Loaded columns.
    EXPECT_EQ(dentalBoxValue(Kind::Flag, QVariant(true)), QStringLiteral("1"));
    // Only true or the number 1 ticks a flag; 2 and null both clear it. Text passes through with
    // its spaces kept, null becomes empty, and numbers become their decimal text.
    EXPECT_EQ(dentalBoxValue(Kind::Flag, QVariant(qlonglong(1))), QStringLiteral("1"));
    EXPECT_EQ(dentalBoxValue(Kind::Flag, QVariant(false)), QStringLiteral("0"));
    EXPECT_EQ(dentalBoxValue(Kind::Flag, QVariant()), QStringLiteral("0"));
    EXPECT_EQ(dentalBoxValue(Kind::Flag, QVariant(qlonglong(2))), QStringLiteral("0"));
    EXPECT_EQ(dentalBoxValue(Kind::Text, QVariant()), QString());
    EXPECT_EQ(dentalBoxValue(Kind::Text, QVariant(QStringLiteral(" d "))), QStringLiteral(" d "));
    EXPECT_EQ(dentalBoxValue(Kind::Text, QVariant(qlonglong(12))), QStringLiteral("12"));

    // What a date box sends, and what it shows of a stored date.
    EXPECT_EQ(dateBoxValue(QStringLiteral("  /  /    ")), QString());
    // A mask with no digits sends nothing, while a partly typed mask is sent exactly as typed.
    EXPECT_EQ(dateBoxValue(QStringLiteral("03/10/2026")), QStringLiteral("03/10/2026"));
    EXPECT_EQ(dateBoxValue(QStringLiteral("03/1 /    ")), QStringLiteral("03/1 /    "));
    struct Case {
        const char* stored;
        std::optional<QString> shown;
    };
    // dateForBox shows dates as month/day/year. It pads "3/9/2026" to "03/09/2026" and reorders
    // "2026-03-09" to the same text, dropping any time of day. It returns nullopt for text it
    // cannot read.
    const Case cases[] = {
        {"", QString()},
        {"03/10/2026", QStringLiteral("03/10/2026")},
        {"03/1 /    ", QStringLiteral("03/1 /    ")},
        {"3/9/2026", QStringLiteral("03/09/2026")},
        {"2026-03-09", QStringLiteral("03/09/2026")},
        {"2026-03-09 10:00:00", QStringLiteral("03/09/2026")},
        {"last March", std::nullopt},
        {"13/45/2026", QStringLiteral("13/45/2026")}, // the box checks no calendar
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateForBox(QString::fromUtf8(c.stored)), c.shown) << c.stored;
}
