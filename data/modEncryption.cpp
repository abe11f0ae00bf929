/*
 * Scrambles access codes and finds the key to scramble them with. toWindows1252 turns text into
 * byte codes. CryptText then chains each code with the previous output and a key letter into
 * hexadecimal pairs. ScramblerFor takes the key from the settings file, or for the embedded engine
 * from EnsureEmbeddedScrambler, which writes a fresh random key when the stored one is missing or
 * out of range.
 */
#include "data/modEncryption.h"

#include "data/Connection.h"
#include "data/DbError.h"

#include <QRandomGenerator>
#include <QSettings>

namespace {

// Windows-1252 codes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kHighCodes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ansiCode(QChar ch)
{
    // Codes below 0x80 and from 0xA0 to 0xFF are the same in Windows-1252; only the rest need the
    // table.
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHighCodes[i] == u)
            return char(0x80 + i);
    return '?';
}

bool isKeyText(const QString& s)
{
    // Exactly 13 capitals with no blanks; read trims the setting before this check.
    if (s.size() != 13)
        return false;
    for (QChar c : s)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

// A whole number within [low, high] written in decimal digits.
std::optional<int> wholeNumber(const QString& s, int low, int high)
{
    bool ok = false;
    // Decimal only, so "0x1F" or "12.5" fails.
    const int v = s.trimmed().toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

const char* kInfoKey = "scrambler.key";
const char* kInfoStart = "scrambler.start";
const char* kInfoModulus = "scrambler.modulus";

QString info(Connection& c, const char* key)
{
    return c.scalar(QStringLiteral("SELECT value FROM brevanta_info WHERE key = ?"), {QString::fromLatin1(key)}).toString();
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text)
        out.append(ansiCode(ch));
    return out;
}

QString CryptText(const QString& mode, const ScramblerKey& key, const QString& text)
{
    // An empty key or a modulus of zero or less also answers "", which keeps the modulus from
    // dividing by zero.
    if (mode != QLatin1String("E") || key.letters.isEmpty() || key.modulus <= 0)
        return QString(QLatin1String(""));
    const QByteArray letters = key.letters.toLatin1();
    const QByteArray codes = toWindows1252(text);
    // The start byte is written without padding: 5 gives "5", and 31 gives "1F".
    QString out = QString::number(key.startByte, 16).toUpper();
    out.reserve(out.size() + 2 * codes.size());
    int chain = key.startByte;
    qsizetype at = -1; // before the first letter
    for (char code : codes) {
        // Example: start byte 0x1F, modulus 256, first key letter "A" (0x41) and text "a" (0x61).
        // (0x61 + 0x1F) % 256 = 0x80, and 0x80 XOR 0x41 = 0xC1, so the result is "1FC1" and the
        // next character chains from 0xC1.
        int v = (int(uchar(code)) + chain) % key.modulus;
        at = (at + 1) % letters.size();
        v ^= uchar(letters[at]);
        // v is below the modulus, so at most 255, and XOR with a letter keeps it below 256, so the
        // field is always two characters.
        out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char(' ')).toUpper();
        chain = v;
    }
    return out;
}

namespace ScramblerSettings {

Reading read(QSettings& s)
{
    Reading r;
    const QString keyName = QString::fromLatin1(kKey);
    const QString startName = QString::fromLatin1(kStartByte);
    const QString modulusName = QString::fromLatin1(kModulus);
    r.present = s.contains(keyName) || s.contains(startName) || s.contains(modulusName);
    if (!r.present) {
        r.problem = QStringLiteral("Access codes cannot be checked: the settings file has no %1, %2 and %3 "
                                   "of the hospital's access-code scrambler.")
                        .arg(keyName, startName, modulusName);
        return r;
    }
    const QString letters = s.value(keyName).toString().trimmed();
    const auto start = wholeNumber(s.value(startName).toString(), 0, 255);
    const auto modulus = wholeNumber(s.value(modulusName).toString(), 2, 256);
    // Checks run in order, so only the first faulty setting is named.
    if (!isKeyText(letters))
        r.problem = QStringLiteral("The setting %1 must be 13 capital letters A to Z.").arg(keyName);
    else if (!start)
        r.problem = QStringLiteral("The setting %1 must be a whole number from 0 to 255.").arg(startName);
    else if (!modulus)
        r.problem = QStringLiteral("The setting %1 must be a whole number from 2 to 256.").arg(modulusName);
    else
        r.key = ScramblerKey{letters, *start, *modulus};
    return r;
}

Reading read()
{
    QSettings s(QStringLiteral("Brevanta"), QStringLiteral("Brevanta GC"));
    return read(s);
}

} // namespace ScramblerSettings

std::optional<ScramblerKey> ScramblerFor(Connection& c, QString* problem)
{
    // The embedded path never fails and leaves problem untouched.
    if (c.isSqlite())
        return EnsureEmbeddedScrambler(c);
    const ScramblerSettings::Reading r = ScramblerSettings::read();
    // problem is overwritten even when a key is found, then with the reading's empty text.
    if (problem)
        *problem = r.problem;
    return r.key;
}

ScramblerKey EnsureEmbeddedScrambler(Connection& c)
{
    // The embedded file's own key, kept in its own table: never sent to SQL Server.
    Connection::EmbeddedOnlySql own;
    ScramblerKey k;
    k.letters = info(c, kInfoKey);
    // A stored key is used only when its letters pass isKeyText and both numbers are in range. An
    // unreadable modulus reads as 0 through toInt and so fails, making a new key.
    if (isKeyText(k.letters)) {
        k.startByte = info(c, kInfoStart).toInt();
        k.modulus = info(c, kInfoModulus).toInt();
        if (k.modulus >= 2 && k.modulus <= 256 && k.startByte >= 0 && k.startByte <= 255)
            return k;
    }
    // A file of its own gets a key of its own; the demo users' access codes are
    // scrambled with it when the demo rows are written.
    QRandomGenerator& rnd = *QRandomGenerator::system();
    k.letters.clear();
    for (int i = 0; i < 13; ++i)
        k.letters += QChar(u'A' + rnd.bounded(26));
    k.startByte = rnd.bounded(256);
    k.modulus = 230 + rnd.bounded(27); // 230 to 256: no two ASCII characters scramble alike
    // The three rows go into one transaction, and INSERT OR REPLACE overwrites rows left from a
    // damaged key.
    Transaction tx(c);
    const QString sql = QStringLiteral("INSERT OR REPLACE INTO brevanta_info (key, value) VALUES (?, ?)");
    c.Execute(sql, {QString::fromLatin1(kInfoKey), k.letters});
    c.Execute(sql, {QString::fromLatin1(kInfoStart), QString::number(k.startByte)});
    c.Execute(sql, {QString::fromLatin1(kInfoModulus), QString::number(k.modulus)});
    tx.commit();
    return k;
}

QString ScrambledForAccessCheck(const ScramblerKey& key, const QString& typed)
{
    // Empty typed text gives the start byte alone, in hexadecimal.
    return CryptText(QStringLiteral("E"), key, typed.trimmed()).trimmed();
}
