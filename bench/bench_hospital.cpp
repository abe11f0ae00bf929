// What the users wait for on ten years of a hospital's history (the generated
// hospital-size file, see HospitalSize.h): the month's audit, summary and income reports
// (the query alone, and to a PDF); the busiest clerk's month (20,000 lines) in the audit
// report, from Ok to its first page painted in the viewer (goal: under 300 ms), in this
// process and as the first report after the program started, and to a PDF; the
// discharge-notice poll over 10,000 open notices (every tick timed: its worst one; and
// the tick right after a notice or a clearing was written, beside the full count it no
// longer makes); the demo clerk's assessment status list of 50,000 lines until it is
// painted, with the memory it takes; Pending Requests opened on 1,000,000 ward requests
// (in the communication file and the nurse log book), 2,000 of them pending, to its
// first rows painted, in this process and as the first window after the program
// started (goal: under 50 ms); and a cash credit memo saved, commit included, on the
// demo and on a copy of the file (goal: the demo's time, within 15 %).
//
// Each benchmark checks its answer and fails when it is wrong. Every benchmark but the
// credit memo's (which saves on a copy) leaves the file as it found it (the notice
// poll's writes are taken back): none depends on another having run before it. The file
// is opened as the program opens it, so an older file is upgraded first. Each runs by
// its name alone (--benchmark_filter=BM_...).
#include "app/frmAuditReport.h"
#include "app/frmGenMain.h"
#include "app/modStartup.h"
#include "assessment/frmAssessStatus.h"
#include "assessment/rules/CashCreditMemo.h"
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "bench/ReportAnswer.h"
#include "bench/ScriptedStart.h"
#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Recordset.h"
#include "data/SideConnection.h"
#include "db/EmbeddedDatabase.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/LoginSettings.h"
#include "requests/frmNursingRequest.h"
#include "requests/rules/NurseRequests.h"
#include "platform/ReportViewControl.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Hospital()
    {
        conn = EmbeddedDb::openForUse(HospitalSize::path(), false);
        HospitalSize::ensurePendingRequests(*conn);
        HospitalSize::ensureReceivables(*conn);
        HospitalSize::ensureBusyMonth(*conn);
        HospitalSize::ensureManyPatientsMonth(*conn);
        SetCurrentConnection(conn.get());
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        G.CurrentUser->Employeename = QStringLiteral("MARIA SANTOS");
        G.CurrentRevenueCode = QStringLiteral("GC");
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        G.HospitalAddress = QStringLiteral("1200 Rizal Avenue, Sta. Cruz");
        SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    }
};

Hospital& hospital()
{
    static Hospital h;
    return h;
}


// ---- The month's reports over ten years of posted lines ----

const QString kFrom = QStringLiteral("2026/03/01");
const QString kTo = QStringLiteral("2026/03/31");

// The audit report's statement as the report file has it, for the query alone.
const QString kAuditSql = QStringLiteral(
    "SELECT l.TransDate, l.RefNum, l.RevenueID, r.ItemName AS Revenue, l.ItemID, l.Description, l.Quantity, l.Amount, "
    "       CASE WHEN l.Amount < 0 THEN 'CANCELLED' ELSE '' END AS Status, l.IDNum, m.LastName, m.FirstName, l.UserID "
    "  FROM (SELECT TransDate, RefNum, RevenueID, ItemID, Description, Quantity, Amount, IDNum, HospNum, UserID "
    "          FROM Billing..tbBillDailyBill "
    "        UNION ALL "
    "        SELECT TransDate, RefNum, RevenueID, ItemID, Description, Quantity, Amount, IDNum, HospNum, UserID "
    "          FROM Billing..tbBillOPDailyOut "
    "        UNION ALL "
    "        SELECT s.TransDate, s.RefNum, s.RevenueID, s.ItemID, i.ItemName, s.Quantity, s.Amount, s.IDNum, s.HospNum, s.UserID "
    "          FROM Inventory..tbInvStockCard s LEFT JOIN Inventory..tbInvMaster i ON i.ItemID = s.ItemID) l "
    "  LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = l.HospNum "
    "  LEFT JOIN Build_File..tbCoRevenueCode r ON r.RevenueID = l.RevenueID "
    " WHERE l.TransDate >= ? AND l.TransDate < ? AND l.UserID = ? "
    " ORDER BY l.RevenueID, l.TransDate, l.RefNum, l.ItemID");

// The posted lines of March 2026 whose `column` is `value`, read straight from the
// three tables every report reads: their count and their sum.
std::pair<int, double> monthLines(const char* column, const QString& value)
{
    Connection::EmbeddedOnlySql benchmarkRead;
    const Recordset rs = hospital().conn->Open(
        QStringLiteral("SELECT COUNT(*), SUM(Amount) FROM (SELECT Amount, UserID, RevenueID, TransDate FROM Billing..tbBillDailyBill "
                       "UNION ALL SELECT Amount, UserID, RevenueID, TransDate FROM Billing..tbBillOPDailyOut "
                       "UNION ALL SELECT Amount, UserID, RevenueID, TransDate FROM Inventory..tbInvStockCard) l "
                       "WHERE l.%1 = ? AND l.TransDate >= ? AND l.TransDate < ?")
            .arg(QLatin1String(column)),
        {value, QStringLiteral("2026-03-01"), QStringLiteral("2026-04-01")});
    return {rs.rowAt(0).value(0).toInt(), rs.rowAt(0).value(1).toDouble()};
}

void BM_AuditReportQueryOfAMonth_TenYears(benchmark::State& state)
{
    Connection& c = *hospital().conn;
    int rows = 0;
    for (auto _ : state)
        rows = c.Open(kAuditSql, {QStringLiteral("2026-03-01"), QStringLiteral("2026-04-01"), QStringLiteral("1002")})
                   .RecordCount();
    state.counters["lines"] = rows;
    expectAnswer(state, QStringLiteral("the clerk's lines of the month"), rows, monthLines("UserID", QStringLiteral("1002")).first);
}
BENCHMARK(BM_AuditReportQueryOfAMonth_TenYears)->Unit(benchmark::kMillisecond);

