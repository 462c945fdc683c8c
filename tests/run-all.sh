#!/bin/sh
# Runs every test, native and Windows, in one ctest run on a private X display
# with one wineserver kept alive for the whole run. Tests that share the
# display or the prefix's settings say so to ctest (tests/win/CMakeLists.txt),
# so the others run beside them: two at a time (PENPLOT_TEST_JOBS), which took
# `make test`'s ctest run from 114 s to 89 s on two cores. Arguments go to ctest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
. "$root/tests/session.sh"

printf 'subdirs("native" "native-asan" "win64")\n' >"$build/CTestTestfile.cmake"
cd "$build" && ctest --output-on-failure -j"${PENPLOT_TEST_JOBS:-2}" "$@"
