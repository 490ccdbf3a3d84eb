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
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (flock 9; [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1; "$wineserver" -w) 9>"$WINEPREFIX.lock"
fi
# The server Wine starts by itself quits with its last program, and a program that starts
# in that moment loses its connection ("recvmsg: Connection reset by peer") when tests run
# side by side: one that outlives the last program by a minute takes its place. It refuses
# to start (status 2) where a server runs already.
"$wineserver" -p60 2>/dev/null || true
exec "$wine" "$program" "$@"
