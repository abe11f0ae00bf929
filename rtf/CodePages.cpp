/*
 * Converts between RTF code-page bytes and text. ofCharset maps a font's \fcharset number to a
 * code page. decode turns a run of bytes into text by one of three paths: byte for byte for the
 * Symbol pseudo-page, Qt's converters for other positive pages, and the Windows-1252 table in this
 * file for page 1252 and for any page Qt lacks. toCp1252 looks up a character's Windows-1252 byte.
 */
#include "rtf/CodePages.h"

#include <QStringDecoder>

namespace rtf::codepage {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the page leaves the byte undefined. The rest
// of the page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

constexpr int kSymbolCharset = 2;
// Negative, so it cannot clash with a real page number, and decode's codePage > 0 test keeps it
// away from Qt's converters.
constexpr int kSymbolPage = -2;

} // namespace

int ofCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case kSymbolCharset: return kSymbolPage;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    // A charset with no case here gives 0, which the reader replaces with the document's \ansicpg
    // page.
    default: return 0;
    }
}

QString decode(const QByteArray& bytes, int codePage)
{
    QString out;
    if (codePage == kSymbolPage) {
        // The Symbol font's bullet is the one character of it that result texts use
        // (the bullets of older writers); the rest is taken byte for byte.
        out.reserve(bytes.size());
        for (const char b : bytes)
            out.append(static_cast<unsigned char>(b) == 0xB7 ? QChar(0x2022) : QChar(static_cast<unsigned char>(b)));
        return out;
    }
    if (codePage != 1252 && codePage > 0) {
        // Built as "windows-N" (1251 gives "windows-1251"); four pages then get the names Qt knows
        // them by instead.
        QStringDecoder d(QByteArray("windows-") + QByteArray::number(codePage));
        if (codePage == 932)
            d = QStringDecoder("Shift_JIS");
        else if (codePage == 936)
            d = QStringDecoder("GBK");
        else if (codePage == 949)
            d = QStringDecoder("EUC-KR");
        else if (codePage == 950)
            d = QStringDecoder("Big5");
        // An invalid decoder falls through to the Windows-1252 loop below, as do page 1252, page 0
        // and any negative page other than Symbol.
        if (d.isValid())
            return d.decode(bytes);
    }
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only 0x80..0x9F come from the table, and an entry of 0 becomes U+FFFD. Every other byte
        // is the character with the same number.
        if (b >= 0x80 && b < 0xA0)
            out.append(kCp1252High[b - 0x80] ? QChar(kCp1252High[b - 0x80]) : QChar(QChar::ReplacementCharacter));
        else
            out.append(QChar(b));
    }
    return out;
}

int toCp1252(char16_t c)
{
    // These ranges are their own byte; for example, U+00E9 gives 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // A linear search of the 32 table entries; a match at index i gives byte 0x80 + i, so index 5
    // gives 0x85.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && c != 0)
            return 0x80 + i;
    return -1;
}

} // namespace rtf::codepage
