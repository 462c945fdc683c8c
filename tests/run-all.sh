#!/bin/sh
# Runs every test, native and Windows, in one ctest run on a private X display
# with one wineserver kept alive for the whole run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

if [ -z "${PENPLOT_XVFB:-}" ]; then
  export PENPLOT_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

printf 'subdirs("native" "native-asan" "win64" "win32")\n' >"$build/CTestTestfile.cmake"

export WINEPREFIX="$build/wine"
"$root/tests/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true  # makes the prefix once
wineserver -p 2>/dev/null || true  # no-op when a server already runs
trap 'wineserver -k 2>/dev/null || true' EXIT
cd "$build" && ctest --output-on-failure "$@"
