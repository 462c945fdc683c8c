#!/bin/sh
# Checks what `make package` wrote to build/, as a user or a distribution
# would meet it:
#   check-package.sh contents   VERSION  the .deb's files, control fields and icons
#   check-package.sh validators VERSION  desktop-file-validate, appstreamcli, lintian
#   check-package.sh program    VERSION WINDOW_TEST DESKTOP_TEST  the program unpacked
#                                        from the .deb, started, pressed and closed by the
#                                        window test, and known to the desktop by its id
#   check-package.sh windows    VERSION  the Windows zip's files
# Each fails, saying why, when the package is missing or wrong.
set -eu
mode=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$here/../.." && pwd)/build
deb="$build/penplot_${version}_amd64.deb"
zip="$build/penplot-$version-windows.zip"
id=io.github.penplot.Penplot

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  [ -f "$1" ] || fail "$1 is missing: run 'make package' first"
}
field() {
  dpkg-deb -f "$deb" "$1"
}

case "$mode" in
  contents)
    need "$deb"
    dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ {sub(/^\./, "", $6); print $6}' | sort >"$scratch/files"
    sort "$here/deb-files.txt" | diff -u - "$scratch/files" || fail "the package's files differ"
    dpkg-deb -c "$deb" | awk '$2 != "root/root" {print; bad = 1} END {exit bad}' ||
      fail "files not owned by root"
    [ "$(field Package)" = penplot ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
    [ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
    # Worked out from the program's libraries by dpkg-shlibdeps.
    for library in libc6 libgtk-3-0 libfreetype6 libfontconfig1; do
      field Depends | tr ',' '\n' | grep -q "^ *$library " || fail "Depends lacks $library: $(field Depends)"
    done
    dpkg-deb -x "$deb" "$scratch/root"
    file -b "$scratch/root/usr/bin/penplot" | grep -q "ELF 64-bit.*x86-64.*, stripped" ||
      fail "/usr/bin/penplot: $(file -b "$scratch/root/usr/bin/penplot")"
    [ -x "$scratch/root/usr/bin/penplot" ] || fail "/usr/bin/penplot cannot be run"
    # Each icon an RGBA PNG of its folder's size (their pixels are the icon
    # writer's, tested in icon_writer_test).
    for png in "$scratch"/root/usr/share/icons/hicolor/*/apps/$id.png; do
      side=$(basename "$(dirname "$(dirname "$png")")")
      [ "$(identify -format '%wx%h %[channels]' "$png")" = "$side srgba" ] ||
        fail "$png: $(identify -format '%wx%h %[channels]' "$png"), not $side srgba"
    done
    grep -q "^Exec=penplot$" "$scratch/root/usr/share/applications/$id.desktop" ||
      fail "the desktop file does not start penplot"
    grep -q "^StartupWMClass=$id$" "$scratch/root/usr/share/applications/$id.desktop" ||
      fail "the desktop file's StartupWMClass is not $id"
    grep -q "^Name\[ru\]=Рисование графика функции пером$" "$scratch/root/usr/share/applications/$id.desktop" ||
      fail "the desktop file's Russian name is not the window's caption"
    echo "package contents: $(wc -l <"$scratch/files") files as listed; Depends: $(field Depends)" ;;

  validators)
    need "$deb"
    dpkg-deb -x "$deb" "$scratch/root"
    desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop" ||
      fail "desktop-file-validate"
    appstreamcli validate --no-net --explain "$scratch/root/usr/share/metainfo/$id.metainfo.xml" ||
      fail "appstreamcli validate"
    # Its notes on running as root, as the tests do, left out.
    status=0
    lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian" 2>&1 || status=$?
    grep -v "running with root privileges" "$scratch/lintian" || true
    [ "$status" = 0 ] || fail "lintian found errors or warnings" ;;

  program)
    need "$deb"
    dpkg-deb -x "$deb" "$scratch/root"
    export PENPLOT_PROGRAM_UNDER_TEST="$scratch/root/usr/bin/penplot"
    "$3" --gtest_filter='PenplotProgram.OpensWithTheDesignedLayout:EachWay/PressingTheButton.*:PenplotProgram.ClosingEndsTheProgramWithExitCodeZero:PenplotWindow.*:Densities/AtDensity.*'
    # The class the desktop file's StartupWMClass names, and the icons.
    "$4" --gtest_filter='PenplotWindow.NamesItsWindowClassByTheApplicationId:PenplotWindow.CarriesTheApplicationIconInThreeSizes' ;;

  windows)
    need "$zip"
    folder=penplot-$version
    unzip -Z1 "$zip" | grep -v '/$' | sort >"$scratch/files"
    printf '%s\n' "$folder/64-bit/penplot.exe" "$folder/README.txt" "$folder/penplot.exe" |
      sort | diff -u - "$scratch/files" || fail "the zip's files differ"
    unzip -q "$zip" -d "$scratch"
    cmp "$scratch/$folder/penplot.exe" "$build/win32/penplot.exe" || fail "penplot.exe is not build/win32's"
    cmp "$scratch/$folder/64-bit/penplot.exe" "$build/win64/penplot.exe" ||
      fail "64-bit/penplot.exe is not build/win64's"
    file -b "$scratch/$folder/penplot.exe" | grep -q "^PE32 executable (GUI) Intel 80386" ||
      fail "penplot.exe: $(file -b "$scratch/$folder/penplot.exe")"
    file -b "$scratch/$folder/64-bit/penplot.exe" | grep -q "^PE32+ executable (GUI) x86-64" ||
      fail "64-bit/penplot.exe: $(file -b "$scratch/$folder/64-bit/penplot.exe")"
    # Notepad's line ends, and the version it describes.
    grep -q "penplot $version for Windows" "$scratch/$folder/README.txt" || fail "README.txt names no version"
    [ "$(grep -c "$(printf '\r')$" "$scratch/$folder/README.txt")" = "$(wc -l <"$scratch/$folder/README.txt")" ] ||
      fail "README.txt has lines without CR LF"
    echo "windows zip: $(unzip -Z1 "$zip" | grep -v '/$' | tr '\n' ' ')" ;;

  *)
    fail "unknown check $mode" ;;
esac
