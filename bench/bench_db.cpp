// The statement path (name mapping, prepared-statement cache, binding, the client-side
// copy) against the same query through plain Qt Sql, and the cost of opening the demo
// database and checking a login; what syncing every commit costs a save.
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "platform/clsCurrentUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture : BenchDatabase {
    Fixture()
    {
        conn->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbBench (Code TEXT COLLATE NOCASE, Name TEXT, Amount REAL)"));
        Transaction tx(*conn);
        for (int i = 0; i < 2000; ++i)
            conn->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbBench VALUES (?, ?, ?)"),
                          {QStringLiteral("C%1").arg(i % 200), QStringLiteral("Item %1").arg(i), i * 1.5});
        tx.commit();
        conn->Execute(QStringLiteral("CREATE INDEX ix_bench ON Clinical_Area__tbBench (Code)"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString kSql = QStringLiteral("SELECT Code, Name, Amount FROM Clinical_Area..tbBench WHERE Code = ?");
const QString kPlainSql = QStringLiteral("SELECT Code, Name, Amount FROM Clinical_Area__tbBench WHERE Code = ?");

// What a code's rows must be: items k, k + 200, ... k + 1800 of the fixture, 1.5 each.
bool rightRows(benchmark::State& state, int code, const QVector<QVector<QVariant>>& rows)
{
    double sum = 0;
    for (const QVector<QVariant>& r : rows)
        sum += r.value(2).toDouble();
    return expectAnswer(state, QStringLiteral("rows of C%1").arg(code), rows.size(), 10)
        && expectAnswer(state, QStringLiteral("their amounts"), sum, 1.5 * (10 * code + 9000));
}

void BM_StatementPath(benchmark::State& state)
{
    Connection& c = *fixture().conn;
    int i = 0;
    Recordset last;
    for (auto _ : state) {
        last = c.Open(kSql, {QStringLiteral("C%1").arg(i++ % 200)});
        benchmark::DoNotOptimize(last.RecordCount());
    }
    rightRows(state, (i - 1) % 200, last.rows());
}
BENCHMARK(BM_StatementPath);

void BM_PlainQtSql(benchmark::State& state)
{
    Connection& c = *fixture().conn;
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.prepare(kPlainSql);
    int i = 0;
    QVector<QVector<QVariant>> last;
    for (auto _ : state) {
        q.bindValue(0, QStringLiteral("C%1").arg(i++ % 200));
        q.exec();
        QVector<QVector<QVariant>> rows;
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2)});
        q.finish();
        benchmark::DoNotOptimize(rows.size());
        last = std::move(rows);
    }
    rightRows(state, (i - 1) % 200, last);
}
BENCHMARK(BM_PlainQtSql);

void BM_OpenDemoAndCheckLogin(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    EmbeddedDb::openForUse(path, true); // first run made once
    bool verified = false;
    for (auto _ : state) {
        auto c = EmbeddedDb::openForUse(path, true);
        verified = VerifyEmployeeLogin(*c, QStringLiteral("1001"), QStringLiteral("admin"), nullptr);
        benchmark::DoNotOptimize(verified);
    }
    expectAnswer(state, QStringLiteral("the administrator's login accepted"), verified, 1);
}
BENCHMARK(BM_OpenDemoAndCheckLogin)->Unit(benchmark::kMillisecond);


// What billing data surviving a power cut costs a save: one save (a slip and five
// lines, one transaction) with every commit synced to the disk (synchronous=FULL, the
// program's setting) against the lighter NORMAL, alternated in one run so that the
// disk's noise cannot decide. The file lies in the working folder: a temporary folder
// in memory would sync for free.
void BM_SaveSyncedFullAgainstNormal(benchmark::State& state)
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-sync-XXXXXX")));
    auto c = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("sync.db")), false);
    c->Execute(QStringLiteral("CREATE TABLE Clinical_Area..tbSlip (SlipNo INTEGER, Item TEXT, Amount REAL)"));
    qint64 fullNs = 0, normalNs = 0, saves = 0;
    QElapsedTimer t;
    auto save = [&](const char* mode) {
        c->Execute(QStringLiteral("PRAGMA synchronous=%1").arg(QLatin1String(mode)));
        t.start();
        Transaction tx(*c);
        const qlonglong no = TakeNextNumber(tx, "Clinical_Area..tbSlip", "SlipNo");
        for (int line = 0; line < 5; ++line)
            c->Execute(QStringLiteral("INSERT INTO Clinical_Area..tbSlip (SlipNo, Item, Amount) VALUES (?, ?, ?)"),
                       {no, QStringLiteral("ITEM %1").arg(line), 100.0 + line});
        tx.commit();
        return t.nsecsElapsed();
    };
    for (auto _ : state) {
        fullNs += save("FULL");
        normalNs += save("NORMAL");
        ++saves;
    }
    // Every save stored its five lines under a number of its own.
    const Recordset stored = c->Open(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT SlipNo) FROM Clinical_Area..tbSlip"));
    if (expectAnswer(state, QStringLiteral("lines saved"), stored.rowAt(0).value(0).toDouble(), 2.0 * 5 * saves))
        expectAnswer(state, QStringLiteral("slip numbers taken"), stored.rowAt(0).value(1).toDouble(), 2.0 * saves);
    state.counters["full_ms"] = double(fullNs) / saves / 1e6;
    state.counters["normal_ms"] = double(normalNs) / saves / 1e6;
    state.counters["full_over_normal"] = double(fullNs) / double(qMax<qint64>(1, normalNs));
}
BENCHMARK(BM_SaveSyncedFullAgainstNormal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
