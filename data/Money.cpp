/*
 * Turns typed text, database values and computed doubles into whole centavos through the decimal
 * helpers. Each source becomes decimal digits, exactly for text and integers and through 15
 * significant digits for doubles, and decimal::toCents does the single rounding. plainText turns
 * centavos back into digits. times, percent and unitPrice compute in doubles and read the result
 * back the same way.
 */
#include "data/Money.h"

#include "data/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace data {

Money Money::fromDouble(double pesos)
{
    if (std::isnan(pesos))
        return Money();
    // Infinity stops at the extreme of its sign; the negative side stops at min() + 1 so that
    // negating it still fits in qint64.
    if (std::isinf(pesos))
        return Money(pesos > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min() + 1);
    return Money(decimal::toCents(decimal::fromDouble(pesos)));
}

Money Money::fromText(const QString& text)
{
    const auto d = decimal::leading(text);
    return d ? Money(decimal::toCents(*d)) : Money();
}

std::optional<Money> Money::parse(const QString& text)
{
    const auto d = decimal::whole(text);
    if (!d)
        return std::nullopt;
    return Money(decimal::toCents(*d));
}

Money Money::fromDb(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Money();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    // Integers go through their decimal text, not a double, so large whole numbers keep every
    // digit; the sign is split off because fromDigitString takes it apart, so -150 becomes
    // negative with "150".
    case QMetaType::UShort: {
        // Whole pesos, exactly (SQLite keeps 150.0 in a REAL column as the integer 150).
        const QString s = v.toString();
        const bool negative = s.startsWith(QLatin1Char('-'));
        const std::string digits = (negative ? s.mid(1) : s).toStdString();
        return Money(decimal::toCents(decimal::fromDigitString(negative, digits, long(digits.size()))));
    }
    case QMetaType::Bool:
        return Money(v.toBool() ? 100 : 0);
    default:
        break;
    }
    // Other types, text and decimals, try the whole-text parse first so "1,250.00" keeps its
    // grouping, then the leading number, so "12abc" is 12.00.
    const QString s = v.toString();
    if (const auto m = parse(s))
        return *m;
    return fromText(s);
}

QString Money::plainText() const
{
    const decimal::Digits d = decimal::fromCents(m_cents);
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    // An amount below one peso has no whole digits, so "0" is written before the fraction: -25
    // centavos gives "-0.25".
    out += d.whole.empty() ? QStringLiteral("0") : QString::fromLatin1(d.whole.data(), qsizetype(d.whole.size()));
    if (!d.fraction.empty())
        out += QLatin1Char('.') + QString::fromLatin1(d.fraction.data(), qsizetype(d.fraction.size()));
    return out;
}

Money Money::times(double factor) const
{
    // Centavos times the factor, then the one rounding: the product is read through its
    // 15 significant digits, so 0.10 x 3 is 0.30 and not a hair above.
    return Money(decimal::toCents(decimal::fromDouble(double(m_cents) * factor / 100.0)));
}

Money Money::percent(double rate) const
{
    // Centavos times rate, divided by 100 for per cent and 100 for pesos: 15000 centavos at 20 is
    // 30.0 pesos, stored as 3000 centavos.
    return Money(decimal::toCents(decimal::fromDouble(double(m_cents) * rate / 10000.0)));
}

std::optional<double> unitPrice(Money amount, double quantity)
{
    if (quantity == 0.0 || std::isnan(quantity))
        return std::nullopt;
    const decimal::Digits d = decimal::fromDouble(amount.toDouble() / quantity);
    // The 15-digit decimal form is rebuilt as text and read back, so the double returned is the
    // one nearest those digits.
    const std::string text = (d.negative ? "-" : "") + (d.whole.empty() ? std::string("0") : d.whole) +
                             (d.fraction.empty() ? std::string() : "." + d.fraction);
    double value = 0; // from_chars: "." whatever the workstation's locale
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::ostream& operator<<(std::ostream& out, Money m) { return out << m.plainText().toStdString(); }

} // namespace data
