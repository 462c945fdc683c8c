# Sourced by every script that runs Windows programs here (the tests, the
# bench, `make run` without a display): re-runs the calling script on a
# private virtual X display, then gives it the pinned fonts and one Wine
# prefix, made on first use and pinned afresh, with one wineserver kept alive
# until the script ends.
# Set by the caller before sourcing:
#   root                the source tree
#   PENPLOT_WINEPREFIX  the prefix, build/wine when not set
#   PENPLOT_SCREEN      the virtual screen, 1280x1024x24 when not set
# The programs run as on a user's machine: without the build's
# SOURCE_DATE_EPOCH, which fontconfig reads too (it then trusts its caches
# of any folder newer than that time).
unset SOURCE_DATE_EPOCH
if [ -z "${PENPLOT_XVFB:-}" ]; then
  export PENPLOT_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${PENPLOT_SCREEN:-1280x1024x24} -nolisten tcp" "$0" "$@"
fi

export PENPLOT_WINEPREFIX="${PENPLOT_WINEPREFIX:-$root/build/wine}"
export WINEPREFIX="$PENPLOT_WINEPREFIX"
# The pinned fonts for every program of the session, Linux ones included.
. "$root/tests/pin-wine-prefix.sh"
start_pinned_session
wineserver -p 2>/dev/null || true  # no-op when a server already runs
trap 'wineserver -k 2>/dev/null || true' EXIT
