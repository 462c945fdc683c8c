#!/bin/sh
# Sourced by the scripts that start Wine programs, after WINEPREFIX is set.

# Once the prefix is made: hides the host's fonts from Wine and applies the
# prefix's pinned settings (tests/wine-prefix.reg) once per version of that
# file. The arguments are the command that runs a Windows program in it.
pin_wine_prefix() {
  export FONTCONFIG_FILE="$root/tests/fonts.conf"
  pinned="$WINEPREFIX/penplot-pinned.reg"
  cmp -s "$root/tests/wine-prefix.reg" "$pinned" && return 0
  (
    flock 9
    cmp -s "$root/tests/wine-prefix.reg" "$pinned" && exit 0
    "$@" regedit /S "$(winepath_of "$root/tests/wine-prefix.reg")" >/dev/null 2>&1 &&
      cp "$root/tests/wine-prefix.reg" "$pinned"
  ) 9>"$WINEPREFIX.lock"
}

# A host path as Windows programs see it (drive Z: is the host's root).
winepath_of() {
  printf 'Z:%s' "$1" | tr / '\\'
}

# For a session of many programs (the tests, a bench): makes the prefix if need
# be and pins it afresh, so that a test that ended before it could put a
# setting back leaves nothing behind; its programs see only the pinned fonts.
start_pinned_session() {
  export FONTCONFIG_FILE="$root/tests/fonts.conf"
  # The Linux program's face and buttons in one theme whatever the host's
  # desktop chose (Adwaita: it is built into GTK 3 itself).
  export GTK_THEME=Adwaita
  rm -f "$WINEPREFIX/penplot-pinned.reg"
  # One program that makes and pins the prefix and brings up the desktop
  # window, which otherwise comes with the first program that asks for it:
  # programs started side by side then never race to create it.
  "$root/tests/wine-run.sh" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 || true
}
