#!/bin/sh
# Runs every test, native and Windows, in one ctest run on a private X display
# with one wineserver kept alive for the whole run. Tests that share the
# display or the prefix's settings say so to ctest (tests/win/CMakeLists.txt),
# so the others run beside them, two at a time by default (PENPLOT_TEST_JOBS
# sets another number): the emulated 32-bit tests then overlap the rest.
# Arguments go to ctest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
. "$root/tests/session.sh"

printf 'subdirs("native" "native-asan" "win64" "win32")\n' >"$build/CTestTestfile.cmake"
cd "$build" && ctest --output-on-failure -j"${PENPLOT_TEST_JOBS:-2}" "$@"
