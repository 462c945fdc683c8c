#!/bin/sh
# Runs the benchmark driver under Wine on a private X display, with one
# wineserver for the whole run, and prints its Markdown table.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${PENPLOT_BENCH_BUILD:-$root/build}"

if [ -z "${PENPLOT_XVFB:-}" ]; then
  export PENPLOT_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

# A prefix of its own, so a benchmark never shares a server with the tests.
export PENPLOT_WINEPREFIX="${PENPLOT_WINEPREFIX:-$build/wine-bench}"
export WINEPREFIX="$PENPLOT_WINEPREFIX"
"$root/tests/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true  # makes the prefix once
wineserver -p 2>/dev/null || true  # no-op when a server already runs
trap 'wineserver -k 2>/dev/null || true' EXIT

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
# The driver bounds each of its waits; this bounds the whole run.
timeout 1800 "$root/tests/wine-run.sh" "$build/win64/bench/penplot_bench.exe" \
  --program "$build/win64/penplot.exe" --bare "$build/win64/bench/bare_window.exe" \
  --exe32 "$build/win32/penplot.exe" --exe64 "$build/win64/penplot.exe" \
  --about "$(date -u +%Y-%m-%d), $(uname -m), ${cpu:-unknown CPU}" "$@"
