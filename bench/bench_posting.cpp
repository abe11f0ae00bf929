// What the charge clerk waits for after Save/Print, before the slip is shown: an
// eight-row slip (one row of each kind of department) checked and posted until it is
// committed, on the embedded database: on the demo file and on a copy of the ten-year
// hospital file (1,000,000 posted lines), side by side in one run; each save is checked
// (its eight lines stored under its slip number). The slip's number is taken only inside
// the save's transaction, so there is no save without one to set beside it.
#include "bench/BenchMain.h"
#include "bench/HospitalSize.h"
#include "charges/posting/ChargePosting.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QVector<posting::SlipRow> eightKinds()
{
    const QStringList lines[] = {
        {"", "LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "1", "250.00"},
        {"", "XR", "101", "CHEST PA", "350.00", "1", "350.00"},
        {"", "PH", "10001", "BIOGESIC 500MG TAB", "5.50", "10", "55.00", "", "", "", "PHARM"},
        {"", "MD", "101", "(PF) DR. SANTIAGO, RAFAEL", "", "1", "1500.00"},
        {"", "GC", "901", "NURSING CARE SERVICE", "150.00", "2", "300.00"},
        {"", "HS", "HS01", "ECG 12 LEADS", "600.00", "1", "600.00"},
        {"", "PA", "PA01", "SPIROMETRY", "900.00", "1", "900.00"},
        {"", "HC", "HC01", "OTOACOUSTIC EMISSION", "700.00", "1", "700.00"},
    };
    QVector<posting::SlipRow> rows;
    int r = 1;
    for (QStringList cells : lines) {
        while (cells.size() < ChargeGridRow::PostChargesColumns)
            cells << QString();
        rows << posting::SlipRow{r++, cells, true};
    }
    rows << posting::SlipRow{r, QStringList(), false};
    return rows;
}

posting::SlipHeader header()
{
    posting::SlipHeader h;
    h.hospNum = QStringLiteral("00012345");
    h.idNum = QStringLiteral("26000123");
    h.room = QStringLiteral("306");
    h.doctorId = QStringLiteral("101");
    h.lastName = QStringLiteral("DELA CRUZ");
    h.firstName = QStringLiteral("JOSE");
    h.patientType = QStringLiteral("I");
    h.userId = QStringLiteral("1002");
    return h;
}

enum class File { Demo, TenYears };

// The slip's lines: seven on the in-patient bill, the drug on the stock card.
constexpr int kLinesInBilling = 8;

template <File Which>
void BM_SaveEightRowSlip(benchmark::State& state)
{
    QTemporaryDir dir;
    auto conn = Which == File::Demo ? EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true)
                                    : EmbeddedDb::openForUse(HospitalSize::scratchCopy(), false);
    SetCurrentConnection(conn.get());
    ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    G.CurrentUser = std::make_shared<clsCurrentUser>();
    G.CurrentUser->employeecode = QStringLiteral("1002");
    {
        Connection::EmbeddedOnlySql setup;
        conn->Execute(QStringLiteral("UPDATE Inventory..tbInvent SET OnHand = 1000000000"));
    }
    const QVector<posting::SlipRow> rows = eightKinds();
    const posting::SlipHeader h = header();
    for (auto _ : state) {
        if (posting::CheckRows(rows))
            state.SkipWithError("the slip was refused");
        const posting::SaveResult r = posting::SaveSlip(h, rows, data::Money());
        state.PauseTiming();
        const QString slip = r.slip ? r.slip->postingSlipNo : QString();
        const int stored = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ?"),
                                        {slip})
                               .toInt()
            + conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE RefNum = ?"), {slip}).toInt();
        if (!expectRight(state, slip.isEmpty() ? QStringLiteral("no slip was saved") : QString())
            || !expectAnswer(state, QStringLiteral("lines of slip %1").arg(slip), stored, kLinesInBilling))
            break;
        state.ResumeTiming();
    }
    state.counters["posted_lines"] = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill")).toDouble();
    G.CurrentUser.reset();
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_SaveEightRowSlip<File::Demo>)->Name("BM_SaveEightRowSlip/OneTransaction/Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEightRowSlip<File::TenYears>)
    ->Name("BM_SaveEightRowSlip/OneTransaction/TenYears")
    ->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
