#!/usr/bin/env bash
# Installs what is missing, then configures and builds into ./build: everything, or only
# the targets named (scripts/build.sh brevanta builds the program alone). It compiles on
# every core unless CMAKE_BUILD_PARALLEL_LEVEL says how many to use (on a machine shared
# with others: CMAKE_BUILD_PARALLEL_LEVEL=2 scripts/build.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
# Debug information of line tables only (-g1): backtraces and breakpoints by file and
# line, in three quarters of the compile time full debug information takes.
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ $# -gt 0 ]; then
  cmake --build "$here/build" -j"$jobs" --target "$@"
else
  cmake --build "$here/build" -j"$jobs"
fi
