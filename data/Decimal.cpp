/*
 * Turns doubles, cent counts and typed text into Digits (a sign plus strings of whole and fraction
 * digits) and turns Digits back into cents. Every producer ends in fromDigitString, which places
 * the decimal point and then calls normalise, so each result has no leading whole zeros, no
 * trailing fraction zeros and an unsigned zero. Rounding carries through the digit string itself,
 * so values round the way they are written. leading reads the number at the start of a cell; whole
 * accepts only text that is a number throughout.
 */
#include "data/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace data::decimal {

namespace {

// Digits far outside money's range are not kept: they would only make huge strings
// out of an exponent someone typed ("1e999999").
constexpr long kMaxPoint = 64;

void normalise(Digits& d)
{
    // A whole part of only zeros is erased completely, leaving it empty.
    const auto lead = d.whole.find_first_not_of('0');
    d.whole.erase(0, lead == std::string::npos ? d.whole.size() : lead);
    const auto trail = d.fraction.find_last_not_of('0');
    // A fraction of only zeros is emptied from position 0.
    d.fraction.erase(trail == std::string::npos ? 0 : trail + 1);
    // Makes "-0.00" the same unsigned zero as "0".
    if (d.isZero())
        d.negative = false;
}

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// An exponent ("e", "E", then an optional sign and at least one digit) at i, consumed
// when present; capped, since only its size matters beyond money's range.
long exponentAt(QStringView s, qsizetype& i)
{
    if (i >= s.size() || (s[i] != u'e' && s[i] != u'E'))
        return 0;
    qsizetype j = i + 1;
    bool minus = false;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
        minus = s[j++] == u'-';
    if (j >= s.size() || !isDigit(s[j]))
        return 0; // "12e" is 12: the "e" does not continue the number
    long e = 0;
    for (; j < s.size() && isDigit(s[j]); ++j)
        e = std::min<long>(e * 10 + (s[j].unicode() - u'0'), 10 * kMaxPoint);
    i = j;
    return minus ? -e : e;
}

} // namespace

Digits fromDigitString(bool negative, const std::string& digits, long point)
{
    Digits d;
    d.negative = negative;
    const long n = long(digits.size());
    // With digits "12" and point 1000, point becomes 66: "12" followed by 64 zeros.
    if (point > n + kMaxPoint)
        point = n + kMaxPoint;
    if (point < -kMaxPoint) {
        normalise(d); // far below a centavo of anything: 0
        return d;
    }
    if (point <= 0) {
        // With digits "5" and point -2, the fraction becomes "005", which is 0.005.
        d.fraction = std::string(size_t(-point), '0') + digits;
    } else if (point >= n) {
        d.whole = digits + std::string(size_t(point - n), '0');
    } else {
        // With digits "1234" and point 2, the value is 12.34.
        d.whole = digits.substr(0, size_t(point));
        d.fraction = digits.substr(size_t(point));
    }
    normalise(d);
    return d;
}

Digits fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return {};
    char buf[64];
    // d.dddddddddddddde+XX: fifteen significant digits.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string text(buf, r.ptr);
    const auto e = text.find('e');
    // Skips the '.' at index 1.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const long exponent = std::stol(text.substr(e + 1));
    return fromDigitString(value < 0, digits, exponent + 1);
}

Digits fromCents(qint64 cents)
{
    Digits d;
    d.negative = cents < 0;
    // Through unsigned so the most negative value has a magnitude too.
    const quint64 m = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    d.whole = std::to_string(m / 100);
    const quint64 c = m % 100;
    d.fraction = {char('0' + c / 10), char('0' + c % 10)};
    normalise(d);
    return d;
}

void roundTo(Digits& d, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (d.fraction.size() <= size_t(decimals))
        return;
    // The magnitude is rounded and the sign is kept apart, which makes this half away from zero.
    // For 2.675 to two places, '5' rounds up and "267" becomes "268", so the result is 2.68.
    const bool up = d.fraction[size_t(decimals)] >= '5';
    std::string kept = d.whole + d.fraction.substr(0, size_t(decimals));
    if (up) {
        long i = long(kept.size()) - 1;
        // For 9.995, "999" carries to "000", then gains a leading "1", and the result is 10.
        for (; i >= 0 && kept[size_t(i)] == '9'; --i)
            kept[size_t(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    const bool negative = d.negative;
    // The point goes back `decimals` places from the end of the kept digits.
    d = fromDigitString(negative, kept, long(kept.size()) - decimals);
}

void shift(Digits& d, int places)
{
    d = fromDigitString(d.negative, d.whole + d.fraction, long(d.whole.size()) + places);
}

qint64 toCents(Digits d)
{
    roundTo(d, 2);
    // After rounding, the fraction has at most two digits; this pads it to exactly two.
    const std::string frac = d.fraction + std::string(2 - d.fraction.size(), '0');
    quint64 m = 0;
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    for (const char c : d.whole + frac) {
        // Stops before m * 10 + digit would pass the qint64 maximum.
        if (m > (limit - quint64(c - '0')) / 10)
            return d.negative ? std::numeric_limits<qint64>::min() + 1 : std::numeric_limits<qint64>::max();
        m = m * 10 + quint64(c - '0');
    }
    return d.negative ? -qint64(m) : qint64(m);
}

std::optional<Digits> leading(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    std::string digits;
    long point = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        digits += char(s[i].unicode());
    point = long(digits.size());
    if (i < s.size() && s[i] == u'.') {
        qsizetype j = i + 1;
        for (; j < s.size() && isDigit(s[j]); ++j)
            digits += char(s[j].unicode());
        // When digits is empty, i stays at a lone "." and the function returns nothing.
        if (!digits.empty())
            i = j; // "." alone is no number; "5." and ".5" are
    }
    if (digits.empty())
        return std::nullopt;
    // For "1.5e2", digits "15" with point 1 + 2 = 3 give 150.
    point += exponentAt(s, i);
    return fromDigitString(negative, digits, point);
}

std::optional<Digits> whole(QStringView s)
{
    s = s.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    std::string digits;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i]))
            digits += char(s[i].unicode());
        else if (s[i] == u',' && !digits.empty() && i + 1 < s.size() && isDigit(s[i + 1]))
            continue; // grouping between digits
        else
            break;
    }
    long point = long(digits.size());
    if (i < s.size() && s[i] == u'.') {
        ++i;
        for (; i < s.size() && isDigit(s[i]); ++i)
            digits += char(s[i].unicode());
    }
    if (digits.empty())
        return std::nullopt;
    point += exponentAt(s, i);
    // Any character left unread means the text is not a number.
    if (i != s.size())
        return std::nullopt;
    return fromDigitString(negative, digits, point);
}

} // namespace data::decimal
