#!/usr/bin/env bash
# Takes pictures of every window under a virtual X server (Xvfb) with the desktop's fonts:
# the main window at its default size (with the report, then with CSV tables chosen), at its
# minimum size and maximised, the output-folder dialog, the header viewer with its save-image
# dialog, the help (at its start, the keyboard and the viewer), the progress window and the
# data-set dialog, the progress window mid-run on a large file and the run's summary box; the
# viewer's plots on a 16-bit FCS 2.0 and a float FCS 3.1
# real-instrument sample (from ../shared/fcs-samples) and on the bundled histogram file.
# Usage: scripts/screenshots.sh [FOLDER]
# (default: build/screenshots). Set QT_QPA_PLATFORM=offscreen to take them without Xvfb.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screenshots}")"
build="$root/build"
tests="$build/tests/app/vembra_app_tests"

"$root/scripts/install-deps.sh"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 6 --target vembra_app_tests >/dev/null
mkdir -p "$out"

platform="${QT_QPA_PLATFORM:-xcb}"
server=""
if [ "$platform" = xcb ]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display"
fi

QT_QPA_PLATFORM="$platform" VEMBRA_SCREENSHOTS="$out" "$tests" --gtest_filter='Screenshots.*' \
  --gtest_brief=1
ls "$out"/*.png
