#!/bin/sh
# Runs the density test (window_test's EachDensity cases) one density at a
# time, each in a Wine session that starts at that density, in a prefix of
# its own (build/wine-density), so the shared prefix's density never changes.
# Wine 10 keeps a screen's density for the life of the session's server, as
# Windows keeps it until the user signs in again: a density set for programs
# started later reaches them only through a new session. Wine 8 reads it at
# each program's start; a new session serves both.
#   each-density.sh WINDOW_TEST PROGRAM...
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
export PENPLOT_WINEPREFIX="$root/build/wine-density"
export WINEPREFIX="$PENPLOT_WINEPREFIX"
run="$root/tests/wine-run.sh"
density() {
  "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  # This prefix's server, which the line above started: the next program
  # starts a new one, and with it the session.
  wineserver -k
  wineserver -w
}
status=0
for each in 96 120 144 192; do
  density "$each"
  "$run" "$@" --gtest_filter="EachDensity/Density.*/${each}ppi" || status=1
done
density 96
exit "$status"
