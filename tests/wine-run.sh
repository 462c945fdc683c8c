#!/bin/sh
# Runs a Windows program under Wine in the project's own prefix (build/wine),
# creating the prefix on first use and pinning its settings. Used by ctest
# for every Windows test.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="${PENPLOT_WINEPREFIX:-$root/build/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1 && wineserver -w; }
  ) 9>"$WINEPREFIX.lock"
fi
. "$root/tests/pin-wine-prefix.sh"
pin_wine_prefix wine
exec wine "$@"