// A report of lines: its pages numbered of their count, and its last line's count and
// grand total those of the month's lines.
QString linesReportWrong(const ReportDocument& doc, const char* column, const QString& value)
{
    if (const QString wrong = reportPagesWrong(doc); !wrong.isEmpty())
        return wrong;
    const auto [count, sum] = monthLines(column, value);
    if (count == 0)
        return QStringLiteral("the month holds no line of the report");
    const QStringList total = reportTotalLine(doc, QStringLiteral("GRAND TOTAL"));
    const QString want = QStringLiteral("%1 line(s) | GRAND TOTAL | %2")
                             .arg(count)
                             .arg(QLocale(QLocale::English).toString(sum, 'f', 2));
    if (total.join(QStringLiteral(" | ")) != want)
        return QStringLiteral("the grand total says \"%1\" where \"%2\" was expected").arg(total.join(QStringLiteral(" | ")), want);
    return QString();
}

// A report of posted, cancelled and net amounts: its pages numbered of their count, and
// its total line's net the sum of the month's lines, posted less cancelled.
QString amountsReportWrong(const ReportDocument& doc, const QString& label, const char* column, const QString& value)
{
    if (const QString wrong = reportPagesWrong(doc); !wrong.isEmpty())
        return wrong;
    const auto [count, sum] = monthLines(column, value);
    if (count == 0)
        return QStringLiteral("the month holds no line of the report");
    const QStringList total = reportTotalLine(doc, label);
    if (total.size() < 4)
        return QStringLiteral("no line says \"%1\"").arg(label);
    const double posted = reportAmount(total[total.size() - 3]), cancelled = reportAmount(total[total.size() - 2]),
                 net = reportAmount(total.last());
    if (std::abs(net - sum) > 0.005 || std::abs(posted - cancelled - net) > 0.005)
        return QStringLiteral("\"%1\" where the month's lines come to %2 net")
            .arg(total.join(QStringLiteral(" | ")), QLocale(QLocale::English).toString(sum, 'f', 2));
    return QString();
}

// A report as the audit report dialog makes it, to a PDF file; `wrong` says what is
// wrong with the pages laid out.
void reportToPdf(benchmark::State& state, const QString& file, const QVariantList& parameters,
                 const std::function<QString(const ReportDocument&)>& wrong)
{
    Hospital& h = hospital();
    const QString pdf = h.dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        LoadReport(ReportPath(file), parameters);
        const ReportDocument doc = G.CurrentReport->render();
        ExportReportPdf(doc, pdf);
        pages = doc.pageCount();
        state.PauseTiming();
        const bool right = expectAnswer(state, QFileInfo(file).completeBaseName(), wrong(doc), QString());
        if (!right)
            break;
        state.ResumeTiming();
    }
    G.CurrentReport.reset();
    state.counters["pages"] = pages;
    // BREVANTA_BENCH_KEEP names a folder to keep the file in, to compare it with another build's.
    const QString keep = qEnvironmentVariable("BREVANTA_BENCH_KEEP");
    if (!keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        QFile::remove(kept);
        QFile::copy(pdf, kept);
    }
}

void BM_AuditReportOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("AllRevenueTransactions.rpt"),
                {kFrom, kTo, QStringLiteral("1002"), G.HospitalName, G.HospitalAddress, QStringLiteral("Audit Report"),
                 QStringLiteral("MARIA SANTOS")},
                [](const ReportDocument& d) { return linesReportWrong(d, "UserID", QStringLiteral("1002")); });
}
void BM_RevenueAuditReportOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("PerRevenueTransactions.rpt"),
                {kFrom, kTo, QStringLiteral("GC"), QStringLiteral("MARIA SANTOS"), G.HospitalName, G.HospitalAddress,
                 QStringLiteral("GENERIC CHARGING AUDIT REPORT")},
                [](const ReportDocument& d) { return linesReportWrong(d, "RevenueID", QStringLiteral("GC")); });
}
void BM_SummaryReportOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("AllRevenueSummary.rpt"),
                {QStringLiteral("1002"), kFrom, kTo, G.HospitalName, G.HospitalAddress, QStringLiteral("Summary Report"),
                 QStringLiteral("MARIA SANTOS")},
                [](const ReportDocument& d) {
                    return amountsReportWrong(d, QStringLiteral("GRAND TOTAL"), "UserID", QStringLiteral("1002"));
                });
}
void BM_IncomeReportDetailedOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("IncomeReport_Detailed.rpt"),
                {kFrom, kTo, QStringLiteral("LB"), G.HospitalName, G.HospitalAddress}, [](const ReportDocument& d) {
                    return amountsReportWrong(d, QStringLiteral("TOTAL INCOME"), "RevenueID", QStringLiteral("LB"));
                });
}
void BM_IncomeReportSummaryOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("IncomeReport_Summary.rpt"),
                {kFrom, kTo, QStringLiteral("LB"), G.HospitalName, G.HospitalAddress}, [](const ReportDocument& d) {
                    return amountsReportWrong(d, QStringLiteral("TOTAL INCOME"), "RevenueID", QStringLiteral("LB"));
                });
}
BENCHMARK(BM_AuditReportOfAMonthToPdf_TenYears)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RevenueAuditReportOfAMonthToPdf_TenYears)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SummaryReportOfAMonthToPdf_TenYears)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IncomeReportDetailedOfAMonthToPdf_TenYears)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IncomeReportSummaryOfAMonthToPdf_TenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The busiest clerk's month: 20,000 lines ----

const QVariantList kBusyAudit = {QStringLiteral("2026/02/01"), QStringLiteral("2026/02/28"), QString::fromLatin1(HospitalSize::kBusyClerk),
                                 QStringLiteral("BREVANTA GENERAL HOSPITAL"), QStringLiteral("1200 Rizal Avenue, Sta. Cruz"),
                                 QStringLiteral("Audit Report"), QStringLiteral("JUAN DELA CRUZ")};

