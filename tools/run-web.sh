#!/bin/sh
# Serves the page (build/web) on 127.0.0.1 and shows it.
#   With a display: opens it in the default browser and serves until Ctrl-C.
#   Without one: presses the button in headless Chromium, saves a picture of
#   the page to build/penplot-web.png and says what it shows (the web tests'
#   tests/web/run-headless.sh does the pressing).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
address="$root/build/web-server.txt"
python3 "$root/tools/serve-web.py" "$root/build/web" >"$address" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT INT TERM
for _ in $(seq 1 100); do
  [ -s "$address" ] && break
  sleep 0.1
done
url=$(head -1 "$address")
[ -n "$url" ] || { echo "penplot: the page's server did not start" >&2; exit 1; }

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then
  echo "penplot: serving $url (Ctrl-C stops)"
  xdg-open "$url" >/dev/null 2>&1 || echo "penplot: no browser opened; open $url yourself" >&2
  wait "$server"
  exit 0
fi

headless="$root/tests/web/run-headless.sh"
if [ ! -x "$headless" ]; then
  echo "penplot: $headless is not here yet (it comes with the web tests); nothing pressed" >&2
  exit 1
fi
"$headless" "$url" "$root/build/penplot-web.png"
