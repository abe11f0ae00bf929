/*
 * Tests the RTF reader and writer behind rtf::read and rtf::write by turning each resulting
 * QTextDocument into a one-line summary with describe and comparing it to an expected string.
 * readDescribed pairs a read with that summary and can hand back the ReadReport, which the
 * damaged-input cases check for truncation, stray braces and dropped pictures. buildResult makes
 * one document that several tests share: it is written, read back, rewritten, handed to the
 * external unrtf reader, and compared line by line. describe is the oracle for every case, so any
 * change to its notation changes every expected string here.
 */
#include "rtf/Rtf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

// Failures show the texts as text.
void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

// The document in one line: each paragraph as its alignment (L, C, R, J), "*" for a
// bullet and "#" for a number, then its runs, each with the properties it has beyond
// the document's default ([b], [i], [u], [s], [fg=#rrggbb], [bg=...], [pt=N] other than
// 12, [f=Family] other than the default), paragraphs joined by "|".
QString describe(const QTextDocument& doc)
{
    QStringList blocks;
    // Only a run whose first family differs from the document's default font gets an [f=...] mark,
    // so runs in the default family stay unmarked.
    const QString defaultFamily = doc.defaultFont().family();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment();
        // Only the horizontal bits are tested, centre first, then justify, then right, so a block
        // with no alignment set, or with AlignLeft, reads as "L".
        QString s = (a & Qt::AlignHCenter) ? QStringLiteral("C")
            : (a & Qt::AlignJustify)       ? QStringLiteral("J")
            : (a & Qt::AlignRight)         ? QStringLiteral("R")
                                           : QStringLiteral("L");
        // Only ListDecimal reads as "#"; every other list style, such as the ListDisc that
        // buildResult uses, reads as "*".
        if (const QTextList* l = b.textList())
            s += l->format().style() == QTextListFormat::ListDecimal ? QStringLiteral("#") : QStringLiteral("*");
        // The colon is always written, so an empty paragraph still appears as "L:", which several
        // cases expect.
        s += QLatin1Char(':');
        // Each fragment is a run with one character format; its marks come before its text, and a
        // run with nothing beyond the default adds no brackets, so plain "a" then bold "b" gives
        // "a[b]b".
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList p;
            // Weights from DemiBold (600) upward count as bold; Normal (400) does not.
            if (f.fontWeight() >= QFont::DemiBold)
                p << QStringLiteral("b");
            if (f.fontItalic())
                p << QStringLiteral("i");
            if (f.fontUnderline())
                p << QStringLiteral("u");
            if (f.fontStrikeOut())
                p << QStringLiteral("s");
            // hasProperty is used, not a colour comparison, so a run with no colour set stays
            // unmarked, while any colour set explicitly is printed.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                p << QStringLiteral("fg=") + f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                p << QStringLiteral("bg=") + f.background().color().name();
            // fontPointSize is 0 when no size is set, and 12 is taken as the default; for example
            // \fs48, in half-points, gives pt=24.
            if (f.fontPointSize() > 0 && f.fontPointSize() != 12)
                p << QStringLiteral("pt=") + QString::number(f.fontPointSize());
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty() && families.first() != defaultFamily)
                p << QStringLiteral("f=") + families.first();
            if (!p.isEmpty())
                s += QLatin1Char('[') + p.join(QLatin1Char(',')) + QLatin1Char(']');
            s += it.fragment().text();
        }
        blocks << s;
    }
    return blocks.join(QLatin1Char('|'));
}

// The report is copied out only when a pointer is given; the document is local and only its
// summary survives.
QString readDescribed(const char* rtfText, rtf::ReadReport* report = nullptr)
{
    QTextDocument doc;
    const rtf::ReadReport r = rtf::read(QString::fromUtf8(rtfText), doc);
    if (report)
        *report = r;
    return describe(doc);
}

} // namespace

