#pragma once

#include <QList>
#include <QString>
#include <QStringView>

/// Characters as a person sees them (extended grapheme clusters: a letter with its
/// accents, a Thai consonant with its vowel, an emoji with its skin tone or its joined
/// family, a flag), found by the Unicode text segmentation rules from the character
/// database kept here. The text control's own character stops are not used: they split
/// a character, even between the halves of a surrogate pair, where a Thai, Khmer,
/// Myanmar, Tibetan or Devanagari letter stands next to an emoji or a combining accent.
namespace ui {

/// Every place of `text` where a character begins or ends, 0 and the text's length
/// included, in order.
QList<qsizetype> characterStops(QStringView text);
/// The start of the character at or before `pos` (a stop: `pos` itself when one).
qsizetype characterStart(QStringView text, qsizetype pos);
/// How many characters a person sees in `text`.
qsizetype characterCount(QStringView text);
/// True when `text` holds half of a surrogate pair (which no encoding can store).
bool hasLoneSurrogate(QStringView text);
/// `text` without the halves of surrogate pairs that stand alone in it.
QString withoutLoneSurrogates(QStringView text);

} // namespace ui
