#!/bin/sh
# Runs a Windows program, 64- or 32-bit, in the prefix where 32-bit programs
# run through emulation (build/wine32/prefix), setting it up on first use.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tests/win32/setup-wine32.sh"
. "$root/tests/win32/wine32-env.sh"
"$WINESERVER" -p30 2>/dev/null || true  # one server for the programs of this run, gone 30 s after the last; no-op when one runs
wine="$root/build/wine32/loaders/usr/lib/wine/wine64"
. "$root/tests/pin-wine-prefix.sh"
pin_wine_prefix "$wine"
exec "$wine" "$@"
