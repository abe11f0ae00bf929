/*
 * Reads a charge row's numbers strictly: plain() matches the whole trimmed text and splits it into
 * sign, whole digits and fraction digits, and every parser here starts from that split.
 * Quantities, amounts, prices and discount rates each add their own range checks and report a
 * ValueFault or nothing. rowNumbersFault applies the amount, quantity and price checks in that
 * order and returns the first refusal with its column. rowAmount multiplies price and quantity
 * exactly as scaled integers in __int128 and rounds once to the centavo.
 */
#include "charges/rules/ChargeValues.h"

#include "charges/rules/ChargeGridRow.h"

#include "data/Decimal.h"
#include "data/Formats.h"
#include "data/Recordset.h"

#include <QRegularExpression>

namespace charges {

namespace {

// A plain number: its sign, the digits of the whole part (grouping removed) and those
// of the fraction.
struct Plain {
    bool negative = false;
    QString whole;
    QString fraction;
};

// The match covers the whole trimmed text, so "12abc" fails rather than reading as 12. With
// grouping, commas must split the whole part into threes ("1,250" passes, "1,5" and "12,50" fail);
// without it, any comma fails. With sign false, a leading + or - fails. "12." and ".5" pass with
// an empty fraction or whole part.
std::optional<Plain> plain(const QString& text, bool grouping = true, bool sign = true)
{
    static const QRegularExpression grouped(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?$"));
    static const QRegularExpression ungrouped(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = (grouping ? grouped : ungrouped).match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    Plain p;
    p.negative = m.captured(1) == QLatin1String("-");
    if (!sign && !m.captured(1).isEmpty())
        return std::nullopt;
    p.whole = m.captured(2);
    p.whole.remove(u',');
    p.fraction = m.captured(3);
    if (p.whole.isEmpty() && p.fraction.isEmpty())
        return std::nullopt; // no digit at all ("", ".", "-")
    return p;
}

// The point goes after the whole part's digits: "1,250.50" gives "125050" with the point after 4
// digits.
data::decimal::Digits digitsOf(const Plain& p)
{
    const std::string all = (p.whole + p.fraction).toStdString();
    return data::decimal::fromDigitString(p.negative, all, long(p.whole.size()));
}

// A value's digits as a whole number and the power of ten under it: 12.345 is 12345
// and 3. Fractions past 12 places are rounded there first, so the product fits.
struct Scaled {
    __int128 units = 0;
    int scale = 0;
};

// Builds units digit by digit, most significant first. A whole part over 18 digits yields nothing,
// and rowAmount then falls back to doubles.
std::optional<Scaled> scaled(data::decimal::Digits d)
{
    if (d.fraction.size() > 12)
        data::decimal::roundTo(d, 12);
    if (d.whole.size() > 18)
        return std::nullopt;
    Scaled s;
    for (char c : d.whole + d.fraction)
        s.units = s.units * 10 + (c - '0');
    if (d.negative)
        s.units = -s.units;
    s.scale = int(d.fraction.size());
    return s;
}

// Skips the first two fraction digits: "10.005" and "0.0015" give true, "10.000" and "10.50" give
// false.
bool finerThanCentavo(const Plain& p)
{
    for (qsizetype i = 2; i < p.fraction.size(); ++i)
        if (p.fraction.at(i) != u'0')
            return true;
    return false;
}

QString groupedLimit(qint64 value) { return data::formatNumber(double(value), u"#,##0"); }

} // namespace

QuantityValue parseQuantity(const QString& text)
{
    QuantityValue q;
    if (text.trimmed().isEmpty()) {
        q.fault = ValueFault::Missing;
        return q;
    }
    const std::optional<Plain> p = plain(text);
    if (!p) {
        q.fault = ValueFault::NotANumber;
        return q;
    }
    // A whole number of units: a fraction of zeros only ("2.00").
    for (QChar c : p->fraction)
        if (c != u'0') {
            q.fault = ValueFault::NotANumber;
            return q;
        }
    QString whole = p->whole;
    // Stripping leading zeros makes "0", "000" and "0.00" read as Missing, and makes the length
    // check below count significant digits only.
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty()) {
        q.fault = ValueFault::Missing;
        return q;
    }
    // This comes after the zero check, so "-0" is Missing rather than Negative.
    if (p->negative) {
        q.fault = ValueFault::Negative;
        return q;
    }
    // The length check comes first because toLongLong returns 0 for a number past its range, which
    // would otherwise pass the limit.
    if (whole.size() > 10 || whole.toLongLong() > MaxQuantity) {
        q.fault = ValueFault::TooLarge;
        return q;
    }
    q.value = whole.toLongLong();
    return q;
}

QString quantityMessage(const QuantityValue& q)
{
    if (q.fault == ValueFault::TooLarge)
        return QStringLiteral("A quantity of at most %1 can be charged.").arg(groupedLimit(MaxQuantity));
    return QStringLiteral("Input quantity.");
}

AmountValue parseAmount(const QString& text)
{
    AmountValue a;
    if (text.trimmed().isEmpty()) {
        a.fault = ValueFault::Missing;
        return a;
    }
    const std::optional<Plain> p = plain(text);
    if (!p) {
        a.fault = ValueFault::NotANumber;
        return a;
    }
    data::decimal::Digits d = digitsOf(*p);
    // More than 12 whole digits is refused before conversion, and the value stays zero. Eleven or
    // twelve digits still convert and are caught by MaxAmount (9,999,999,999.99) below.
    if (d.whole.size() > 12) {
        a.fault = ValueFault::TooLarge;
        return a;
    }
    a.value = data::Money::fromCents(data::decimal::toCents(d));
    // A typed amount is a charge: a negative line in the billing tables is what a
    // cancellation writes, and would read as one (and could never be cancelled itself).
    if (a.value < data::Money())
        a.fault = ValueFault::Negative;
    else if (a.value > MaxAmount)
        a.fault = ValueFault::TooLarge;
    return a;
}

QString amountMessage(const AmountValue& a)
{
    // Every fault other than TooLarge, including Missing, gets the plain-number message.
    if (a.fault == ValueFault::TooLarge)
        return amountTooLargeMessage(a.value);
    // A negative amount as a negative price is: not a number a charge can carry.
    return QStringLiteral("Please enter the amount as a number (for example 1,250.50).");
}

QString amountTooLargeMessage(data::Money)
{
    return QStringLiteral("An amount of at most %1 can be charged.").arg(data::formatMoney(MaxAmount, data::fmt::Total));
}

std::optional<QString> parsePrice(const QString& text)
{
    const std::optional<Plain> p = plain(text);
    if (!p || p->negative)
        return std::nullopt;
    const data::decimal::Digits d = digitsOf(*p);
    // An empty whole part becomes "0", so ".5" gives "0.5". Nothing is rounded, so a long fraction
    // is kept as typed.
    QString out = d.whole.empty() ? QStringLiteral("0") : QString::fromStdString(d.whole);
    return out + QLatin1Char('.') + QString::fromStdString(d.fraction);
}

bool pastCentavos(const QString& text)
{
    const std::optional<Plain> p = plain(text);
    return p && finerThanCentavo(*p);
}

QString pastCentavosMessage(const QString& what)
{
    return QStringLiteral("A %1 is pesos and centavos: at most two digits after the point (for example 1,250.50).")
        .arg(what);
}

QString priceText(const QString& text)
{
    const std::optional<QString> p = parsePrice(text);
    // Text that is not a plain, non-negative number goes through Money::fromText and the Amount
    // format instead.
    if (!p)
        return data::formatMoney(data::Money::fromText(text), data::fmt::Amount);
    QString out = *p;
    // out always holds a point, from parsePrice. "12." pads to "12.00", "12.5" pads to "12.50",
    // and "12.345" stays as it is.
    const qsizetype decimals = out.size() - out.indexOf(u'.') - 1;
    if (decimals < 2)
        out += QString(2 - decimals, u'0');
    return out;
}

data::Money rowAmount(const QString& price, const QString& quantity)
{
    const std::optional<Plain> pp = plain(price);
    // An empty quantity is read as "1". A price or quantity that is not a plain number makes the
    // amount zero.
    const std::optional<Plain> pq = quantity.trimmed().isEmpty() ? plain(QStringLiteral("1")) : plain(quantity);
    if (!pp || !pq)
        return data::Money();
    const std::optional<Scaled> a = scaled(digitsOf(*pp));
    const std::optional<Scaled> b = scaled(digitsOf(*pq));
    if (!a || !b)
        return data::Money::fromDouble(leadingNumber(price) * (quantity.trimmed().isEmpty() ? 1.0 : leadingNumber(quantity)));
    // The exact product, then one rounding to the centavo, half away from zero.
    __int128 units = a->units * b->units;
    // Worked example: 12.345 x 3 is 12345 (scale 3) x 3 (scale 0) = 37035 at scale 3. That is
    // rebuilt below as the digits "37035" with the point after 5 - 3 = 2 digits, giving 37.035,
    // which toCents turns into 37.04.
    int scale = a->scale + b->scale;
    const bool negative = units < 0;
    if (negative)
        units = -units;
    std::string digits;
    // Each new digit of the magnitude is written in front of the others. A zero product leaves no
    // digits and returns zero.
    for (__int128 u = units; u > 0; u /= 10)
        digits.insert(digits.begin(), char('0' + int(u % 10)));
    if (digits.empty())
        return data::Money();
    data::decimal::Digits d = data::decimal::fromDigitString(negative, digits, long(digits.size()) - scale);
    return data::Money::fromCents(data::decimal::toCents(d));
}

std::optional<QString> rowNumbersRefusal(const QString& department, const QString& price, const QString& quantity,
                                         const QString& amount, bool packageRow)
{
    if (const std::optional<RowNumberFault> fault = rowNumbersFault(department, price, quantity, amount, packageRow))
        return fault->message;
    return std::nullopt;
}

std::optional<RowNumberFault> rowNumbersFault(const QString& department, const QString& price, const QString& quantity,
                                              const QString& amount, bool packageRow)
{
    using namespace ChargeGridRow;
    const AmountValue a = parseAmount(amount);
    // A missing amount passes here because it is the caller's own refusal. Any other amount fault
    // is reported before quantity and price are checked.
    if (!a.ok() && a.fault != ValueFault::Missing)
        return RowNumberFault{amountMessage(a), Amount};
    const bool doctorFee = department.trimmed() == QLatin1String("MD");
    // A doctor's fee row (department exactly "MD" once trimmed) with a blank quantity skips the
    // quantity check. A package row lets a Missing quantity (blank or zero) through, but not a
    // negative, non-numeric or too large one.
    if (!(doctorFee && quantity.trimmed().isEmpty())) {
        const QuantityValue q = parseQuantity(quantity);
        const bool packageQuantity = packageRow && q.fault == ValueFault::Missing;
        if (!q.ok() && !packageQuantity)
            return RowNumberFault{quantityMessage(q), Quantity};
    }
    // A blank price passes; a negative or malformed one is refused at the Price column.
    if (!price.trimmed().isEmpty() && !parsePrice(price))
        return RowNumberFault{QStringLiteral("Please enter the price as a number (for example 1,250.50)."), Price};
    return std::nullopt;
}

QString storedQuantity(const QString& quantity)
{
    const QuantityValue q = parseQuantity(quantity);
    // "1,000" is stored as "1000". A refused quantity, "0" included, is stored as typed.
    return q.ok() ? QString::number(q.value) : quantity;
}

QString storedAmount(const QString& amount)
{
    const AmountValue a = parseAmount(amount);
    // A refused amount, such as a negative or too large one, is stored as typed.
    return a.ok() ? data::formatMoney(a.value, data::fmt::Amount) : amount;
}

std::optional<double> parseDiscountRate(const QString& text)
{
    // No grouping and no sign are allowed, so "1,0" and "+5" are refused.
    const std::optional<Plain> p = plain(text, false, false);
    if (!p)
        return std::nullopt;
    const data::decimal::Digits d = digitsOf(*p);
    // Exactly as typed: above 100 by any fraction is above 100.
    const QString whole = QString::fromStdString(d.whole);
    // Whole parts of equal length compare as strings in numeric order, so "101" is above "100".
    // Four or more whole digits is above 100, and 100 with any fraction digit is refused, however
    // small ("100.0001").
    const bool above = whole.size() > 3 || (whole.size() == 3 && (whole > QLatin1String("100")
                                                                  || (whole == QLatin1String("100") && !d.fraction.empty())));
    if (above)
        return std::nullopt;
    // The appended 0 gives the point a digit when the fraction is empty and leaves the value
    // unchanged: "50." reads as "50.0".
    const QString number = (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
                           + QString::fromStdString(d.fraction) + QLatin1Char('0');
    return number.toDouble();
}

} // namespace charges
