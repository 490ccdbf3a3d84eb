#!/usr/bin/env bash
# Checks icons as installed into the hicolor theme against the theme itself: every file lies in
# a folder that the theme's index.theme lists (an icon lookup searches those folders only), and
# every PNG has its folder's size. Prints one FAIL line per fault.
# Usage: scripts/check-icons.sh HICOLOR_FOLDER [INDEX_THEME]
#        (default /usr/share/icons/hicolor/index.theme, of the package hicolor-icon-theme)
set -euo pipefail
icons=$1 index=${2:-/usr/share/icons/hicolor/index.theme}
[ -f "$index" ] || { echo "FAIL: no $index to check the icons against" >&2; exit 1; }
directories=$(sed -n 's/^Directories=//p' "$index" | tr ',' '\n')
# A key of a folder's section in index.theme, or DEFAULT.
key() { # FOLDER KEY DEFAULT
  awk -v section="[$1]" -v key="$2=" -v fallback="$3" '
    $0 == section { inside = 1; next }
    /^\[/ { inside = 0 }
    inside && index($0, key) == 1 { value = substr($0, length(key) + 1) }
    END { print (value == "" ? fallback : value) }' "$index"
}

status=0
while IFS= read -r -d '' file; do
  folder=$(dirname "${file#"$icons"/}")
  if ! grep -qxF -- "$folder" <<<"$directories"; then
    echo "FAIL: ${file#"$icons"/}: $folder is no folder of $index" >&2
    status=1
  elif [[ $file == *.png ]]; then
    pixels=$(($(key "$folder" Size 0) * $(key "$folder" Scale 1)))
    file "$file" | grep -q "PNG image data, $pixels x $pixels," \
      || { echo "FAIL: ${file#"$icons"/} is not a PNG of $pixels × $pixels pixels" >&2; status=1; }
  fi
done < <(find "$icons" -type f -print0)
exit "$status"
