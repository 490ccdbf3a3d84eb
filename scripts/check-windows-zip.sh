#!/usr/bin/env bash
# Checks the zip for Windows users of a cross build (cmake --build BUILD_DIR --target package):
# the program, LICENSE.txt and the notices in it; README.txt and LICENSE.txt with CR LF line
# ends for Notepad, README.txt free of what only applies on Linux or to developers; every .exe
# stripped (no debug sections, no symbol table).
# Usage: scripts/check-windows-zip.sh [BUILD_DIR]   (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-windows}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

zips=("$build"/vembra-ascii-*-windows-x64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "not one zip in $build: ${zips[*]}"
unzip -q "${zips[0]}" -d "$root"
top="$root/$(basename "${zips[0]}" .zip)"
for file in vembra-ascii.exe README.txt LICENSE.txt licences/CLI11.txt licences/gcc-runtime.txt \
    licences/mingw-w64.txt; do
  [ -f "$top/$file" ] || fail "the zip lacks $file"
done

for text in README.txt LICENSE.txt; do
  ! grep -q $'[^\r]$\|^$' "$top/$text" || fail "$text has lines that do not end with CR LF"
done
grep -q '^MIT License' "$top/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
readme="$top/README.txt"
grep -q "^vembra-ascii [0-9.]* for Windows" "$readme" || fail "README.txt does not begin with its title"
grep -qF -- '--format report|csv|tsv' "$readme" || fail "README.txt lacks the options"
grep -qF 'C:\Programs\vembra-ascii\vembra-ascii.exe -o reports *.fcs' "$readme" || fail "README.txt lacks cmd's example"
# Nothing of the build tree, Linux's shells and package tools, or Markdown.
for word in 'build/' '/usr/' '/dev/' 'sudo' 'apt ' 'ssh ' '.sh' 'cmake' 'Wine' '```' '`' '**'; do
  ! grep -qF -- "$word" "$readme" || fail "README.txt holds \"$word\": $(grep -F -m1 -- "$word" "$readme")"
done

for exe in "$top"/*.exe; do
  ! x86_64-w64-mingw32-objdump -h "$exe" | grep -q ' \.debug' || fail "${exe##*/} has debug sections"
  x86_64-w64-mingw32-nm "$exe" 2>&1 | grep -q 'no symbols' || fail "${exe##*/} has a symbol table"
done
echo "zip checked: ${zips[0]}"
