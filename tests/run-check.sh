#!/bin/sh
# Runs the quick tests (ctest label "quick") of the native tree and of the
# sanitizer tree: they need no display, Wine, emulation or browser. Both trees
# go to one ctest run, so the tests of one fill the jobs the other leaves.
# Arguments go to ctest.
set -eu
# The programs run as on a user's machine: without the build's
# SOURCE_DATE_EPOCH, which fontconfig reads too (it then trusts its caches
# of any folder newer than that time).
unset SOURCE_DATE_EPOCH
build="$(cd "$(dirname "$0")/.." && pwd)/build"
mkdir -p "$build/check"
printf 'subdirs("%s/native" "%s/native-asan")\n' "$build" "$build" >"$build/check/CTestTestfile.cmake"
cd "$build/check" && exec ctest --output-on-failure --no-tests=error -j"${PENPLOT_TEST_JOBS:-2}" -L quick "$@"
