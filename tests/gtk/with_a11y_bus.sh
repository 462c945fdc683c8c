#!/bin/sh
# Runs a command with a session bus of its own, on which the accessibility
# bus starts when the first program asks for it. The bus daemons get no X
# display and a runtime folder of their own: nothing of this bus is left on
# the display, and its socket is where no other session's is (without a
# runtime folder, every session of the user, on this display or with none,
# would put its accessibility bus at one path under ~/.cache/at-spi).
set -eu
runtime=$(mktemp -d "${TMPDIR:-/tmp}/penplot-a11y.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
display="${DISPLAY:-}"
status=0
XDG_RUNTIME_DIR="$runtime" env -u DISPLAY dbus-run-session -- env DISPLAY="$display" "$@" ||
  status=$?
exit "$status"
