#!/usr/bin/env bash
# Times vembra-ascii against the to_chars floor on generated files, side by side in one run,
# a folder tree walked with -r against its files named,
# and prints the ratios. Usage: bench/compare.sh [BUILD_DIR]  (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=$build/bin
data=${VEMBRA_BENCH_DIR:-/tmp/vembra-bench}
# Reports go to memory (tmpfs) where there is one, so that the disk's write-back does not
# decide the figures; the inputs stay where the generator put them.
out=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )")
trap 'rm -rf "$out"' EXIT
mkdir -p "$data"
"$bin/vembra-bench-files" "$data"
cores=$(nproc)

# Runs a command 3 times; prints the best wall time in seconds and the peak RSS in MB.
measure() {
  local best="" rss=0
  for _ in 1 2 3; do
    local log; log=$(mktemp)
    /usr/bin/time -f '%e %M' -o "$log" "$@" >/dev/null
    read -r secs kb <"$log"; rm -f "$log"
    if [ -z "$best" ] || awk "BEGIN{exit !($secs < $best)}"; then best=$secs; fi
    [ "$kb" -gt "$rss" ] && rss=$kb
  done
  echo "$best $((rss / 1024))"
}

ratio() { awk "BEGIN{printf \"%.2f\", $1 / $2}"; }

echo "machine: $cores cores; files in $data"
for file in float32_1M_x12 int16_6M_x8; do
  read -r floor floor_rss < <(measure "$bin/vembra-floor" "$data/$file.fcs" "$out/floor.txt")
  read -r one one_rss < <(measure "$bin/vembra-ascii" -q -j 1 -o "$out" "$data/$file.fcs")
  echo "$file: floor ${floor}s, vembra-ascii -j 1 ${one}s (peak ${one_rss} MB): $(ratio "$one" "$floor") x the floor's time"
done

# Tables against the report of the same file, one worker each, the three taken in turns so
# that the machine's load weighs on each alike; best of five.
spill=$data/float32_1M_x12_spill.fcs
mkdir -p "$out/tables"
report_run() { "$bin/vembra-ascii" -q -j 1 -o "$out/tables" "$spill"; }
csv_run() { "$bin/vembra-ascii" -q -j 1 --format csv -o "$out/tables" "$spill"; }
compensated_run() { "$bin/vembra-ascii" -q -j 1 --format csv --values scale --compensate -o "$out/tables" "$spill"; }
# Prints the best wall time in seconds of each function named, run in turns five times.
best_in_turns() {
  local -A best=()
  for _ in 1 2 3 4 5; do
    for run in "$@"; do
      local start end
      start=$(date +%s%N); "$run" >/dev/null; end=$(date +%s%N)
      local secs; secs=$(awk "BEGIN{printf \"%.3f\", ($end - $start) / 1e9}")
      if [ -z "${best[$run]:-}" ] || awk "BEGIN{exit !($secs < ${best[$run]})}"; then best[$run]=$secs; fi
    done
  done
  for run in "$@"; do printf '%s ' "${best[$run]}"; done
  echo
}
read -r report csv compensated < <(best_in_turns report_run csv_run compensated_run)
rm -rf "$out/tables"
echo "tables of 1,000,000 x 12 float32, -j 1: report ${report}s; CSV of channel values ${csv}s: $(ratio "$csv" "$report") x the report's time; CSV of compensated scale values ${compensated}s: $(ratio "$compensated" "$report") x"

# The report's integer event lines against a std::to_chars loop writing the same bytes,
# 6,000,000 events x 8 16-bit values a pass: medians of the CPU time of nine repetitions,
# taken in random turns so that the machine's load weighs on each alike.
median_cpu() { awk -v name="integerLines/$1_median" '$1 == name {print $4}' <<<"$2"; }
lines=$("$bin/bench_number_text" --benchmark_filter=integerLines --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true 2>/dev/null)
integer=$(median_cpu Report_Integers16x8 "$lines")
loop=$(median_cpu ToCharsLoop_Integers16x8 "$lines")
copy=$(median_cpu CopyOnly_Integers16x8 "$lines")
echo "integer event lines, 6,000,000 x 8 16-bit values: $(ratio "$integer" "$loop") x the std::to_chars loop's time, $(ratio "$integer" "$copy") x the time of copying the bytes"

# Many files at once: -j N on N copies against -j 1 on one of them.
n=$(( cores < 8 ? cores : 8 ))
for file in float32_1M_x12 int16_1M_x8; do
  copies=()
  for i in $(seq 1 "$n"); do
    cp "$data/$file.fcs" "$data/copy$i.fcs" # a copy each, as an instrument writes them
    copies+=("$data/copy$i.fcs")
  done
  mkdir -p "$out/many"
  read -r single _ < <(measure "$bin/vembra-ascii" -q -j 1 -o "$out/many" "${copies[0]}")
  read -r many _ < <(measure "$bin/vembra-ascii" -q -j "$n" -o "$out/many" "${copies[@]}")
  rm -f "$out/many"/* "${copies[@]}"
  echo "$file, -j $n on $n files: ${many}s against ${single}s for one with -j 1: $(ratio "$(awk "BEGIN{print $single * $n}")" "$many") x the throughput (ideal $n)"
done

# One large file on every core.
large=$data/float32_2500k_x12_large.fcs
for j in 1 2 4 8 "$cores"; do
  read -r secs rss < <(measure "$bin/vembra-ascii" -q -j "$j" -o "$out" "$large")
  [ "$j" = 1 ] && large_one=$secs
  echo "large file, -j $j: ${secs}s, peak ${rss} MB, $(ratio "$large_one" "$secs") x faster than -j 1"
done

# A tree of 100 folders of 100 small files each: the folder walked with -r (each file's
# signature read, the tree mirrored) against one call that names all 10,000 files.
mapfile -t named < <(find "$data/tree" -name '*.fcs' | sort)
read -r walked _ < <(measure "$bin/vembra-ascii" -q -r -o "$out/tree" "$data/tree")
read -r listed _ < <(measure "$bin/vembra-ascii" -q -o "$out/named" "${named[@]}")
rm -rf "$out/tree" "$out/named"
echo "tree of 100 folders x 100 small files, -j $cores: -r ${walked}s, the ${#named[@]} files named ${listed}s: $(ratio "$walked" "$listed") x the named call's time"

# One small file (500 events x 8 16-bit values), as most runs of scripts and of the windows
# meet: the default workers against -j 1 and against one worker per core, 50 runs a turn,
# best of five turns.
small=${named[0]}
mkdir -p "$out/small"
fifty() { for _ in $(seq 50); do "$bin/vembra-ascii" -q "$@" -o "$out/small" "$small"; done; }
small_default() { fifty; }
small_one() { fifty -j 1; }
small_cores() { fifty -j "$cores"; }
read -r by_default one_worker every_core < <(best_in_turns small_default small_one small_cores)
echo "one small file, 50 runs: default ${by_default}s, -j 1 ${one_worker}s, -j $cores ${every_core}s: the default $(ratio "$by_default" "$one_worker") x the time of -j 1, -j $cores $(ratio "$every_core" "$one_worker") x"