// What the report must say: its lines and their sum, read straight from the tables.
QString busyMonthGrandTotal()
{
    static const QString total = [] {
        const Recordset rs = hospital().conn->Open(
            QStringLiteral("SELECT COUNT(*), SUM(Amount) FROM (SELECT Amount, UserID, TransDate FROM Billing..tbBillDailyBill "
                           "UNION ALL SELECT Amount, UserID, TransDate FROM Billing..tbBillOPDailyOut "
                           "UNION ALL SELECT Amount, UserID, TransDate FROM Inventory..tbInvStockCard) l "
                           "WHERE l.UserID = ? AND l.TransDate >= ? AND l.TransDate < ?"),
            {QString::fromLatin1(HospitalSize::kBusyClerk), QStringLiteral("2026-02-01"), QStringLiteral("2026-03-01")});
        return QStringLiteral("%1 line(s) | GRAND TOTAL | %2")
            .arg(rs.rowAt(0)[0].toInt())
            .arg(QLocale(QLocale::English).toString(rs.rowAt(0)[1].toDouble(), 'f', 2));
    }();
    return total;
}

// The report's answer: every page numbered of the right count, the lines and the grand
// total on the last page. An empty answer is a right one.
QString wrongAnswer(const ReportDocument& doc)
{
    const int n = doc.pageCount();
    if (n < HospitalSize::kBusyMonthLines / 60)
        return QStringLiteral("only %1 pages").arg(n);
    for (int p : {0, n / 2, n - 1})
        if (!doc.pageText(p).endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(n)))
            return QStringLiteral("page %1 is not numbered of %2").arg(p + 1).arg(n);
    if (!doc.pageText(n - 1).contains(busyMonthGrandTotal()))
        return QStringLiteral("the last page does not say \"%1\"").arg(busyMonthGrandTotal());
    return QString();
}

// The whole month laid out at once, as a PDF gets it: the answer the viewer's pages are
// checked against.
const ReportDocument& busyMonthReport()
{
    static const ReportDocument doc = [] {
        hospital();
        LoadReport(ReportPath(QStringLiteral("AllRevenueTransactions.rpt")), kBusyAudit);
        ReportDocument d = G.CurrentReport->render();
        G.CurrentReport.reset();
        return d;
    }();
    return doc;
}

// Page 1 as the viewer shows it first: the month's page 1 with the count of pages still
// to come.
QString busyMonthFirstPageShown()
{
    const ReportDocument& doc = busyMonthReport();
    QString page = doc.pageText(0);
    page.replace(QStringLiteral("Page 1 of %1").arg(doc.pageCount()), QStringLiteral("Page 1 of ..."));
    return page;
}

// The same month of another clerk: the report's parameters, the month laid out at once,
// and its page 1 as the viewer shows it first.
QVariantList clerkAudit(const char* clerk)
{
    QVariantList p = kBusyAudit;
    p[2] = QString::fromLatin1(clerk);
    return p;
}

const ReportDocument& clerkMonthReport(const char* clerk)
{
    if (std::strcmp(clerk, HospitalSize::kBusyClerk) == 0)
        return busyMonthReport();
    static std::map<std::string, ReportDocument> docs;
    auto it = docs.find(clerk);
    if (it == docs.end()) {
        hospital();
        LoadReport(ReportPath(QStringLiteral("AllRevenueTransactions.rpt")), clerkAudit(clerk));
        it = docs.emplace(clerk, G.CurrentReport->render()).first;
        G.CurrentReport.reset();
    }
    return it->second;
}

QString clerkMonthFirstPageShown(const char* clerk)
{
    const ReportDocument& doc = clerkMonthReport(clerk);
    QString page = doc.pageText(0);
    page.replace(QStringLiteral("Page 1 of %1").arg(doc.pageCount()), QStringLiteral("Page 1 of ..."));
    return page;
}

