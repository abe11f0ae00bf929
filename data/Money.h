#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <iosfwd>
#include <optional>

namespace data {

/// An amount of pesos held exactly, as a whole number of centavos.
///
/// Prices, amounts, discounts and totals are Money from the moment they are read (a
/// typed cell, a database column) to the moment they are shown or stored, so sums
/// never drift and 0.1 + 0.2 is 0.30.
///
/// One rounding rule everywhere: to the centavo, half away from zero (2.675 becomes
/// 2.68, -2.675 becomes -2.68). A computed value that arrives as a double is first read
/// as its 15 significant digits, the way the stored prices and the printed figures
/// read it, so a binary hair below a half (1.005 held as 1.00499999...) still rounds up.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    static constexpr Money fromPesos(qint64 pesos) { return Money(pesos * 100); }
    /// A computed peso value rounded to the centavo. NaN reads as 0; a value beyond
    /// what 64-bit centavos hold stops at the largest amount of its sign.
    static Money fromDouble(double pesos);
    /// Typed text read as the entry grids read a cell: its leading number (blanks
    /// before it, a sign, digits with one ".", an exponent "e" or "E" with digits), up
    /// to the first character that cannot continue it; 0 when the text does not start
    /// with a number. Rubbish after the number is ignored ("12abc" is 12.00, "1,250" is
    /// 1.00: the comma ends the number), rubbish before it gives 0 ("abc", "$5", "").
    /// The digits are read exactly, not through a double, then rounded to the centavo.
    static Money fromText(const QString& text);
    /// The whole text as a number, blanks around it allowed and "," between the digits
    /// of the whole part taken as grouping ("1,250.00" is 1250.00); nothing when the
    /// text is not a number as a whole.
    static std::optional<Money> parse(const QString& text);
    /// A value of a money column: a REAL (SQLite) through its 15 significant digits, a
    /// whole number exactly, a decimal or money value that the driver hands over as
    /// text ("12.5000") exactly; NULL reads as 0, text that is no number by its leading
    /// number.
    static Money fromDb(const QVariant& value);

    constexpr qint64 cents() const { return m_cents; }
    /// The nearest double. Only for handing a value to code that computes in doubles
    /// by its rule (a percentage of a price, a unit price); never to add up money.
    double toDouble() const { return double(m_cents) / 100.0; }
    /// The value to bind for a money column: the double nearest to the amount, which
    /// SQLite keeps as REAL and SQL Server rounds back to the same money value.
    QVariant toDb() const { return toDouble(); }
    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }

    /// The plain text statements carry: no blank, no grouping, no trailing zeros
    /// ("150", "150.5", "-0.25").
    QString plainText() const;

    /// This amount times a quantity or any factor, rounded once to the centavo.
    Money times(double factor) const;
    /// `rate` per cent of this amount, rounded once to the centavo (20 % of 150.00 is
    /// 30.00).
    Money percent(double rate) const;

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money& operator+=(Money o) { m_cents += o.m_cents; return *this; }
    constexpr Money& operator-=(Money o) { m_cents -= o.m_cents; return *this; }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

/// amount / quantity as the computed value a unit price is: a double cut to 15
/// significant digits (1000 / 4 is 250, 100 / 3 is 33.3333333333333), not rounded to
/// the centavo. Nothing for a quantity of 0 (there is no unit price).
std::optional<double> unitPrice(Money amount, double quantity);

/// For test failure messages: "12.50".
std::ostream& operator<<(std::ostream& out, Money m);

} // namespace data
