#!/usr/bin/env bash
# Runs every benchmark program of a build twice and names each one that did not end as
# its answers say:
#   - plain, it must end with 0 (every benchmark's answer right, nothing crashed);
#   - with a wrong answer planted in every check (BREVANTA_BENCH_PLANT_WRONG_ANSWER=1),
#     it must end with 1: every benchmark it ran failed on its planted answer (a program
#     with a benchmark that checked nothing ends with 3 and names it).
# A benchmark that cannot run here (no X display) says "skipped" and counts as neither.
#
#   scripts/bench-check.sh [program ...]     (default: every build/bench/bench_* program)
#
# BUILD names the build folder (default ./build, the optimized build scripts/build.sh
# makes; the benchmarks are timed there). The ten-year hospital file several programs
# read is made by the first program that needs it (a few minutes, 2.4 GB) into
# BREVANTA_BENCH_DB, build/bench-hospital.db unless set, and kept for later runs.
# BENCH_TIMEOUT bounds each run (seconds, default 3600). Each run's output is kept in
# build/bench-check/. Ends with 1 when any program did not end as it should.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$here/build}"
[ -d "$build/bench" ] || { echo "no benchmark programs in $build/bench: run scripts/build.sh first" >&2; exit 2; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export BREVANTA_BENCH_DB="${BREVANTA_BENCH_DB:-$build/bench-hospital.db}"
timeout_s="${BENCH_TIMEOUT:-3600}"
logs="$build/bench-check"
mkdir -p "$logs"

programs=()
if [ $# -gt 0 ]; then
  for p in "$@"; do programs+=("$build/bench/$(basename "$p")"); done
else
  for p in "$build"/bench/bench_*; do
    [ -x "$p" ] && [ -f "$p" ] && programs+=("$p")
  done
fi

# One run: its status, its time and its output kept; "status seconds" printed.
run() {
  local program="$1" mode="$2" started rc
  started=$(date +%s%N)
  if [ "$mode" = planted ]; then
    BREVANTA_BENCH_PLANT_WRONG_ANSWER=1 timeout "$timeout_s" "$program" \
      >"$logs/$(basename "$program").$mode.out" 2>"$logs/$(basename "$program").$mode.err"
  else
    env -u BREVANTA_BENCH_PLANT_WRONG_ANSWER timeout "$timeout_s" "$program" \
      >"$logs/$(basename "$program").$mode.out" 2>"$logs/$(basename "$program").$mode.err"
  fi
  rc=$?
  echo "$rc $(( ($(date +%s%N) - started) / 1000000000 ))"
}

# What a run said of its end: the failures' and unchecked benchmarks' lines.
told() {
  grep -E -A1000 'benchmark\(s\) (failed|checked no answer)' "$1" | sed 's/^/      /' | head -40
}

wrong=()
all_started=$(date +%s)
for program in "${programs[@]}"; do
  name=$(basename "$program")
  read -r plain plain_s < <(run "$program" plain)
  read -r planted planted_s < <(run "$program" planted)
  runs=$(grep -cE '^BM_' "$logs/$name.plain.out" || true)
  skipped=$(grep -cE '^BM_[^ ]+ +skipped: ' "$logs/$name.plain.out" || true)
  verdict=ok
  if [ "$plain" != 0 ] || [ "$planted" != 1 ]; then
    verdict="DID NOT END AS IT SHOULD"
    wrong+=("$name")
  fi
  printf '%-24s plain %3s (%5ss)  planted %3s (%5ss)  %3s runs, %s skipped  %s\n' \
    "$name" "$plain" "$plain_s" "$planted" "$planted_s" "$runs" "$skipped" "$verdict"
  if [ "$plain" != 0 ]; then
    echo "    plain run, expected 0:"
    told "$logs/$name.plain.err"
    [ "$plain" -ge 124 ] && tail -5 "$logs/$name.plain.err" | sed 's/^/      /'
  fi
  if [ "$planted" != 1 ]; then
    echo "    planted run, expected 1:"
    told "$logs/$name.planted.err"
    [ "$planted" -ge 124 ] && tail -5 "$logs/$name.planted.err" | sed 's/^/      /'
  fi
done
echo "${#programs[@]} programs in $(( $(date +%s) - all_started )) s; output in $logs"
if [ ${#wrong[@]} -gt 0 ]; then
  echo "did not end as they should: ${wrong[*]}"
  exit 1
fi
echo "every program ended as it should"
