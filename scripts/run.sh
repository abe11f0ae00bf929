#!/usr/bin/env bash
# Builds if needed and starts Brevanta (the embedded demo database unless the user's
# settings name a SQL Server).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/build.sh" >/dev/null
exec "$here/build/brevanta" "$@"
