#!/bin/sh
# Runs the quick tests (ctest label "quick") of the native tree and of the
# sanitizer tree: they need no display, Wine, emulation or browser.
# Arguments go to ctest.
set -eu
# The programs run as on a user's machine: without the build's
# SOURCE_DATE_EPOCH, which fontconfig reads too (it then trusts its caches
# of any folder newer than that time).
unset SOURCE_DATE_EPOCH
build="$(cd "$(dirname "$0")/.." && pwd)/build"
for tree in native native-asan; do
  (cd "$build/$tree" && ctest --output-on-failure -j"${PENPLOT_TEST_JOBS:-2}" -L quick "$@")
done
