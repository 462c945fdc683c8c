#!/bin/sh
# Installs build/penplot-VERSION.msi as a Windows administrator would, silently
# (msiexec /i ... /qn), in a fresh Wine prefix of its own, and checks:
#   - the files in Program Files (x86)\penplot, as the builds made them;
#   - the Start menu shortcut: the program, its folder and the program's icon;
#   - the entry under installed programs: name, version, publisher, and the
#     product's icon, which Windows shows beside it;
#   - the program the shortcut starts shows its window and ends with exit
#     code 0 when the window is closed;
#   - a newer version installed over it takes its place (one entry, the newer);
#   - removal (msiexec /x ... /qn) leaves no file and no registry key behind.
# The 32-bit program runs through the project's 32-bit Wine (tests/win32),
# in a copy of a prefix made once for this test and never used otherwise.
#   install-msi.sh VERSION
set -eu
version=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tests/package"
build="$root/build"
msi="$build/penplot-$version.msi"
caption="Рисование графика функции пером"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Asks COMMAND... each second until it succeeds; fails with WHAT once SECONDS
# have passed without.
#   wait_for SECONDS WHAT COMMAND...
wait_for() {
  limit=$1 what=$2
  shift 2
  waited=0
  until "$@"; do
    [ "$waited" -lt "$limit" ] || fail "$what (waited $limit s)"
    sleep 1
    waited=$((waited + 1))
  done
}
[ -f "$msi" ] || fail "$msi is missing: run 'make package' first"

"$root/tests/win32/setup-wine32.sh"
. "$root/tests/win32/wine32-env.sh"
. "$root/tests/pin-wine-prefix.sh"
export FONTCONFIG_FILE="$root/tests/fonts.conf"
wine="$root/build/wine32/loaders/usr/lib/wine/wine64"

# A prefix as wineboot makes it, with its 32-bit half, made once for each
# version of Wine (minutes, as that half runs emulated) and copied afresh for
# every run.
template="$root/build/wine32/fresh-prefix"
wine_version=$(dpkg-query -W -f='${Version}' wine64)
(
  flock 9
  if [ "$(cat "$template/.complete" 2>/dev/null)" != "$wine_version" ]; then
    echo "install-msi: making the fresh prefix $template (takes minutes)" >&2
    rm -rf "$template"
    WINEPREFIX="$template" "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
    WINEPREFIX="$template" "$WINESERVER" -w
    echo "$wine_version" >"$template/.complete"
  fi
) 9>"$template.lock"

scratch=$(mktemp -d)
export WINEPREFIX="$scratch/prefix"
cleanup() {
  status=$?
  # A command that failed under set -e ends the script without a word.
  [ "$status" = 0 ] || echo "install-msi: ended with $status; last step: ${step:-setting up}" >&2
  "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
cp -a "$template" "$WINEPREFIX"
"$WINESERVER" -p 2>/dev/null || true

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files (x86)/penplot"
# The package asks for the Start menu of all users (ALLUSERS=1, checked by
# check-package.sh installer); Wine's installer puts it into the installing
# user's, whatever ALLUSERS says. Either is the Start menu: exactly one is looked for.
start_menus="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs
$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
property() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name {print $2}'
}
product_code=$(property "$msi" ProductCode)
msiexec() {
  "$wine" msiexec "$@" /qn || fail "msiexec $* failed ($?)"
}
# The values of a key in the 32-bit registry view as NAME=VALUE lines; nothing
# when the key is not there.
key_values() {
  "$wine" reg query "$1" /reg:32 2>/dev/null | tr -d '\r' |
    awk '$2 ~ /^REG_/ {name = $1; $1 = ""; $2 = ""; sub(/^ +/, ""); print name "=" $0}' || true
}
# Every file and folder but the ones Wine and the installer keep their scratch
# in, and the installer's own cache folder, which stays once made, as on Windows
# (what a package leaves in it is counted).
files_in_prefix() {
  (cd "$drive_c" && find . | LC_ALL=C sort) |
    grep -v -e "^\./windows/temp/" -e "^\./users/[^/]*/Temp/" -e "^\./windows/Installer$"
}
files_in_prefix >"$scratch/before"

step="the install"
# Installed as the MSI says.
msiexec /i "$(winepath_of "$msi")"
cmp "$folder/penplot.exe" "$build/win32/penplot.exe" || fail "the installed penplot.exe is not build/win32's"
cmp "$folder/LICENSE.txt" "$build/native/packaging/windows/LICENSE.txt" ||
  fail "the installed LICENSE.txt is not the licence"
[ "$(cd "$folder" && ls | tr '\n' ' ')" = "LICENSE.txt penplot.exe " ] ||
  fail "Program Files (x86)\\penplot holds $(cd "$folder" && ls | tr '\n' ' ')"

shortcuts() {
  echo "$start_menus" | while read -r menu; do
    [ -f "$menu/Penplot.lnk" ] && echo "$menu/Penplot.lnk"
  done
  true
}
[ "$(shortcuts | wc -l)" = 1 ] || fail "not one Start menu shortcut Penplot.lnk: $(shortcuts)"
shortcut=$(shortcuts)
"$here/read-lnk.py" "$shortcut" >"$scratch/lnk"
icon="C:\\windows\\Installer\\$product_code\\penplot.ico"
printf '%s\n' "target=C:\\Program Files (x86)\\penplot\\penplot.exe" \
  "working_dir=C:\\Program Files (x86)\\penplot\\" "icon=$icon,0" >"$scratch/lnk-expected"
