#!/usr/bin/env bash
# Installs what is missing, then configures and builds into ./build: everything, or only
# the targets named (scripts/build.sh brevanta builds the program alone).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
# Debug information of line tables only (-g1): backtraces and breakpoints by file and
# line, in three quarters of the compile time full debug information takes.
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$here/build" -j"$(nproc)" --target "$@"
else
  cmake --build "$here/build" -j"$(nproc)"
fi
