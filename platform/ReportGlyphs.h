#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>
#include <vector>

/// One font of a report, character by character: a report's texts are names, numbers,
/// dates and codes in Latin letters, which the font draws glyph after glyph (the
/// report's fonts use no kerning). Measuring and drawing such a text then needs no
/// shaping, which costs more than anything else a long report does with its texts.
/// A text with other characters (another script, a mark over a letter, a control
/// character, a character the font has no glyph for) is not "plain": the caller
/// measures and draws it the general way.
class ReportGlyphs {
public:
    explicit ReportGlyphs(const QFont& font);

    /// The text's width as the font draws it on one line; negative when it is not plain.
    double width(QStringView text);
    /// The text as one run of glyphs from x = 0 on the baseline at `ascent()`; false
    /// when it is not plain.
    bool run(QStringView text, QGlyphRun& out, double& width);
    /// Adds the text's glyphs to a run being built, the first at x = `left` on the
    /// baseline at `ascent()`; the text must be plain (width() not negative).
    void append(QStringView text, double left, QList<quint32>& indexes, QList<QPointF>& positions);
    const QRawFont& rawFont() const { return m_raw; }
    /// False when the font draws a line with its texts (underlined, struck out): its
    /// texts are then drawn the general way.
    bool bare() const { return !m_font.underline() && !m_font.overline() && !m_font.strikeOut(); }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
        signed char state = 0; // 0 not looked up yet, 1 plain, -1 not plain
    };
    const Glyph* glyph(char16_t c);

    QFont m_font;
    QFontMetricsF m_metrics;
    QRawFont m_raw;
    double m_ascent = 0;
    double m_descent = 0;
    std::vector<Glyph> m_glyphs; // by character, up to the end of Latin Extended-B
};
