// Long work on a report tells its progress and stops when the user cancels it: the
// report's preparation before the viewer opens, its PDF and its printing.
#include "data/Globals.h"
#include "platform/Report.h"
#include "platform/ReportError.h"
#include "platform/ReportGlyphs.h"
#include "platform/ReportOutput.h"
#include "platform/ReportViewControl.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Records what it is told, and answers "stop" once `cancelAt` steps were told.
class ScriptedProgress : public ReportProgressService {
public:
    ReportProgress start(const QString& what, QWidget*) override
    {
        works << what;
        return [this](int done, int total) {
            steps.push_back({done, total});
            return cancelAt < 0 || int(steps.size()) <= cancelAt;
        };
    }
    QStringList works;
    std::vector<std::pair<int, int>> steps;
    int cancelAt = -1;
};

class ReportProgressTest : public DbTest {
protected:
    // The reports here read tables of the test's own.
    TestsOwnSql own;
    void SetUp() override
    {
        DbTest::SetUp();
        setReportProgressService(&progress);
        exec(QStringLiteral("CREATE TABLE Clinical_Area..tbTestLine (N INTEGER)"));
        exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
                            "INSERT INTO Clinical_Area..tbTestLine SELECT x FROM n"));
    }
    std::shared_ptr<Report> lines()
    {
        auto r = Report::fromText(QStringLiteral("[Report]\n[Query]\nSELECT N FROM Clinical_Area..tbTestLine ORDER BY N\n"
                                                 "[Detail]\n| Line {N}\n[PageFooter]\n| Page {PageNumber} of {TotalPages}\n"),
                                  QStringLiteral("/reports/Lines.rpt"));
        r->setConnection(&db());
        G.CurrentReport = r;
        return r;
    }
    ScriptedProgress progress;
};

} // namespace

TEST_F(ReportProgressTest, CancellingThePreparationOpensNoViewer)
{
    // The viewer prepares the first page and the first thousand rows before it opens
    // (the rest is laid out behind them): asked at the start and at the 512th row.
    progress.cancelAt = 1;
    ShowReportViewer(lines(), false, QStringLiteral("Lines"), false); // no viewer expected
    EXPECT_EQ(progress.works, QStringList{QStringLiteral("Preparing the report...")});
    EXPECT_EQ(progress.steps.size(), 2u);
    EXPECT_FALSE(G.CurrentReport);
    EXPECT_EQ(ShowReportViewerDetached(lines(), false, QStringLiteral("Lines")), nullptr);
}

TEST_F(ReportProgressTest, ThePreparationTellsItsProgressAndTheExportStopsWhenCancelled)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        // The rest of the report, laid out now instead of behind the first pages.
        ASSERT_FALSE(v->CRViewer1->layoutFinished());
        ASSERT_TRUE(v->CRViewer1->finishLayout());
        ASSERT_GT(v->CRViewer1->pageCount(), 20);
        // Every step counted up to the whole.
        ASSERT_GE(progress.steps.size(), 2u);
        for (size_t i = 1; i < progress.steps.size(); ++i) {
            EXPECT_GT(progress.steps[i].first, progress.steps[i - 1].first);
            EXPECT_LT(progress.steps[i].first, progress.steps[i].second);
        }
        progress.steps.clear();
        progress.cancelAt = 5;
        EXPECT_FALSE(v->CRViewer1->ExportReportTo(pdf));
        EXPECT_FALSE(QFile::exists(pdf)) << "an unfinished PDF is removed";
        EXPECT_EQ(progress.steps.size(), 6u);
        EXPECT_EQ(progress.steps.back(), std::make_pair(5, v->CRViewer1->pageCount()));

        progress.cancelAt = -1;
        EXPECT_TRUE(v->CRViewer1->ExportReportTo(pdf));
        EXPECT_TRUE(QFile::exists(pdf));
        v->cmdClose_Click();
    });
    ShowReportViewer(lines(), false, QStringLiteral("Lines"), false);
    EXPECT_EQ(progress.works, (QStringList{QStringLiteral("Preparing the report..."), QStringLiteral("Preparing the report..."),
                                           QStringLiteral("Writing the PDF file..."), QStringLiteral("Writing the PDF file...")}));
}

TEST_F(ReportProgressTest, CancelledPrintingWithdrawsTheJob)
{
    const ReportDocument doc = lines()->render();
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    SetUpPrinter(printer, doc);
    int told = 0;
    EXPECT_THROW(PrintReportPages(doc, printer, [&](int, int) { return ++told < 3; }), ReportCancelled);
    EXPECT_EQ(told, 3);
}

TEST(ReportGlyphsTest, PlainTextMeasuresAsTheTextLayoutDoes)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(133);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    ReportGlyphs glyphs(font);
    const QFontMetricsF metrics(font);
    for (const QString text : {QStringLiteral("DELA CRUZ, JUAN (30000131)"), QStringLiteral("02/01/2026 12:00 AM"),
                               QStringLiteral("-1,250.50"), QStringLiteral("PEÑA, NIÑA JOSÉ"), QStringLiteral("")}) {
        EXPECT_NEAR(glyphs.width(text), metrics.horizontalAdvance(text), 0.5) << text.toStdString();
        QGlyphRun run;
        double width = -1;
        ASSERT_TRUE(glyphs.run(text, run, width)) << text.toStdString();
        EXPECT_EQ(run.glyphIndexes().size(), text.size());
        EXPECT_DOUBLE_EQ(width, glyphs.width(text));
    }
    // Letters a ligature would join are measured as they are drawn, one by one: never
    // narrower than the joined ones.
    EXPECT_GE(glyphs.width(QStringLiteral("Office fees")), metrics.horizontalAdvance(QStringLiteral("Office fees")));
    // Another script, a combining mark, a tab: measured the general way.
    for (const QString text : {QStringLiteral("\u0645\u0631\u062d\u0628\u0627"), QStringLiteral("Jose\u0301"), QStringLiteral("A\tB")})
        EXPECT_LT(glyphs.width(text), 0) << text.toStdString();
}
