# Sourced by every script that runs Windows programs here (the tests, the
# bench, `make run` without a display): re-runs the calling script on a
# private virtual X display, then gives it the pinned fonts and one Wine
# prefix, made on first use and pinned afresh, with one wineserver kept alive
# until the script ends.
# Set by the caller before sourcing:
#   root                the source tree
#   PENPLOT_WINEPREFIX  the prefix, build/wine when not set
#   PENPLOT_SCREEN      the virtual screen, 1280x1024x24 when not set
if [ -z "${PENPLOT_XVFB:-}" ]; then
  export PENPLOT_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${PENPLOT_SCREEN:-1280x1024x24} -nolisten tcp" "$0" "$@"
fi

# The fonts every program of the session sees, Wine's and the Linux ones alike.
export FONTCONFIG_FILE="$root/tests/fonts.conf"
export PENPLOT_WINEPREFIX="${PENPLOT_WINEPREFIX:-$root/build/wine}"
export WINEPREFIX="$PENPLOT_WINEPREFIX"
# Makes the prefix once, and pins its settings afresh for this session: a
# test that ended before it could put a setting back leaves nothing behind.
rm -f "$PENPLOT_WINEPREFIX/penplot-pinned.reg"
"$root/tests/wine-run.sh" cmd /c exit 0 >/dev/null 2>&1 || true
wineserver -p 2>/dev/null || true  # no-op when a server already runs
trap 'wineserver -k 2>/dev/null || true' EXIT
