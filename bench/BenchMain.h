#pragma once

/// Runs the registered benchmarks inside a headless application object (the program's
/// code needs one for its windows, timers and database drivers).
int RunBenchmarks(int argc, char** argv);
