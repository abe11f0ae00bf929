// What the users wait for on ten years of a hospital's history (the generated
// hospital-size file, see HospitalSize.h): the month's audit, summary and income reports
// (the query alone, and to a PDF), the discharge-notice poll over 10,000 open notices
// (every tick timed: its worst one; and the tick that counts afresh after a change),
// the demo clerk's assessment status list of 50,000 lines until it is painted, with the
// memory it takes, and Pending Requests opened on 1,000,000 ward requests (in the
// communication file and the nurse log book), 2,000 of them pending, to its first rows
// painted (goal: under 50 ms).
//
// Every benchmark here only reads the file: none depends on another having run before
// it. The file is opened as the program opens it, so an older file is upgraded first.
#include "assessment/frmAssessStatus.h"
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/Recordset.h"
#include "db/EmbeddedDatabase.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "platform/clsCurrentUser.h"
#include "requests/frmNursingRequest.h"
#include "reporting/modReports.h"
#include "ui/ListGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Hospital()
    {
        conn = EmbeddedDb::openForUse(HospitalSize::path(), false);
        HospitalSize::ensurePendingRequests(*conn);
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

// The process's memory now (kB).
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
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

// The tick that counts afresh, as the first one after a notice or a clearing changed
// does: each timed inside a transaction that is then undone (the poll counts afresh
// there, and the file stays as it is).
void BM_DischargeNoticePoll_CountedAfresh(benchmark::State& state)
{
    Connection& c = *hospital().conn;
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Transaction t(c);
            state.ResumeTiming();
            QElapsedTimer timer;
            timer.start();
            c.CallProc(QStringLiteral("Clinical_Area..spGeneric_LoadDischargeNoticeCount"), {QStringLiteral("GC")});
            us.push_back(timer.nsecsElapsed() / 1e3);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["worst_us"] = us.back();
}
BENCHMARK(BM_DischargeNoticePoll_CountedAfresh)->Unit(benchmark::kMicrosecond);

// ---- The assessment status list of a clerk with 50,000 lines ----

// Opens the list as the menu does, shown and painted once, and closes it again outside
// the timing. The memory is the process's growth while the list is open.
void BM_StatusListOf50000LinesPainted(benchmark::State& state)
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
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows_read"] = rows;
    state.counters["grown_MB"] = grown / 1024.0;
    state.counters["clerks_lines"] =
        hospital().conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE UserID = '1002'")).toDouble();
}
BENCHMARK(BM_StatusListOf50000LinesPainted)->Unit(benchmark::kMillisecond)->Iterations(5);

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
