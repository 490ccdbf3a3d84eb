#!/usr/bin/env bash
# Converts every sample with the Linux vembra-ascii and with vembra-ascii.exe under Wine and
# compares the two: the same exit status, the same reports, byte for byte.
# Usage: same_reports.sh LINUX_PROGRAM WINDOWS_PROGRAM WORK_FOLDER SAMPLE_FOLDER...
# Exit status 77 (skipped) when the Linux program or every sample folder is missing.
set -uo pipefail
linux=$1 windows=$2 work=$3
shift 3
[ -x "$linux" ] || { echo "no Linux program at $linux"; exit 77; }
inputs=()
for folder in "$@"; do
  [ -d "$folder" ] || continue
  for f in "$folder"/*; do
    case "$f" in *.tsv|*.md|*.txt) continue ;; esac
    [ -f "$f" ] && inputs+=("$f")
  done
done
[ ${#inputs[@]} -gt 0 ] || { echo "no samples"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
# Copies of the samples, so that what other programs do with the shared ones cannot reach
# this test.
mkdir -p "$work/inputs"
for i in "${!inputs[@]}"; do
  mkdir -p "$work/inputs/$i"
  cp "${inputs[$i]}" "$work/inputs/$i/"
  inputs[$i]="$work/inputs/$i/$(basename "${inputs[$i]}")"
done
failed=0
for f in "${inputs[@]}"; do
  # One run per input: two samples may share a report name across folders.
  name=$(basename "$f")
  "$linux" -q -o "$work/linux/$name" "$f" 2>/dev/null
  linux_status=$?
  "$(dirname "$0")/../../scripts/wine-run.sh" "$windows" -q -o "$work/windows/$name" "$f" 2>/dev/null
  windows_status=$?
  if [ $linux_status -ne $windows_status ]; then
    echo "$f: exit status $linux_status on Linux, $windows_status on Windows"
    failed=1
  fi
  if ! diff -r "$work/linux/$name" "$work/windows/$name" >/dev/null 2>&1; then
    echo "$f: the reports differ"
    failed=1
  fi
done
echo "${#inputs[@]} samples compared"
exit $failed
