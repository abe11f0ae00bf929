/*
 * Checks Recordset, built here straight from column names and rows of QVariants, with its by-name
 * reads at the current row or at a given row, plus the free helpers leadingNumber and toDateTime.
 */
#include "data/DbError.h"
#include "data/Recordset.h"

#include <gtest/gtest.h>

// Column names match without regard to case. A null reads as empty text, 0 or false; the number 2
// reads as true and the text "0" as false. Moving past the last row sets atEnd, after which a read
// throws DbError, as does the row-indexed read of an unknown column.
TEST(Recordset, ReadsColumnsByNameWithNullAwareReads)
{
    Recordset rs({QStringLiteral("Code"), QStringLiteral("Amount"), QStringLiteral("Flag")},
                 {{QStringLiteral("GC"), 12.5, 2}, {QVariant(), QVariant(), QStringLiteral("0")}});
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("code")), QStringLiteral("GC"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("AMOUNT")), 12.5);
    EXPECT_TRUE(rs.flag(QStringLiteral("Flag")));
    rs.MoveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("Code")));
    EXPECT_EQ(rs.text(QStringLiteral("Code")), QString());
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Amount")), 0.0);
    EXPECT_FALSE(rs.flag(QStringLiteral("Flag")));
    rs.MoveNext();
    EXPECT_TRUE(rs.atEnd());
    // Reading past the end or an unknown column is a database error, not a crash.
    EXPECT_THROW(rs.text(QStringLiteral("Code")), DbError);
    EXPECT_THROW(rs.text(0, QStringLiteral("Nope")), DbError);
}

// money(row, column) gives the same results as the Money::fromDb cases: 0.1 + 0.2 becomes 30
// centavos, text rounds to the centavo and an integer counts pesos.
TEST(Recordset, MoneyColumnsReadExactly)
{
    Recordset rs({QStringLiteral("Price")}, {{0.1 + 0.2}, {QVariant()}, {QStringLiteral("1234.5678")}, {150}});
    EXPECT_EQ(rs.money(0, QStringLiteral("price")), data::Money::fromCents(30));
    EXPECT_EQ(rs.money(1, QStringLiteral("Price")), data::Money());
    EXPECT_EQ(rs.money(2, QStringLiteral("Price")), data::Money::fromCents(123457));
    EXPECT_EQ(rs.money(3, QStringLiteral("Price")), data::Money::fromPesos(150));
}

// A comma ends the number, so "1,000" reads as 1.
TEST(Recordset, LeadingNumberReadsTheNumericPrefix)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12", 12}, {"12.50", 12.5}, {" 3abc", 3}, {"abc", 0}, {"", 0}, {"-4.5x", -4.5}, {".5", 0.5},
                 {"1,000", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// toDateTime takes ISO text with or without seconds, milliseconds and surrounding spaces, and the
// US 12-hour form. An impossible day or hour, a stray letter, or slashes in ISO order give an
// invalid QDateTime.
TEST(Recordset, DatesReadFromStoredText)
{
    EXPECT_EQ(toDateTime(QStringLiteral("2026-03-10 17:00:01")), QDateTime(QDate(2026, 3, 10), QTime(17, 0, 1)));
    EXPECT_EQ(toDateTime(QStringLiteral("2026-03-10")), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_FALSE(toDateTime(QVariant()).isValid());
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-03-10 17:05", QDateTime(QDate(2026, 3, 10), QTime(17, 5))},
        {"2026-03-10 17:05:09.250", QDateTime(QDate(2026, 3, 10), QTime(17, 5, 9, 250))},
        {" 2026-03-10 ", QDateTime(QDate(2026, 3, 10), QTime(0, 0))},
        {"03/10/2026 05:00:00 PM", QDateTime(QDate(2026, 3, 10), QTime(17, 0))},
        {"2026-02-30", QDateTime()},
        {"2026-03-10 25:00:00", QDateTime()},
        {"2026-03-1x", QDateTime()},
        {"2026/03/10", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toDateTime(QLatin1String(c.text)), c.expected) << c.text;
}
