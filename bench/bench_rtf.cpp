// A result template of five pages (43 lines each, as the caret's page indicator counts
// them): a centred bold title, sections with coloured headings, bulleted findings and
// text with accents and quotes. Read from RTF into the result box's document and written
// back, as opening and saving a result does: goal under 5 ms each.
#include "bench/BenchMain.h"
#include "rtf/Rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinesPerPage = 43;
constexpr int kPages = 5;

void fivePages(QTextDocument& doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat left;
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(16);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(0, 0, 128));
    QTextCharFormat plain;
    QTextCharFormat stress;
    stress.setFontItalic(true);
    stress.setFontUnderline(true);
    c.setBlockFormat(centred);
    c.insertText(QStringLiteral("COMPUTED TOMOGRAPHY OF THE WHOLE ABDOMEN"), title);
    for (int line = 1; line < kLinesPerPage * kPages; ++line) {
        if (line % 12 == 1) {
            c.insertBlock(left, plain);
            c.insertText(QStringLiteral("SECTION %1: FINDINGS").arg(line / 12 + 1), heading);
        } else if (line % 12 < 6) {
            c.insertBlock(left, plain);
            if (line % 12 == 2) {
                QTextListFormat bullets;
                bullets.setStyle(QTextListFormat::ListDisc);
                c.createList(bullets);
            }
            c.insertText(QStringLiteral("The patient's liver measures %1.%2 cm, "
                                        "with a smooth outline; no focal lesion is seen.")
                             .arg(12 + line % 5)
                             .arg(line % 10),
                         plain);
        } else {
            c.insertBlock(left, plain);
            c.insertText(QStringLiteral("Impression: "), plain);
            c.insertText(QStringLiteral("café-au-lait “benign”"), stress);
            c.insertText(QStringLiteral(" findings, unchanged from the study of 03/10/2026 — no follow-up needed."),
                         plain);
        }
    }
}

const QByteArray& fivePagesRtf()
{
    static const QByteArray text = [] {
        QTextDocument doc;
        fivePages(doc);
        return rtf::write(doc);
    }();
    return text;
}

// What a read must give back: the five pages' lines and their text as they were written.
bool sameFivePages(benchmark::State& state, const QTextDocument& doc)
{
    static const QString text = [] {
        QTextDocument original;
        fivePages(original);
        return original.toPlainText();
    }();
    return expectAnswer(state, QStringLiteral("lines read"), doc.blockCount(), kLinesPerPage * kPages)
        && expectAnswer(state, QStringLiteral("the text read"), doc.toPlainText(), text);
}

void BM_ReadFivePageResult(benchmark::State& state)
{
    const QString text = QString::fromLatin1(fivePagesRtf());
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(rtf::read(text, doc));
        state.PauseTiming();
        const bool right = sameFivePages(state, doc);
        if (!right)
            break;
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadFivePageResult)->Unit(benchmark::kMillisecond);

void BM_WriteFivePageResult(benchmark::State& state)
{
    QTextDocument doc;
    rtf::read(QString::fromLatin1(fivePagesRtf()), doc);
    QString written;
    for (auto _ : state) {
        written = rtf::writeText(doc);
        benchmark::DoNotOptimize(written);
    }
    // What was written reads back as the five pages.
    QTextDocument again;
    rtf::read(written, again);
    sameFivePages(state, again);
}
BENCHMARK(BM_WriteFivePageResult)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
