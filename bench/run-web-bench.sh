#!/bin/sh
# The page's figures (bench/web/web_bench.js) in headless Chromium, against a
# bare page and against the native Linux program's press timer, run each time
# on a private X display of its own in the tests' pinned fonts. Writes the
# Markdown table to build/bench-web.md and prints it. Arguments go to the bench (--rounds N,
# --runs N, --presses N).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${PENPLOT_BENCH_BUILD:-$root/build}"

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
table="$build/bench-web.md"
{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M') UTC, $(uname -m), ${cpu:-unknown CPU}, $(nproc) cores," \
    "load average $(cut -d ' ' -f 1-3 /proc/loadavg), $(chromium --version 2>/dev/null | head -n 1)"
  echo
  timeout 900 node "$root/bench/web/web_bench.js" --web "$build/web" --bare "$root/bench/web/bare" \
    "$@" --press-native xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    env FONTCONFIG_FILE="$root/tests/fonts.conf" "$build/native/bench/native/press_timer"
} >"$table.new"
mv "$table.new" "$table"
cat "$table"
