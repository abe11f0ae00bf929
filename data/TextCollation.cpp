/*
 * Compares text one code point at a time by a 64-bit weight. The high bits hold the upper-cased
 * letter stripped of accents, and the low 21 bits hold the upper-case code point. compareUtf8 and
 * compare differ only in how they decode. installOnSqlite hands compareUtf8 to a connection as its
 * NOCASE collation.
 */
#include "data/TextCollation.h"

#include <QChar>
#include <array>
#include <sqlite3.h>

namespace {

// A character's weight: its plain letter (upper case, accents taken off) first, the
// upper-case character itself second. Equal weights mean letters equal but for case.
quint64 computeWeight(char32_t c)
{
    // Example: "é" upper-cases to U+00C9, which decomposes to "E" plus an accent, giving (0x45 <<
    // 21) | 0xC9. "e" gives (0x45 << 21) | 0x45, so é sorts right after E, and e equals E.
    const char32_t upper = QChar::toUpper(c);
    char32_t base = upper;
    // At most four decomposition steps, each keeping only the first character.
    for (int guard = 0; guard < 4 && QChar::decompositionTag(base) == QChar::Canonical; ++guard) {
        const QString d = QChar::decomposition(base);
        if (d.isEmpty())
            break;
        base = d.at(0).isHighSurrogate() && d.size() > 1 ? QChar::surrogateToUcs4(d.at(0), d.at(1)) : d.at(0).unicode();
    }
    // Code points fit in 21 bits, so the base decides first and the upper-case code point only
    // breaks ties.
    return (quint64(base) << 21) | quint64(upper);
}

// Names are Latin letters: their weights are looked up, the rest computed.
constexpr char32_t kTable = 0x250;
const std::array<quint64, kTable>& table()
{
    static const std::array<quint64, kTable> t = [] {
        std::array<quint64, kTable> out{};
        for (char32_t c = 0; c < kTable; ++c)
            out[c] = computeWeight(c);
        return out;
    }();
    return t;
}

inline quint64 weight(char32_t c) { return c < kTable ? table()[c] : computeWeight(c); }

// Next code point of UTF-8 text; malformed bytes stand for themselves.
inline char32_t next(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    // A lead byte sets how many continuation bytes follow. Decoding stops at a byte that is not
    // one, leaving it for the next call, and a stray continuation byte is returned as its own
    // value.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

int sqliteCompare(void*, int aLen, const void* a, int bLen, const void* b)
{
    return TextCollation::compareUtf8(static_cast<const char*>(a), aLen, static_cast<const char*>(b), bLen);
}

} // namespace

namespace TextCollation {

int compareUtf8(const char* a, int aLen, const char* b, int bLen)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const auto* ea = pa + aLen;
    const auto* eb = pb + bLen;
    const auto& t = table();
    while (pa < ea && pb < eb) {
        // Plain ASCII on both sides, the usual case, needs no decoding.
        if (*pa < 0x80 && *pb < 0x80) {
            // Differing ASCII bytes may still be equal letters, such as "a" and "A", so their
            // weights decide.
            if (*pa != *pb) {
                const quint64 wa = t[*pa], wb = t[*pb];
                if (wa != wb)
                    return wa < wb ? -1 : 1;
            }
            ++pa;
            ++pb;
            continue;
        }
        const quint64 wa = weight(next(pa, ea));
        const quint64 wb = weight(next(pb, eb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text runs out, the longer one sorts after: "ab" comes before "ABC".
    return pa < ea ? 1 : pb < eb ? -1 : 0;
}

int compare(const QString& a, const QString& b)
{
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    const QChar* ea = pa + a.size();
    const QChar* eb = pb + b.size();
    auto next16 = [](const QChar*& p, const QChar* end) -> char32_t {
        const QChar c = *p++;
        // An unpaired surrogate is taken as its own code.
        if (c.isHighSurrogate() && p < end && p->isLowSurrogate())
            return QChar::surrogateToUcs4(c, *p++);
        return c.unicode();
    };
    while (pa < ea && pb < eb) {
        const char32_t ca = next16(pa, ea);
        const char32_t cb = next16(pb, eb);
        if (ca == cb)
            continue;
        const quint64 wa = weight(ca), wb = weight(cb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return pa < ea ? 1 : pb < eb ? -1 : 0;
}

void installOnSqlite(void* sqliteHandle)
{
    // A null handle is ignored. SQLITE_UTF8 makes the engine pass UTF-8 bytes together with their
    // lengths.
    if (auto* h = static_cast<sqlite3*>(sqliteHandle))
        sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF8, nullptr, sqliteCompare, nullptr);
}

}
