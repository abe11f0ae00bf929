// The statement path (name mapping, prepared-statement cache, binding, the client-side
// copy) against the same query through plain Qt Sql, and the cost of opening the demo
// database and checking a login.
#include "bench/BenchMain.h"
#include "data/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "platform/windows/clsCurrentUser.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    Fixture()
    {
        conn = EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true);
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

void BM_StatementPath(benchmark::State& state)
{
    Connection& c = *fixture().conn;
    int i = 0;
    for (auto _ : state) {
        Recordset rs = c.Open(kSql, {QStringLiteral("C%1").arg(i++ % 200)});
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_StatementPath);

void BM_PlainQtSql(benchmark::State& state)
{
    Connection& c = *fixture().conn;
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.prepare(kPlainSql);
    int i = 0;
    for (auto _ : state) {
        q.bindValue(0, QStringLiteral("C%1").arg(i++ % 200));
        q.exec();
        QVector<QVector<QVariant>> rows;
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2)});
        q.finish();
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_PlainQtSql);

void BM_OpenDemoAndCheckLogin(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    EmbeddedDb::openForUse(path, true); // first run made once
    for (auto _ : state) {
        auto c = EmbeddedDb::openForUse(path, true);
        benchmark::DoNotOptimize(VerifyEmployeeLogin(*c, QStringLiteral("1001"), QStringLiteral("admin"), nullptr));
    }
}
BENCHMARK(BM_OpenDemoAndCheckLogin)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
