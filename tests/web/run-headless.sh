#!/bin/sh
# Presses the button of the page at URL in headless Chromium (Debian's), saves
# its client area to PNG and says what it shows.
#   tests/web/run-headless.sh URL PNG
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 URL PNG" >&2; exit 2; }
mkdir -p "$(dirname "$2")"
exec node "$here/run_headless.js" "$1" "$2"
