/*
 * Runs the registered benchmarks under a headless application object and provides the helpers they
 * use to check their answers. FailureKeepingReporter sits between the benchmark library and its
 * default display. Runs whose error begins with the skip prefix are printed as skipped and
 * withheld from the display. The other runs are shown, and their names are sorted into failed and
 * passed. RunBenchmarks turns those lists into the exit status after the program-wide values are
 * reset. Every check fails a benchmark through SkipWithError, and planted(), read once from the
 * environment, makes each check see a wrong answer so that a run can show the checks catch it.
 */
#include "bench/BenchMain.h"

#include "data/Globals.h"
#include "data/TimeZone.h"
#include "db/EmbeddedDatabase.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A skipped benchmark's error text begins with this: the library of this system has no
// skip of its own, and an error would fail the run.
const char kSkipped[] = "skipped: ";

// The display the run's flags ask for, which also keeps the name of every benchmark
// that ended in an error (the library prints the error but says nothing of it in the
// program's exit status), of every one skipped (shown as skipped, not as an error) and of
// every one that ended without an error.
class FailureKeepingReporter : public benchmark::BenchmarkReporter {
public:
    std::vector<std::string> failed;
    // Only iteration runs are named here, not the aggregates the library adds when repetitions are
    // asked for.
    std::vector<std::string> passed;
    bool ReportContext(const Context& context) override { return shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> toShow;
        for (const Run& run : runs) {
            // rfind with position 0 is a prefix test, so only an error text starting with
            // "skipped: " counts as a skip. Such runs are neither shown as errors nor kept as
            // failed.
            if (run.error_occurred && run.error_message.rfind(kSkipped, 0) == 0) {
                // sizeof kSkipped - 1 is the prefix length without its terminating null, so
                // "skipped: no display" prints just "no display".
                std::cout << run.benchmark_name() << "   skipped: " << run.error_message.substr(sizeof kSkipped - 1)
                          << std::endl;
                continue;
            }
            if (run.error_occurred)
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
            else if (run.run_type == Run::RT_Iteration)
                passed.push_back(run.benchmark_name());
            toShow.push_back(run);
        }
        // The display reporter is not handed an empty list, which happens when every run of the
        // group was skipped.
        if (!toShow.empty())
            shown->ReportRuns(toShow);
    }
    void Finalize() override { shown->Finalize(); }

private:
    // Owns the display reporter the run's flags chose; everything not skipped is forwarded to it.
    std::unique_ptr<benchmark::BenchmarkReporter> shown{benchmark::CreateDefaultDisplayReporter()};
};

// Answers false so that a check can end with return fail(...) and the caller leaves its loop.
bool fail(benchmark::State& state, const QString& why)
{
    state.SkipWithError(why.toUtf8().constData());
    return false;
}

bool planted()
{
    // Read once per process; any non-empty value turns planting on for every check.
    static const bool wrong = !qEnvironmentVariableIsEmpty("BREVANTA_BENCH_PLANT_WRONG_ANSWER");
    return wrong;
}

}

int RunBenchmarks(int argc, char** argv)
{
    LoadTimeZoneOnce();
    // A platform the caller chose is kept; offscreen is set only when none is, and before the
    // application object is made, since it picks its platform then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application object comes first, because it takes argc by reference and removes the
    // arguments it knows before the library parses its own flags.
    benchmark::Initialize(&argc, argv);
    FailureKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The program's own end: what the benchmarks left in the program-wide values (a user
    // logged in, the user's connection) goes while the application object still lives.
    ResetGlobals();
    // Objects queued for deferred deletion are destroyed now, while the application object still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!reporter.failed.empty()) {
        std::fprintf(stderr, "%zu benchmark(s) failed:\n", reporter.failed.size());
        for (const std::string& f : reporter.failed)
            std::fprintf(stderr, "  %s\n", f.c_str());
    }
    // In a planted run any passed benchmark checked nothing, and this answer of 3 takes precedence
    // over the failure answer of 1.
    if (planted() && !reporter.passed.empty()) {
        std::fprintf(stderr, "%zu benchmark(s) checked no answer (a wrong one was planted):\n", reporter.passed.size());
        for (const std::string& p : reporter.passed)
            std::fprintf(stderr, "  %s\n", p.c_str());
        return 3;
    }
    return reporter.failed.empty() ? 0 : 1;
}

void skipBenchmark(benchmark::State& state, const QString& why)
{
    state.SkipWithError((QString::fromLatin1(kSkipped) + why).toUtf8().constData());
}

bool expectRight(benchmark::State& state, const QString& why)
{
    // A given reason stands as it is. An empty reason is a right answer, which a planted run
    // replaces with a reason of its own.
    const QString wrong = !why.isEmpty() || !planted() ? why : QStringLiteral("a right answer taken as wrong (planted)");
    if (wrong.isEmpty())
        return true;
    state.SkipWithError(wrong.toUtf8().constData());
    return false;
}

bool expectAnswer(benchmark::State& state, const QString& what, double got, double expected)
{
    // Adding one lies far outside the 0.005 tolerance below, so a planted number always fails.
    if (planted())
        got += 1;
    if (std::abs(got - expected) < 0.005)
        return true;
    // Whole numbers print without decimals and others with two, so 12 gives "12" and 12.5 gives
    // "12.50".
    return fail(state, QStringLiteral("%1: %2 where %3 was expected")
                           .arg(what, QString::number(got, 'f', got == std::floor(got) ? 0 : 2),
                                QString::number(expected, 'f', expected == std::floor(expected) ? 0 : 2)));
}

bool expectAnswer(benchmark::State& state, const QString& what, const QString& got, const QString& expected)
{
    const QString answer = planted() ? got + QStringLiteral(" (planted)") : got;
    if (answer == expected)
        return true;
    // Texts over 120 characters are cut to 117 plus "...", which keeps them at 120.
    auto cut = [](const QString& s) { return s.size() > 120 ? s.left(117) + QStringLiteral("...") : s; };
    return fail(state, QStringLiteral("%1: \"%2\" where \"%3\" was expected").arg(what, cut(answer), cut(expected)));
}

QString inTurn(int count, qlonglong first, const QString& prefix)
{
    // %2 appears twice and takes the prefix at both places, so inTurn(3, 1004, "GC") gives "3 in
    // turn from GC1004 to GC1006".
    return QStringLiteral("%1 in turn from %2%3 to %2%4").arg(count).arg(prefix).arg(first).arg(first + count - 1);
}

QString numbersTaken(const QStringList& numbers, const QString& prefix)
{
    if (numbers.isEmpty())
        return QStringLiteral("none");
    const qlonglong first = numbers.first().mid(prefix.size()).toLongLong();
    // Entry i must be the prefix plus first + i. With "5001", "5002", "5004" the check breaks at i
    // = 2 and answers "5004 after 5002".
    for (int i = 0; i < numbers.size(); ++i)
        if (numbers[i] != prefix + QString::number(first + i))
            return QStringLiteral("%1 after %2%3").arg(numbers[i], prefix).arg(first + i - 1);
    return inTurn(int(numbers.size()), first, prefix);
}

// dir is declared before conn, so the temporary folder exists when the database file is made
// inside it.
BenchDatabase::BenchDatabase() : conn(EmbeddedDb::createFresh(dir.filePath(QStringLiteral("bench.db")), true))
{
    SetCurrentConnection(conn.get());
}

void press(QWidget* w, int key, const QString& text)
{
    // The event lives on the stack because sendEvent delivers it before returning.
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
}

long residentKb()
{
    // On systems without this file the open fails and the answer is -1.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
