#!/bin/sh
# Counts what the dialect check saw over the run (each test program writes into the
# folder named first: the program's distinct statements and procedure calls, the tests'
# own, and those it refused), prints the count and keeps it in the file named second.
# Fails when a statement was refused.
set -eu
seen="$1"
summary="$2"
count() { # distinct lines of the files of one kind
  if ls "$seen"/*."$1" >/dev/null 2>&1; then cat "$seen"/*."$1" | sort -u | wc -l | tr -d ' '; else echo 0; fi
}
program=$(count program)
tests=$(count tests)
calls=0
if [ "$program" -gt 0 ]; then
  calls=$(cat "$seen"/*.program | sort -u | grep -c '^EXEC ' || true)
fi
refusedProgram=0
refusedTests=0
if ls "$seen"/*.refused >/dev/null 2>&1; then
  refusedProgram=$(cat "$seen"/*.refused | sort -u | grep -c '^program	' || true)
  refusedTests=$(cat "$seen"/*.refused | sort -u | grep -c '^tests	' || true)
fi
if [ "$program" -eq 0 ] && [ "$tests" -eq 0 ]; then
  line="The dialect check saw no statement."
else
  line="The dialect check saw $program distinct statements and procedure calls of the program ($calls of them procedure calls) and refused $refusedProgram of them; it saw $tests of the tests' own and refused $refusedTests of those."
fi
echo "$line" | tee "$summary"
if [ $((refusedProgram + refusedTests)) -gt 0 ]; then
  echo "Refused:"
  cat "$seen"/*.refused | sort -u
  exit 1
fi
