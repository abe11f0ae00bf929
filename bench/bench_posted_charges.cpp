// What the clerk waits for over posted charges: the list of a patient's 500 posted
// lines until it is painted with its total, and the audit report of a month of 20,000
// posted lines until it is a PDF.
#include "bench/BenchMain.h"
#include "bench/ReportAnswer.h"
#include "charges/frmPostCharges.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "patients/modPatientLookups.h"
#include "platform/ReportOutput.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// `lines` bill lines of the patient (or of several patients), one slip per ten lines,
// spread over March 2026, every tenth one cancelled.
void seedLines(Connection& c, int lines, bool onePatient)
{
    // The guard and the transaction are held for every insert, and the lines are committed
    // together by t.commit() at the end.
    Connection::EmbeddedOnlySql seed;
    Transaction t(c);
    const char* revenues[] = {"GC", "LB", "XR", "HS", "PA"};
    for (int i = 0; i < lines; ++i) {
        // Days run from 1 to 28, hours from 8 to 17 and minutes from 0 to 59. For example, i = 37
        // gives day 10 at 15:37.
        const QDateTime when(QDate(2026, 3, 1 + (i % 28)), QTime(8 + i % 10, i % 60));
        const bool cancel = i % 10 == 9;
        c.Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (HospNum, IDNum, ItemID, RevenueID, Description, "
                                 "Quantity, Amount, TransDate, DRCR, SummaryCode, UserID, PatientType, RoomID, RefNum) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', '1002', 'I', '306', ?)"),
                  {QStringLiteral("00012345"),
                   onePatient ? QStringLiteral("26000123") : QStringLiteral("26%1").arg(i % 400, 6, 10, QLatin1Char('0')),
                   QStringLiteral("%1").arg(900 + i % 40), QString::fromLatin1(revenues[i % 5]),
                   QStringLiteral("ITEM %1").arg(900 + i % 40), cancel ? -1 : 1, cancel ? -150.0 : 150.0 + i % 7, when,
                   cancel ? QStringLiteral("C") : QStringLiteral("D"), QStringLiteral("G%1C").arg(2000 + i / 10)});
    }
    t.commit();
}

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Hospital()
    {
        conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
        SetCurrentConnection(conn.get());
        // The clock is fixed after the last seeded day, so every seeded line lies in the past.
        ServerClock::fix(QDateTime(QDate(2026, 3, 31), QTime(17, 0)));
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->employeecode = QStringLiteral("1002");
        G.CurrentUser->Employeename = QStringLiteral("MARIA SANTOS");
        G.CurrentRevenueCode = QStringLiteral("GC");
    }
    // Forms are not unloaded here, so each benchmark unloads its own windows before this object is
    // destroyed.
    ~Hospital()
    {
        G.CurrentUser.reset();
        SetCurrentConnection(nullptr);
    }
};

void BM_ListFiveHundredPostedLines(benchmark::State& state)
{
    Hospital h;
    seedLines(*h.conn, 500, true);
    patients::select(SelectedPatient{QStringLiteral("00012345"), QStringLiteral("26000123"), QStringLiteral("DELA CRUZ, JOSE"),
                                     QStringLiteral("I")});
    frmPostCharges* f = frmPostCharges::OpenForSelectedPatient();
    // The window is shown and pending events are processed before the timing, so the first layout
    // is not counted.
    f->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        f->cmdListofCharges_Click();
        // As the clerk waits for it: on the screen.
        f->mshflexList->repaint();
        benchmark::DoNotOptimize(f->lblTotalCharge);
    }
    // Row 0 of the list is its header. All 500 seeded lines are expected, cancelled ones included.
    expectAnswer(state, QStringLiteral("the lines listed"), f->mshflexList->Rows() - 1, 500);
    f->Unload();
    // Deferred deletes are flushed while the connection is still set, before h is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ListFiveHundredPostedLines)->Unit(benchmark::kMillisecond);

void BM_AuditReportOfAMonthToPdf(benchmark::State& state)
{
    Hospital h;
    seedLines(*h.conn, 20000, false);
    // The reports are read from the source tree, and the folder is cleared again after the loop.
    SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
    const QString pdf = h.dir.filePath(QStringLiteral("audit.pdf"));
    // What the report must say: the clerk's lines of the month and their sum, read
    // straight from the tables.
    const Recordset month = h.conn->Open(
        QStringLiteral("SELECT COUNT(*), SUM(Amount) FROM (SELECT Amount, UserID, TransDate FROM Billing..tbBillDailyBill "
                       "UNION ALL SELECT Amount, UserID, TransDate FROM Billing..tbBillOPDailyOut "
                       "UNION ALL SELECT Amount, UserID, TransDate FROM Inventory..tbInvStockCard) l "
                       "WHERE l.UserID = ? AND l.TransDate >= ? AND l.TransDate < ?"),
        {QStringLiteral("1002"), QStringLiteral("2026-03-01"), QStringLiteral("2026-04-01")});
    // The expected line joins the count and the sum with " | ", as the report's total row is
    // compared below. The sum is written in English with two decimals and group separators, so
    // 3000000.5 becomes "3,000,000.50".
    const QString grandTotal = QStringLiteral("%1 line(s) | GRAND TOTAL | %2")
                                   .arg(month.rowAt(0).value(0).toInt())
                                   .arg(QLocale(QLocale::English).toString(month.rowAt(0).value(1).toDouble(), 'f', 2));
    for (auto _ : state) {
        LoadReport(ReportPath(QStringLiteral("AllRevenueTransactions.rpt")),
                   {QStringLiteral("2026/03/01"), QStringLiteral("2026/03/31"), QStringLiteral("1002"), G.HospitalName,
                    G.HospitalAddress, QStringLiteral("Audit Report"), QStringLiteral("MARIA SANTOS")});
        const ReportDocument doc = G.CurrentReport->render();
        ExportReportPdf(doc, pdf);
        // Only loading, rendering and exporting are timed. The checks run paused, and a wrong
        // answer ends the loop.
        state.PauseTiming();
        const bool right = expectAnswer(state, QStringLiteral("the pages"), reportPagesWrong(doc), QString())
            && expectAnswer(state, QStringLiteral("the grand total"),
                            reportTotalLine(doc, QStringLiteral("GRAND TOTAL")).join(QStringLiteral(" | ")), grandTotal);
        if (!right)
            break;
        state.ResumeTiming();
    }
    // The loaded report is dropped before h closes the connection.
    G.CurrentReport.reset();
    SetReportsFolder(QString());
}
// The count is fixed at three because each iteration renders and exports the whole month.
BENCHMARK(BM_AuditReportOfAMonthToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
