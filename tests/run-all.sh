#!/bin/sh
# Runs every test, native and Windows, in one ctest run on a private X display
# with one wineserver kept alive for the whole run. Tests that share the
# display or the prefix's settings say so to ctest (tests/win/CMakeLists.txt),
# so the others could run beside them. PENPLOT_TEST_JOBS=2 runs two at a time
# (ctest from 114 s to 89 s on two cores), but one such run from a fresh clone
# once failed to create a window class in form_loading_test, not seen since
# and not understood; until it is, one at a time is the default. Arguments go
# to ctest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
. "$root/tests/session.sh"

printf 'subdirs("native" "native-asan" "win64" "win32")\n' >"$build/CTestTestfile.cmake"
cd "$build" && ctest --output-on-failure -j"${PENPLOT_TEST_JOBS:-1}" "$@"
