#!/usr/bin/env bash
# Builds every test and benchmark into ./build-asan with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test there, headless. The first report of
# either stops the test it happened in, which then fails. Leaks are not reported: Qt and
# the system libraries keep memory to the end of the process on purpose.
#
# One build serves both purposes: the suite checks the program's behaviour and, at the
# same time, every memory and undefined-behaviour fault the tests reach. Nothing is
# optimized (-O0) and debug information is line tables only (-g1), which halves the
# compile time while a report still names each frame's file and line. The benchmarks are
# compiled here so that they keep building; time them in the optimized ./build
# (scripts/build.sh). For a quick plain run of the tests: scripts/build.sh, then ctest in
# ./build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
flags="-O0 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# A compiler cache, where one is installed, makes a second build of the same sources (another
# clone, another branch) take minutes less; nothing needs it.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f "$here/build-asan/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
# A report keeps 8 frames of where the memory was taken and freed, and freed memory waits
# in a 32 MB quarantine before reuse: enough to name a use after free, in about two thirds of the
# run time of the defaults (30 frames, 256 MB).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:malloc_context_size=8:quarantine_size_mb=32"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Every core, unless CMAKE_BUILD_PARALLEL_LEVEL says how many (a machine shared with others).
cmake --build "$here/build-asan" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cd "$here/build-asan"
# Twice as many tests as cores: a test spends part of its time waiting on its database
# file, when another can run.
QT_QPA_PLATFORM=offscreen ctest -j"$(( $(nproc) * 2 ))" --output-on-failure --timeout 600
# How many distinct statements and procedure calls the dialect check held to SQL Server's
# dialect over the run.
cat statements-seen.txt