QString md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The clerk opens the month's audit report: from Ok to its first page painted in the
// viewer (goal: under 300 ms), the pages after it laid out behind it. Outside the time:
// the page shown must be the month's page 1 (shown before the rest was laid out), then
// the program's events run until every page is laid out (rest_ms: when Print and Export
// have every page without a wait), and the pages must be the month's.
void BM_BusyMonthAuditReportFirstPageShown_20000Lines(benchmark::State& state)
{
    hospital();
    const QString firstPage = busyMonthFirstPageShown();
    const QString whole = busyMonthReport().allText();
    int pages = 0;
    std::vector<double> restMs;
    for (auto _ : state) {
        LoadReport(ReportPath(QStringLiteral("AllRevenueTransactions.rpt")), kBusyAudit);
        frmReportViewer* viewer = ShowReportViewerDetached(G.CurrentReport, false, QStringLiteral("Audit Report"));
        // Painted whether or not the headless screen has shown the window yet.
        benchmark::DoNotOptimize(viewer->CRViewer1->pageView->grab());
        state.PauseTiming();
        ReportViewControl& v = *viewer->CRViewer1;
        QString wrong;
        if (v.layoutFinished())
            wrong = QStringLiteral("every page was laid out before the first was shown");
        else if (v.currentPage() != 0 || v.document().pageText(0) != firstPage)
            wrong = QStringLiteral("the page shown first is not the month's page 1");
        QElapsedTimer rest;
        rest.start();
        while (!v.layoutFinished())
            QCoreApplication::processEvents();
        restMs.push_back(rest.nsecsElapsed() / 1e6);
        if (wrong.isEmpty())
            wrong = wrongAnswer(v.document());
        if (wrong.isEmpty() && v.document().allText() != whole)
            wrong = QStringLiteral("the pages laid out behind the first are not the month's");
        pages = v.pageCount();
        viewer->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!expectRight(state, wrong))
            break;
        state.ResumeTiming();
    }
    std::sort(restMs.begin(), restMs.end());
    state.counters["pages"] = pages;
    if (!restMs.empty())
        state.counters["rest_ms"] = restMs[restMs.size() / 2];
}
BENCHMARK(BM_BusyMonthAuditReportFirstPageShown_20000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

// Logs the demo clerk in through the login dialog; windows the run does not script are
// closed as they open.
class ClerkRun : public DialogRunner {
public:
    std::function<void(QWidget*)> other;
    void run(QWidget* window, QWidget*) override
    {
        if (auto* d = qobject_cast<dlgLogin*>(window)) {
            d->txtUserCode->setText(QStringLiteral("1002"));
            d->txtPassword->setText(QStringLiteral("clerk"));
            d->cmdOK->click();
        } else if (other) {
            other(window);
        }
        window->hide();
    }
};

// Starts the program in this process on the file `path` (its settings in a folder of
// its own), logged in as the demo clerk, to its main window; false when it did not.
bool startProgram(const QString& path, QTemporaryDir& settings, ClerkRun& run, NoMessages& noMessages)
{
    SetApplicationIdentity();
    useSettingsIn(settings.path(), path);
    setDialogRunner(&run);
    setMessageService(&noMessages);
    if (!Main() || !Forms::isLoaded<frmGenMain>())
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The child run of the audit report's first open: the program started on the file, the
// clerk of the month signed in (the demo clerk's login, under that clerk's code: the
// report is of the user's own lines), the audit report asked for the month
// from the main window's menu, all revenues; from Ok to the first page painted. It
// prints the time and CPU time of that, whether the rest was still to lay out, the
// first page's text (as a hash), and once every page is laid out their count and the
// whole text (as a hash).
int auditFirstOpenOnce(const QString& path, const QString& clerk)
{
    QTemporaryDir settings;
    ClerkRun run;
    NoMessages noMessages;
    double ms = -1, cpu = -1;
    bool before = false;
    QString firstPage, whole;
    int pages = 0;
    double cpuAtOk = 0;
    QElapsedTimer t;
    run.other = [&](QWidget* window) {
        if (auto* d = qobject_cast<frmAuditReport*>(window)) {
            d->optAll->click();
            d->dtpPeriod[0]->setDate(QDate(2026, 2, 1));
            d->dtpPeriod[1]->setDate(QDate(2026, 2, 28));
            cpuAtOk = cpuMs();
            t.start();
            d->cmdOk->click();
        } else if (auto* v = qobject_cast<frmReportViewer*>(window)) {
            ReportViewControl& c = *v->CRViewer1;
            benchmark::DoNotOptimize(c.pageView->grab());
            ms = t.nsecsElapsed() / 1e6;
            cpu = cpuMs() - cpuAtOk;
            before = !c.layoutFinished();
            firstPage = c.document().pageText(c.currentPage());
            while (!c.layoutFinished())
                QCoreApplication::processEvents();
            pages = c.pageCount();
            whole = c.document().allText();
            v->cmdClose_Click();
        }
    };
    if (!startProgram(path, settings, run, noMessages))
        return 2;
    // The report files as the build keeps them.
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    G.CurrentUser->employeecode = clerk;
    G.CurrentUser->Employeename = QStringLiteral("JUAN DELA CRUZ");
    Forms::get<frmGenMain>().mnuAudit_Click();
    std::printf("ms=%.3f cpu_ms=%.3f before_rest=%d first=%s pages=%d whole=%s\n", ms, cpu, int(before),
                qPrintable(md5(firstPage)), pages, qPrintable(md5(whole)));
    std::fflush(stdout);
    // The program would forget that it used the file at its clean end; tearing the
    // windows down is not part of the run.
    EmbeddedFileUse::end(path);
    std::_Exit(0);
}

// The child run of Pending Requests' first open: the program started on the file, the
// demo clerk signed in, "Pending Requests" pressed on the main window's toolbar until
// the list's first rows are painted. It prints the time and CPU time of that, the rows
// shown and the first one's request number; then the list read to its end (outside the
// time): its rows and their request numbers in order (as a hash).
int pendingFirstOpenOnce(const QString& path)
{
    QTemporaryDir settings;
    ClerkRun run;
    NoMessages noMessages;
    if (!startProgram(path, settings, run, noMessages))
        return 2;
    frmGenMain& main = Forms::get<frmGenMain>();
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    main.cmdCommunication_Click();
    frmNursingRequest& f = Forms::get<frmNursingRequest>();
    // The events the program's loop runs next paint the window once, its rows with it.
    PaintWatch painted;
    f.grdRequest->viewport()->installEventFilter(&painted);
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    const double cpuSpent = cpuMs() - cpu;
    const int shown = f.grdRequest->Rows() - 1;
    const QString first = shown > 0 ? f.grdRequest->TextMatrix(1, requests::PendingColumn::RequestNum) : QStringLiteral("-");
    f.grdRequest->readTo(std::numeric_limits<int>::max());
    const int all = f.grdRequest->Rows() - 1;
    QStringList numbers;
    for (int r = 1; r <= all; ++r)
        numbers << f.grdRequest->TextMatrix(r, requests::PendingColumn::RequestNum);
    std::printf("ms=%.3f cpu_ms=%.3f painted=%d rows=%d first=%s all=%d list=%s\n", ms, cpuSpent, painted.count, shown,
                qPrintable(first), all, qPrintable(md5(numbers.join(u','))));
    std::fflush(stdout);
    EmbeddedFileUse::end(path);
    std::_Exit(0);
}

// Runs a child run (`what`) in a new process on the ten-year file and reads what it
// printed ("name=value" words); empty when the run failed.
QHash<QString, QString> childRun(benchmark::State& state, const QString& what, const QString& clerk = QString())
{
    QProcess p;
    QStringList arguments{QStringLiteral("--first-open"), what, HospitalSize::path()};
    if (!clerk.isEmpty())
        arguments << clerk;
    p.start(QCoreApplication::applicationFilePath(), arguments);
    p.waitForFinished(180000);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    QHash<QString, QString> got;
    for (const QString& part : out.split(u' '))
        got.insert(part.section(u'=', 0, 0), part.section(u'=', 1));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !got.contains(QStringLiteral("ms"))) {
        state.SkipWithError(
            qPrintable(QStringLiteral("the run failed: %1 %2").arg(out, QString::fromLocal8Bit(p.readAllStandardError()))));
        return {};
    }
    return got;
}

// The month's audit report as the first report after the program started, each in a
// new process (auditFirstOpenOnce): the database's own cache empty, nothing of the
// report read or laid out before; the file's pages as the system's cache holds them.
// From Ok to the first page painted (goal: under 300 ms); the page shown first must be
// the month's page 1, shown before the rest was laid out, and the pages the month's.
void auditFirstPageFirstOpen(benchmark::State& state, const char* clerk)
{
    hospital();
    const QString firstPage = md5(clerkMonthFirstPageShown(clerk));
    const QString whole = md5(clerkMonthReport(clerk).allText());
    double cpu = 0;
    int pages = 0;
    for (auto _ : state) {
        const QHash<QString, QString> got = childRun(state, QStringLiteral("audit"), QString::fromLatin1(clerk));
        if (got.isEmpty())
            break;
        QString wrong;
        if (got.value(QStringLiteral("before_rest")) != QLatin1String("1"))
            wrong = QStringLiteral("every page was laid out before the first was shown");
        else if (got.value(QStringLiteral("first")) != firstPage)
            wrong = QStringLiteral("the page shown first is not the month's page 1");
        else if (got.value(QStringLiteral("whole")) != whole)
            wrong = QStringLiteral("the pages are not the month's (%1 pages)").arg(got.value(QStringLiteral("pages")));
        if (!expectRight(state, wrong))
            break;
        state.SetIterationTime(got.value(QStringLiteral("ms")).toDouble() / 1e3);
        cpu += got.value(QStringLiteral("cpu_ms")).toDouble();
        pages = got.value(QStringLiteral("pages")).toInt();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["pages"] = pages;
    // The month's patients: the first page waits on none but its own.
    state.counters["patients"] =
        hospital()
            .conn
            ->scalar(QStringLiteral("SELECT COUNT(DISTINCT HospNum) FROM (SELECT HospNum, UserID, TransDate FROM "
                                    "Billing..tbBillDailyBill UNION ALL SELECT HospNum, UserID, TransDate FROM "
                                    "Billing..tbBillOPDailyOut UNION ALL SELECT HospNum, UserID, TransDate FROM "
                                    "Inventory..tbInvStockCard) l WHERE l.UserID = ? AND l.TransDate >= ? AND "
                                    "l.TransDate < ?"),
                     {QString::fromLatin1(clerk), QStringLiteral("2026-02-01"), QStringLiteral("2026-03-01")})
            .toDouble();
}

// A month of 20,000 lines of 1,899 patients (the busiest clerk's), and one of as many
// lines of 20,000 patients: page 1 is the same work on both.
void BM_BusyMonthAuditReportFirstPageFirstOpen(benchmark::State& state)
{
    auditFirstPageFirstOpen(state, HospitalSize::kBusyClerk);
}
void BM_ManyPatientsMonthAuditReportFirstPageFirstOpen(benchmark::State& state)
{
    auditFirstPageFirstOpen(state, HospitalSize::kManyPatientsClerk);
}
BENCHMARK(BM_BusyMonthAuditReportFirstPageFirstOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ManyPatientsMonthAuditReportFirstPageFirstOpen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The same report to a PDF (goal: under one second), with the file's size.
void BM_BusyMonthAuditReportToPdf_20000Lines(benchmark::State& state)
{
    Hospital& h = hospital();
    busyMonthGrandTotal();
    const QString pdf = h.dir.filePath(QStringLiteral("busy.pdf"));
    int pages = 0;
    std::vector<double> layoutMs, pdfMs;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        LoadReport(ReportPath(QStringLiteral("AllRevenueTransactions.rpt")), kBusyAudit);
        const ReportDocument doc = G.CurrentReport->render();
        layoutMs.push_back(t.nsecsElapsed() / 1e6);
        ExportReportPdf(doc, pdf);
        pdfMs.push_back(t.nsecsElapsed() / 1e6 - layoutMs.back());
        state.PauseTiming();
        const QString wrong = wrongAnswer(doc);
        pages = doc.pageCount();
        if (!expectRight(state, wrong))
            break;
        state.ResumeTiming();
    }
    G.CurrentReport.reset();
    std::sort(layoutMs.begin(), layoutMs.end());
    std::sort(pdfMs.begin(), pdfMs.end());
    state.counters["pages"] = pages;
    state.counters["MB"] = QFileInfo(pdf).size() / 1e6;
    // Where the time goes: the query and the layout, then the PDF written (medians).
    state.counters["layout_ms"] = layoutMs[layoutMs.size() / 2];
    state.counters["pdf_ms"] = pdfMs[pdfMs.size() / 2];
    // BREVANTA_BENCH_KEEP names a folder to keep the file in, to compare it with another build's.
    const QString keep = qEnvironmentVariable("BREVANTA_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(QDir(keep).filePath(QStringLiteral("busy.pdf")));
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("busy.pdf")));
    }
}
BENCHMARK(BM_BusyMonthAuditReportToPdf_20000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The discharge-notice poll over 10,000 open notices ----

// The open notices (final or pending discharge) whose admission the revenue has not
// cleared, counted straight from the notices and the clearings.
double noticesNotCleared(Connection& c, const char* revenue)
{
    Connection::EmbeddedOnlySql benchmarkRead;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N "
                                   "WHERE N.RecordStatus IN ('F', 'P') AND NOT EXISTS (SELECT 1 FROM "
                                   "Station..tbNurseDischargeClearance C WHERE C.IdNum = N.IdNum AND C.RevenueID = ? "
                                   "AND C.ClearDate IS NOT NULL)"),
                    {QLatin1String(revenue)})
        .toDouble();
}

