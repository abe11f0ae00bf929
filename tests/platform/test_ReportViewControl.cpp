// The viewer shows a long report's first page as soon as it is laid out and lays out
// the rest behind it: the page shown first is the report's page 1, the pages laid out
// behind it are those of the whole report, and whatever needs every page (Print,
// Export, the last page) waits for them.
#include "platform/Report.h"
#include "platform/ReportError.h"
#include "platform/ReportOutput.h"
#include "platform/ReportViewControl.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <cstring>
#include <functional>

namespace {

// Records what it is told; answers "stop" once `cancelAt` steps were told.
class CountingProgress : public ReportProgressService {
public:
    ReportProgress start(const QString& what, QWidget*) override
    {
        works << what;
        return [this](int, int) { return cancelAt < 0 || ++told <= cancelAt; };
    }
    QStringList works;
    int told = 0;
    int cancelAt = -1;
};

// A printer that keeps the pages it was given.
class KeepingPrinter : public ReportPrintService {
public:
    bool print(const ReportDocument& doc, QWidget*) override
    {
        ++calls;
        printed = doc.allText();
        pages = doc.pageCount();
        return true;
    }
    int calls = 0;
    int pages = 0;
    QString printed;
};

// 3,000 lines in six groups of 500, with group totals, a grand total and "Page x of y"
// in the page footer: about sixty pages.
class ReportViewControlTest : public DbTest {
protected:
    // The reports here read tables of the test's own.
    TestsOwnSql own;
    void SetUp() override
    {
        DbTest::SetUp();
        m_progress = setReportProgressService(&progress);
        m_printer = setReportPrintService(&printer);
        exec(QStringLiteral("CREATE TABLE Clinical_Area..tbTestLine (N INTEGER)"));
        exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
                            "INSERT INTO Clinical_Area..tbTestLine SELECT x FROM n"));
        whole = lines()->render();
        ASSERT_GT(whole.pageCount(), 40);
    }
    void TearDown() override
    {
        setReportPrintService(m_printer);
        setReportProgressService(m_progress);
        DbTest::TearDown();
    }
    std::shared_ptr<Report> lines()
    {
        auto r = Report::fromText(QStringLiteral("[Report]\nTitle = Lines\n[Query]\n"
                                                 "SELECT N, (N - 1) / 500 AS Grp, N * 1.5 AS Amount "
                                                 "FROM Clinical_Area..tbTestLine ORDER BY N\n"
                                                 "[Columns]\nLine 40 left\nLabel 40 left\nAmount 30 right #,##0.00\n"
                                                 "[Group Grp]\nBy = {Grp}\nTree = {Grp}\n"
                                                 "[PageHeader]\n| Lines of the test\n"
                                                 "[GroupHeader Grp]\nbold | {Grp}\n"
                                                 "[Detail]\n| Line {N} | {Grp} | {Amount}\n"
                                                 "[GroupFooter Grp]\n| | Total of {Grp} | {Sum(Amount)}\n"
                                                 "[ReportFooter]\n| | GRAND TOTAL | {Sum(Amount)}\n"
                                                 "[PageFooter]\n| Page {PageNumber} of {TotalPages}\n"),
                                  QStringLiteral("/reports/Lines.rpt"));
        r->setConnection(&db());
        return r;
    }
    // Lets the program's events run until the viewer has laid out every page.
    static void untilLaidOut(ReportViewControl& v)
    {
        for (int i = 0; i < 100000 && !v.layoutFinished(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(v.layoutFinished());
    }
    // Page 1 as the whole report has it, with the count of pages not known yet.
    QString firstPageBeforeTheCount() const
    {
        QString page = whole.pageText(0);
        page.replace(QStringLiteral("Page 1 of %1").arg(whole.pageCount()), QStringLiteral("Page 1 of ..."));
        return page;
    }
    CountingProgress progress;
    KeepingPrinter printer;
    ReportDocument whole;

private:
    ReportProgressService* m_progress = nullptr;
    ReportPrintService* m_printer = nullptr;
};

} // namespace

TEST_F(ReportViewControlTest, TheFirstPageIsShownBeforeTheRestIsLaidOutAndTheRestFollowsBehindIt)
{
    ReportViewControl v;
    v.resize(900, 700);
    const auto report = lines();
    v.setReportSource(report);
    ASSERT_FALSE(v.layoutFinished());
    const int ready = v.pageCount();
    EXPECT_GE(ready, 1);
    EXPECT_LT(ready, whole.pageCount());
    EXPECT_EQ(v.currentPage(), 0);
    EXPECT_EQ(v.lblPage->text(), QStringLiteral("Page 1 of %1+").arg(ready));
    EXPECT_TRUE(v.cmdLast->isEnabled());
    // The page shown is the report's page 1: its rows, its header and its footer, the
    // count of pages in it still to come.
    EXPECT_EQ(v.document().pageText(0), firstPageBeforeTheCount());
    EXPECT_EQ(v.trvGroups->topLevelItemCount(), 0);

    // Next beyond the pages laid out lays out the next one.
    for (int p = 1; p <= ready; ++p)
        v.cmdNext_Click();
    EXPECT_EQ(v.currentPage(), ready);
    EXPECT_TRUE(v.document().pageText(ready).endsWith(QStringLiteral("Page %1 of ...").arg(ready + 1)));
    v.cmdFirst_Click();

    // The rest is laid out between the program's events, with no progress window: then
    // every page is the whole report's, page 1 with its count, and the group tree is
    // there.
    const qsizetype told = progress.works.size();
    untilLaidOut(v);
    EXPECT_EQ(progress.works.size(), told);
    EXPECT_EQ(v.pageCount(), whole.pageCount());
    EXPECT_EQ(v.document().allText(), whole.allText());
    EXPECT_EQ(v.lblPage->text(), QStringLiteral("Page 1 of %1").arg(whole.pageCount()));
    EXPECT_EQ(v.trvGroups->topLevelItemCount(), 6);
    v.cmdLast_Click();
    EXPECT_EQ(v.currentPage(), whole.pageCount() - 1);
    EXPECT_TRUE(v.document().pageText(v.currentPage()).contains(QStringLiteral("GRAND TOTAL | 6,752,250.00")));
}

