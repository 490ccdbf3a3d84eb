#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it: its files and control fields,
# its icons in folders of the hicolor theme (scripts/check-icons.sh), lintian's verdict (no
# error), and the packaged program as a user who is not root starts it
# from the desktop entry with an FCS file: the file in the batch, "ASCII" writing the report
# into ~/Vembra reports, "Exit" leaving ~/.config/vembra/vembrapp.ini. The program runs on a
# virtual X server (Xvfb) and is driven with xdotool; the window's picture goes beside the
# package. Usage: scripts/check-package.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
root=$(mktemp -d)
chmod 755 "$root"
xvfb_pid="" program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$build/package"
(cd "$build" && cpack --config CPackConfig.cmake -G DEB >/dev/null)
deb=$(ls "$build"/package/vembra_*.deb)

dpkg-deb -c "$deb" | awk '{print $6}' >"$root/contents"
for file in usr/bin/vembra usr/bin/vembra-ascii usr/share/vembra/vembra.html \
    usr/share/vembra/vembrapp.ini usr/share/applications/vembra.desktop \
    usr/share/mime/packages/vembra.xml usr/share/icons/hicolor/scalable/apps/vembra.svg \
    usr/share/icons/hicolor/16x16/apps/vembra.png usr/share/icons/hicolor/256x256/apps/vembra.png \
    usr/share/icons/hicolor/scalable/mimetypes/application-vnd.isac.fcs.svg \
    usr/share/icons/hicolor/48x48/mimetypes/application-vnd.isac.fcs.png \
    usr/share/man/man1/vembra.1.gz usr/share/man/man1/vembra-ascii.1.gz \
    usr/share/bash-completion/completions/vembra-ascii usr/share/doc/vembra/copyright \
    usr/share/doc/vembra/changelog.gz; do
  grep -qx "./$file" "$root/contents" || fail "the package lacks /$file"
done
! grep -v '^\./usr/' "$root/contents" | grep -q . || fail "the package installs outside /usr"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libminini1 libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "no Section science"
dpkg-deb -f "$deb" Description | grep -q 'Flow Cytometry Standard' || fail "no long description"

lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

# The package unpacked as dpkg would install it, owned by root; a user who is not root starts
# it with a home of its own.
dpkg-deb -x "$deb" "$root/system"
# The icons where the desktop's icon lookup finds them: folders of the hicolor theme.
scripts/check-icons.sh "$root/system/usr/share/icons/hicolor" || fail "icons outside the theme's folders"
mkdir -p "$root/home" "$root/data"
cp samples/integer_list.fcs "$root/data/"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$root/home" "$root/data"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

display=99
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

# The desktop entry's command, %F being the one file.
command=$(sed -n 's/^Exec=//p' "$root/system/usr/share/applications/vembra.desktop")
command=${command/\%F/$root/data/integer_list.fcs}
read -r -a words <<<"$command"
words[0]="$root/system/usr/bin/${words[0]}"
env -i PATH=/usr/bin:/bin HOME="$root/home" DISPLAY=":$display" "${as_user[@]}" "${words[@]}" \
  >"$root/program.log" 2>&1 &
program_pid=$!
window=$(DISPLAY=":$display" timeout 20 xdotool search --sync --onlyvisible --name '^Vembra shell$' | head -1) \
  || fail "the window did not open: $(cat "$root/program.log")"

# The buttons of the bottom panel (73 high): "ASCII" at 536, "Exit" at 800, 16 down, 121 × 33.
click() { # X Y in the window
  DISPLAY=":$display" xdotool mousemove --window "$window" "$1" "$2" click 1
}
wait_for() { # CONDITION...: true within 20 s
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  return 1
}
height=$(DISPLAY=":$display" xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
buttons_y=$((height - 73 + 32))
report="$root/home/Vembra reports/integer_list.txt"
click 596 "$buttons_y"
wait_for test -s "$report" || fail "ASCII wrote no report into ~/Vembra reports"
"$root/system/usr/bin/vembra-ascii" -q --stdout "$root/data/integer_list.fcs" | cmp -s - "$report" \
  || fail "the window's report differs from vembra-ascii's"
DISPLAY=":$display" xwd -root -silent | convert xwd:- "$build/package/vembra-installed.png"
click 860 "$buttons_y"
wait_for bash -c "! kill -0 $program_pid 2>/dev/null" || fail "Exit did not end the program"
wait "$program_pid" || fail "the program ended with status $?"
program_pid=""

ini="$root/home/.config/vembra/vembrapp.ini"
[ -f "$ini" ] || fail "no ~/.config/vembra/vembrapp.ini"
grep -qx "Output=$root/home/Vembra reports" "$ini" || fail "settings without the output folder: $(cat "$ini")"
grep -qx "Input=$root/data" "$ini" || fail "settings without the first file's folder: $(cat "$ini")"
grep -qx '.fcs=1' "$ini" || fail "settings without the filter: $(cat "$ini")"
[ ! -e "$root/system/usr/bin/vembrapp.ini" ] || fail "settings written beside the program"
echo "package checked: $deb"
