/*
 * Reads and writes grid amounts as whole centavos, so sums of cells are exact integers.
 * cellCentavos takes a cell's leading sign, digits and decimals, and formatCentavos writes a count
 * back with a point and two decimals.
 */
#include "charges/rules/GridNumbers.h"

qint64 charges::cellCentavos(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    bool digits = false;
    // Only ASCII digits count. The whole part stops growing at 10^14, so whole * 100 stays within
    // qint64.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        digits = true;
        if (whole < 100000000000000LL)
            whole = whole * 10 + (t[i].unicode() - '0');
    }
    qint64 fraction = 0;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        int places = 0;
        int third = 0;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++places) {
            digits = true;
            if (places < 2)
                fraction = fraction * 10 + (t[i].unicode() - '0');
            else if (places == 2)
                third = t[i].unicode() - '0';
        }
        // "12.5" gives 50 centavos. The third decimal rounds before the sign is applied, so
        // "-0.005" gives -1, and "0.995" gives 99 + 1 = 100, which carries into the total.
        if (places == 1)
            fraction *= 10;
        if (third >= 5)
            ++fraction;
    }
    if (!digits)
        return 0;
    const qint64 c = whole * 100 + fraction;
    return negative ? -c : c;
}

QString charges::formatCentavos(qint64 centavos)
{
    const bool negative = centavos < 0;
    const qint64 a = negative ? -centavos : centavos;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

