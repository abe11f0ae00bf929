#include "platform/ReportGlyphs.h"

namespace {
// Basic Latin through Latin Extended-B: the letters of the hospital's names, with their
// accents and Ñ, as single characters.
constexpr char16_t kPlainEnd = 0x0250;
}

ReportGlyphs::ReportGlyphs(const QFont& font)
    : m_font(font), m_metrics(font), m_raw(QRawFont::fromFont(font)), m_ascent(m_metrics.ascent()), m_descent(m_metrics.descent()), m_glyphs(kPlainEnd)
{
}

const ReportGlyphs::Glyph* ReportGlyphs::glyph(char16_t c)
{
    if (c < 0x20 || c >= kPlainEnd || (c >= 0x7f && c < 0xa0))
        return nullptr;
    Glyph& g = m_glyphs[c];
    if (g.state == 0) {
        g.state = -1;
        if (m_raw.isValid() && m_raw.supportsCharacter(QChar(c))) {
            const QList<quint32> index = m_raw.glyphIndexesForString(QString(QChar(c)));
            if (index.size() == 1 && index[0] != 0) {
                g.index = index[0];
                // As the text layout measures the character: the same font engine and hinting.
                g.advance = m_metrics.horizontalAdvance(QChar(c));
                g.state = 1;
            }
        }
    }
    return g.state > 0 ? &g : nullptr;
}

double ReportGlyphs::width(QStringView text)
{
    double w = 0;
    for (const QChar c : text) {
        const Glyph* g = glyph(c.unicode());
        if (!g)
            return -1;
        w += g->advance;
    }
    return w;
}

bool ReportGlyphs::run(QStringView text, QGlyphRun& out, double& width)
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    for (const QChar c : text) {
        const Glyph* g = glyph(c.unicode());
        if (!g)
            return false;
        indexes << g->index;
        positions << QPointF(x, m_ascent);
        x += g->advance;
    }
    out = QGlyphRun();
    out.setRawFont(m_raw);
    out.setGlyphIndexes(indexes);
    out.setPositions(positions);
    out.setOverline(m_font.overline());
    out.setUnderline(m_font.underline());
    out.setStrikeOut(m_font.strikeOut());
    width = x;
    return true;
}

void ReportGlyphs::append(QStringView text, double left, QList<quint32>& indexes, QList<QPointF>& positions)
{
    // Summed as run() sums them, so that a text lands where its own run puts it.
    double x = 0;
    for (const QChar c : text) {
        const Glyph* g = glyph(c.unicode());
        indexes << g->index;
        positions << QPointF(x + left, m_ascent);
        x += g->advance;
    }
}
