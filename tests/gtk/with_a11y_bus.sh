#!/bin/sh
# Runs a command with a session bus of its own, on which the accessibility
# bus starts when the first program asks for it. The bus daemons get no X
# display, so nothing of this bus is left on the display for other programs.
display="$DISPLAY"
exec env -u DISPLAY dbus-run-session -- env DISPLAY="$display" "$@"