// The poll's statement, every call timed alone: the worst one is what the user feels.
void BM_DischargeNoticePoll_TenThousandOpen(benchmark::State& state)
{
    Connection& c = *hospital().conn;
    std::vector<double> us;
    long long count = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        count = c.CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {QStringLiteral("GC")})
                    .number(0, QStringLiteral("recCount"));
        us.push_back(t.nsecsElapsed() / 1e3);
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["worst_us"] = us.back();
    state.counters["not_cleared"] = double(count);
    state.counters["open"] = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeNotice "
                                                     "WHERE RecordStatus IN ('F', 'P')"))
                                 .toDouble();
    expectAnswer(state, QStringLiteral("notices the revenue has not cleared"), double(count), noticesNotCleared(c, "GC"));
}
BENCHMARK(BM_DischargeNoticePoll_TenThousandOpen)->Unit(benchmark::kMicrosecond);

// The tick right after a notice or a clearing was written (a clearing of an open
// notice, then taken back, each committed: by another program, or by this one as the
// clerk's own clearing), next to the tick after it with nothing changed. The tick runs
// on the program's own connection, its page cache filled by the day's work, or on the
// polls' connection beside it, as the main window runs it (a connection lets go of its
// whole cache when another one wrote to the file). Beside them, timed the same way after
// the same writes, what the tick cost when it counted every open notice afresh: the
// change counter read, then the full count (the procedure's statement before the counts
// were kept), on a connection of its own so that the pages it reads do not weigh on the
// poll's connection. Each full count is also compared with the tick's answer.
const QString kNoticeFullCount = QStringLiteral(
    "SELECT COUNT(*) FROM Station..tbNurseDischargeNotice N "
    "WHERE N.RecordStatus IN ('F', 'P') "
    "  AND NOT EXISTS (SELECT 1 FROM Station..tbNurseDischargeClearance C "
    "                  WHERE C.IdNum = N.IdNum AND C.RevenueID = ? AND C.ClearDate IS NOT NULL)");

