#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <string>

/// Exact decimal digits, the common ground of Money and the number formats: a value
/// is rounded and printed from its digits, never by scaling a double, so 2.675 and
/// 1.005 round the way they are written.
namespace data::decimal {

struct Digits {
    bool negative = false;
    std::string whole;    // no leading zeros; empty for 0
    std::string fraction; // no trailing zeros
    bool isZero() const { return whole.empty() && fraction.empty(); }
};

/// The double's 15 significant digits (0.1 + 0.2 gives 0.3). Non-finite values give 0.
Digits fromDouble(double value);
Digits fromCents(qint64 cents);
/// `digits` with the decimal point after `point` of them (point may be negative or
/// beyond the end).
Digits fromDigitString(bool negative, const std::string& digits, long point);
/// Rounds to `decimals` places, half away from zero.
void roundTo(Digits& d, int decimals);
/// Moves the decimal point `places` to the right (negative: to the left).
void shift(Digits& d, int places);
/// Rounded to the centavo; saturates beyond the 64-bit range.
qint64 toCents(Digits d);
/// The number text begins with, as the entry grids read a cell (see Money::fromText),
/// or nothing when it does not begin with one.
std::optional<Digits> leading(QStringView text);
/// The whole text as one number (blanks around, "," grouping in the whole part).
std::optional<Digits> whole(QStringView text);

} // namespace data::decimal
