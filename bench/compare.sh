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
for file in float32_1M_x12 int16_1M_x8; do
  read -r floor floor_rss < <(measure "$bin/vembra-floor" "$data/$file.fcs" "$out/floor.txt")
  read -r one one_rss < <(measure "$bin/vembra-ascii" -q -j 1 -o "$out" "$data/$file.fcs")
  echo "$file: floor ${floor}s, vembra-ascii -j 1 ${one}s (peak ${one_rss} MB): $(ratio "$one" "$floor") x the floor's time"
done

# Many files at once: -j N on N copies against -j 1 on one of them.
n=$(( cores < 8 ? cores : 8 ))
for file in float32_1M_x12 int16_1M_x8; do
  copies=()
  for i in $(seq 1 "$n"); do
    cp "$data/$file.fcs" "$data/copy$i.fcs" # a copy each: a reader locks its file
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
