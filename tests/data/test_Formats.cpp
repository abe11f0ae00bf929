/*
 * Checks the pattern-driven formatters against exact expected text: formatNumber and formatMoney
 * for numeric patterns, plainNumber for unpatterned numbers, formatDate and qtDateFormat for date
 * patterns, generalDate for the locale's default form, and isDatePattern for telling the kinds
 * apart. Each table row holds a pattern, a value and the string required.
 */
#include "data/Formats.h"

#include <QLocale>

#include <gtest/gtest.h>

using data::Money;
namespace fmt = data::fmt;

// The rows set the rules. Rounding is half away from zero on the value as written, so 2.675 gives
// 2.68 and 1.005 gives 1.01, and a negative that rounds to zero loses its sign. Total groups
// thousands and drops a lone leading zero (0 gives ".00"). GroupedQuantity drops trailing zeros,
// and Whole takes 12.5 to 13 and -12.5 to -13. "0%" multiplies by 100, so 0.125 shows as 13%.
// Literal text such as "P " survives, and a pattern with no digit placeholder comes back as
// itself.
TEST(Formats, NumberPatterns)
{
    const struct {
        QStringView pattern;
        double value;
        const char* text;
    } cases[] = {
        {fmt::Amount, 0, "0.00"},             {fmt::Amount, 1234.5, "1234.50"},   {fmt::Amount, -5, "-5.00"},
        {fmt::Amount, 2.675, "2.68"},         {fmt::Amount, 1.005, "1.01"},        {fmt::Amount, -2.675, "-2.68"},
        {fmt::Amount, 0.1 + 0.2, "0.30"},     {fmt::Amount, -0.004, "0.00"},       {fmt::Amount, 0.995, "1.00"},
        {fmt::Amount, 1e-20, "0.00"},         {fmt::Amount, 1e15, "1000000000000000.00"},
        {fmt::Total, 0, ".00"},               {fmt::Total, 1234.5, "1,234.50"},    {fmt::Total, -1234.5, "-1,234.50"},
        {fmt::Total, 0.5, ".50"},             {fmt::Total, 100, "100.00"},         {fmt::Total, 999.995, "1,000.00"},
        {fmt::Total, 1234567.891, "1,234,567.89"},                                 {fmt::Total, 123456, "123,456.00"},
        {fmt::Total, -0.001, ".00"},
        {fmt::Discount, 0, "0.00"},           {fmt::Discount, 1234567, "1234567.00"}, {fmt::Discount, -20, "-20.00"},
        {fmt::Discount, 0.125, "0.13"},
        {fmt::StatAmount, 240, "240.00"},     {fmt::StatAmount, 0, "0.00"},        {fmt::StatAmount, 12345678.9, "12345678.90"},
        {fmt::Rate4, 0, ".00"},               {fmt::Rate4, 12345.678, "12345.68"}, {fmt::Rate5, 0.5, ".50"},
        {fmt::Grouped, 0, "0.00"},            {fmt::Grouped, 1234.5, "1,234.50"},  {fmt::Grouped, 1000000, "1,000,000.00"},
        {fmt::Grouped, -999.999, "-1,000.00"},
        {fmt::GroupedQuantity, 12, "12"},     {fmt::GroupedQuantity, 1234.5, "1,234.5"}, {fmt::GroupedQuantity, 0.125, "0.13"},
        {fmt::GroupedQuantity, 0, "0"},
        {fmt::Whole, 1234, "1234"},           {fmt::Whole, 12.5, "13"},            {fmt::Whole, -12.5, "-13"},
        {fmt::Whole, 0, "0"},                 {fmt::Whole, 0.4, "0"},
        {u"0000.0000", 44.0 / 43, "0001.0233"}, {u"0000.0000", 1, "0001.0000"},
        {u"0%", 0.125, "13%"},                {u"P #,##0.00", 1500, "P 1,500.00"},  {u"#", 0, "0"},
        {u"total", 5, "total"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::formatNumber(c.value, c.pattern), QLatin1String(c.text)) << c.pattern.toString().toStdString() << " " << c.value;
}

// Money is formatted from its whole centavos with the same rounding rules: Whole turns 1250
// centavos (12.50) into 13 and 49 centavos into 0, and the largest 64-bit count prints all
// nineteen digits exactly.
TEST(Formats, MoneyIsFormattedFromItsCentavos)
{
    const struct {
        QStringView pattern;
        qint64 cents;
        const char* text;
    } cases[] = {
        {fmt::Amount, 0, "0.00"},        {fmt::Amount, 5, "0.05"},          {fmt::Amount, -150050, "-1500.50"},
        {fmt::Total, 0, ".00"},          {fmt::Total, 123450, "1,234.50"},  {fmt::Total, -123450, "-1,234.50"},
        {fmt::Total, 99, ".99"},         {fmt::Discount, 2000, "20.00"},    {fmt::Grouped, 100000000, "1,000,000.00"},
        {fmt::Whole, 1250, "13"},        {fmt::Whole, -1250, "-13"},        {fmt::Whole, 49, "0"},
        {fmt::GroupedQuantity, 150000, "1,500"},
        // The largest amount prints every digit; no double in between.
        {fmt::Total, 9223372036854775807, "92,233,720,368,547,758.07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::formatMoney(Money::fromCents(c.cents), c.pattern), QLatin1String(c.text)) << c.cents;
}

// plainNumber keeps at most fifteen significant digits and writes no exponent in these rows: 100/3
// becomes 33.3333333333333, 1e-7 is written out as 0.0000001, and 123456789012345678 rounds to
// 123456789012346000.
TEST(Formats, PlainNumbersHaveFifteenSignificantDigitsAtMost)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{100.0 / 3, "33.3333333333333"}, {250, "250"},    {150.5, "150.5"},  {0.1 + 0.2, "0.3"},
                 {-0.5, "-0.5"},                  {1e-7, "0.0000001"}, {0, "0"},      {2.0 / 3, "0.666666666666667"},
                 {123456789012345678.0, "123456789012346000"}};
    for (const auto& c : cases)
        EXPECT_EQ(data::plainNumber(c.value), QLatin1String(c.text)) << c.value;
}

// Date patterns are read without regard to case, so mm/dd/yyyy and MM/DD/YYYY print alike. mm
// after hh is minutes, as is nn. tt and AM/PM give upper-case markers and am/pm lower-case ones.
// Midnight prints as 12 AM and noon as 12 PM, and an invalid QDateTime prints as empty text.
TEST(Formats, DatePatterns)
{
    const QDateTime afternoon(QDate(2026, 3, 7), QTime(14, 5, 9));
    const QDateTime midnight(QDate(2026, 12, 10), QTime(0, 0, 0));
    const QDateTime noon(QDate(2026, 12, 10), QTime(12, 0, 0));
    const QDateTime afterFive(QDate(2026, 3, 10), QTime(17, 0, 1));
    const struct {
        QDateTime value;
        QStringView pattern;
        const char* text;
    } cases[] = {
        {afternoon, fmt::ShownDate, "03/07/2026"},
        {afternoon, fmt::StoredDateTime, "03/07/2026 02:05:09 PM"},
        {afternoon, u"mm/dd/yyyy hh:mm:ss AM/PM", "03/07/2026 02:05:09 PM"},
        {afternoon, u"MM/DD/YYYY HH:MM:SS AM/PM", "03/07/2026 02:05:09 PM"},
        {afternoon, fmt::ReportDate, "2026/03/07"},
        {afternoon, fmt::Time24, "14:05:09"},
        {afterFive, fmt::Time24, "17:00:01"},
        {afternoon, fmt::Time12, "02:05:09 PM"},
        {afternoon, u" hh:mm:ss AM/PM", " 02:05:09 PM"},
        {afternoon, fmt::ShortTime12, "02:05PM"},
        {afternoon, u"hh:mm tt", "02:05 PM"},
        {afternoon, u"hh:nn am/pm", "02:05 pm"},
        {afternoon, u"dddd", "Saturday"},
        {afternoon, u"mmmm d, yyyy", "March 7, 2026"},
        {midnight, fmt::StoredDateTime, "12/10/2026 12:00:00 AM"},
        {noon, fmt::StoredDateTime, "12/10/2026 12:00:00 PM"},
        {midnight, fmt::Time24, "00:00:00"},
        {QDateTime(), fmt::ShownDate, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::formatDate(c.value, c.pattern), QLatin1String(c.text)) << c.pattern.toString().toStdString();
    // The pickers take the same pattern as their display format.
    EXPECT_EQ(data::qtDateFormat(u"hh:mm tt"), QStringLiteral("hh':'mm' 'AP"));
    // The conversion quotes each separator as a literal and maps tt to AP.
    EXPECT_EQ(data::qtDateFormat(fmt::ShownDate), QStringLiteral("MM'/'dd'/'yyyy"));
}

TEST(Formats, GeneralDateLeavesOutMidnight)
{
    // The default locale is saved and set to US English so the expected time text is known, then
    // put back at the end so later tests see the original.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime morning(QDate(2026, 3, 7), QTime(9, 5, 9));
    // At midnight only the locale's short date appears; at any other time the short date is
    // followed by the time and nothing after it.
    EXPECT_EQ(data::generalDate(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), QLocale().toString(QDate(2026, 3, 7), QLocale::ShortFormat));
    const QString withTime = data::generalDate(morning);
    EXPECT_TRUE(withTime.startsWith(QLocale().toString(QDate(2026, 3, 7), QLocale::ShortFormat))) << withTime.toStdString();
    EXPECT_TRUE(withTime.endsWith(QStringLiteral("9:05:09 AM"))) << withTime.toStdString(); // no time zone after it
    EXPECT_EQ(data::generalDate(QDateTime()), QString());
    QLocale::setDefault(saved);
}

TEST(Formats, DateOrNumberPattern)
{
    EXPECT_TRUE(data::isDatePattern(fmt::ShownDate));
    EXPECT_TRUE(data::isDatePattern(fmt::Time24));
    EXPECT_FALSE(data::isDatePattern(fmt::Total));
    EXPECT_FALSE(data::isDatePattern(u"Total"));
}
