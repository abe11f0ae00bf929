#!/usr/bin/env bash
# Builds if needed and starts Brevanta (the embedded demo database unless the user's
# settings name a SQL Server).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -x "$here/build/brevanta" ]; then
  bash "$here/scripts/build.sh" >/dev/null
else
  # The first build takes a few minutes: show it.
  echo "Building Brevanta for the first time (a few minutes)..."
  bash "$here/scripts/build.sh"
fi
exec "$here/build/brevanta" "$@"
