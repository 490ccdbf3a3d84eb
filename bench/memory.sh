#!/usr/bin/env bash
# Peak memory of vembra-ascii on a file of 30,000 one-byte parameters, on files of 100,000
# and of 900,000 one-bit parameters (the second one refused: more parameters than a data set
# may have) and on one of a 90 MB TEXT segment, at -j 1 and -j 15, against the bound
# 2 x input + 64 MiB. Exits 1 when a run passes the bound. Usage: bench/memory.sh [BUILD_DIR]  (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=$build/bin
data=${VEMBRA_BENCH_DIR:-/tmp/vembra-bench}
# Reports go to memory (tmpfs) where there is one; they are removed after each run.
out=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )")
trap 'rm -rf "$out"' EXIT
mkdir -p "$data"
"$bin/vembra-memory-files" "$data"

status=0
for file in narrow_30000_pars one_bit_100000_pars one_bit_900000_pars text_90MB; do
  input=$(stat -c %s "$data/$file.fcs")
  bound_kb=$(( (2 * input + (64 << 20)) / 1024 ))
  for jobs in 1 15; do
    log=$(mktemp)
    outcome=converted
    /usr/bin/time -f '%M %e' -o "$log" "$bin/vembra-ascii" -q -j "$jobs" -o "$out" "$data/$file.fcs" 2>/dev/null ||
      outcome=refused
    read -r peak_kb secs < <(tail -n 1 "$log")
    rm -f "$log" "$out"/*
    verdict="within the bound"
    if [ "$peak_kb" -gt "$bound_kb" ]; then verdict="OVER THE BOUND"; status=1; fi
    printf '%s (%d MiB): -j %-2d %s, peak %4d MiB, bound %4d MiB (%ss): %s\n' "$file" $((input >> 20)) "$jobs" \
      "$outcome" $((peak_kb >> 10)) $((bound_kb >> 10)) "$secs" "$verdict"
  done
done
exit $status
