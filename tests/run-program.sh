#!/bin/sh
# Starts the program under Wine: on the current display when there is one,
# otherwise on a private virtual display.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/build/win64/penplot.exe"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$root/tests/wine-run.sh" "$exe"
fi
exec "$root/tests/wine-run.sh" "$exe"
