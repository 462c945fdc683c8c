#!/bin/sh
# Photographs the Windows program as a user sees it after one press: the
# whole window, frame and title bar included, which Wine draws itself in its
# desktop mode. Usage: screenshot-windows.sh FILE
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/build/win64/penplot.exe"
shot="$1"

if [ -z "${PENPLOT_XVFB:-}" ]; then
  export PENPLOT_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi

export WINEPREFIX="${PENPLOT_WINEPREFIX:-$root/build/wine}"
"$root/tests/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true  # makes the prefix once
"$root/tests/wine-run.sh" explorer /desktop=penplot,1024x768 "$exe" &
program=$!
desktop=""
for _ in $(seq 1 300); do
  desktop=$(xdotool search --onlyvisible --name "^penplot - Wine desktop\$" 2>/dev/null | head -1) || true
  [ -n "$desktop" ] && break
  sleep 0.1
done
[ -n "$desktop" ] || { echo "screenshot: no Wine desktop came up" >&2; exit 1; }

# A click in the middle of the button: at (208 + 121 / 2, 312 + 25 / 2) in
# the client area, which starts inside the frame's left and top edges.
sleep 3
xdotool mousemove --window "$desktop" $((192 + ${PENPLOT_FRAME_LEFT:-4} + 268)) \
  $((107 + ${PENPLOT_FRAME_TOP:-23} + 324)) click 1
sleep 2
mkdir -p "$(dirname "$shot")"
# The window's stored place and outer size: (192, 107), 550 × 377.
import -window "$desktop" -crop 550x377+192+107 +repage "$shot"
WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "screenshot: saved $shot ($(identify -format '%wx%h' "$shot"))"