void BM_DischargeNoticePoll_TickAfterAWrite(benchmark::State& state)
{
    Connection& program = *hospital().conn;
    SideConnection polls;
    Connection& c = state.range(1) == 1 ? polls.get() : program;
    std::unique_ptr<Connection> other = Connection::openSqlite(HospitalSize::path());
    std::unique_ptr<Connection> counter = Connection::openSqlite(HospitalSize::path());
    Connection& writer = state.range(0) == 1 ? program : *other;
    {
        // The day's work: the program's connection has read enough to fill its cache.
        Connection::EmbeddedOnlySql benchmarkRead;
        program.scalar(QStringLiteral("SELECT SUM(LENGTH(IdNum) + LENGTH(RecordStatus)) FROM Station..tbNurseDischargeNotice"));
    }
    const QString gc = QStringLiteral("GC");
    // An open notice GC has not cleared (found by the writer: the poll's connection
    // keeps in its cache only what it read itself).
    const QString idNum = writer.scalar(QStringLiteral("SELECT N.IdNum FROM Station..tbNurseDischargeNotice N "
                                                       "WHERE N.RecordStatus IN ('F', 'P') AND NOT EXISTS (SELECT 1 FROM "
                                                       "Station..tbNurseDischargeClearance C WHERE C.IdNum = N.IdNum "
                                                       "AND C.RevenueID = 'GC') LIMIT 1"))
                              .toString();
    auto tick = [&] {
        return c.CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {gc})
            .number(0, QStringLiteral("recCount"));
    };
    auto timed = [](std::vector<double>& into, const std::function<qlonglong()>& what) {
        QElapsedTimer t;
        t.start();
        const qlonglong n = what();
        into.push_back(t.nsecsElapsed() / 1e3);
        return n;
    };
    auto write = [&](bool clear) {
        Connection::EmbeddedOnlySql benchmarkWrite;
        if (clear)
            writer.Execute(QStringLiteral("INSERT INTO Station..tbNurseDischargeClearance (IdNum, RevenueID, ClearDate, "
                                          "UserID) VALUES (?, 'GC', '2026-03-31 10:00:00', '1002')"),
                           {idNum});
        else
            writer.Execute(QStringLiteral("DELETE FROM Station..tbNurseDischargeClearance WHERE IdNum = ? AND RevenueID = 'GC'"),
                           {idNum});
    };
    std::vector<double> afterWrite, unchanged, counted;
    bool cleared = false;
    tick();
    for (auto _ : state) {
        state.PauseTiming();
        cleared = !cleared;
        write(cleared);
        state.ResumeTiming();
        const qlonglong n = timed(afterWrite, tick);
        timed(unchanged, tick);
        state.PauseTiming();
        const qlonglong full = timed(counted, [&] {
            counter->scalar(QStringLiteral("SELECT Changes FROM Station..tbNurseDischargeNoticeChanges WHERE Id = 1"));
            return counter->scalar(kNoticeFullCount, {gc}).toLongLong();
        });
        if (!expectAnswer(state, QStringLiteral("the tick's count against the full count"), double(n), double(full)))
            break;
        state.ResumeTiming();
    }
    if (cleared)
        write(false);
    for (auto* v : {&afterWrite, &unchanged, &counted})
        std::sort(v->begin(), v->end());
    if (afterWrite.empty())
        return;
    state.counters["after_write_median_us"] = afterWrite[afterWrite.size() / 2];
    state.counters["after_write_p99_us"] = afterWrite[afterWrite.size() * 99 / 100];
    state.counters["after_write_worst_us"] = afterWrite.back();
    state.counters["unchanged_median_us"] = unchanged[unchanged.size() / 2];
    state.counters["unchanged_worst_us"] = unchanged.back();
    state.counters["full_count_median_us"] = counted[counted.size() / 2];
    state.counters["full_count_worst_us"] = counted.back();
}
BENCHMARK(BM_DischargeNoticePoll_TickAfterAWrite)
    ->ArgNames({"own_write", "polls_connection"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// ---- The assessment status list of a clerk with 50,000 lines ----

// Opens the list as the menu does, shown and painted once (it reads the first page of
// the clerk's 50,000 lines, the others as the clerk scrolls), and closes it again
// outside the timing. The memory is the process's growth while the list is open. The
// list must show the clerk's newest line first.
void BM_StatusListFirstPageOfAClerksFiftyThousandLinesPainted(benchmark::State& state)
{
    hospital();
    long grown = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = residentKb();
        state.ResumeTiming();
        frmAssessStatus& f = Forms::get<frmAssessStatus>();
        f.show();
        f.grdTable->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        rows = f.grdTable->Rows() - 1;
        grown = std::max(grown, residentKb() - before);
        const QString newest = hospital().conn->scalar(QStringLiteral(
            "SELECT MAX(TransNum) FROM Billing..tbCashAssessment WHERE UserID = '1002'")).toString();
        const QString first = rows < 1 ? QString() : f.grdTable->TextMatrix(1, 1);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!expectAnswer(state, QStringLiteral("the list's first row"), first, newest))
            break;
        state.ResumeTiming();
    }
    state.counters["rows_read"] = rows;
    state.counters["grown_MB"] = grown / 1024.0;
    state.counters["clerks_lines"] =
        hospital().conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE UserID = '1002'")).toDouble();
}
BENCHMARK(BM_StatusListFirstPageOfAClerksFiftyThousandLinesPainted)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- Pending Requests over 1,000,000 ward requests, 2,000 pending ----

