#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build at the same time for SECONDS each.
# Usage: fuzz/run.sh BUILD_DIR SECONDS
# Corpus growth goes to BUILD_DIR/fuzz-corpus/<target>, findings to BUILD_DIR/fuzz-findings/.
set -euo pipefail
build=$(realpath "$1")
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
samples="$here/../../shared/fcs-samples"
seeds="$build/fuzz/seeds"
findings="$build/fuzz-findings"
mkdir -p "$findings"
"$build/bin/vembra-fuzz-seeds" "$seeds"

# Longest input per target: data files get room for a few data sets, texts stay short.
declare -A max_len=([stream]=65536 [text]=65536 [convert]=256 [settings]=4096)

pids=()
targets=()
for exe in "$build"/bin/fuzz_*; do
  target=${exe##*/fuzz_}
  [[ $target == *_replay ]] && continue
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  extra=()
  [ -d "$here/regressions/$target" ] && extra+=("$here/regressions/$target")
  [ "$target" = stream ] && [ -d "$samples" ] && extra+=("$samples")
  dict=()
  [[ $target == stream || $target == text ]] && dict=(-dict="$here/fcs.dict")
  "$exe" "$corpus" "$seeds/$target" "${extra[@]}" "${dict[@]}" \
    -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" \
    -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=512 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 \
    >"$findings/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$findings/${targets[$i]}.log")"
  else
    echo "fuzz ${targets[$i]}: FAILED, see $findings/${targets[$i]}.log"
    status=1
  fi
done
exit $status
