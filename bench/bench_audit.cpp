// An audit line as the saving windows write it: inside the save's own transaction on the
// embedded database. The first figure is the line alone (the transaction is already
// open); the other two are a small save with and without its line, commit included.
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "rights/rules/clsGlobal.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture : BenchDatabase {
    Fixture() { conn->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbBenchSave (Slip TEXT, Amount NUMERIC(14, 2))")); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString kRemark = QStringLiteral("Post Charges : Slip No. 0001234 for 26000201 O'BRIEN, PATRICK");

// The audit lines the demo clerk has, to count those a benchmark added.
double auditLines(Connection& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE UserID = ? AND Remarks = ?"),
                    {QStringLiteral("1002"), kRemark})
        .toDouble();
}

double savesStored(Connection& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbBenchSave")).toDouble();
}

void BM_AuditLineInsideOpenTransaction(benchmark::State& state)
{
    Connection& c = *fixture().conn;
    const double before = auditLines(c);
    auto tx = std::make_unique<Transaction>(c);
    int n = 0;
    for (auto _ : state) {
        AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), QStringLiteral("1002"), kRemark);
        if (++n % 1000 == 0) {
            state.PauseTiming();
            tx->commit();
            tx = std::make_unique<Transaction>(c);
            state.ResumeTiming();
        }
    }
    tx->commit();
    expectAnswer(state, QStringLiteral("audit lines written"), auditLines(c) - before, double(state.iterations()));
}
BENCHMARK(BM_AuditLineInsideOpenTransaction)->Unit(benchmark::kMicrosecond);

void save(Connection& c, bool withAuditLine)
{
    Transaction tx(c);
    c.Execute(QStringLiteral("INSERT INTO Clinical_Area..tbBenchSave (Slip, Amount) VALUES (?, ?)"),
              {QStringLiteral("0001234"), 1250.5});
    if (withAuditLine)
        AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), QStringLiteral("1002"), kRemark);
    tx.commit();
}

// Each save stored its row, and its audit line when it has one.
void savesAndLines(benchmark::State& state, bool withAuditLine)
{
    Connection& c = *fixture().conn;
    const double lines = auditLines(c), saves = savesStored(c);
    for (auto _ : state)
        save(c, withAuditLine);
    if (expectAnswer(state, QStringLiteral("saves stored"), savesStored(c) - saves, double(state.iterations())))
        expectAnswer(state, QStringLiteral("audit lines written"), auditLines(c) - lines,
                     withAuditLine ? double(state.iterations()) : 0.0);
}

void BM_SaveWithAuditLine(benchmark::State& state) { savesAndLines(state, true); }
BENCHMARK(BM_SaveWithAuditLine)->Unit(benchmark::kMicrosecond);

void BM_SaveWithoutAuditLine(benchmark::State& state) { savesAndLines(state, false); }
BENCHMARK(BM_SaveWithoutAuditLine)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
