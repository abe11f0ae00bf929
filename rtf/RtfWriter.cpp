/*
 * Writes a QTextDocument out as RTF in one pass. Writer::run first walks every block through
 * paragraph(), which appends to m_body and fills the font and colour tables as runs name them.
 * Only then are the tables known, so run() writes the header, the font table and the colour table,
 * and puts the body after them. The Symbol font for bullets is asked for with a placeholder byte
 * during the pass and given its table index at the end.
 */
#include "rtf/CodePages.h"
#include "rtf/Rtf.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>

namespace rtf {

namespace {

// Writes in the style of the common word processors' RTF: a font and a colour table,
// then one \pard paragraph after the other, each run in a group of its own that
// names every property, so that a reader that misses one word loses nothing else.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc)
    {
        m_defaultFamily = doc.defaultFont().family();
        // RTF sizes are in half-points, so 12 pt gives 24. A default font sized in pixels reports
        // no point size, and then 24 is used.
        m_defaultHalfPoints = doc.defaultFont().pointSizeF() > 0 ? std::lround(doc.defaultFont().pointSizeF() * 2) : 24;
    }

    QByteArray run();

private:
    int fontIndex(const QString& family);
    int colorIndex(const QColor& c);
    void paragraph(const QTextBlock& block, bool last);
    static void runText(QByteArray& o, const QString& text);
    QString familyOf(const QTextCharFormat& f) const;

    const QTextDocument& m_doc;
    QString m_defaultFamily;
    long m_defaultHalfPoints;
    QStringList m_fonts;
    QList<QColor> m_colors;
    // -1 while no bullet has been written, -2 once one has asked for the font, and afterwards its
    // index in m_fonts.
    int m_symbolFont = -1;
    QByteArray m_body;
};

// An empty family falls back to the default font. A family already listed keeps its first index,
// so each name appears once in the table.
int Writer::fontIndex(const QString& family)
{
    const QString name = family.isEmpty() ? m_defaultFamily : family;
    const qsizetype i = m_fonts.indexOf(name);
    if (i >= 0)
        return static_cast<int>(i);
    m_fonts.append(name);
    return static_cast<int>(m_fonts.size() - 1);
}

// Colours are compared by rgb(), which leaves out alpha. Entry n of m_colors is written as \cf or
// \highlight n+1.
int Writer::colorIndex(const QColor& c)
{
    const QRgb rgb = c.rgb();
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].rgb() == rgb)
            return static_cast<int>(i + 1); // entry 0 is the automatic colour
    m_colors.append(c);
    return static_cast<int>(m_colors.size());
}

QString Writer::familyOf(const QTextCharFormat& f) const
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? m_defaultFamily : families.first();
}

void Writer::runText(QByteArray& o, const QString& text)
{
    // Characters below 0x20 other than tab and newline are dropped. This also keeps the 0x01
    // placeholder that run() replaces out of any written text.
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case '\\': o += "\\\\"; continue;
        case '{': o += "\\{"; continue;
        case '}': o += "\\}"; continue;
        case '\t': o += "\\tab "; continue;
        case '\n':
        case QChar::LineSeparator: o += "\\line "; continue;
        case QChar::ParagraphSeparator: o += "\\par "; continue;
        case QChar::Nbsp: o += "\\~"; continue;
        case QChar::SoftHyphen: o += "\\-"; continue;
        case QChar::ObjectReplacementCharacter: continue; // a picture: not kept
        default: break;
        }
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            o += static_cast<char>(c);
            continue;
        }
        // \uN takes a signed 16-bit number; the character after it is what a reader
        // without Unicode shows instead (\uc1).
        o += "\\u";
        o += QByteArray::number(static_cast<int>(static_cast<qint16>(c)));
        const int b = codepage::toCp1252(c);
        // When codepage::toCp1252 returns a byte, such as 0xe9, it is written as the two hex
        // digits \'e9.
        if (b >= 0) {
            static const char kHex[] = "0123456789abcdef";
            o += "\\'";
            o += kHex[b >> 4];
            o += kHex[b & 15];
        } else {
            o += "\\'3f"; // "?", written as an escape: some readers skip a plain one to the next blank
        }
    }
}

