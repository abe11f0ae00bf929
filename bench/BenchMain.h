#pragma once

#include "data/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

/// Runs the registered benchmarks inside a headless application object (the program's
/// code needs one for its windows, timers and database drivers). Answers 1 when any
/// benchmark failed (found a wrong answer or could not run), so that a script sees it.
int RunBenchmarks(int argc, char** argv);

/// A benchmark's answer held to the one it must be: a wrong one fails the benchmark
/// (`SkipWithError`, naming `what`, the answer and the one expected) and answers false,
/// so the caller leaves its loop. With BREVANTA_BENCH_PLANT_WRONG_ANSWER set in the
/// environment every answer handed here is taken one off (a number one more, a text
/// with a mark added), so that a run can show a wrong answer failing the program.
bool expectAnswer(benchmark::State& state, const QString& what, double got, double expected);
bool expectAnswer(benchmark::State& state, const QString& what, const QString& got, const QString& expected);
/// A benchmark failed for the reason given (when `why` is not empty): false then.
bool expectRight(benchmark::State& state, const QString& why);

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
