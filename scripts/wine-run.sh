#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, in the build folder's own prefix
# (the folder of the program's parent, "wine-prefix"), made on first use.
set -euo pipefail
program=$1
shift
build=${VEMBRA_WINE_BUILD:-$(cd "$(dirname "$program")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's wine64 package keeps its programs in /usr/lib/wine; only the wine package puts
# them on the PATH.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# The server Wine starts by itself quits with its last program, and a program that starts in
# that moment loses its connection ("recvmsg: Connection reset by peer") when tests run side
# by side. So the first run starts one that outlives the last program by a minute (later runs
# are refused it, status 2, while it runs) and boots the prefix's services on it, detached
# from every caller's output: services started by a program would hold that program's output
# open for the server's minute, and a caller reading it to its end (test discovery) would wait.
mkdir -p "$WINEPREFIX"
(
  flock 9
  # What starts here must not keep the lock (descriptor 9) for its life. A failure here is
  # left to the program's own start below, which tells it.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init 9>&- || true
    "$wineserver" -w || true
  fi
  if "$wineserver" -p60 9>&-; then
    "$wine" wineboot 9>&- || true
  fi
) 9>"$WINEPREFIX.lock" </dev/null >/dev/null 2>&1 || true
exec "$wine" "$program" "$@"
