#include "rtf/Rtf.h"

#include "rtf/CodePages.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <vector>

namespace rtf {

QString ReadReport::message() const
{
    // One sentence per problem found, one per line; the message is empty when the read found
    // nothing to report.
    QStringList parts;
    if (truncated)
        parts << QStringLiteral("The rich text ends before its last part is closed (it may have been cut off): what "
                                "could be read is shown.");
    if (strayBraces > 0)
        parts << QStringLiteral("The rich text holds %1 closing brace(s) without an opening one: they were left out.")
                     .arg(strayBraces);
    if (droppedPictures > 0)
        parts << QStringLiteral("The rich text holds %1 picture(s) or object(s), which this program does not show: "
                                "they were left out, and a save stores the text without them.")
                     .arg(droppedPictures);
    return parts.join(QLatin1Char('\n'));
}

bool isRtf(QStringView text)
{
    // Leading whitespace is skipped, and the test for "{\rtf" is case-sensitive.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i).startsWith(u"{\\rtf");
}

namespace {

// A number in a control word is kept within these bounds, so that a damaged text
// cannot overflow a size or an index.
constexpr int kMaxParam = 1000000;
// Groups nested deeper than this share their parent's state (a text of nothing but
// opening braces must not take the memory with it).
constexpr int kMaxDepth = 500;
// 24 half points, that is 12 points: the size of a run before any \fs, and the size finish() gives
// the document's default font.
constexpr int kDefaultHalfPoints = 24;

enum class ListKind { None, Bullet, Number };

// Compared with == in append(), so consecutive text with equal state becomes one run.
struct CharState {
    int font = -1; // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false, italic = false, underline = false, strike = false;
    int fg = 0, bg = 0; // colour table entries; 0 is the automatic colour
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    ListKind list = ListKind::None;
    // Twips, divided by 20 in endParagraph() to give points.
    int leftIndent = 0, rightIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0; // twips
};

enum class Dest { Text, FontTable, ColorTable, Pn, ListTable, ListOverrideTable };

// A new group starts as a copy of its parent's state, and closing the group drops it, which undoes
// any change made inside.
struct GroupState {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    ListKind pnKind = ListKind::None; // what a {\*\pn ...} group describes
};

struct Run {
    QString text;
    CharState ch;
};

struct FontEntry {
    QString name;
    // 0 means the font names no page, so the document's \ansicpg applies.
    int codePage = 0;
};

// Destinations whose content is never text: skipped whole.
int hexDigit(QChar c)
{
    // Returns -1 for a character that is not a hex digit, so an escape like \'4g reads no byte.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Consulted only for the first word of a group, so \info in the middle of text is just an unknown
// word.
bool isSkippedDestination(QStringView w)
{
    static const QStringList kSkipped = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),     QStringLiteral("header"),    QStringLiteral("headerl"),  QStringLiteral("headerr"),   QStringLiteral("headerf"),
        QStringLiteral("footer"),     QStringLiteral("footerl"),  QStringLiteral("footerr"),   QStringLiteral("footerf"),  QStringLiteral("footnote"),  QStringLiteral("pntext"),
        QStringLiteral("listtext"),   QStringLiteral("pntxta"),   QStringLiteral("pntxtb"),    QStringLiteral("revtbl"),   QStringLiteral("rsidtbl"),   QStringLiteral("filetbl"),
        QStringLiteral("nonshppict"), QStringLiteral("xmlnstbl"), QStringLiteral("fldinst"),   QStringLiteral("annotation"), QStringLiteral("atnid"),   QStringLiteral("atnauthor"),
        QStringLiteral("template"),   QStringLiteral("pgdsctbl"), QStringLiteral("themedata"), QStringLiteral("datastore"), QStringLiteral("latentstyles"),
    };
    return kSkipped.contains(w);
}

// These groups are counted in droppedPictures before being skipped.
bool isPictureDestination(QStringView w)
{
    return w == u"pict" || w == u"object" || w == u"shppict" || w == u"shp" || w == u"shpinst";
}

class Reader {
public:
    Reader(QStringView src, QTextDocument& doc) : m_src(src), m_doc(doc), m_cursor(&doc) {}