// Each case pairs an RTF text with its summary; for instance \cf0 and \highlight0 return to no
// colour, so "auto" and " lo" carry no marks.
TEST(Rtf, ReadsTheFormattingAResultUses)
{
    const struct {
        const char* rtf;
        const char* expected;
    } cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 Hello\par})", "L:Hello"},
        {R"({\rtf1 a\b b\b0 c\i d\i0\ul e\ulnone\strike f\strike0 g})", "L:a[b]bc[i]d[u]e[s]fg"},
        {R"({\rtf1 {\b bold} plain {\i\ul both}\par})", "L:[b]bold plain [i,u]both"},
        {R"({\rtf1\b x\plain y})", "L:[b]xy"},
        {R"({\rtf1\pard\qc Title\par\pard\qr Right\par\pard\qj Just\par\pard Left})", "C:Title|R:Right|J:Just|L:Left"},
        {R"({\rtf1\qc a\par b\par\pard c})", "C:a|C:b|L:c"},
        {R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue128;}\cf1 red\cf0 auto\cf2 navy})",
         "L:[fg=#ff0000]redauto[fg=#000080]navy"},
        {R"({\rtf1{\colortbl;\red255\green255\blue0;}\highlight1 hi\highlight0  lo})", "L:[bg=#ffff00]hi lo"},
        {R"({\rtf1\fs48 big\fs18  small})", "L:[pt=24]big[pt=9] small"},
        {R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1\froman Times New Roman;}}\f1 x\f0 y})", "L:[f=Times New Roman]xy"},
        {R"({\rtf1\deff0{\fonttbl\f0\fswiss Arial;\f1 Courier New;}\f1 x})", "L:[f=Courier New]x"},
        // The code-page escapes.
        {R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'93q\'94 \'80})", "L:café “q” €"},
        {R"({\rtf1\uc1 \u1055?\u1088?\u1080? \u26085\'3f\u26412\'3f})", "L:При 日本"},
        {R"({\rtf1\uc2\u26085\'93\'fa x\uc0\u26412 y})", "L:日 x本y"},
        {R"({\rtf1\uc1\u-10179?\u-8704?})", "L:😀"},
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'cf\'f0\'e8})",
         "L:[f=Arial Cyr]При"},
        {R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "L:При"},
        // Bullets and numbers: WordPad's \pn and Word's list table.
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-720\li720 one\par{\pntext\f1\'b7\tab}two\par\pard after})",
         "L*:one|L*:two|L:after"},
        {R"({\rtf1\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}one\par{\pntext 2.\tab}two\par})", "L#:one|L#:two"},
        {R"({\rtf1{\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}}\listid7}{\list{\listlevel\levelnfc0{\leveltext\'02\'00.;}}\listid8}}{\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}{\listoverride\listid8\listoverridecount0\ls2}}{\listtext\'b7\tab}\pard\ls1 a\par{\listtext 1.\tab}\pard\ls2 b\par\pard c})",
         "L*:a|L#:b|L:c"},
        // Characters with words of their own.
        {R"({\rtf1 a\tab b\line c\emdash d\endash e\bullet f\~g\{h\}i\\j\lquote k\rquote\ldblquote l\rdblquote})",
         "L:a\tb\u2028c—d–e•f\u00a0g{h}i\\j‘k’“l”"},
        {"{\\rtf1 a\\\nb}", "L:a|L:b"},
        {R"({\rtf1 a\par})", "L:a"},
        {R"({\rtf1 a\par\par})", "L:a|L:"},
        {R"({\rtf1 a\cell b\cell\row c})", "L:a\tb\t|L:c"},
        // What the reader does not know is left out, the text around it kept.
        {R"({\rtf1\foo12\bar a{\*\unknown stuff {nested}}b{\info{\title T}{\author A}}c{\stylesheet{\s0 Normal;}}d})", "L:abcd"},
        {R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} end})", "L:see link end"},
        {R"({\rtf1 a{\pict\pngblip 89504e47}b{\*\shppict{\pict\bin3 }}}}}c{\object{\objdata 0102}}d})", "L:abcd"},
        {R"({\rtf1 {\header page head}body{\footnote note}})", "L:body"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;}\par})", "L:"},
        {R"({\rtf1})", "L:"},
    };
    // The RTF source goes into the failure message so a failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ(readDescribed(c.rtf), QString::fromUtf8(c.expected)) << c.rtf;
}

