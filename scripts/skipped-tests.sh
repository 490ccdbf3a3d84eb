#!/usr/bin/env bash
# Prints the tests that skipped themselves in a build folder's last ctest run, one line per
# reason: "BUILD: REASON: TEST, TEST...", so that a passing run never hides them.
# Usage: scripts/skipped-tests.sh BUILD_DIR
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
# GoogleTest prints "FILE:LINE: Skipped", the reason on the next line, then "[  SKIPPED ] NAME".
awk -v build="$(basename "$1")" '
  / Skipped$/ { getline reason; next }
  /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ {
    if (reason in names) names[reason] = names[reason] ", " $4
    else { order[++count] = reason; names[reason] = $4 }
    reason = ""
  }
  END { for (i = 1; i <= count; ++i) print build ": " (order[i] == "" ? "skipped" : order[i]) ": " names[order[i]] }
' "$log"