void Writer::paragraph(const QTextBlock& block, bool last)
{
    QByteArray& o = m_body;
    const QTextBlockFormat bf = block.blockFormat();
    o += "\\pard";
    const Qt::Alignment a = bf.alignment();
    // Centre is tested first, then justify, then right. Anything else, including no alignment set,
    // is written as left.
    if (a & Qt::AlignHCenter)
        o += "\\qc";
    else if (a & Qt::AlignJustify)
        o += "\\qj";
    else if (a & Qt::AlignRight)
        o += "\\qr";
    else
        o += "\\ql";
    // One point is 20 twips, so a 10 pt margin gives 200.
    auto twips = [](qreal points) { return QByteArray::number(std::lround(points * 20)); };
    if (const QTextList* list = block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare;
        // Each indent level is 360 twips. With indent 1 this gives \li720 and \fi-360, so the
        // marker hangs at 360 twips and the text starts at 720.
        const int indent = 360 * std::max(1, list->format().indent());
        if (bullet) {
            if (m_symbolFont < 0)
                m_symbolFont = -2; // taken when the font table is written
            // \x01 stands for the Symbol font's number until run() knows it.
            o += "{\\pntext\\f\x01\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf\x01\\pnindent0{\\pntxtb\\'b7}}";
        } else {
            // itemNumber counts from 0, so the first item is written as "1.".
            const int number = list->itemNumber(block) + 1;
            o += "{\\pntext " + QByteArray::number(number) + ".\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pndec{\\pntxta .}}";
        }
        o += "\\fi-360\\li" + QByteArray::number(indent + 360);
    } else {
        if (bf.leftMargin() != 0)
            o += "\\li" + twips(bf.leftMargin());
        if (bf.textIndent() != 0)
            o += "\\fi" + twips(bf.textIndent());
    }
    if (bf.rightMargin() != 0)
        o += "\\ri" + twips(bf.rightMargin());
    if (bf.topMargin() != 0)
        o += "\\sb" + twips(bf.topMargin());
    if (bf.bottomMargin() != 0)
        o += "\\sa" + twips(bf.bottomMargin());
    o += ' ';

    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid() || frag.length() == 0)
            continue;
        const QTextCharFormat f = frag.charFormat();
        o += "{\\f" + QByteArray::number(fontIndex(familyOf(f)));
        const qreal size = f.fontPointSize();
        o += "\\fs" + QByteArray::number(size > 0 ? std::lround(size * 2) : m_defaultHalfPoints);
        if (f.fontWeight() >= QFont::DemiBold)
            o += "\\b";
        if (f.fontItalic())
            o += "\\i";
        if (f.fontUnderline())
            o += "\\ul";
        if (f.fontStrikeOut())
            o += "\\strike";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            o += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            o += "\\highlight" + QByteArray::number(colorIndex(f.background().color()));
        o += ' ';
        runText(o, frag.text());
        o += '}';
    }
    // The last paragraph ends with the document; an empty one keeps its mark so that
    // it is read back.
    if (!last || block.length() <= 1)
        o += "\\par";
    o += '\n';
}

QByteArray Writer::run()
{
    // The default family is always entered first so that it becomes \f0, which the header names
    // with \deff0.
    fontIndex(m_defaultFamily); // \f0, the default font
    m_body.reserve(m_doc.characterCount() * 2 + 256);
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next())
        paragraph(b, !b.next().isValid());
    // The Symbol font goes last in the table so that no earlier index moves. Every placeholder is
    // replaced by its index.
    if (m_symbolFont == -2) {
        m_fonts.append(QStringLiteral("Symbol"));
        m_symbolFont = static_cast<int>(m_fonts.size() - 1);
        m_body.replace("\x01", QByteArray::number(m_symbolFont));
    }

    QByteArray o;
    o.reserve(m_body.size() + 512);
    o += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        // Font names pass through runText so that braces and backslashes in a name are escaped.
        o += "{\\f" + QByteArray::number(i) + (i == m_symbolFont ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset0 ");
        runText(o, m_fonts[i]);
        o += ";}";
    }
    o += "}\n";
    if (!m_colors.isEmpty()) {
        // The leading ";" is entry 0, the automatic colour, which colorIndex skips.
        o += "{\\colortbl ;";
        for (const QColor& c : m_colors)
            o += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                + QByteArray::number(c.blue()) + ';';
        o += "}\n";
    }
    o += "\\viewkind4\n";
    o += m_body;
    o += "}";
    return o;
}

} // namespace

QByteArray write(const QTextDocument& doc) { return Writer(doc).run(); }

// Every character outside ASCII has already been escaped by runText, so the bytes are 7-bit and
// the Latin-1 conversion loses nothing.
QString writeText(const QTextDocument& doc) { return QString::fromLatin1(write(doc)); }

} // namespace rtf
