// What the charge clerk waits for after Save/Print, before the slip is shown: an
// eight-row slip (one row of each kind of department) checked and posted until it is
// committed, on the embedded database. Beside it the same save with each statement
// committed on its own, to show what the one transaction costs or saves.
#include "bench/BenchMain.h"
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

template <bool OneTransaction>
void BM_SaveEightRowSlip(benchmark::State& state)
{
    QTemporaryDir dir;
    auto conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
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
        const posting::SaveResult r = OneTransaction ? posting::SaveSlip(h, rows, data::Money())
                                                     : posting::detail::PostSlipStatements(h, rows, data::Money());
        benchmark::DoNotOptimize(r.slip);
    }
    G.CurrentUser.reset();
    SetCurrentConnection(nullptr);
}
BENCHMARK(BM_SaveEightRowSlip<true>)->Name("BM_SaveEightRowSlip/OneTransaction")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEightRowSlip<false>)->Name("BM_SaveEightRowSlip/EachStatementCommitted")->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
