#!/bin/sh
# Runs the quick tests (ctest label "quick") of the native tree and of the
# sanitizer tree: they need no display, Wine, emulation or browser.
# Arguments go to ctest.
set -eu
build="$(cd "$(dirname "$0")/.." && pwd)/build"
for tree in native native-asan; do
  (cd "$build/$tree" && ctest --output-on-failure -j"${PENPLOT_TEST_JOBS:-2}" -L quick "$@")
done
