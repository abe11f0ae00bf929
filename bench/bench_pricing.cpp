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

// The demo's first rates of the eight laboratory items, as its catalogue holds them.
constexpr double kEightFirstRates = 2440;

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
    data::Money price;
    for (auto _ : state) {
        price = ComputeMarkupPrice(data::Money::fromPesos(250), QString());
        benchmark::DoNotOptimize(price);
    }
    // The demo's holiday mark-up is 20 %.
    expectAnswer(state, QStringLiteral("250.00 marked up on a holiday"), price.toDouble(), 300.00);
}
BENCHMARK(BM_ComputeMarkupPrice)->Unit(benchmark::kMicrosecond);

void BM_HmoInPatientOtherRevenuePrice(benchmark::State& state)
{
    fixture();
    const QString id = QStringLiteral("26000195"); // MEDIHEALTH patient in the nursery
    data::Money price, marked;
    bool hmo = false, icu = false, nonFix = true;
    for (auto _ : state) {
        LoadHospitalSettings();
        price = data::Money();
        hmo = IsHMOAccount(id);
        if (hmo) {
            icu = IsPatientInICU(id);
            price = icu ? GetPTHMOIcuRate(QStringLiteral("901"))
                        : GetOtherRevenueHMORate(QStringLiteral("901"), QStringLiteral("G"), QStringLiteral("GC"));
        }
        nonFix = IsNonFixRate(QStringLiteral("GC"), QStringLiteral("901"));
        marked = ComputeMarkupPrice(price, QString());
        benchmark::DoNotOptimize(marked);
    }
    // An HMO account; the nursery is an intensive-care station, whose rates are kept with
    // the physical-therapy exams, where nursing care (901) has none; a fixed rate.
    if (expectAnswer(state, QStringLiteral("an HMO account"), hmo, 1)
        && expectAnswer(state, QStringLiteral("in intensive care"), icu, 1)
        && expectAnswer(state, QStringLiteral("the intensive-care HMO rate of 901"), price.toDouble(), 0)
        && expectAnswer(state, QStringLiteral("the rate marked up"), marked.toDouble(), 0))
        expectAnswer(state, QStringLiteral("901 of a non-fixed rate"), nonFix, 0);
}
BENCHMARK(BM_HmoInPatientOtherRevenuePrice)->Unit(benchmark::kMicrosecond);

void BM_StatRepricingOfEightRows(benchmark::State& state)
{
    fixture();
    const QStringList items = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004"),
                               QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2004")};
    data::Money total;
    for (auto _ : state) {
        total = data::Money();
        for (const QString& item : items)
            if (GetMarkupRateCode(QString()) != MarkupCode::None)
                total += GetOPDFirstRate(QStringLiteral("LB"), item);
        benchmark::DoNotOptimize(total);
    }
    expectAnswer(state, QStringLiteral("the eight first rates"), total.toDouble(), kEightFirstRates);
}
BENCHMARK(BM_StatRepricingOfEightRows)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
