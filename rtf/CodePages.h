#pragma once

#include <QByteArray>
#include <QString>

/// The Windows code pages of RTF's `\'hh` escapes.
namespace rtf::codepage {

/// The code page a font's `\fcharsetN` names; 0 when the charset names none (the
/// document's `\ansicpg` applies).
int ofCharset(int charset);
/// Bytes of a code page as text. Windows-1252 and the Symbol font's bullet are read
/// here; other pages through Qt's converters, Windows-1252 when Qt lacks the page.
QString decode(const QByteArray& bytes, int codePage);
/// The Windows-1252 byte of a character, or -1 when the page has none.
int toCp1252(char16_t c);

} // namespace rtf::codepage