grep -v "^name=" "$scratch/lnk" | diff -u "$scratch/lnk-expected" - || fail "the shortcut points elsewhere"
cmp "$drive_c/windows/Installer/$product_code/penplot.ico" "$build/win32/app/penplot.ico" ||
  fail "the shortcut's icon is not the program's"

key_values "$uninstall_key\\$product_code" >"$scratch/entry"
for value in "DisplayName=Penplot" "DisplayVersion=$version" "Publisher=The penplot authors" \
  "NoModify=0x1" "NoRepair=0x1"; do
  grep -qxF "$value" "$scratch/entry" || fail "the uninstall entry lacks $value: $(cat "$scratch/entry")"
done
step="the entry's icon"
# The entry's icon: the product's, registered for all users.
products='HKLM\Software\Classes\Installer\Products'
"$wine" reg query "$products" /s | tr -d '\r' >"$scratch/products"
product_icon=$(awk '$1 == "ProductIcon" {$1 = ""; $2 = ""; sub(/^ +/, ""); print}' "$scratch/products")
[ "$product_icon" = "$icon" ] || fail "the product's icon is $product_icon, not $icon"
echo "installed: $(grep -c . "$scratch/entry") values under $uninstall_key\\$product_code"

step="the program's start"
# Wine's desktop lives while a program uses it. Left to the emulated 32-bit
# program to start, its 32-bit desktop process can fail to start in time; so
# a 64-bit program holds it up meanwhile, as the 64-bit driver does for
# win32.product_test: Wine's own Notepad, ended before anything is counted.
"$wine" notepad.exe >/dev/null 2>&1 &
holder=$!
notepad_shown() {
  kill -0 "$holder" 2>/dev/null || fail "Notepad ended before it held the desktop"
  xdotool search --onlyvisible --name "Notepad\$" >/dev/null 2>&1
}
wait_for 120 "Notepad did not show its window to hold the desktop" notepad_shown

# Started as the shortcut starts it, in its folder: its window comes up (after
# minutes of emulation) and closing it ends the program with 0.
(cd "$folder" && exec "$wine" "$(sed -n 's/^target=//p' "$scratch/lnk")") &
program=$!
window=""
program_shown() {
  kill -0 "$program" 2>/dev/null || { wait "$program" || true; fail "the installed program ended before its window showed"; }
  window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1) || true
  [ -n "$window" ]
}
wait_for 1200 "the installed program showed no window" program_shown
echo "the installed program shows its window $window"
step="closing the program"
# Closed by Alt+F4, again each 10 s while it runs (a key sent as the emulated
# program still settles can go unheard); xdotool warns of the focus without a
# window manager, and fails once the window is gone.
closing=0
while kill -0 "$program" 2>/dev/null; do
  [ "$closing" -lt 120 ] || fail "the installed program did not close on Alt+F4"
  [ $((closing % 20)) = 0 ] && { xdotool key --window "$window" alt+F4 2>/dev/null || true; }
  closing=$((closing + 1))
  sleep 0.5
done
status=0
wait "$program" || status=$?
[ "$status" = 0 ] || fail "the installed program ended with $status"
kill "$holder" && wait "$holder" || true

step="the upgrade"
# A newer version takes the place of this one: the same upgrade code, a newer
# version and its own product code, made here from the same installer source.
newer="$scratch/newer"
mkdir -p "$newer/stage"
cmake -DBUILD="$build" -DSOURCE="$root" -DWXS="$root/packaging/windows/penplot.wxs" \
  -DICON="$build/win32/app/penplot.ico" -DLICENCE="$build/native/packaging/windows/LICENSE.txt" \
  -DVERSION=99.0.0 -DUPGRADE_CODE="$(property "$msi" UpgradeCode | tr -d '{}')" \
  -DPIN_SUMMARY="$root/tools/pin-msi-summary.py" -DNAME=penplot-99.0.0 -DOUT="$newer" \
  -DSTAGE="$newer/stage" -P "$root/cmake/windows-msi.cmake" >/dev/null
newer_code=$(property "$newer/penplot-99.0.0.msi" ProductCode)
[ "$newer_code" != "$product_code" ] || fail "the newer version has the same product code"
msiexec /i "$(winepath_of "$newer/penplot-99.0.0.msi")"
[ -z "$(key_values "$uninstall_key\\$product_code")" ] || fail "$version is still installed beside 99.0.0"
key_values "$uninstall_key\\$newer_code" | grep -qxF "DisplayVersion=99.0.0" ||
  fail "99.0.0 is not installed"
[ -f "$folder/penplot.exe" ] && [ "$(shortcuts)" = "$shortcut" ] || fail "the upgrade lost the program or its shortcut"

step="the removal"
# Removed, nothing is left: no file, no uninstall entry, no key of its own.
msiexec /x "$(winepath_of "$newer/penplot-99.0.0.msi")"
files_in_prefix >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" || fail "files are left after removal"
for key in "$uninstall_key\\$newer_code" 'HKLM\Software\penplot'; do
  "$wine" reg query "$key" /reg:32 >/dev/null 2>&1 && fail "$key is left after removal"
done
"$wine" reg query "$products" /s 2>/dev/null | grep -q Penplot && fail "the product is still registered"
echo "removed: no file and no key left"
