#include "bench/BenchMain.h"

#include "data/TimeZone.h"
#include "db/EmbeddedDatabase.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The display the run's flags ask for, which also keeps the name of every benchmark
// that ended in an error: the library prints the error but says nothing of it in the
// program's exit status.
class FailureKeepingReporter : public benchmark::BenchmarkReporter {
public:
    std::vector<std::string> failed;
    bool ReportContext(const Context& context) override { return shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
        shown->ReportRuns(runs);
    }
    void Finalize() override { shown->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown{benchmark::CreateDefaultDisplayReporter()};
};

bool planted()
{
    static const bool wrong = !qEnvironmentVariableIsEmpty("BREVANTA_BENCH_PLANT_WRONG_ANSWER");
    return wrong;
}

}

int RunBenchmarks(int argc, char** argv)
{
    LoadTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FailureKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed.empty())
        return 0;
    std::fprintf(stderr, "%zu benchmark(s) failed:\n", reporter.failed.size());
    for (const std::string& f : reporter.failed)
        std::fprintf(stderr, "  %s\n", f.c_str());
    return 1;
}

bool expectRight(benchmark::State& state, const QString& why)
{
    if (why.isEmpty())
        return true;
    state.SkipWithError(why.toUtf8().constData());
    return false;
}

bool expectAnswer(benchmark::State& state, const QString& what, double got, double expected)
{
    if (planted())
        got += 1;
    if (std::abs(got - expected) < 0.005)
        return true;
    return expectRight(state, QStringLiteral("%1: %2 where %3 was expected")
                                  .arg(what, QString::number(got, 'f', got == std::floor(got) ? 0 : 2),
                                       QString::number(expected, 'f', expected == std::floor(expected) ? 0 : 2)));
}

bool expectAnswer(benchmark::State& state, const QString& what, const QString& got, const QString& expected)
{
    const QString answer = planted() ? got + QStringLiteral(" (planted)") : got;
    if (answer == expected)
        return true;
    auto cut = [](const QString& s) { return s.size() > 120 ? s.left(117) + QStringLiteral("...") : s; };
    return expectRight(state, QStringLiteral("%1: \"%2\" where \"%3\" was expected").arg(what, cut(answer), cut(expected)));
}

BenchDatabase::BenchDatabase() : conn(EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true))
{
    SetCurrentConnection(conn.get());
}

void press(QWidget* w, int key, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
}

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