// The list the clerk must see, read whole by one statement of its own: the pending
// requests of the clerk's revenues, one row per distinct request, newest first (a
// date's requests by their number, newest first, then by the values shown), as request
// numbers in order.
const QStringList& pendingRequestNumbers()
{
    static const QStringList numbers = [] {
        Connection::EmbeddedOnlySql benchmarkRead;
        const Recordset rs = hospital().conn->Open(QStringLiteral(
            "SELECT DISTINCT A.IDNum, B.LastName, B.FirstName, B.MiddleName, A.HospNum, A.RevenueID, A.ItemID, "
            "C.Description, A.Description AS RequestDescription, A.RequestDate, A.RecordStatus, A.UserID, "
            "A.RequestNum, A.StationID, A.PatientType, A.DoctorID "
            "FROM Station..tbNurseCommunicationFile A "
            "LEFT OUTER JOIN Patient_Data..tbMaster B ON A.HospNum = B.HospNum "
            "LEFT OUTER JOIN Billing..tbBillExamListing C ON A.RevenueID = C.RevenueID AND A.ItemID = C.ItemID "
            "WHERE (A.RecordStatus = '' OR A.RecordStatus IS NULL) "
            "AND A.RevenueID IN (SELECT RevenueID FROM Clinical_Area..tbGenericAccess WHERE UserID = '1002') "
            "ORDER BY A.RequestDate IS NULL, A.RequestDate DESC, A.RequestNum DESC, A.IDNum, A.HospNum, A.RevenueID, "
            "A.ItemID, C.Description, A.Description, B.LastName, B.FirstName, B.MiddleName, A.RecordStatus, A.UserID, "
            "A.StationID, A.PatientType, A.DoctorID"));
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.text(r, QStringLiteral("RequestNum"));
        return out;
    }();
    return numbers;
}

// Opens the list as the toolbar button does (its load reads the first page of the
// pending requests of the demo clerk's revenues), shown and painted once; closed again
// outside the timing. The first row must be the newest request; read to its end (once,
// outside the timing) the list must hold every pending request of the clerk's revenues
// once, in the order of the whole list read at once.
void BM_PendingRequestsListPainted_2000Pending(benchmark::State& state)
{
    hospital();
    const QStringList& expected = pendingRequestNumbers();
    if (expected.isEmpty()) {
        state.SkipWithError("no request is pending");
        return;
    }
    int rows = 0;
    std::vector<double> ms;
    bool checkedWhole = false;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        frmNursingRequest& f = Forms::get<frmNursingRequest>();
        f.show();
        f.grdRequest->viewport()->repaint();
        QCoreApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        rows = f.grdRequest->Rows() - 1;
        QString wrong;
        if (rows < 1 || f.grdRequest->TextMatrix(1, requests::PendingColumn::RequestNum) != expected.first())
            wrong = QStringLiteral("the list does not begin with the newest request %1").arg(expected.first());
        if (wrong.isEmpty() && !checkedWhole) {
            f.grdRequest->readTo(std::numeric_limits<int>::max());
            QStringList numbers;
            for (int r = 1; r < f.grdRequest->Rows(); ++r)
                numbers << f.grdRequest->TextMatrix(r, requests::PendingColumn::RequestNum);
            if (numbers != expected)
                wrong = QStringLiteral("read to its end the list holds %1 requests, not the %2 pending in their order")
                            .arg(numbers.size())
                            .arg(expected.size());
            checkedWhole = true;
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!expectRight(state, wrong))
            break;
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.back();
    state.counters["rows_read"] = rows;
    state.counters["pending"] = expected.size();
    state.counters["log_book_rows"] =
        hospital().conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK")).toDouble();
}
BENCHMARK(BM_PendingRequestsListPainted_2000Pending)->Unit(benchmark::kMillisecond)->Iterations(10);

