/*
 * Turns numbers and dates into text through the hospital's pattern strings. Number patterns go
 * through formatDigits. It splits a pattern into prefix, digit core and suffix, then rounds exact
 * decimal digits to the pattern's last decimal and pads and groups them. Doubles and Money differ
 * only in how they reach those digits. Date patterns are translated token by token into Qt display
 * formats, cached per thread and shown in the C locale.
 */
#include "data/Formats.h"

#include "data/Decimal.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace data {

namespace {

QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

QString formatDigits(decimal::Digits d, QStringView pattern)
{
    // The digit core runs from the first to the last '0' or '#'; everything outside it is prefix
    // or suffix text.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'0' || pattern[i] == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return pattern.toString(); // no digit places: the pattern is plain text
    const QStringView prefix = pattern.left(first);
    const QStringView suffix = pattern.mid(last + 1);
    const QStringView core = pattern.mid(first, last - first + 1);
    // A '%' anywhere scales the value by 100 before rounding, while the sign itself stays in the
    // prefix or suffix.
    if (pattern.contains(u'%'))
        decimal::shift(d, 2);
    const qsizetype dot = core.indexOf(u'.');
    const QStringView intPart = dot < 0 ? core : core.left(dot);
    const QStringView decPart = dot < 0 ? QStringView() : core.mid(dot + 1);
    const bool thousands = intPart.contains(u',');
    // Zeros set minimum digits, and '#' only raises the decimals allowed: "#,##0.##" gives minInt
    // 1, minDec 0 and maxDec 2.
    const qsizetype minInt = intPart.count(u'0');
    const qsizetype minDec = decPart.count(u'0');
    const qsizetype maxDec = minDec + decPart.count(u'#');

    decimal::roundTo(d, int(maxDec));
    QString whole = latin1(d.whole);
    QString frac = latin1(d.fraction);
    while (frac.size() < minDec)
        frac += u'0';
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (thousands) {
        // Commas go in from the right every three digits, so earlier insertion points stay valid:
        // "1234567" gets one at 4, then at 1, giving "1,234,567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += u'.' + frac;
    if (out.isEmpty())
        out = QStringLiteral("0"); // a pattern of "#" only still shows a digit
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += prefix;
    text += out;
    text += suffix;
    return text;
}

// A piece of a date pattern is its Qt format text (or one literal character) and the lower-cased
// pattern letter it came from, with 0 for literals.
struct DateToken {
    QString qt;
    bool literal;
    char16_t kind; // y m d h n s a
};

} // namespace

QString formatNumber(double value, QStringView pattern) { return formatDigits(decimal::fromDouble(value), pattern); }

// Going through cents formats the amount's exact digits, with no floating-point step before the
// pattern's rounding.
QString formatMoney(Money value, QStringView pattern) { return formatDigits(decimal::fromCents(value.cents()), pattern); }

QString plainNumber(double value)
{
    const decimal::Digits d = decimal::fromDouble(value);
    QString out = d.negative ? QStringLiteral("-") : QString();
    // A value below one may have an empty whole part, which shows here as "0".
    out += d.whole.empty() ? QStringLiteral("0") : latin1(d.whole);
    if (!d.fraction.empty())
        out += u'.' + latin1(d.fraction);
    return out;
}

QString qtDateFormat(QStringView p)
{
    std::vector<DateToken> toks;
    qsizetype i = 0;
    auto run = [&](char16_t c) {
        qsizetype n = 0;
        while (i + n < p.size() && p[i + n].toLower() == QChar(c))
            ++n;
        return n;
    };
    while (i < p.size()) {
        const char16_t c = p[i].toLower().unicode();
        // "AM/PM" is matched before the letters so that its 'm' is not read as a month; only
        // all-lowercase "am/pm" gives Qt's lowercase marker.
        if (p.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            toks.push_back({p.mid(i, 5) == u"am/pm" ? QStringLiteral("ap") : QStringLiteral("AP"), false, u'a'});
            i += 5;
            continue;
        }
        if (p.mid(i, 2) == u"tt") { // the date pickers' AM/PM
            toks.push_back({QStringLiteral("AP"), false, u'a'});
            i += 2;
            continue;
        }
        if (c == u'y') {
            const qsizetype n = run(c);
            toks.push_back({n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"), false, c});
            i += n;
        } else if (c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's') {
            const qsizetype n = run(c);
            // Runs are capped at Qt's longest forms, four for months and days and two for time
            // fields; 'n' becomes Qt's minute letter.
            QString q;
            if (c == u'm')
                q = QString(std::min<qsizetype>(n, 4), u'M');
            else if (c == u'd')
                q = QString(std::min<qsizetype>(n, 4), u'd');
            else if (c == u'h')
                q = QString(std::min<qsizetype>(n, 2), u'h');
            else if (c == u'n')
                q = QString(std::min<qsizetype>(n, 2), u'm');
            else
                q = QString(std::min<qsizetype>(n, 2), u's');
            toks.push_back({q, false, c});
            i += n;
        } else {
            toks.push_back({QString(p[i]), true, 0});
            ++i;
        }
    }
    // Months that stand for minutes: right after an hour, or right before seconds.
    for (size_t k = 0; k < toks.size(); ++k) {
        // Only one- or two-letter months can be minutes, and the nearest non-literal token on each
        // side decides: in "HH:MM:SS" the MM follows an hour and becomes "mm".
        if (toks[k].literal || toks[k].kind != u'm' || toks[k].qt.size() > 2)
            continue;
        bool afterHour = false, beforeSecond = false;
        for (size_t j = k; j-- > 0;) {
            if (toks[j].literal)
                continue;
            afterHour = toks[j].kind == u'h';
            break;
        }
        for (size_t j = k + 1; j < toks.size(); ++j) {
            if (toks[j].literal)
                continue;
            beforeSecond = toks[j].kind == u's';
            break;
        }
        if (afterHour || beforeSecond)
            toks[k].qt = toks[k].qt.toLower();
    }
    QString out;
    QString lit;
    auto flush = [&] {
        if (lit.isEmpty())
            return;
        // Consecutive literal characters are quoted as one run with inner quotes doubled, so
        // "hh:mm:ss AM/PM" becomes hh':'mm':'ss' 'AP.
        out += u'\'' + QString(lit).replace(QLatin1String("'"), QLatin1String("''")) + u'\'';
        lit.clear();
    };
    for (const DateToken& t : toks) {
        if (t.literal) {
            lit += t.qt;
        } else {
            flush();
            out += t.qt;
        }
    }
    flush();
    return out;
}

QString formatDate(const QDateTime& value, QStringView pattern)
{
    if (!value.isValid())
        return QString();
    // The program formats with a handful of patterns, thousands of dates at a time (a
    // list's rows): each pattern is translated once per thread.
    thread_local QHash<QString, QString> translated;
    // Translations are keyed by pattern text and kept per thread, so no locking is needed.
    auto it = translated.constFind(pattern.toString());
    if (it == translated.cend()) {
        if (translated.size() >= 256) // patterns of report files: never many, but bounded
            translated.clear();
        it = translated.insert(pattern.toString(), qtDateFormat(pattern));
    }
    // The C locale keeps month names, day names and AM/PM in English.
    return QLocale::c().toString(value, *it);
}

QString generalDate(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QLocale locale;
    QString out = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() != QTime(0, 0)) {
        // The long time without the time zone that some locales append.
        QString time = locale.timeFormat(QLocale::LongFormat);
        // In Qt time formats 't' is the time zone, and removing it with its surrounding blanks
        // leaves the rest of the long time.
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
        time.replace(zone, QString());
        out += u' ' + locale.toString(value.time(), time.trimmed());
    }
    return out;
}

bool isDatePattern(QStringView pattern)
{
    bool letters = false;
    // Any '0' or '#' makes a number pattern at once. Otherwise one date letter is enough, and an
    // empty pattern is neither.
    for (const QChar c : pattern) {
        const char16_t l = c.toLower().unicode();
        if (l == u'0' || l == u'#')
            return false;
        if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u'n' || l == u's')
            letters = true;
    }
    return letters;
}

} // namespace data