// Each case also gives the report it must produce; for example "a}}b}c}" closes the document group
// after "a", then meets three unmatched closing braces, keeps "abc" and counts 3.
TEST(Rtf, ReadsADamagedTextAsFarAsItGoesAndSaysSo)
{
    const struct {
        const char* rtf;
        const char* expected;
        bool truncated;
        int strayBraces;
        int pictures;
    } cases[] = {
        {R"({\rtf1 abc)", "L:abc", true, 0, 0},
        {R"({\rtf1 {\b abc\par def)", "L:[b]abc|L:[b]def", true, 0, 0},
        {R"({\rtf1 a}}b}c})", "L:abc", false, 3, 0},
        {R"({\rtf1 a{\pict 0102)", "L:a", true, 0, 1},
        {R"({\rtf1 a\')", "L:a", true, 0, 0},
        {R"({\rtf1 a\'zz b})", "L:azz b", false, 0, 0},
        {R"({\rtf1 a\u)", "L:a", true, 0, 0},
        {R"({\rtf1 a\)", "L:a", true, 0, 0},
        {R"({\rtf1 \fs99999999999999999999 x\cf99 y\f77 z\uc999999\u65 ??? w})", "L:[pt=1638]xyzA", false, 0, 0},
        {R"({\rtf1 x\bin99999999999 y})", "L:x", true, 0, 0},
        {R"({\rtf1 x{\*\pn\pnlvlblt)", "L:x", true, 0, 0},
        {R"({\rtf1{\colortbl;\red300\green-5\blue7}})", "L:", false, 0, 0},
    };
    for (const auto& c : cases) {
        rtf::ReadReport r;
        EXPECT_EQ(readDescribed(c.rtf, &r), QString::fromUtf8(c.expected)) << c.rtf;
        EXPECT_EQ(r.truncated, c.truncated) << c.rtf;
        EXPECT_EQ(r.strayBraces, c.strayBraces) << c.rtf;
        EXPECT_EQ(r.droppedPictures, c.pictures) << c.rtf;
        // clean() must hold exactly when none of the three problems occurred, and message() must
        // be empty exactly when the read was clean.
        EXPECT_EQ(r.clean(), !c.truncated && !c.strayBraces && !c.pictures) << c.rtf;
        EXPECT_EQ(r.message().isEmpty(), r.clean()) << c.rtf;
    }
}

TEST(Rtf, HugeOrEndlessInputLoadsWhatItCan)
{
    // A 10 MB picture between two words, whole and cut off.
    QByteArray picture = "{\\rtf1 before{\\pict\\pngblip ";
    // 10 × 1024 × 1024 gives 10,485,760 bytes of picture data.
    picture += QByteArray(10 * 1024 * 1024, 'a');
    QTextDocument doc;
    // A closed picture is dropped and counted but does not mark the read as damaged, and the text
    // after it is kept.
    rtf::ReadReport r = rtf::read(picture + "}after}", doc);
    EXPECT_EQ(describe(doc), QStringLiteral("L:beforeafter"));
    EXPECT_EQ(r.droppedPictures, 1);
    EXPECT_FALSE(r.damaged());
    // The same document is reused, and the expected "L:before" shows that a read replaces what the
    // document held before.
    r = rtf::read(picture, doc);
    EXPECT_EQ(describe(doc), QStringLiteral("L:before"));
    EXPECT_TRUE(r.truncated);

    // Nothing but opening braces, then text.
    r = rtf::read(QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "deep", doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("deep"));
    EXPECT_TRUE(r.truncated);
}

TEST(Rtf, PlainTextIsTakenAsItStands)
{
    QTextDocument doc;
    // Text that is not RTF, braces and quotes included, is loaded verbatim, with isRtf false and
    // no message.
    const rtf::ReadReport r = rtf::read(QStringLiteral("O'Neil said `hi`\n{not rtf}"), doc);
    EXPECT_FALSE(r.isRtf);
    EXPECT_TRUE(r.message().isEmpty());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("O'Neil said `hi`\n{not rtf}"));
    // An empty input empties the reused document.
    rtf::read(QString(), doc);
    EXPECT_EQ(doc.toPlainText(), QString());
}

