/*
 * Upper-cases typed key codes: one filter handles ASCII only and swaps the apostrophe, the other
 * handles any UTF-16 letter.
 */
#include "ui/KeyFilters.h"

#include <QChar>

int UpperCaseKeyNoQuote(int keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return keyAscii - ('a' - 'A');
    if (keyAscii == '\'')
        return '`';
    return keyAscii;
}

int UpperCaseKey(int keyAscii)
{
    // Codes above 0xFFFF don't fit one QChar, so they pass through unchanged.
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    const QChar upper = QChar(char16_t(keyAscii)).toUpper();
    return upper.unicode();
}
