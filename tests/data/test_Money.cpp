/*
 * Checks data::Money, which these tests treat as a whole count of centavos. They build it from
 * doubles, typed text, whole-text parsing and database values, and round-trip it through a SQLite
 * REAL column. They also cover its exact arithmetic, the single rounding step in times and
 * percent, plain text output and data::unitPrice. The helper cents keeps the expected values
 * readable.
 */
#include "data/Formats.h"
#include "data/Money.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using data::Money;

namespace {

Money cents(qint64 c) { return Money::fromCents(c); }

} // namespace

// Each double is rounded once to the centavo, half away from zero, as the value is written, so
// 1.005 gives 101 and -0.005 gives -1. NaN gives zero; infinity and huge values stop at the
// largest count, and their negatives at its negation, not at the type's minimum.
TEST(Money, ComputedValuesRoundOnceToTheCentavoHalfAwayFromZero)
{
    const struct {
        double value;
        qint64 cents;
    } cases[] = {
        {0.1 + 0.2, 30},           // the binary error never shows
        {1.005, 101},              // held as 1.00499999..., written 1.005
        {2.675, 268},  {-2.675, -268},
        {0.125, 13},   {-0.125, -13},
        {0.005, 1},    {-0.005, -1},
        {0.00499999, 0},           {-0.004, 0},
        {0.124999, 12},            {33.3333333333333, 3333},
        {1234.5, 123450},          {999999.995, 100000000},
        {123456789.995, 12345679000},
        {1e-20, 0},    {0.0, 0},   {-0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value), cents(c.cents)) << c.value;
    EXPECT_EQ(Money::fromDouble(std::nan("")), Money());
    EXPECT_EQ(Money::fromDouble(std::numeric_limits<double>::infinity()).cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::fromDouble(1e300).cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::fromDouble(-1e300).cents(), -std::numeric_limits<qint64>::max());
}

// fromText reads only the leading number. Spaces and tabs before it and one sign are accepted, but
// a space after the sign gives zero. A comma or second point ends the number, so "1,250.00" is 1
// peso. An exponent counts ("1e3" is 1000 pesos, "1E-2" one centavo) unless no digit follows it,
// as in "12e+".
TEST(Money, TypedTextIsReadByItsLeadingNumberExactly)
{
    const struct {
        const char* text;
        qint64 cents;
    } cases[] = {
        {"12", 1200},        {"12.50", 1250},   {" 3abc", 300},    {"abc", 0},      {"", 0},
        {"-4.5x", -450},     {".5", 50},        {"5.", 500},       {"+7", 700},     {"\t 8", 800},
        {"1,250.00", 100},   {"$5", 0},         {"-", 0},          {".", 0},        {"- 5", 0},
        {"1.2.3", 120},      {"1e3", 100000},   {"1E-2", 1},       {"12e", 1200},   {"12e+", 1200},
        {"2.675", 268},      {"-2.675", -268},  {"0.004", 0},      {"-0.005", -1},  {"100.999", 10100},
        {"0.1", 10},         {"1e-999999", 0},  {"0000012.30", 1230},
        {"33.3333333333333", 3333},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromText(QString::fromLatin1(c.text)), cents(c.cents)) << c.text;
    // Beyond 64-bit centavos the value stops at the largest amount rather than wrapping.
    EXPECT_EQ(Money::fromText(QStringLiteral("99999999999999999999")).cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::fromText(QStringLiteral("-1e999999")).cents(), -std::numeric_limits<qint64>::max());
}

// parse accepts the whole text or nothing. Surrounding spaces pass, as do comma groups such as
// 1,234,567.891, rounded to 123456789 centavos. Trailing letters, blank text, a misplaced comma or
// a dangling exponent give no value.
TEST(Money, WholeTextParsesOnlyAsOneNumber)
{
    const struct {
        const char* text;
        std::optional<qint64> cents;
    } cases[] = {
        {"1,250.00", 125000}, {" 150 ", 15000}, {"-3.5", -350}, {"1,234,567.891", 123456789},
        {"1e2", 10000},       {"12abc", {}},    {"", {}},       {"  ", {}},
        {",5", {}},           {"1,,2", {}},     {"5,", {}},     {"1.2.3", {}},
        {"12e", {}},          {".", {}},
    };
    for (const auto& c : cases) {
        const auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(m.has_value(), c.cents.has_value()) << c.text;
        if (m)
            EXPECT_EQ(*m, cents(*c.cents)) << c.text;
    }
}

// Nulls, typed or not, read as zero; doubles round to the centavo and integers count whole pesos.
// Text reads its leading number, yet unlike fromText it takes "1,250.00" as 1250 pesos, and
// "1234.5678" rounds to 123457 centavos.
TEST(Money, DatabaseValuesReadExactly)
{
    EXPECT_EQ(Money::fromDb(QVariant()), Money());
    EXPECT_EQ(Money::fromDb(QVariant(QMetaType::fromType<double>())), Money());
    EXPECT_EQ(Money::fromDb(0.1 + 0.2), cents(30));
    EXPECT_EQ(Money::fromDb(12.5), cents(1250));
    EXPECT_EQ(Money::fromDb(150), Money::fromPesos(150));
    EXPECT_EQ(Money::fromDb(qlonglong(-7)), cents(-700));
    EXPECT_EQ(Money::fromDb(QStringLiteral("12.5000")), cents(1250)); // money as the driver's text
    EXPECT_EQ(Money::fromDb(QStringLiteral("1234.5678")), cents(123457));
    EXPECT_EQ(Money::fromDb(QStringLiteral("1,250.00")), cents(125000));
    EXPECT_EQ(Money::fromDb(QStringLiteral("12 pesos")), cents(1200));
    EXPECT_EQ(Money::fromDb(QStringLiteral("none")), Money());
}

