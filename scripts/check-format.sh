#!/usr/bin/env bash
# Checks that every C++ file of the clone is laid out as .clang-format says, naming those that
# are not; clang-format -i FILE lays one out. Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files and new ones not yet added, without those deleted meanwhile.
  mapfile -d '' listed < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -d '' listed < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
files=()
for file in "${listed[@]}"; do [ -f "$file" ] && files+=("$file"); done
told=$(mktemp)
trap 'rm -f "$told"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run -Werror 2>"$told"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$told" | cut -d: -f1 | sort -u |
    sed 's/^/not laid out as .clang-format says (clang-format -i fixes it): /' >&2
  exit 1
fi
