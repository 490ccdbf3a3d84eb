#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the installation: every file in its
# place, the installed vembra-ascii writing the same reports as the built one, the desktop
# entry and the MIME type accepted by their validators, the completion and the help texts.
# Usage: check-install.sh BUILD_DIR BUNDLED_SAMPLES [INSTRUMENT_SAMPLES]
set -euo pipefail
build=$1 bundled=$2 instrument=${3:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/dest/usr"
for file in bin/vembra bin/vembra-ascii share/vembra/vembra.html share/vembra/vembrapp.ini \
    share/applications/vembra.desktop share/mime/packages/vembra.xml \
    share/icons/hicolor/scalable/apps/vembra.svg share/icons/hicolor/48x48/apps/vembra.png \
    share/icons/hicolor/256x256/apps/vembra.png \
    share/icons/hicolor/scalable/mimetypes/application-vnd.isac.fcs.svg \
    share/icons/hicolor/48x48/mimetypes/application-vnd.isac.fcs.png \
    share/bash-completion/completions/vembra-ascii \
    share/man/man1/vembra.1.gz share/man/man1/vembra-ascii.1.gz \
    share/doc/vembra/copyright share/doc/vembra/changelog.gz; do
  [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
grep -q '^\[Extensions\]' "$usr/share/vembra/vembrapp.ini" || fail "shipped settings without the filter"
! grep -q '^\[Path\]' "$usr/share/vembra/vembrapp.ini" || fail "shipped settings name a folder"

# The installed converter on the bundled samples, and on the instrument samples when they are
# there: the same exit status and the same reports as the program of the build tree.
convert() { # PROGRAM OUTPUT FILE...
  local program=$1 output=$2 status=0
  shift 2
  "$program" -q -o "$output" "$@" 2>/dev/null || status=$?
  echo "$status"
}
inputs=("$bundled"/*.fcs "$bundled"/*.lmd)
if [ -n "$instrument" ] && [ -d "$instrument" ]; then
  # A copy, so that what other programs do with the shared samples cannot reach this test.
  cp -r "$instrument" "$root/instrument"
  inputs+=("$root/instrument"/*.fcs "$root/instrument"/*.lmd)
fi
installed_status=$(convert "$usr/bin/vembra-ascii" "$root/installed" "${inputs[@]}")
built_status=$(convert "$build/bin/vembra-ascii" "$root/built" "${inputs[@]}")
[ "$installed_status" = "$built_status" ] || fail "exit status $installed_status, built program $built_status"
[ "$(ls "$root/installed" | wc -l)" -ge "${#inputs[@]}" ] || fail "fewer reports than inputs"
diff -r "$root/installed" "$root/built" >/dev/null || fail "the installed program writes other reports"
[ -s "$root/installed/integer_list.txt" ] || fail "no report of integer_list.fcs"

# Each icon in a folder of the hicolor theme, at its folder's size, at every size; the
# scalable ones well-formed SVG.
icons="$usr/share/icons/hicolor"
"$(dirname "$0")/../../scripts/check-icons.sh" "$icons" || fail "icons where no icon lookup finds them"
for icon in apps/vembra mimetypes/application-vnd.isac.fcs; do
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$icons/${size}x${size}/$icon.png" ] || fail "no icon ${size}x${size}/$icon.png"
  done
  xmllint --noout "$icons/scalable/$icon.svg" || fail "the SVG icon $icon is no well-formed XML"
  grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$icons/scalable/$icon.svg" || fail "the icon $icon is no SVG"
done
[ "$(sed -n 's/^Icon=//p' "$usr/share/applications/vembra.desktop")" = vembra ] || fail "the desktop entry names another icon"
desktop-file-validate "$usr/share/applications/vembra.desktop" || fail "desktop entry refused"
xmllint --noout "$usr/share/mime/packages/vembra.xml" || fail "MIME file is no well-formed XML"
# The MIME database built from the file alone holds the type with its globs and magic.
cp -r "$usr/share/mime" "$root/mime"
XDG_DATA_HOME="$root" update-mime-database "$root/mime" 2>&1 | { ! grep . ; } || fail "update-mime-database complained"
grep -q '^application/vnd.isac.fcs:\*\.lmd$' "$root/mime/globs" || fail "no glob *.lmd"
grep -qx 'application/vnd.isac.fcs:application-vnd.isac.fcs' "$root/mime/icons" || fail "the MIME type names no icon"
for signature in FCS2.0 FCS3.0 FCS3.1 FCS3.2; do
  grep -aq "$signature" "$root/mime/magic" || fail "no magic $signature"
done

"$usr/bin/vembra" --help | grep -q '^Usage: vembra ' || fail "vembra --help"
[ "$("$usr/bin/vembra" --version)" = "$("$usr/bin/vembra-ascii" --version | sed 's/-ascii//')" ] \
  || fail "the two programs give different versions"
zcat "$usr/share/man/man1/vembra-ascii.1.gz" | grep -qF 'decimal\-separator' || fail "man page lacks the options"
zcat "$usr/share/man/man1/vembra-ascii.1.gz" | grep -qF 'report|csv|tsv' || fail "man page lacks the formats"
zcat "$usr/share/man/man1/vembra-ascii.1.gz" | grep -q 'ENUM\|BOOLEAN\|value in' && fail "man page shows raw type texts"

# The completion offers the options, the formats after --format and folders after --output.
complete_words() { # WORD...: what the completion offers for the last one
  bash -c 'source "$1"; shift; COMP_WORDS=(vembra-ascii "$@"); COMP_CWORD=$#;
           _vembra_ascii; printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$usr/share/bash-completion/completions/vembra-ascii" "$@"
}
[ "$(complete_words --format c)" = csv ] || fail "completion of --format"
complete_words --for | grep -qx -- --format || fail "completion of the options"
[ "$(complete_words --values s)" = scale ] || fail "completion of --values"
complete_words --sk | grep -qx -- --skip-existing || fail "completion of the newer options"
mkdir -p "$root/cwd/reports" && touch "$root/cwd/a.fcs" "$root/cwd/b.txt"
[ "$(cd "$root/cwd" && complete_words -o rep)" = reports ] || fail "completion of --output"
[ "$(cd "$root/cwd" && complete_words a | sort | tr '\n' ' ')" = "a.fcs " ] || fail "completion of files"
echo "installation checked"