TEST(Money, StoredAndSummedInTheDatabaseNoBinaryErrorShows)
{
    // A unique connection name keeps this database apart from any other connection; the inner
    // scope ends the QSqlDatabase and QSqlQuery so neither is in use when removeDatabase runs.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (Amount REAL)")));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO t (Amount) VALUES (?)")));
        const Money amounts[] = {cents(10), cents(20), cents(1), cents(1), cents(1), cents(123456789012), cents(-33)};
        Money expected;
        for (const Money m : amounts) {
            q.addBindValue(m.toDb());
            ASSERT_TRUE(q.exec());
            expected += m;
        }
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Amount FROM t")));
        int i = 0;
        while (q.next())
            EXPECT_EQ(Money::fromDb(q.value(0)), amounts[i++]);
        // The server adds in binary; the sum still reads back as the exact total.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT SUM(Amount) FROM t WHERE Amount < 1")));
        ASSERT_TRUE(q.next());
        // The rows below 1 peso are 0.10, 0.20, three of 0.01 and -0.33, which add to zero; the
        // binary sum need not be exactly zero, and fromDb still reads it as zero centavos.
        EXPECT_EQ(Money::fromDb(q.value(0)), cents(0));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT SUM(Amount) FROM t")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Money::fromDb(q.value(0)), expected);
    }
    QSqlDatabase::removeDatabase(name);
}

// Ten additions of 0.10 make exactly 100 centavos, with no drift.
TEST(Money, ArithmeticIsExact)
{
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromText(QStringLiteral("0.10"));
    EXPECT_EQ(sum, cents(100));
    EXPECT_EQ(cents(1250) - cents(1300), cents(-50));
    EXPECT_EQ(-cents(5), cents(-5));
    EXPECT_LT(cents(-1), Money());
    EXPECT_GT(cents(100001), cents(100000));
    EXPECT_TRUE(Money().isZero());
    EXPECT_TRUE(cents(-1).isNegative());
}

// times and percent round the exact product once, half away from zero. 3333 times 0.5 is 1666.5,
// giving 1667, and -5 times 0.5 gives -3. 33 at 50% is 16.5, giving 17, and 7 at 7% is 0.49,
// giving 0.
TEST(Money, TimesAndPercentRoundOnce)
{
    const struct {
        qint64 cents;
        double factor;
        qint64 product;
    } times[] = {
        {10, 3, 30},       {10000, 2, 20000},  {3333, 0.5, 1667},  {201, 0.5, 101},
        {-5, 0.5, -3},     {12345, 0, 0},      {1999, 3, 5997},    {100, 1.0 / 3, 33},
        {15000, 1.2, 18000},
    };
    for (const auto& c : times)
        EXPECT_EQ(cents(c.cents).times(c.factor), cents(c.product)) << c.cents << " x " << c.factor;
    const struct {
        qint64 cents;
        double rate;
        qint64 result;
    } percents[] = {
        {15000, 20, 3000}, {33, 50, 17},     {8000, 12.5, 1000}, {10000, 20, 2000},
        {-33, 50, -17},    {999, 0, 0},      {12345, 100, 12345}, {7, 7, 0},
    };
    for (const auto& c : percents)
        EXPECT_EQ(cents(c.cents).percent(c.rate), cents(c.result)) << c.cents << " at " << c.rate << "%";
}

// plainText drops grouping and trailing zeros: 15050 centavos is 150.5 and 5 centavos is 0.05.
TEST(Money, PlainTextHasNoGroupingNorTrailingZeros)
{
    const struct {
        qint64 cents;
        const char* text;
    } cases[] = {{15000, "150"}, {15050, "150.5"}, {125000, "1250"}, {-25, "-0.25"}, {0, "0"}, {5, "0.05"}, {123456789, "1234567.89"}};
    for (const auto& c : cases)
        EXPECT_EQ(cents(c.cents).plainText(), QLatin1String(c.text));
}

// unitPrice divides the amount by the quantity and keeps fifteen significant digits. So 10000
// centavos over 3 equals the literal 33.3333333333333, and 30 centavos over 0.1 prints 3, where
// 0.3 / 0.1 in double arithmetic is 2.9999999999999996.
TEST(Money, UnitPriceKeepsFifteenSignificantDigits)
{
    EXPECT_EQ(data::unitPrice(cents(100000), 4), 250.0);
    const auto third = data::unitPrice(cents(10000), 3);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(data::plainNumber(*third), QStringLiteral("33.3333333333333"));
    EXPECT_EQ(*third, 33.3333333333333);
    EXPECT_EQ(data::plainNumber(*data::unitPrice(cents(30), 0.1)), QStringLiteral("3"));
    EXPECT_EQ(data::plainNumber(*data::unitPrice(cents(-15050), 2)), QStringLiteral("-75.25"));
    // No unit price without a quantity.
    EXPECT_FALSE(data::unitPrice(cents(100), 0).has_value());
}
