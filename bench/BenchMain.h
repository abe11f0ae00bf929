#pragma once

#include "data/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

/// Runs the registered benchmarks inside a headless application object (the program's
/// code needs one for its windows, timers and database drivers), then ends as the
/// program ends (the program-wide values, the logged-in user's connection among them,
/// let go while the application object still lives). Answers 1 when any benchmark failed
/// (found a wrong answer or could not run), naming each on the error output, so that a
/// script sees it. With BREVANTA_BENCH_PLANT_WRONG_ANSWER set every benchmark that ran
/// must fail on its planted answer: one that did not is named as having checked no answer
/// and the run answers 3.
int RunBenchmarks(int argc, char** argv);

/// A benchmark's answer held to the one it must be: a wrong one fails the benchmark
/// (`SkipWithError`, naming `what`, the answer and the one expected) and answers false,
/// so the caller leaves its loop. With BREVANTA_BENCH_PLANT_WRONG_ANSWER set in the
/// environment every answer handed here is taken one off (a number one more, a text
/// with a mark added), so that a run can show a wrong answer failing the program.
bool expectAnswer(benchmark::State& state, const QString& what, double got, double expected);
bool expectAnswer(benchmark::State& state, const QString& what, const QString& got, const QString& expected);
/// An answer checked by the caller: `why` says what is wrong with it, empty when it is
/// right. A wrong answer fails the benchmark as `expectAnswer` does and answers false.
/// With BREVANTA_BENCH_PLANT_WRONG_ANSWER set a right answer is taken as wrong too.
bool expectRight(benchmark::State& state, const QString& why);
/// The benchmark could not run here (no display for a real window system, say): it is
/// reported as skipped with the reason, neither timed nor failed. Call it before the
/// benchmark's loop and return.
void skipBenchmark(benchmark::State& state, const QString& why);

/// A run's saved numbers ("GC1004", "5001", ...) as `expectAnswer` compares them: "500 in
/// turn from 5001 to 5500" when each is the one before it plus one, else where the turn
/// broke. `inTurn` is the text of `count` numbers in turn from `first`.
QString numbersTaken(const QStringList& numbers, const QString& prefix = QString());
QString inTurn(int count, qlonglong first, const QString& prefix = QString());

class QWidget;

/// The process's resident memory now (kB), or -1 where the system does not say.
long residentKb();

/// A key typed into `w` as the user types it (sent, not queued).
void press(QWidget* w, int key, const QString& text);

/// A fresh embedded database with the demo hospital, in a temporary folder, made the
/// current connection. A benchmark keeps one in a function-local static for the run and
/// adds its own tables or rows in its constructor.
struct BenchDatabase {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    BenchDatabase();
};
