// What the users wait for on ten years of a hospital's history (the generated
// hospital-size file, see HospitalSize.h): the month's audit, summary and income reports
// (the query alone, and to a PDF), the discharge-notice poll over 10,000 open notices
// (every tick timed: its worst one; and the tick right after a notice or a clearing was
// written, beside the full count it no longer makes),
// the demo clerk's assessment status list of 50,000 lines until it is painted, with the
// memory it takes, and Pending Requests opened on 1,000,000 ward requests (in the
// communication file and the nurse log book), 2,000 of them pending, to its first rows
// painted (goal: under 50 ms).
//
// Every benchmark here leaves the file as it found it (the notice poll's writes are
// taken back): none depends on another having run before it. The file is opened as the program opens it, so an older file is upgraded first.
#include "assessment/frmAssessStatus.h"
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/Recordset.h"
#include "data/SideConnection.h"
#include "db/EmbeddedDatabase.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "platform/clsCurrentUser.h"
#include "requests/frmNursingRequest.h"
#include "platform/ReportViewControl.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "ui/ListGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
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

void BM_AuditReportQueryOfAMonth_TenYears(benchmark::State& state)
{
    Connection& c = *hospital().conn;
    int rows = 0;
    for (auto _ : state)
        rows = c.Open(kAuditSql, {QStringLiteral("2026-03-01"), QStringLiteral("2026-04-01"), QStringLiteral("1002")})
                   .RecordCount();
    state.counters["lines"] = rows;
}
BENCHMARK(BM_AuditReportQueryOfAMonth_TenYears)->Unit(benchmark::kMillisecond);

// A report as the audit report dialog makes it, to a PDF file.
void reportToPdf(benchmark::State& state, const QString& file, const QVariantList& parameters)
{
    Hospital& h = hospital();
    const QString pdf = h.dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        LoadReport(ReportPath(file), parameters);
        const ReportDocument doc = G.CurrentReport->render();
        ExportReportPdf(doc, pdf);
        pages = doc.pageCount();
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
                 QStringLiteral("MARIA SANTOS")});
}
void BM_RevenueAuditReportOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("PerRevenueTransactions.rpt"),
                {kFrom, kTo, QStringLiteral("GC"), QStringLiteral("MARIA SANTOS"), G.HospitalName, G.HospitalAddress,
                 QStringLiteral("GENERIC CHARGING AUDIT REPORT")});
}
void BM_SummaryReportOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("AllRevenueSummary.rpt"),
                {QStringLiteral("1002"), kFrom, kTo, G.HospitalName, G.HospitalAddress, QStringLiteral("Summary Report"),
                 QStringLiteral("MARIA SANTOS")});
}
void BM_IncomeReportDetailedOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("IncomeReport_Detailed.rpt"),
                {kFrom, kTo, QStringLiteral("LB"), G.HospitalName, G.HospitalAddress});
}
void BM_IncomeReportSummaryOfAMonthToPdf_TenYears(benchmark::State& s)
{
    reportToPdf(s, QStringLiteral("IncomeReport_Summary.rpt"),
                {kFrom, kTo, QStringLiteral("LB"), G.HospitalName, G.HospitalAddress});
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

// The clerk opens the month's audit report: from Ok to its first page painted in the
// viewer (goal: under 300 ms).
void BM_BusyMonthAuditReportFirstPageShown_20000Lines(benchmark::State& state)
{
    hospital();
    busyMonthGrandTotal();
    int pages = 0;
    for (auto _ : state) {
        LoadReport(ReportPath(QStringLiteral("AllRevenueTransactions.rpt")), kBusyAudit);
        frmReportViewer* viewer = ShowReportViewerDetached(G.CurrentReport, false, QStringLiteral("Audit Report"));
        // Painted whether or not the headless screen has shown the window yet.
        benchmark::DoNotOptimize(viewer->CRViewer1->pageView->grab());
        state.PauseTiming();
        ReportViewControl& v = *viewer->CRViewer1;
        const QString wrong = wrongAnswer(v.document());
        pages = v.pageCount();
        viewer->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!wrong.isEmpty())
            state.SkipWithError(qPrintable(wrong));
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BusyMonthAuditReportFirstPageShown_20000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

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
        if (!wrong.isEmpty())
            state.SkipWithError(qPrintable(wrong));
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
        if (full != n) {
            state.SkipWithError(qPrintable(QStringLiteral("the tick answered %1, the full count is %2").arg(n).arg(full)));
            break;
        }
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
        if (first != newest) {
            state.SkipWithError(qPrintable(QStringLiteral("the list begins with %1, not %2").arg(first, newest)));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows_read"] = rows;
    state.counters["grown_MB"] = grown / 1024.0;
    state.counters["clerks_lines"] =
        hospital().conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE UserID = '1002'")).toDouble();
}
BENCHMARK(BM_StatusListFirstPageOfAClerksFiftyThousandLinesPainted)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- Pending Requests over 1,000,000 ward requests, 2,000 pending ----

// Opens the list as the toolbar button does (its load reads the pending requests of the
// demo clerk's revenues), shown and painted once; closed again outside the timing.
void BM_PendingRequestsListPainted_2000Pending(benchmark::State& state)
{
    hospital();
    int rows = 0;
    std::vector<double> ms;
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
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.back();
    state.counters["rows"] = rows;
    state.counters["log_book_rows"] =
        hospital().conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK")).toDouble();
}
BENCHMARK(BM_PendingRequestsListPainted_2000Pending)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