// Pending Requests as the first window the clerk opens after the program started, each
// in a new process (pendingFirstOpenOnce): from the toolbar button to the first rows
// painted (goal: under 50 ms); the first row must be the newest request, and the list
// read to its end every pending request of the clerk's revenues once, in order.
void BM_PendingRequestsFirstOpen(benchmark::State& state)
{
    hospital();
    const QStringList& expected = pendingRequestNumbers();
    const QString list = md5(expected.join(u','));
    double cpu = 0;
    int rows = 0;
    for (auto _ : state) {
        const QHash<QString, QString> got = childRun(state, QStringLiteral("pending"));
        if (got.isEmpty())
            break;
        QString wrong;
        if (got.value(QStringLiteral("painted")).toInt() < 1)
            wrong = QStringLiteral("the list was not painted");
        else if (expected.isEmpty() || got.value(QStringLiteral("first")) != expected.first())
            wrong = QStringLiteral("the first row %1 is not the newest request").arg(got.value(QStringLiteral("first")));
        else if (got.value(QStringLiteral("list")) != list)
            wrong = QStringLiteral("read to its end the list holds %1 requests, not the %2 pending in their order")
                        .arg(got.value(QStringLiteral("all")))
                        .arg(expected.size());
        if (!expectRight(state, wrong))
            break;
        state.SetIterationTime(got.value(QStringLiteral("ms")).toDouble() / 1e3);
        cpu += got.value(QStringLiteral("cpu_ms")).toDouble();
        rows = got.value(QStringLiteral("rows")).toInt();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["rows_read"] = rows;
    state.counters["pending"] = expected.size();
}
BENCHMARK(BM_PendingRequestsFirstOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// ---- A cash credit memo saved ----

// The file of the run's argument (0: the demo hospital, 1: a copy of the ten-year file)
// with paid receipts to credit: on the demo 200 receipts of their own, on the copy the
// ten years' (25,000 receipts, four lines each, the department's paid lines by the tens
// of thousands).
Connection& creditMemoFile(int tenYears)
{
    static BenchDatabase demo;
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        Connection& d = *demo.conn;
        Connection::EmbeddedOnlySql seed;
        Transaction tx(d);
        for (int i = 0; i < 200; ++i)
            for (int line = 0; line < 2; ++line)
                d.Execute(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, TransDate, HospNum, IdNum, "
                                         "PatientName, RevenueID, ItemID, Description, Quantity, Amount, UserID, "
                                         "RecordStatus, ORNumber, ORDate) VALUES (?, '2026-03-09 10:00:00', '00012500', "
                                         "?, 'NAVARRO, GRACE', 'LB', ?, 'EXAM', 1, 250, '1002', '1', ?, "
                                         "'2026-03-09 11:00:00')"),
                          {QStringLiteral("GCB%1").arg(i), QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0')),
                           QString::number(1001 + line), QStringLiteral("8%1").arg(i, 7, 10, QLatin1Char('0'))});
        tx.commit();
    }
    static std::unique_ptr<Connection> copy;
    if (tenYears == 0)
        return *demo.conn;
    if (!copy)
        copy = EmbeddedDb::openForUse(HospitalSize::scratchCopy(), false);
    return *copy;
}

// A cash credit memo of one paid line saved as the credit memo window saves it: the
// advice number, the check that the line is still open under its locks, the advice, one
// transaction, committed. Each save credits another receipt's line (a line is credited
// once). Goal: on ten years the demo's time, within 15 %. Each save must be stored
// under the next advice number, and a second credit of the same line refused (once,
// outside the timing).
void BM_CreditMemoSaveOfOneLine(benchmark::State& state)
{
    Connection* previous = HasCurrentConnection() ? &CurrentConnection() : nullptr;
    Connection& c = creditMemoFile(int(state.range(0)));
    SetCurrentConnection(&c);
    Recordset receipts;
    {
        Connection::EmbeddedOnlySql benchmarkRead;
        receipts = c.Open(QStringLiteral(
            "SELECT a.IdNum, a.ORNumber, a.RevenueID, a.ItemID, a.Description, a.Quantity, a.Amount "
            "FROM Billing..tbCashAssessment a WHERE a.RecordStatus = '1' AND a.ORNumber IS NOT NULL "
            "AND a.ItemID = '1001' AND a.RevenueID = 'LB' AND NOT EXISTS (SELECT 1 FROM Billing..tbCashCMAdvise m "
            "WHERE m.ORNumber = a.ORNumber) ORDER BY a.TransNum DESC LIMIT 100"));
    }
    const qlonglong counter = c.scalar(QStringLiteral("SELECT CMAdvisenum FROM Billing..tbAssessmentNum")).toLongLong();
    int next = 0;
    for (auto _ : state) {
        if (next >= receipts.RecordCount()) {
            state.SkipWithError("no paid receipt is left to credit");
            break;
        }
        const int r = next++;
        const assessment::CreditMemoItem line{receipts.text(r, QStringLiteral("RevenueID")),
                                              receipts.text(r, QStringLiteral("ItemID")),
                                              receipts.text(r, QStringLiteral("Description")),
                                              receipts.text(r, QStringLiteral("Quantity")),
                                              data::formatMoney(receipts.money(r, QStringLiteral("Amount")), data::fmt::Amount),
                                              1};
        const assessment::SavedCreditMemo saved = assessment::SaveCreditMemo(
            {line}, receipts.text(r, QStringLiteral("IdNum")), receipts.text(r, QStringLiteral("ORNumber")),
            QStringLiteral("1002"));
        state.PauseTiming();
        const QString number = QStringLiteral("OP%1").arg(counter + r);
        if (!expectAnswer(state, QStringLiteral("the advice saved"),
                          saved.saved ? saved.adviceNumber
                                      : QStringLiteral("refused: ") + (saved.refusal ? saved.refusal->message : QString()),
                          number))
            break;
        if (r == 0) {
            const assessment::SavedCreditMemo again = assessment::SaveCreditMemo(
                {line}, receipts.text(r, QStringLiteral("IdNum")), receipts.text(r, QStringLiteral("ORNumber")),
                QStringLiteral("1002"));
            if (!expectAnswer(state, QStringLiteral("a second credit of the same line"),
                              again.saved ? QStringLiteral("saved as ") + again.adviceNumber : QStringLiteral("refused"),
                              QStringLiteral("refused")))
                break;
        }
        state.ResumeTiming();
    }
    state.counters["paid_lines"] = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = '1'")).toDouble();
    SetCurrentConnection(previous);
}
BENCHMARK(BM_CreditMemoSaveOfOneLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--first-open") == 0) {
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        const QString what = QString::fromLatin1(argv[2]);
        const QString path = QString::fromLocal8Bit(argv[3]);
        return what == QLatin1String("audit")
            ? auditFirstOpenOnce(path, argc >= 5 ? QString::fromLatin1(argv[4]) : QString::fromLatin1(HospitalSize::kBusyClerk))
            : pendingFirstOpenOnce(path);
    }
    return RunBenchmarks(argc, argv);
}
