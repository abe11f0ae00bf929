#!/usr/bin/env bash
# Builds if needed and starts Brevanta (the embedded demo database unless the user's
# settings name a SQL Server).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -x "$here/build/brevanta" ]; then
  # Built already: what changed since is built again, shown as it is built.
  echo "Checking whether the program needs building again..."
  bash "$here/scripts/build.sh" brevanta | { grep -v -x -F -e 'ninja: no work to do.' \
    -e '[0/2] Re-checking globbed directories...' || true; }
else
  # The first build takes about 4 minutes on 2 cores: show it. Only the program is built
  # here; the test command builds the tests.
  echo "Building Brevanta for the first time (about 4 minutes on 2 cores)..."
  bash "$here/scripts/build.sh" brevanta
fi
exec "$here/build/brevanta" "$@"