namespace {

// A result as the editor makes one: a centred bold coloured title, a bulleted and a
// numbered list, and text that tries the escapes.
void buildResult(QTextDocument& doc)
{
    // Arial at 12 points is the default, so runs with no size or family of their own need no pt or
    // f marks in describe.
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(16);
    title.setForeground(QColor(0, 0, 128));
    // The title is bold, 16 points and navy, so it summarises as "C:[b,fg=#000080,pt=16]ULTRASOUND
    // REPORT".
    c.insertText(QStringLiteral("ULTRASOUND REPORT"), title);

    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    // The new block takes an empty character format, so the title's formatting does not carry
    // over.
    c.insertBlock(left, QTextCharFormat());
    c.insertText(QStringLiteral("Patient's liver: "), QTextCharFormat());
    QTextCharFormat red;
    red.setForeground(Qt::red);
    red.setFontItalic(true);
    c.insertText(QStringLiteral("normal"), red);
    QTextCharFormat mono;
    mono.setFontFamilies({QStringLiteral("Courier New")});
    mono.setFontUnderline(true);
    // The backtick, braces and backslash test the writer's escaping of characters that have a
    // meaning in RTF.
    c.insertText(QStringLiteral(" `code` {braces} back\\slash"), mono);

    c.insertBlock(left, QTextCharFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertText(QStringLiteral("Liver: 14.2 cm\tright lobe"));
    // A bare insertBlock keeps the list format, so this block is the second bullet.
    c.insertBlock();
    QTextCharFormat struck;
    struck.setFontStrikeOut(true);
    struck.setBackground(Qt::yellow);
    c.insertText(QStringLiteral("Gallbladder: no stones"), struck);

    // A block with the plain left format, not a bare insertBlock, keeps the numbered list apart
    // from the bullets.
    c.insertBlock(left, QTextCharFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbers);
    // Latin, Greek, Cyrillic, CJK and an emoji outside the BMP test the writer's Unicode escapes.
    c.insertText(QStringLiteral("Café, naïve, Ελληνικά"));
    c.insertBlock();
    c.insertText(QStringLiteral("Русский, 日本語 — “quoted” 😀"));

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, QTextCharFormat());
    // The LineSeparator breaks the line inside one right-aligned paragraph instead of starting a
    // new one.
    c.insertText(QStringLiteral("Dr. O'Neil") + QChar(QChar::LineSeparator) + QStringLiteral("Radiologist"));
    // The trailing empty paragraph must also survive, much as "a\par\par" reads as "L:a|L:".
    c.insertBlock(left, QTextCharFormat());
}

} // namespace

TEST(Rtf, WhatItWritesReadsBackTheSame)
{
    QTextDocument doc;
    buildResult(doc);
    const QByteArray written = rtf::write(doc);
    // Every written byte must be printable ASCII or a newline, so every non-ASCII character has to
    // reach the file as an escape.
    for (const char ch : written)
        ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "not 7-bit: " << int(ch);

    QTextDocument back;
    const rtf::ReadReport r = rtf::read(written, back);
    EXPECT_TRUE(r.clean()) << r.message().toStdString();
    EXPECT_EQ(describe(back), describe(doc));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // Rewriting what was read back must give identical bytes.
    EXPECT_EQ(rtf::write(back), written);
    // writeText must give the same text as write, read as Latin-1.
    EXPECT_EQ(rtf::writeText(back), QString::fromLatin1(written));

    QTextDocument empty;
    QTextDocument emptyBack;
    rtf::read(rtf::write(empty), emptyBack);
    // Even an empty document writes RTF that reads back as one empty left paragraph.
    EXPECT_EQ(describe(emptyBack), QStringLiteral("L:"));
}

