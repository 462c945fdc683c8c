#!/bin/sh
# Runs the benchmark driver under Wine on a private X display, with one
# wineserver for the whole run; prints its Markdown table and keeps it in
# build/bench.md. Arguments go to the driver (--start-pairs N and so on).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${PENPLOT_BENCH_BUILD:-$root/build}"
# A prefix of its own, so a benchmark never shares a server with the tests.
PENPLOT_WINEPREFIX="${PENPLOT_WINEPREFIX:-$build/wine-bench}"
. "$root/tests/session.sh"

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
load=$(cut -d ' ' -f 1-3 /proc/loadavg)
table="$build/bench.md"
# The driver bounds each of its waits; this bounds the whole run.
timeout 600 "$root/tests/wine-run.sh" "$build/win64/bench/penplot_bench.exe" \
  --program "$build/win64/penplot.exe" --bare "$build/win64/bench/bare_window.exe" \
  --exe32 "$build/win32/penplot.exe" --exe64 "$build/win64/penplot.exe" \
  --about "$(date -u '+%Y-%m-%d %H:%M') UTC, $(uname -m), ${cpu:-unknown CPU}, $(nproc) cores, load average $load" \
  "$@" >"$table.new" || status=$?
mv "$table.new" "$table"
cat "$table"
exit "${status:-0}"
