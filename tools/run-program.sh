#!/bin/sh
# Starts penplot under Wine.
#   With a display: opens the window there and returns when the user closes it.
#   Without one (a server, CI), or with --screenshot FILE: starts it on a private
#   virtual display, presses the button with real input, saves a picture of the
#   window to FILE (build/penplot.png by default), says what it shows, and
#   closes the program.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/build/win64/penplot.exe"
shot=""
[ "${1:-}" = "--screenshot" ] && shot="$2"

if [ -z "$shot" ] && [ -n "${DISPLAY:-}" ]; then
  exec "$root/tests/wine-run.sh" "$exe"
fi
shot="${shot:-$root/build/penplot.png}"

set -- --screenshot "$shot"
PENPLOT_SCREEN=1024x768x24
. "$root/tests/session.sh"

caption="Рисование графика функции пером"
"$root/tests/wine-run.sh" "$exe" &
program=$!
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "penplot: the window did not appear" >&2
  kill "$program" 2>/dev/null || true
  exit 1
fi

# The button's middle, in the window's client area: (208 + 121/2, 312 + 25/2).
sleep 0.5
xdotool mousemove --window "$window" 268 324 click 1
sleep 1
mkdir -p "$(dirname "$shot")"
import -window "$window" "$shot"
xdotool key --window "$window" alt+F4
wait "$program" && status=0 || status=$?

size=$(identify -format "%wx%h" "$shot")
blue=$(convert "$shot" -fill black +opaque "#0000FF" -fill white -opaque "#0000FF" -format "%[fx:round(mean*w*h)]" info:)
echo "penplot: saved $shot ($size): the main window after one press of the button,"
echo "         with the axes, the curve ($blue blue pixels) and the caption; exit code $status"
[ "$blue" -gt 500 ] && [ "$status" -eq 0 ]
