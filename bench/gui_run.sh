#!/usr/bin/env bash
# Times the desktop program's "ASCII" run against vembra-ascii with as many workers, on many
# small files and on one large file, under a virtual X server, and prints the two ratios for
# each number of workers.
# Usage: bench/gui_run.sh [BUILD_DIR] [WORKERS...]  (default: build, 1 and 4)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(( $# > 0 ? 1 : 0 ))
counts=(1 4)
[ $# -eq 0 ] || counts=("$@")
bin=$build/bin
data=${VEMBRA_BENCH_DIR:-/tmp/vembra-bench}
# Reports go to memory (tmpfs) where there is one, as in compare.sh.
out=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )")
mkdir -p "$data"
"$bin/vembra-bench-files" "$data"

# A display of our own: the first free number from 90 on.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

# The run of the windows, from the click until they are idle again, into a fresh folder.
gui() {
  rm -rf "$out/gui"
  DISPLAY=":$n" "$bin/vembra-gui-bench" "$jobs" "$out/gui" "$@" 2>/dev/null
}
# The command line's whole run, into a fresh folder.
cli() {
  rm -rf "$out/cli"
  local start end
  start=$(date +%s%N)
  "$bin/vembra-ascii" -q -j "$jobs" -o "$out/cli" "$@"
  end=$(date +%s%N)
  awk "BEGIN{printf \"%.3f\n\", ($end - $start) / 1e9}"
}
min() { awk "BEGIN{print ($1 < $2) ? $1 : $2}"; }

# Best of five, the two taken in turns so that both meet the same load of the machine.
compare() {
  local what=$1; shift
  local best_gui=1e9 best_cli=1e9
  for _ in 1 2 3 4 5; do
    best_gui=$(min "$best_gui" "$(gui "$@")")
    best_cli=$(min "$best_cli" "$(cli "$@")")
  done
  echo "$what, $jobs worker(s): windows ${best_gui}s, vembra-ascii ${best_cli}s:" \
    "$(awk "BEGIN{printf \"%.2f\", $best_gui / $best_cli}") x the command line's time"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg); files in $data"
for jobs in "${counts[@]}"; do
  compare "3000 small files (500 events x 8)" "$data"/small/run_*.fcs
  compare "float32_1M_x12" "$data/float32_1M_x12.fcs"
done