    ReadReport run();

private:
    // Lexing.
    bool atEnd() const { return m_pos >= m_src.size(); }
    bool restIsBlank() const;
    void controlWord();
    void controlSymbol(QChar c);
    void word(QStringView w, bool hasParam, int param);
    void skipGroup();
    void openGroup();
    void closeGroup();

    // Text.
    void text(QChar c);
    void hexByte(int b);
    void flushBytes();
    void append(const QString& s);
    void endParagraph();
    void finish();

    QTextCharFormat charFormat(const CharState& ch) const;
    QColor color(int index) const;
    int codePageNow() const;
    ListKind listOfOverride(int ls) const;

    // Never empty while reading, because run() pushes a base entry before the first token.
    GroupState& st() { return m_stack.back(); }

    QStringView m_src;
    qsizetype m_pos = 0;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    ReadReport m_report;

    std::vector<GroupState> m_stack;
    // Braces opened past kMaxDepth are only counted here, and closing braces count back down
    // before any state is popped.
    int m_extraDepth = 0; // groups beyond kMaxDepth
    // True from a '{' until the first token that is not \*; the word read while it is true is the
    // group's destination.
    bool m_groupStart = false;
    bool m_ignorableNext = false; // "\*" seen at the start of this group
    int m_ucSkip = 0;

    QByteArray m_bytes; // \'hh bytes waiting to be decoded together
    // The page the buffered bytes were written in, so a later change of font flushes them with
    // that page and not with the new one.
    int m_bytesPage = 1252;

    int m_ansiPage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontNow = -1; // the font table entry being read
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    QHash<int, int> m_listFormat;  // \listid -> \levelnfc of its first level
    QHash<int, int> m_overrides;   // \ls -> \listid
    int m_listId = -1, m_listNfc = -1, m_overrideListId = -1;

