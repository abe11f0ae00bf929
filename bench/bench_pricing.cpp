// What pricing one charge row costs on the demo hospital: the time-based mark-up, the
// lookups behind an HMO in-patient's other-revenue price, and the per-row questions of a
// stat re-pricing of a full grid (eight items) on a holiday. Every call asks the
// database afresh, so these are the figures a clerk waits for at each Enter.
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modMarkup.h"
#include "pricing/rules/modPricingLookups.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

struct Fixture : BenchDatabase {
    Fixture()
    {
        ServerClock::fix(QDateTime(QDate(2026, 4, 9), QTime(10, 0))); // a demo holiday
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ComputeMarkupPrice(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMarkupPrice(data::Money::fromPesos(250), QString()));
}
BENCHMARK(BM_ComputeMarkupPrice)->Unit(benchmark::kMicrosecond);

void BM_HmoInPatientOtherRevenuePrice(benchmark::State& state)
{
    fixture();
    const QString id = QStringLiteral("26000195"); // MEDIHEALTH patient in the nursery
    for (auto _ : state) {
        LoadHospitalSettings();
        data::Money price;
        if (IsHMOAccount(id))
            price = IsPatientInICU(id) ? GetPTHMOIcuRate(QStringLiteral("901"))
                                       : GetOtherRevenueHMORate(QStringLiteral("901"), QStringLiteral("G"), QStringLiteral("GC"));
        benchmark::DoNotOptimize(IsNonFixRate(QStringLiteral("GC"), QStringLiteral("901")));
        benchmark::DoNotOptimize(ComputeMarkupPrice(price, QString()));
    }
}
BENCHMARK(BM_HmoInPatientOtherRevenuePrice)->Unit(benchmark::kMicrosecond);

void BM_StatRepricingOfEightRows(benchmark::State& state)
{
    fixture();
    const QStringList items = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004"),
                               QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2004")};
    for (auto _ : state) {
        data::Money total;
        for (const QString& item : items)
            if (GetMarkupRateCode(QString()) != MarkupCode::None)
                total += GetOPDFirstRate(QStringLiteral("LB"), item);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StatRepricingOfEightRows)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
