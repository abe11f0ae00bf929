#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

/// The rich text of the result templates and the results written on them, as the
/// hospital's database keeps it: RTF, which the hospital's other programs read and
/// write too. Converts between RTF and Qt's document model for what a result needs:
/// paragraphs, fonts and sizes, bold, italic, underline, strike-through, text and
/// highlight colours, left/centre/right/justified alignment, indents, bulleted and
/// numbered paragraphs, tabs and line breaks, and the code-page escapes (`\'hh`, `\uN`).
/// What it does not know (pictures, tables' borders, styles, fields' codes) it leaves
/// out without losing the text around it.
namespace rtf {

/// What reading a text noticed, for the user: a damaged text loads what it can and
/// says so.
struct ReadReport {
    bool isRtf = true;         ///< false: no RTF header, the text was taken as plain text
    bool truncated = false;    ///< the text ends inside a group (cut off)
    int strayBraces = 0;       ///< closing braces without an opening one
    int droppedPictures = 0;   ///< pictures and embedded objects left out
    /// True when the text was not read as its writer meant it.
    bool damaged() const { return truncated || strayBraces > 0; }
    /// True when nothing was lost or guessed.
    bool clean() const { return isRtf && !damaged() && droppedPictures == 0; }
    /// One sentence per finding, for a message box; empty when clean or plain text.
    QString message() const;
};

/// True when the text starts (after blanks) with the RTF header "{\rtf".
bool isRtf(QStringView text);

/// Reads an RTF text (or a plain one, taken as it stands) into the document, replacing
/// what it held. Never throws on bad input: a damaged text gives what could be read.
ReadReport read(QStringView text, QTextDocument& doc);
/// The same for bytes as a file holds them: bytes outside the escapes are taken in the
/// text's own code page (`\ansicpg`, Windows-1252 when it names none).
ReadReport read(const QByteArray& bytes, QTextDocument& doc);

/// The document as RTF that other RTF readers accept: 7-bit text, every character
/// outside ASCII as `\uN` followed by its Windows-1252 byte (or "?" where it has none).
QByteArray write(const QTextDocument& doc);
/// The same as a string, as the database stores it.
QString writeText(const QTextDocument& doc);

} // namespace rtf