TEST_F(ReportViewControlTest, WhatNeedsEveryPageRightAfterTheFirstWaitsForTheRest)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    struct Case {
        const char* what;
        std::function<void(ReportViewControl&)> act;
    };
    const Case cases[] = {
        {"Print", [](ReportViewControl& v) { EXPECT_TRUE(v.PrintReport()); }},
        {"Export", [&](ReportViewControl& v) { EXPECT_TRUE(v.ExportReportTo(pdf)); }},
        {"the last page", [](ReportViewControl& v) { v.cmdLast_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportViewControl v;
        v.resize(900, 700);
        const auto report = lines();
        v.setReportSource(report);
        ASSERT_FALSE(v.layoutFinished());
        c.act(v);
        EXPECT_TRUE(v.layoutFinished());
        EXPECT_EQ(v.document().allText(), whole.allText());
        EXPECT_EQ(progress.works.last(), QString::fromLatin1(std::strcmp(c.what, "Export") == 0 ? "Writing the PDF file..."
                                                                                               : "Preparing the report..."));
    }
    // The printer got every page, each with the count.
    EXPECT_EQ(printer.calls, 1);
    EXPECT_EQ(printer.pages, whole.pageCount());
    EXPECT_EQ(printer.printed, whole.allText());

    // The file holds every page and the grand total, as a reader reads it.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing (poppler-utils, installed by scripts/setup.sh)";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count(QLatin1Char('\f')), whole.pageCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(whole.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("GRAND TOTAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("6,752,250.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("of ...")));
}

TEST_F(ReportViewControlTest, ACancelledWaitPrintsNothingAndTheLayoutGoesOnBehindThePage)
{
    ReportViewControl v;
    v.resize(900, 700);
    const auto report = lines();
    v.setReportSource(report);
    ASSERT_FALSE(v.layoutFinished());
    progress.told = 0;
    progress.cancelAt = 0;
    EXPECT_FALSE(v.PrintReport());
    EXPECT_FALSE(v.ExportReportTo(QDir::temp().filePath(QStringLiteral("never-written.pdf"))));
    EXPECT_EQ(printer.calls, 0);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("never-written.pdf"))));
    EXPECT_FALSE(v.layoutFinished());
    EXPECT_EQ(v.currentPage(), 0);
    progress.cancelAt = -1;
    untilLaidOut(v);
    EXPECT_EQ(v.document().allText(), whole.allText());
}

TEST_F(ReportViewControlTest, AShortReportIsShownWhole)
{
    exec(QStringLiteral("DELETE FROM Clinical_Area..tbTestLine WHERE N > 120"));
    const ReportDocument few = lines()->render();
    ASSERT_GE(few.pageCount(), 2);
    ReportViewControl v;
    const auto report = lines();
    v.setReportSource(report);
    EXPECT_TRUE(v.layoutFinished());
    EXPECT_EQ(v.document().allText(), few.allText());
    EXPECT_EQ(v.lblPage->text(), QStringLiteral("Page 1 of %1").arg(few.pageCount()));
    EXPECT_EQ(v.trvGroups->topLevelItemCount(), 1);
}

TEST_F(ReportViewControlTest, LaidOutAPartAtATimeTheReportIsTheOneLaidOutAtOnce)
{
    // However the layout is cut (a page at a time, short slices, pages framed early
    // on the way), the finished pages are the same.
    ReportLayout layout(lines());
    int page = 0;
    while (!layout.finished()) {
        ASSERT_TRUE(layout.layOutTo(page));
        layout.readyToShow(page);
        if (!layout.finished())
            EXPECT_TRUE(layout.document().pageText(page).endsWith(QStringLiteral("Page %1 of ...").arg(page + 1)));
        layout.layOutFor(std::chrono::microseconds(50));
        page += 3;
    }
    EXPECT_EQ(layout.take().allText(), whole.allText());

    // An error met on the way is told by the call that met it and by every call after.
    auto broken = Report::fromText(QStringLiteral("[Report]\n[Query]\nSELECT N FROM Clinical_Area..tbTestLine ORDER BY N\n"
                                                  "[Formulas]\nLoop = {@Loop} + 1\n"
                                                  "[Detail]\n| {N} {IIf(N > 2000, @Loop, \"\")}\n"),
                                   QStringLiteral("/reports/Broken.rpt"));
    broken->setConnection(&db());
    ReportLayout failing(broken);
    EXPECT_TRUE(failing.layOutTo(0));
    EXPECT_THROW(failing.layOutAll(), ReportError);
    EXPECT_THROW(failing.layOutTo(0), ReportError);
}
