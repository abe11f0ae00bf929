#pragma once

#include "data/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

/// Runs the registered benchmarks inside a headless application object (the program's
/// code needs one for its windows, timers and database drivers).
int RunBenchmarks(int argc, char** argv);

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