TEST(Rtf, AnotherReaderReadsTheSameText)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    // The test fails, not skips, when unrtf is not on the PATH.
    ASSERT_FALSE(unrtf.isEmpty()) << "unrtf is missing (installed by scripts/setup.sh)";
    QTextDocument doc;
    buildResult(doc);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("result.rtf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf::write(doc));
    f.close();

    QProcess p;
    // unrtf converts the file to HTML without pictures, and Qt then parses that HTML into a second
    // document for comparison.
    p.start(unrtf, {QStringLiteral("--html"), QStringLiteral("--nopict"), path});
    // The wait is capped at 30,000 ms, so a hung process fails the test.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QTextDocument html;
    html.setHtml(QString::fromUtf8(p.readAllStandardOutput()));

    // Line by line, without the list markers each reader draws its own way and without
    // the blanks around them.
    auto lines = [](QString text) {
        // Line separators become newlines and no-break spaces become spaces, so both readers'
        // plain text splits and compares alike.
        text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n')).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        QStringList out;
        for (QString line : text.split(QLatin1Char('\n'))) {
            line = line.simplified();
            // A leading "•", "·" or number with a dot is removed with the spaces after it, since
            // each reader draws list markers its own way.
            static const QRegularExpression kMarker(QStringLiteral("^(•|·|\\d+\\.)\\s*"));
            line.remove(kMarker);
            // Blank lines are dropped because the two readers put blank lines in different places.
            if (!line.isEmpty())
                out << line;
        }
        return out;
    };
    EXPECT_EQ(lines(html.toPlainText()), lines(doc.toPlainText())) << html.toPlainText().toStdString();
}

TEST(Rtf, OtherWritersSamples)
{
    const struct {
        const char* file;
        const char* expected;
    } cases[] = {
        {"pandoc-abdomen.rtf",
         "L:[b,pt=18]Ultrasound of the Whole Abdomen"
         "|L:The [b]liver is normal in size with [i]smooth outline and homogeneous echo pattern. The patient’s "
         "gallbladder shows [s]no stones; “no” pericholecystic fluid."
         "|L:•\tLiver: 14.2 cm|L:•\tSpleen: 9.8 cm|L:•\tKidneys: normal|L:1.\tNormal liver|L:2.\tNo gallstones"
         "|L:Impression: café-au-lait, naïve, Ελληνικά, Русский, 日本語 — [f=Courier]code back`quote."},
        {"wordpad-style-ecg.rtf",
         "C:[b,fg=#000080,pt=16]ELECTROCARDIOGRAM REPORT|L:|L:[pt=10]Rhythm: [u,pt=10]sinus rhythm[pt=10], rate 78/min."
         "|L*:[pt=10]PR interval 0.16 s|L*:[pt=10]QRS axis +60°|L*:[i,fg=#ff0000,pt=10]No ST changes"
         "|R:[pt=10]Reader: Dr. O'Neil – [pt=10,f=Times New Roman CYR]Пример"},
        {"word-style-xray.rtf",
         "C:[b,fg=#0000ff,pt=14,f=Arial]CHEST PA VIEW|L:[pt=11,f=Arial]Findings:"
         "|L*:[pt=11,f=Arial]The lungs are clear.|L*:[bg=#ffff00,pt=11,f=Arial]Heart[pt=11] [pt=11,f=Arial]is not "
         "enlarged.|L#:[pt=11,f=Arial]Normal chest.|R:[i,pt=11,f=Arial]Rosario “Charo” Ferrer"},
    };
    for (const auto& c : cases) {
        // BREVANTA_SOURCE_DIR supplies the source tree at build time, so the sample files are read
        // from the source tree, not from the build directory.
        QFile f(QStringLiteral(BREVANTA_SOURCE_DIR "/tests/rtf/samples/") + QLatin1String(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        QTextDocument doc;
        const rtf::ReadReport r = rtf::read(f.readAll(), doc);
        EXPECT_TRUE(r.clean()) << c.file << ": " << r.message().toStdString();
        // In the pandoc sample, list markers arrive as plain text ("•\t", "1.\t") with no list
        // format, so those paragraphs read as "L:", not "L*" or "L#".
        EXPECT_EQ(describe(doc), QString::fromUtf8(c.expected)) << c.file;
        // And what we write of it reads back the same.
        QTextDocument again;
        // Each sample must also survive the writer: the document written out and read back must
        // give the same summary.
        rtf::read(rtf::write(doc), again);
        EXPECT_EQ(describe(again), describe(doc)) << c.file;
    }
}
