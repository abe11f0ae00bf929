// The viewer shows a long report's first page as soon as it is laid out and lays out
// the rest behind it: the page shown first is the report's page 1, the pages laid out
// behind it are those of the whole report, and whatever needs every page (Print,
// Export, the last page) waits for them. When the report's groups follow its query's
// order, the rows after the first page are read behind it too.
#include "platform/Report.h"
#include "platform/ReportError.h"
#include "platform/ReportOutput.h"
#include "platform/ReportViewControl.h"
#include "db/StandIns.h"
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
#include <stdexcept>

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

// 3,000 lines in six groups of 500, in the groups' order, with group totals, a grand
// total and "Page x of y" in the page footer: about sixty pages.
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
                                                 "FROM Clinical_Area..tbTestLine ORDER BY Grp, N\n"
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
    // Departments of 1,000 lines, the laboratory's written "LB" and "lb": the database
    // sorts the two alike, so their lines come mixed, while the report groups them apart.
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbTestCharge (N INTEGER, Dept VARCHAR(5) COLLATE NOCASE, Amount REAL)"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestCharge SELECT N, CASE WHEN N > 2000 THEN 'XR' WHEN N % 700 = 0 "
                        "THEN 'lb' WHEN N <= 1000 THEN 'LB' ELSE 'CT' END, N * 1.5 FROM Clinical_Area..tbTestLine"));
    const QString footer = QStringLiteral("[PageFooter]\n| Page {PageNumber} of {TotalPages}\n");
    const QString columns = QStringLiteral("[Columns]\nLine 40 left\nLabel 40 left\nAmount 30 right #,##0.00\n");
    struct Case {
        const char* what;
        QString text;
        int startsAgain;
    };
    const Case cases[] = {
        {"groups in the query's order, read as laid out", QString(), 0},
        {"groups the query does not order by, read whole first",
         QStringLiteral("[Report]\n[Query]\nSELECT N, (N - 1) / 500 AS Grp, N * 1.5 AS Amount FROM Clinical_Area..tbTestLine "
                        "ORDER BY N DESC\n")
             + columns
             + QStringLiteral("[Group Grp]\nBy = {Grp}\n[GroupHeader Grp]\n| {Grp}\n[Detail]\n| Line {N} | | {Amount}\n"
                              "[GroupFooter Grp]\n| | Total | {Sum(Amount)}\n")
             + footer,
         0},
        {"nested groups, each header counting its group's lines and the tree summing them",
         QStringLiteral("[Report]\n[Query]\nSELECT N, (N - 1) / 500 AS Grp, (N - 1) / 100 AS Hundred, N * 1.5 AS Amount "
                        "FROM Clinical_Area..tbTestLine ORDER BY Grp, Hundred, N\n")
             + columns
             + QStringLiteral("[Formulas]\nWorth = Sum(Amount)\n[Group Grp]\nBy = {Grp}\nTree = {Grp} & \" \" & {@Worth}\n"
                              "RepeatHeader = yes\n[Group Hundred]\nBy = {Hundred}\n"
                              "[GroupHeader Grp]\nbold | Group {Grp} | {Count()} lines\n[GroupHeader Hundred]\n| {Hundred} "
                              "| {Count()} lines\n[Detail]\n| Line {N} | | {Amount}\n[GroupFooter Hundred]\n| | | {Sum(Amount)}\n"
                              "[ReportFooter]\n| | GRAND TOTAL | {Sum(Amount)}\n")
             + footer,
         0},
        {"the whole report's sum in the page header",
         QStringLiteral("[Report]\n[Query]\nSELECT N, N * 1.5 AS Amount FROM Clinical_Area..tbTestLine ORDER BY N\n") + columns
             + QStringLiteral("[PageHeader]\n| Lines worth {Sum(Amount)}\n[Detail]\n| Line {N} | | {Amount}\n") + footer,
         0},
        {"keys the database sorts alike",
         QStringLiteral("[Report]\n[Query]\nSELECT N, Dept, Amount FROM Clinical_Area..tbTestCharge ORDER BY Dept, N\n") + columns
             + QStringLiteral("[Group Dept]\nBy = {Dept}\n[GroupHeader Dept]\n| {Dept}\n[Detail]\n| Line {N} | {Dept} | {Amount}\n"
                              "[GroupFooter Dept]\n| | Total of {Dept} ({Count()}) | {Sum(Amount)}\n")
             + footer,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<Report> report = lines();
        if (!c.text.isEmpty()) {
            report = Report::fromText(c.text, QStringLiteral("/reports/Case.rpt"));
            report->setConnection(&db());
        }
        const ReportDocument all = report->render();
        ASSERT_GT(all.pageCount(), 30);
        // However the layout is cut (a page at a time, short slices, pages framed early
        // on the way), the finished pages are the same; a page shown early is the whole
        // report's page with the count of pages still to come.
        ReportLayout layout(report);
        int page = 0;
        while (!layout.finished()) {
            ASSERT_TRUE(layout.layOutTo(page));
            layout.readyToShow(page);
            if (!layout.finished()) {
                QString early = all.pageText(page);
                early.replace(QStringLiteral("Page %1 of %2").arg(page + 1).arg(all.pageCount()),
                              QStringLiteral("Page %1 of ...").arg(page + 1));
                EXPECT_EQ(layout.document().pageText(page), early) << "page " << page + 1;
            }
            layout.layOutFor(std::chrono::microseconds(50));
            page += 3;
        }
        EXPECT_EQ(layout.startedAgain(), c.startsAgain);
        EXPECT_EQ(layout.take().allText(), all.allText());
    }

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

TEST_F(ReportViewControlTest, TheFirstPageIsLaidOutFromTheFirstRowsAndTheRestIsReadBehindIt)
{
    // Lines in the order the table keeps them, each counted as the database hands it out;
    // line 2,500 cannot be read.
    static int read = 0;
    static int unreadable = 0;
    StandIns::addFunction(QStringLiteral("Clinical_Area.dbo.fn_TestNested"), 1, [](Connection&, const QVariantList& a) {
        ++read;
        if (a.value(0).toInt() == unreadable)
            throw std::runtime_error("the disk cannot be read");
        return a.value(0);
    });
    exec(QStringLiteral("DROP TABLE Clinical_Area..tbTestLine"));
    exec(QStringLiteral("CREATE TABLE Clinical_Area..tbTestLine (N INTEGER PRIMARY KEY)"));
    exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
                        "INSERT INTO Clinical_Area..tbTestLine SELECT x FROM n"));
    const auto c = Connection::openSqlite(dbPath()); // with the function
    const auto report = [&] {
        auto r = Report::fromText(QStringLiteral("[Report]\n[Query]\nSELECT N, Clinical_Area.dbo.fn_TestNested(N) AS Seen "
                                                 "FROM Clinical_Area..tbTestLine ORDER BY N\n"
                                                 "[Detail]\n| Line {Seen}\n[ReportFooter]\n| {Count()} lines\n"
                                                 "[PageFooter]\n| Page {PageNumber} of {TotalPages}\n"),
                                  QStringLiteral("/reports/Read.rpt"));
        r->setConnection(c.get());
        return r;
    };
    const ReportDocument all = report()->render();
    ASSERT_EQ(read, 3000);
    ASSERT_TRUE(all.pageText(all.pageCount() - 1).contains(QStringLiteral("3000 lines")));

    // The viewer shows page 1 having read the lines it lays out before it, not all.
    read = 0;
    ReportViewControl v;
    v.setReportSource(report());
    ASSERT_FALSE(v.layoutFinished());
    EXPECT_GE(read, ReportViewControl::kFirstBlocks - 1);
    EXPECT_LT(read, ReportViewControl::kFirstBlocks + 100);
    // Another statement on the connection meanwhile: the rest is read first, so the
    // report is of the lines as they stood.
    c->Execute(QStringLiteral("DELETE FROM Clinical_Area..tbTestLine WHERE N > 100"));
    EXPECT_EQ(read, 3000);
    untilLaidOut(v);
    EXPECT_EQ(v.document().allText(), all.allText());

    // A line that cannot be read after the first page: told behind the page shown, by
    // the call that met it and by every call after; laid out at once, by the report.
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbTestLine SELECT N + 100 FROM Clinical_Area..tbTestLine"));
    unreadable = 150;
    const auto told = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const ReportError& e) {
            return e.message();
        }
        return QString();
    };
    const QString atOnce = told([&] { report()->render(); });
    EXPECT_TRUE(atOnce.contains(QStringLiteral("could not read its data"))) << atOnce.toStdString();
    EXPECT_TRUE(atOnce.contains(QStringLiteral("the disk cannot be read"))) << atOnce.toStdString();
    ReportLayout layout(report());
    EXPECT_TRUE(layout.layOutTo(0));
    EXPECT_EQ(told([&] { layout.layOutAll(); }), atOnce);
    EXPECT_EQ(told([&] { layout.layOutTo(0); }), atOnce);
}
