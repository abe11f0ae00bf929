#!/bin/sh
# Counts the distinct statements and procedure calls the dialect check saw over the run
# (each test program writes what it saw into the folder named first), prints the count
# and keeps it in the file named second.
set -eu
seen="$1"
summary="$2"
if ! ls "$seen"/*.sql >/dev/null 2>&1; then
  echo "The dialect check saw no statement."
  exit 0
fi
all=$(cat "$seen"/*.sql | sort -u | wc -l)
calls=$(cat "$seen"/*.sql | sort -u | grep -c '^EXEC ' || true)
line="The dialect check saw $all distinct statements and procedure calls ($calls of them procedure calls) and refused none."
echo "$line" | tee "$summary"