    std::vector<Run> m_runs; // the paragraph being read
    // A cleared document already holds one empty block, so the first paragraph formats that block
    // instead of inserting another.
    bool m_firstBlock = true;
    // Tells finish() whether any paragraph was produced, so that even an empty document gets one
    // formatted block.
    bool m_anyParagraph = false;
    // The list that consecutive list paragraphs join; null after a paragraph that is not in a
    // list.
    QTextList* m_list = nullptr;
    ListKind m_listKind = ListKind::None;
};

ReadReport Reader::run()
{
    // The document is cleared first, so the reader replaces its content rather than appending to
    // it.
    m_doc.clear();
    m_cursor = QTextCursor(&m_doc);
    m_stack.reserve(32);
    // With this base entry, the document's own "{\rtf" group is stack size 2.
    m_stack.push_back(GroupState{}); // outside the document's group
    while (!atEnd()) {
        const QChar c = m_src[m_pos++];
        switch (c.unicode()) {
        case '{':
            openGroup();
            break;
        case '}':
            // A '}' at depth 2 either ends the document or is stray. In "{\rtf1 a}b}" the first
            // '}' has "b}" after it, so strayBraces becomes 1 and "b" is read; the last '}' has
            // only blank text after it and ends the read.
            if (m_stack.size() == 2 && m_extraDepth == 0) {
                if (!restIsBlank()) {
                    // The document's group closed early: a stray brace, the text goes on.
                    ++m_report.strayBraces;
                    break;
                }
                // The end: the last paragraph takes the properties still in force.
                finish();
                return m_report;
            }
            closeGroup();
            break;
        case '\\':
            if (atEnd())
                break;
            // Only an ASCII letter starts a control word. Anything else is a control symbol of
            // exactly one character, which is consumed here.
            if (m_src[m_pos].unicode() < 128 && m_src[m_pos].isLetter())
                controlWord();
            else
                controlSymbol(m_src[m_pos++]);
            break;
        case '\r':
        case '\n':
        // Raw line breaks and NULs are not text in RTF; a paragraph ends only with \par or a
        // backslash before the line break.
        case 0:
            break;
        default:
            // Literal text ends the group's start, so a word after it cannot be read as a
            // destination.
            m_groupStart = false;
            text(c);
        }
    }
    // Ran out of text inside the document's group.
    m_report.truncated = true;
    finish();
    return m_report;
}

bool Reader::restIsBlank() const
{
    // NULs count as blank alongside whitespace, so padding after the last brace does not make that
    // brace stray.
    for (qsizetype i = m_pos; i < m_src.size(); ++i)
        if (!m_src[i].isSpace() && m_src[i] != QChar(0))
            return false;
    return true;
}

void Reader::openGroup()
{
    // Buffered bytes belong to the group being left, so they are decoded before the state changes.
    flushBytes();
    m_ucSkip = 0;
    if (m_stack.size() >= kMaxDepth) {
        ++m_extraDepth;
    } else {
        // The child starts as a copy of its parent. pnKind is cleared so that only a \pn group
        // that names a kind itself passes one to its parent when it closes.
        m_stack.push_back(m_stack.back());
        st().pnKind = ListKind::None;
    }
    m_groupStart = true;
    m_ignorableNext = false;
}

void Reader::closeGroup()
{
    flushBytes();
    m_ucSkip = 0;
    m_groupStart = false;
    m_ignorableNext = false;
    // Braces past the depth limit unwind first, and no state was pushed for them.
    if (m_extraDepth > 0) {
        --m_extraDepth;
        return;
    }
    // Only the base entry is left, so this '}' has no opening brace.
    if (m_stack.size() <= 1) {
        ++m_report.strayBraces;
        return;
    }
    const GroupState closed = m_stack.back();
    m_stack.pop_back();
    if (closed.dest == Dest::Pn && closed.pnKind != ListKind::None)
        st().para.list = closed.pnKind; // the paragraph's own property, set from inside its group
    // The last colour without a ';' is added when the table closes. For "{\colortbl;\red255}" the
    // entries are the automatic colour and then (255,0,0): a missing component counts as 0.
    if (closed.dest == Dest::ColorTable && (m_red >= 0 || m_green >= 0 || m_blue >= 0)) {
        m_colors.emplace_back(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
        m_red = m_green = m_blue = -1;
    }
}

void Reader::skipGroup()
{
    // Scans to the brace that closes the current group without reading what is inside
    // (a picture's megabytes of hex), minding escaped braces and \bin's raw bytes.
    int depth = 1;
    while (!atEnd()) {
        const QChar c = m_src[m_pos++];
        if (c == u'\\') {
            if (atEnd())
                break;
            if (m_src[m_pos].isLetter() && m_src[m_pos].unicode() < 128) {
                const qsizetype start = m_pos;
                while (!atEnd() && m_src[m_pos].isLetter() && m_src[m_pos].unicode() < 128)
                    ++m_pos;
                const QStringView w = m_src.mid(start, m_pos - start);
                qsizetype numStart = m_pos;
                if (!atEnd() && m_src[m_pos] == u'-')
                    ++m_pos;
                while (!atEnd() && m_src[m_pos].isDigit())
                    ++m_pos;
                const qint64 n = m_src.mid(numStart, m_pos - numStart).toLongLong();
                if (!atEnd() && m_src[m_pos] == u' ')
                    ++m_pos;
                // \bin is followed by n raw characters, which are jumped over so that braces among
                // them do not change the depth; the jump stops at the end of the text.
                if (w == u"bin" && n > 0)
                    m_pos = std::min<qint64>(m_src.size(), m_pos + n);
            } else {
                // A control symbol's character is passed over, so "\}" and "\{" do not change the
                // depth.
                ++m_pos;
            }
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (--depth == 0) {
                // Pops the state openGroup pushed for this group, just as a closing brace read in
                // run() would.
                closeGroup();
                return;
            }
        }
    }
    // Cut off inside the skipped group: run() reports it.
}

void Reader::controlWord()
{
    const qsizetype start = m_pos;
    // A word is at most 32 ASCII letters; any letters beyond that are read as text.
    while (!atEnd() && m_src[m_pos].isLetter() && m_src[m_pos].unicode() < 128 && m_pos - start < 32)
        ++m_pos;
    const QStringView w = m_src.mid(start, m_pos - start);
    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    // A '-' is taken as a sign only when a digit follows it.
    if (!atEnd() && m_src[m_pos] == u'-' && m_pos + 1 < m_src.size() && m_src[m_pos + 1].isDigit()) {
        negative = true;
        ++m_pos;
    }
    while (!atEnd() && m_src[m_pos].isDigit() && m_src[m_pos].unicode() < 128) {
        hasParam = true;
        // Digits past 100 × kMaxParam are still consumed but no longer added, so the value cannot
        // overflow. "\fs99999999999" stops at 999999999, and the clamp below then makes it
        // 100000000.
        if (value < kMaxParam * 100LL)
            value = value * 10 + (m_src[m_pos].unicode() - '0');
        ++m_pos;
    }
    // The one space that ends a control word is part of the word, not text.
    if (!atEnd() && m_src[m_pos] == u' ')
        ++m_pos;
    if (negative)
        value = -value;
    // Bytes of \'hh escapes belong to the font they were written in.
    flushBytes();
    const int param = static_cast<int>(std::clamp<qint64>(value, -kMaxParam * 100LL, kMaxParam * 100LL));

    if (w == u"bin") {
        // Raw bytes follow: never text.
        m_pos = std::min<qint64>(m_src.size(), m_pos + std::max(param, 0));
        return;
    }
    // While fallback characters are being skipped, any control word other than \par counts as one
    // of them and is dropped.
    if (m_ucSkip > 0 && w != u"par") {
        m_groupStart = false;
        --m_ucSkip;
        return;
    }
    word(w, hasParam, param);
}

void Reader::controlSymbol(QChar c)
{
    switch (c.unicode()) {
    case '\'': {
        m_groupStart = false;
        // Both hex digits must be present; otherwise only the quote is consumed and the following
        // characters are read as text.
        const int hi = m_pos < m_src.size() ? hexDigit(m_src[m_pos]) : -1;
        const int lo = m_pos + 1 < m_src.size() ? hexDigit(m_src[m_pos + 1]) : -1;
        if (hi >= 0 && lo >= 0) {
            m_pos += 2;
            hexByte(hi * 16 + lo);
        }
        return;
    }
    case '*':
        // \* marks the group as skippable only when it comes directly after the '{'.
        if (m_groupStart)
            m_ignorableNext = true;
        return;
    // A backslash before a line break is a paragraph end.
    case '\r':
    case '\n':
        word(u"par", false, 0);
        return;
    default:
        break;
    }
    m_groupStart = false;
    flushBytes();
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    switch (c.unicode()) {
    case '\\':
    case '{':
    case '}':
        text(c);
        break;
    case '~':
        text(QChar(QChar::Nbsp));
        break;
    case '-':
        text(QChar(QChar::SoftHyphen));
        break;
    case '_':
        text(QChar(0x2011));
        break;
    case '\t':
        text(u'\t');
        break;
    default:
        break; // \: \| and the like carry nothing a result shows
    }
}

void Reader::word(QStringView w, bool hasParam, int param)
{
    GroupState& s = st();
    // Both flags apply to this word only and are cleared before any return, so the next word is
    // never taken for a destination.
    const bool first = m_groupStart;
    const bool ignorable = m_ignorableNext;
    m_groupStart = false;
    m_ignorableNext = false;
    // "\b" and "\b1" switch a property on; "\b0" switches it off.
    const bool on = !hasParam || param != 0;

    if (first) {
        // A destination: the group's first word.
        if (w == u"fonttbl") {
            s.dest = Dest::FontTable;
            return;
        }
        if (w == u"colortbl") {
            s.dest = Dest::ColorTable;
            m_red = m_green = m_blue = -1;
            return;
        }
        if (w == u"pn") {
            s.dest = Dest::Pn;
            return;
        }
        if (w == u"listtable") {
            s.dest = Dest::ListTable;
            return;
        }
        if (w == u"listoverridetable") {
            s.dest = Dest::ListOverrideTable;
            return;
        }
        if (isPictureDestination(w)) {
            ++m_report.droppedPictures;
            skipGroup();
            return;
        }
        // The destinations this reader knows are matched before the \* test, so "{\*\listtable
        // ...}" is read while an unknown "{\*\foo ...}" is skipped.
        if (ignorable || isSkippedDestination(w)) {
            skipGroup();
            return;
        }
    }

    switch (s.dest) {
    case Dest::FontTable:
        if (w == u"f") {
            m_fontNow = param;
            m_fonts[param]; // an entry even when it names no font
        } else if (w == u"fcharset" && m_fontNow >= 0) {
            // A \cpg later in the same entry replaces the page that \fcharset gave.
            m_fonts[m_fontNow].codePage = codepage::ofCharset(param);
        } else if (w == u"cpg" && m_fontNow >= 0) {
            m_fonts[m_fontNow].codePage = param;
        }
        return;
    case Dest::ColorTable:
        if (w == u"red")
            m_red = std::clamp(param, 0, 255);
        else if (w == u"green")
            m_green = std::clamp(param, 0, 255);
        else if (w == u"blue")
            m_blue = std::clamp(param, 0, 255);
        return;
    case Dest::Pn:
        // Once \pnlvlblt has set Bullet, a later numbering word keeps it, except \pnlvlbody.
        // "\pnlvlblt\pndec" stays Bullet; "\pnlvlbody\pndec" is Number.
        if (w == u"pnlvlblt")
            s.pnKind = ListKind::Bullet;
        else if (w == u"pnlvlbody" || w == u"pndec" || w == u"pnucltr" || w == u"pnlcltr" || w == u"pnucrm"
                 || w == u"pnlcrm")
            s.pnKind = s.pnKind == ListKind::Bullet && w != u"pnlvlbody" ? ListKind::Bullet : ListKind::Number;
        return;
    case Dest::ListTable:
        if (w == u"list") {
            m_listId = -1;
            m_listNfc = -1;
        } else if ((w == u"levelnfc" || w == u"levelnfcn") && m_listNfc < 0) {
            m_listNfc = param;
            if (m_listId >= 0)
                m_listFormat[m_listId] = m_listNfc;
        } else if (w == u"listid") {
            m_listId = param;
            if (m_listNfc >= 0)
                m_listFormat[m_listId] = m_listNfc;
        }
        return;
    case Dest::ListOverrideTable:
        if (w == u"listid")
            m_overrideListId = param;
        else if (w == u"ls" && m_overrideListId >= 0)
            m_overrides[param] = m_overrideListId;
        return;
    case Dest::Text:
        break;
    }

    // Document.
    if (w == u"ansicpg") {
        // A zero or negative page keeps the previous one.
        if (param > 0)
            m_ansiPage = param;
        return;
    }
    if (w == u"deff") {
        m_defaultFont = param;
        return;
    }
    if (w == u"uc") {
        s.uc = std::clamp(param, 0, 10);
        return;
    }
    if (w == u"u") {
        if (!hasParam)
            return;
        text(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
        m_ucSkip = s.uc;
        return;
    }
    // Text.
    if (w == u"par" || w == u"sect" || w == u"page") {
        flushBytes();
        endParagraph();
        return;
    }
    if (w == u"line") {
        text(QChar(QChar::LineSeparator));
        return;
    }
    if (w == u"tab") {
        text(u'\t');
        return;
    }
    // Table cells become tabs and \row ends a paragraph, so each table row is read as one
    // tab-separated line.
    if (w == u"cell") {
        text(u'\t');
        return;
    }
    if (w == u"row") {
        endParagraph();
        return;
    }
    static const QHash<QString, char16_t> kSpecial = {
        {QStringLiteral("emdash"), 0x2014},  {QStringLiteral("endash"), 0x2013},    {QStringLiteral("bullet"), 0x2022},  {QStringLiteral("lquote"), 0x2018},
        {QStringLiteral("rquote"), 0x2019},  {QStringLiteral("ldblquote"), 0x201C}, {QStringLiteral("rdblquote"), 0x201D}, {QStringLiteral("emspace"), 0x2003},
        {QStringLiteral("enspace"), 0x2002}, {QStringLiteral("qmspace"), 0x2005},   {QStringLiteral("zwj"), 0x200D},     {QStringLiteral("zwnj"), 0x200C},
    };
    if (const auto it = kSpecial.constFind(w.toString()); it != kSpecial.cend()) {
        text(QChar(it.value()));
        return;
    }
    // Characters.
    CharState& ch = s.ch;
    if (w == u"plain") {
        // Resets all character properties, including the font, which goes back to -1 and so to
        // \deff.
        ch = CharState{};
    } else if (w == u"f") {
        ch.font = param;
    } else if (w == u"fs") {
        // A missing or zero size is ignored; any other size is clamped to 2..3276 half points.
        if (hasParam && param > 0)
            ch.halfPoints = std::clamp(param, 2, 3276);
    } else if (w == u"b") {
        ch.bold = on;
    } else if (w == u"i") {
        ch.italic = on;
    } else if (w == u"ul" || w == u"uld" || w == u"uldb" || w == u"uldash" || w == u"uldashd" || w == u"uldashdd"
               || w == u"ulth" || w == u"ulw" || w == u"ulwave" || w == u"uldb" || w == u"ulhwave") {
        ch.underline = on;
    } else if (w == u"ulnone") {
        ch.underline = false;
    } else if (w == u"strike" || w == u"striked") {
        ch.strike = on;
    } else if (w == u"cf") {
        // Negative indices become 0, the automatic colour.
        ch.fg = std::max(param, 0);
    } else if (w == u"highlight" || w == u"cb" || w == u"chcbpat") {
        ch.bg = std::max(param, 0);
    }
    // Paragraphs.
    else if (w == u"pard") {
        // Resets the paragraph properties, including list membership.
        s.para = ParaState{};
    } else if (w == u"ql") {
        s.para.align = Qt::AlignLeft;
    } else if (w == u"qc") {
        s.para.align = Qt::AlignHCenter;
    } else if (w == u"qr") {
        s.para.align = Qt::AlignRight;
    } else if (w == u"qj") {
        s.para.align = Qt::AlignJustify;
    } else if (w == u"li") {
        s.para.leftIndent = param;
    } else if (w == u"ri") {
        s.para.rightIndent = param;
    } else if (w == u"fi") {
        s.para.firstIndent = param;
    } else if (w == u"sb") {
        s.para.spaceBefore = param;
    } else if (w == u"sa") {
        s.para.spaceAfter = param;
    } else if (w == u"ls") {
        s.para.list = listOfOverride(param);
    }
    // Every other word is one this reader need not know.
}

ListKind Reader::listOfOverride(int ls) const
{
    if (ls <= 0)
        return ListKind::None;
    const auto o = m_overrides.constFind(ls);
    // An \ls with no override entry still shows as a bullet list.
    if (o == m_overrides.cend())
        return ListKind::Bullet;
    const auto f = m_listFormat.constFind(o.value());
    // 23 is the bullet, 255 no number at all: both show as bullets.
    if (f == m_listFormat.cend() || f.value() == 23 || f.value() == 255)
        return ListKind::Bullet;
    return ListKind::Number;
}

int Reader::codePageNow() const
{
    // Font -1 means the default font named by \deff.
    const int f = m_stack.back().ch.font >= 0 ? m_stack.back().ch.font : m_defaultFont;
    if (const auto it = m_fonts.constFind(f); it != m_fonts.cend() && it->codePage != 0)
        return it->codePage == 1252 ? m_ansiPage : it->codePage;
    return m_ansiPage;
}

void Reader::hexByte(int b)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const int page = codePageNow();
    // A change of page flushes the buffer, so the bytes of a multi-byte character stay together
    // and are decoded with the page they were written in.
    if (!m_bytes.isEmpty() && page != m_bytesPage)
        flushBytes();
    m_bytesPage = page;
    m_bytes.append(static_cast<char>(b));
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = m_bytes;
    m_bytes.clear();
    append(codepage::decode(bytes, m_bytesPage));
}

void Reader::text(QChar c)
{
    // Skipped fallback characters are consumed here and never reach the text.
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    // Buffered bytes are decoded first, so they keep their place before this character.
    flushBytes();
    append(QString(c));
}

void Reader::append(const QString& s)
{
    GroupState& g = st();
    switch (g.dest) {
    case Dest::FontTable:
        // A font's name is made of the characters up to its ';'. After the ';' m_fontNow is -1, so
        // text is ignored until the next \f. "{\f0 Serif;}" names font 0 "Serif".
        if (m_fontNow >= 0) {
            QString& name = m_fonts[m_fontNow].name;
            for (const QChar c : s) {
                if (c == u';')
                    m_fontNow = -1;
                else if (m_fontNow >= 0)
                    name.append(c);
                if (m_fontNow < 0)
                    break;
            }
        }
        return;
    case Dest::ColorTable:
        // Each ';' closes one colour entry; a ';' with no components is the automatic colour,
        // which makes index 0 automatic in the usual tables.
        for (const QChar c : s)
            if (c == u';') {
                if (m_red < 0 && m_green < 0 && m_blue < 0)
                    m_colors.emplace_back(); // the automatic colour
                else
                    m_colors.emplace_back(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
                m_red = m_green = m_blue = -1;
            }
        return;
    case Dest::Pn:
    case Dest::ListTable:
    case Dest::ListOverrideTable:
        return;
    case Dest::Text:
        break;
    }
    // Text in the same character state extends the last run instead of starting a new one.
    if (!m_runs.empty() && m_runs.back().ch == g.ch)
        m_runs.back().text += s;
    else
        m_runs.push_back({s, g.ch});
}

QColor Reader::color(int index) const
{
    // Index 0 and indices past the table give an invalid colour, so the run gets no colour of its
    // own.
    if (index <= 0 || index >= static_cast<int>(m_colors.size()))
        return {};
    return m_colors[index];
}

QTextCharFormat Reader::charFormat(const CharState& ch) const
{
    QTextCharFormat f;
    const int font = ch.font >= 0 ? ch.font : m_defaultFont;
    if (const auto it = m_fonts.constFind(font); it != m_fonts.cend() && !it->name.trimmed().isEmpty())
        f.setFontFamilies(QStringList{it->name.trimmed()});
    // Half points are halved: \fs24 gives 12 points.
    f.setFontPointSize(ch.halfPoints / 2.0);
    if (ch.bold)
        f.setFontWeight(QFont::Bold);
    if (ch.italic)
        f.setFontItalic(true);
    if (ch.underline)
        f.setFontUnderline(true);
    if (ch.strike)
        f.setFontStrikeOut(true);
    if (const QColor c = color(ch.fg); c.isValid())
        f.setForeground(c);
    if (const QColor c = color(ch.bg); c.isValid())
        f.setBackground(c);
    return f;
}

void Reader::endParagraph()
{
    const ParaState& p = st().para;
    QTextBlockFormat bf;
    bf.setAlignment(p.align);
    // List paragraphs take no left or first-line indent, leaving the indentation to the QTextList.
    if (p.list == ListKind::None) {
        if (p.leftIndent)
            bf.setLeftMargin(p.leftIndent / 20.0);
        if (p.firstIndent)
            bf.setTextIndent(p.firstIndent / 20.0);
    }
    if (p.rightIndent)
        bf.setRightMargin(p.rightIndent / 20.0);
    if (p.spaceBefore)
        bf.setTopMargin(p.spaceBefore / 20.0);
    if (p.spaceAfter)
        bf.setBottomMargin(p.spaceAfter / 20.0);

    // The paragraph mark takes the last run's format; an empty paragraph takes the current state's
    // format.
    const QTextCharFormat markFormat = charFormat(m_runs.empty() ? st().ch : m_runs.back().ch);
    if (m_firstBlock) {
        m_cursor.setBlockFormat(bf);
        m_cursor.setBlockCharFormat(markFormat);
        m_firstBlock = false;
    } else {
        m_cursor.insertBlock(bf, markFormat);
    }
    for (const Run& r : m_runs)
        m_cursor.insertText(r.text, charFormat(r.ch));
    m_runs.clear();

    // Consecutive paragraphs of the same kind join one list. A paragraph outside a list, or a
    // change of kind, ends it. Bullet, bullet, number gives two lists.
    if (p.list == ListKind::None) {
        m_list = nullptr;
    } else if (m_list && m_listKind == p.list) {
        m_list->add(m_cursor.block());
    } else {
        QTextListFormat lf;
        lf.setStyle(p.list == ListKind::Bullet ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
        m_list = m_cursor.createList(lf);
        m_listKind = p.list;
    }
    m_anyParagraph = true;
}

void Reader::finish()
{
    flushBytes();
    // The last paragraph has no \par of its own when its writer ended it with the
    // document; an empty one after a \par is the writer's paragraph mark.
    if (!m_runs.empty() || !m_anyParagraph)
        endParagraph();
    // The default font is set after all blocks have been written; it uses \deff's font name when
    // that name is not blank, and always the 12-point default size.
    QFont f = m_doc.defaultFont();
    if (const auto it = m_fonts.constFind(m_defaultFont); it != m_fonts.cend() && !it->name.trimmed().isEmpty())
        f.setFamilies(QStringList{it->name.trimmed()});
    f.setPointSizeF(kDefaultHalfPoints / 2.0);
    m_doc.setDefaultFont(f);
}

int pageOfHeader(const QByteArray& bytes)
{
    // Reads the first 512 bytes as Latin-1, where an ASCII control word reads the same in any
    // page. Without \ansicpg the page is 1252.
    static const QRegularExpression kPage(QStringLiteral("\\\\ansicpg(\\d+)"));
    const QRegularExpressionMatch m = kPage.match(QString::fromLatin1(bytes.left(512)));
    return m.hasMatch() ? m.captured(1).toInt() : 1252;
}

} // namespace

ReadReport read(QStringView text, QTextDocument& doc)
{
    // Text that does not start with "{\rtf" is loaded as plain text, and the report says it was
    // not RTF.
    if (!isRtf(text)) {
        doc.setPlainText(text.toString());
        ReadReport r;
        r.isRtf = false;
        return r;
    }
    return Reader(text, doc).run();
}

ReadReport read(const QByteArray& bytes, QTextDocument& doc)
{
    // Bytes outside escapes belong to the text's code page; the escapes themselves are
    // ASCII in every page.
    return read(codepage::decode(bytes, pageOfHeader(bytes)), doc);
}

} // namespace rtf
