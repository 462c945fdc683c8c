#!/bin/sh
# Checks what `make package` wrote to build/, as a user or a distribution
# would meet it:
#   check-package.sh contents   VERSION  the .deb's files, control fields and icons
#   check-package.sh validators VERSION  desktop-file-validate, appstreamcli (validate, and
#                                        search once installed), hardening-check, lintian
#   check-package.sh program    VERSION WINDOW_TEST DESKTOP_TEST  the program unpacked
#                                        from the .deb, started, pressed and closed by the
#                                        window test, and known to the desktop by its id
#   check-package.sh installed  VERSION WINDOW_TEST  the .deb (or PENPLOT_DEB_UNDER_TEST, one
#                                        built on another release) installed by apt into this
#                                        system seen through an overlay, which is thrown away
#                                        after, and the installed program started and pressed
#   check-package.sh windows    VERSION  the Windows zip's files
#   check-package.sh installer  VERSION  the Windows installer's codes, fields and files
# Each fails, saying why, when the package is missing or wrong.
set -eu
mode=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$here/../.." && pwd)/build
deb="$build/penplot_${version}_amd64.deb"
zip="$build/penplot-$version-windows.zip"
msi="$build/penplot-$version.msi"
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
    # Debian 13's libraries carry the 64-bit time suffix (libgtk-3-0t64).
    for library in libc6 libgtk-3-0 libfreetype6 libfontconfig1; do
      field Depends | tr ',' '\n' | grep -q "^ *$library\(t64\)\? " ||
        fail "Depends lacks $library: $(field Depends)"
    done
    dpkg-deb -x "$deb" "$scratch/root"
    file -b "$scratch/root/usr/bin/penplot" | grep -q "ELF 64-bit.*x86-64.*, stripped" ||
      fail "/usr/bin/penplot: $(file -b "$scratch/root/usr/bin/penplot")"
    [ -x "$scratch/root/usr/bin/penplot" ] || fail "/usr/bin/penplot cannot be run"
    # Each icon an RGBA PNG of its folder's size (their pixels are the icon
    # writer's, tested in icon_writer_test), read from its header: width,
    # height, 8 bits a sample, colour type 6 (RGBA).
    for png in "$scratch"/root/usr/share/icons/hicolor/*/apps/$id.png; do
      side=$(basename "$(dirname "$(dirname "$png")")")
      header=$(od -An -tu1 -j16 -N10 "$png" |
        awk '{printf "%dx%d %d %d", $3 * 256 + $4, $7 * 256 + $8, $9, $10}')
      [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
      [ "$header" = "${side} 8 6" ] || fail "$png: $header (size, bits, colour type), not $side 8 6"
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
    desktop="$scratch/root/usr/share/applications/$id.desktop"
    metainfo="$scratch/root/usr/share/metainfo/$id.metainfo.xml"
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
    # The software centre's keywords are the menu's, in English and in Russian.
    for lang in "" ru; do
      key=Keywords attribute=""
      [ -n "$lang" ] && key="Keywords\\[$lang\\]" attribute=" xml:lang=\"$lang\""
      sed -n "s/^$key=//p" "$desktop" | tr ';' '\n' | grep . | sort >"$scratch/desktop-keywords"
      grep -o "<keyword$attribute>[^<]*</keyword>" "$metainfo" | sed 's/<[^>]*>//g' | sort >"$scratch/keywords"
      [ -s "$scratch/keywords" ] || fail "the metainfo has no keywords${lang:+ in $lang}"
      diff -u "$scratch/desktop-keywords" "$scratch/keywords" ||
        fail "the metainfo's keywords${lang:+ in $lang} are not the desktop file's"
    done
    # The notes it may make, each kept on purpose:
    # - the capital letter in the id, which names the desktop file, the window
    #   class and the icons, and stays;
    # - AppStream 1.0: no homepage, as penplot has no web site (none is made
    #   up); developer_name in place of a developer block, which 0.16 (Debian
    #   12) does not know, while 1.0 still reads developer_name.
    # Any other note fails, and so does a failed validation these do not explain.
    status=0
    appstreamcli validate --pedantic --no-net --explain "$metainfo" >"$scratch/appstream" 2>&1 ||
      status=$?
    kept="^P: $id:[0-9]*: cid-contains-uppercase-letter $id$|^W: $id:~: url-homepage-missing$"
    kept="$kept|^I: $id:[0-9~]*: developer-(name-tag-deprecated|info-missing)$"
    grep '^[EWIP]: ' "$scratch/appstream" | grep -v -E "$kept" &&
      { cat "$scratch/appstream"; fail "appstreamcli validate --pedantic has notes"; }
    [ "$status" = 0 ] || grep -q "^W: $id:~: url-homepage-missing$" "$scratch/appstream" ||
      { cat "$scratch/appstream"; fail "appstreamcli validate failed ($status)"; }
    # Found by the words people search for once installed: the package's files
    # laid over /usr in a mount namespace of this test's own, with a cache of its own.
    for term in plot sine math ru:график; do
      language=${term%%:*} word=${term#*:}
      [ "$language" = "$term" ] && language=en
      unshare --mount sh -c '
        mount --make-rprivate / && mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr &&
          mount -t tmpfs tmpfs /var/cache/swcatalog &&
          HOME="$2" XDG_CACHE_HOME="$2" LANGUAGE="$3" appstreamcli search --no-cache "$4"' \
        sh "$scratch/root" "$scratch/home" "$language" "$word" >"$scratch/search" 2>&1 ||
        { cat "$scratch/search"; fail "appstreamcli search $word in a mount namespace"; }
      grep -q "io.github.penplot.Penplot \[desktop-application\]" "$scratch/search" ||
        { cat "$scratch/search"; fail "appstreamcli search $word (LANGUAGE=$language) does not find $id"; }
    done
    # Every check but control flow integrity, which no program linked on Debian 12
    # can pass: its C library's start files are not marked for it (docs/packaging.md).
    # Nor branch protection, arm64's (BTI and pointer authentication), which
    # Debian 13's hardening-check asks of every program, x86-64's too.
    unneeded=--nocfprotection
    hardening-check --help 2>&1 | grep -q -- --nobranchprotection && unneeded="$unneeded --nobranchprotection"
    hardening-check $unneeded "$scratch/root/usr/bin/penplot" >"$scratch/hardening" ||
      { cat "$scratch/hardening"; fail "hardening-check"; }
    cat "$scratch/hardening"
    # No tag at all, down to the pedantic and experimental ones; its note on
    # running as root, as the tests do, left out. The metainfo is validated
    # above, where each note it may have is named: lintian 2.122 (Debian 13)
    # would only repeat AppStream 1.0's warning on the homepage penplot lacks.
    status=0
    repeated=appstream-metadata-validation-failed
    lintian-explain-tags "$repeated" >/dev/null 2>&1 && set -- --suppress-tags "$repeated" || set --
    lintian --pedantic --display-info --display-experimental --info "$@" \
      --fail-on error,warning,info,pedantic,experimental \
      "$deb" >"$scratch/lintian" 2>&1 || status=$?
    grep -v "running with root privileges" "$scratch/lintian" && fail "lintian reports tags"
    [ "$status" = 0 ] || fail "lintian failed ($status)"
    echo "validators: desktop-file-validate, appstreamcli validate --pedantic and lintian --pedantic clean," \
      "found by appstreamcli search" ;;

  program)
    need "$deb"
    dpkg-deb -x "$deb" "$scratch/root"
    export PENPLOT_PROGRAM_UNDER_TEST="$scratch/root/usr/bin/penplot"
    "$3" --gtest_filter='PenplotProgram.OpensWithTheDesignedLayout:EachWay/PressingTheButton.*:PenplotProgram.ClosingEndsTheProgramWithExitCodeZero:PenplotWindow.*:Densities/AtDensity.*'
    # The class the desktop file's StartupWMClass names, and the icons.
    "$4" --gtest_filter='PenplotWindow.NamesItsWindowClassByTheApplicationId:PenplotWindow.CarriesTheApplicationIconInThreeSizes' ;;

  installed)
    deb=${PENPLOT_DEB_UNDER_TEST:-$deb}
    need "$deb"
    deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
    window_test=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
    # This system as it is, with writes going to a file system of the test's
    # own (overlayfs refuses layers inside one another): apt and dpkg install
    # for real, and nothing of it stays.
    mkdir -p "$scratch/layers" "$scratch/system"
    cat >"$scratch/install.sh" <<'INSIDE'
set -eu
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$2" >/tmp/penplot-apt.log 2>&1 ||
  { cat /tmp/penplot-apt.log; echo "FAIL: apt-get could not install the package" >&2; exit 1; }
dpkg-query -W -f='installed: ${Package} ${Version}\n' penplot
[ -x /usr/bin/penplot ] || { echo "FAIL: no /usr/bin/penplot after the install" >&2; exit 1; }
PENPLOT_PROGRAM_UNDER_TEST=/usr/bin/penplot "$1" \
  --gtest_filter='PenplotProgram.OpensWithTheDesignedLayout:EachWay/PressingTheButton.*'
INSIDE
    unshare --mount --fork sh -eu -c '
      scratch=$1
      shift
      mount --make-rprivate /
      mount -t tmpfs tmpfs "$scratch/layers"
      mkdir "$scratch/layers/upper" "$scratch/layers/work"
      mount -t overlay overlay \
        -o "lowerdir=/,upperdir=$scratch/layers/upper,workdir=$scratch/layers/work" "$scratch/system"
      for folder in /dev /proc /sys /tmp /run "$(dirname "$1")"; do
        mount --rbind "$folder" "$scratch/system$folder"
      done
      exec chroot "$scratch/system" sh "$scratch/install.sh" "$@"' \
      sh "$scratch" "$window_test" "$deb" || fail "the package did not install and start: $deb"
    echo "installed: $(basename "$deb") by apt, started and pressed" ;;

  windows)
    need "$zip"
    folder=penplot-$version
    unzip -Z1 "$zip" | grep -v '/$' | sort >"$scratch/files"
    printf '%s\n' "$folder/64-bit/penplot.exe" "$folder/README.txt" "$folder/LICENSE.txt" \
      "$folder/penplot.exe" | sort | diff -u - "$scratch/files" || fail "the zip's files differ"
    unzip -q "$zip" -d "$scratch"
    cmp "$scratch/$folder/penplot.exe" "$build/win32/penplot.exe" || fail "penplot.exe is not build/win32's"
    cmp "$scratch/$folder/64-bit/penplot.exe" "$build/win64/penplot.exe" ||
      fail "64-bit/penplot.exe is not build/win64's"
    # Notepad's line ends, and the version it describes.
    grep -q "penplot $version for Windows" "$scratch/$folder/README.txt" || fail "README.txt names no version"
    [ "$(grep -c "$(printf '\r')$" "$scratch/$folder/README.txt")" = "$(wc -l <"$scratch/$folder/README.txt")" ] ||
      fail "README.txt has lines without CR LF"
    grep -q "MIT License" "$scratch/$folder/LICENSE.txt" || fail "LICENSE.txt is not the licence"
    # From each one's headers, as Windows reads them (not a describer's
    # wording): its machine (file format and PE32 or PE32+), the GUI
    # subsystem, address space randomisation (high-entropy for the 64-bit
    # one), no code run from data, and no time stamp (a build's bytes are its
    # source's); then the 32-bit program's size goal.
    while read -r exe format magic flags; do
      headers=$(TZ=UTC objdump -p "$scratch/$folder/$exe")
      echo "$headers" | grep -q "file format $format$" ||
        fail "$exe is not $format: $(file -b "$scratch/$folder/$exe")"
      echo "$headers" | grep -q "^Magic[[:space:]].*($magic)$" || fail "$exe is not $magic"
      echo "$headers" | grep -q "^Subsystem[[:space:]].*(Windows GUI)$" ||
        fail "$exe is not a GUI program: $(echo "$headers" | grep "^Subsystem")"
      for flag in $(echo "$flags" | tr , ' '); do
        echo "$headers" | grep -qx "[[:space:]]*$flag" || fail "$exe lacks $flag"
      done
      echo "$headers" | grep -q "^Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970$" ||
        fail "$exe has a time stamp: $(echo "$headers" | grep "^Time/Date")"
    done <<EXES
penplot.exe pei-i386 PE32 DYNAMIC_BASE,NX_COMPAT
64-bit/penplot.exe pei-x86-64 PE32+ DYNAMIC_BASE,NX_COMPAT,HIGH_ENTROPY_VA
EXES
    size=$(stat -c %s "$scratch/$folder/penplot.exe")
    [ "$size" -lt 262144 ] || fail "penplot.exe is $size bytes, not under 256 KiB"
    echo "windows zip: $(unzip -Z1 "$zip" | grep -v '/$' | tr '\n' ' ')" ;;

  installer)
    need "$msi"
    msiinfo export "$msi" Property | tr -d '\r' >"$scratch/properties"
    property() {
      awk -F '\t' -v name="$1" '$1 == name {print $2}' "$scratch/properties"
    }
    # The upgrade code is the same for every version: a version installed over
    # another replaces it. The product code is new with each version.
    [ "$(property UpgradeCode)" = "{F5239BA0-D258-4EFC-9B7A-9A8FEC267737}" ] ||
      fail "UpgradeCode: $(property UpgradeCode)"
    property ProductCode | grep -qx "{[0-9A-F]\{8\}\(-[0-9A-F]\{4\}\)\{3\}-[0-9A-F]\{12\}}" ||
      fail "ProductCode: $(property ProductCode)"
    [ "$(property ProductVersion)" = "$version" ] || fail "ProductVersion: $(property ProductVersion)"
    [ "$(property Manufacturer)" = "The penplot authors" ] || fail "Manufacturer: $(property Manufacturer)"
    [ "$(property ProductName)" = "Penplot" ] || fail "ProductName: $(property ProductName)"
    [ "$(property ALLUSERS)" = 1 ] || fail "not installed per machine (ALLUSERS: $(property ALLUSERS))"
    msiinfo suminfo "$msi" >"$scratch/summary"
    grep -qx "Template: Intel;1033" "$scratch/summary" || fail "not a 32-bit package: $(grep Template "$scratch/summary")"
    msiinfo export "$msi" Upgrade | grep -q "WIX_UPGRADE_DETECTED" || fail "no upgrade of older versions"
    # Into Program Files, with a plain shortcut in the Start menu's programs.
    t=$(printf '\t')
    msiinfo export "$msi" Directory | tr -d '\r' | grep -q "^INSTALLDIR${t}ProgramFilesFolder${t}penplot$" ||
      fail "not installed into Program Files\\penplot"
    msiinfo export "$msi" Shortcut | tr -d '\r' |
      grep -q "^StartMenuShortcut${t}ProgramMenuFolder${t}Penplot${t}StartMenuShortcut${t}\[INSTALLDIR\]penplot.exe${t}" ||
      fail "no Start menu shortcut to penplot.exe"
    (cd "$scratch" && msiextract "$msi" >/dev/null)
    cmp "$scratch/Program Files/penplot/penplot.exe" "$build/win32/penplot.exe" ||
      fail "the installer's penplot.exe is not build/win32's"
    grep -q "MIT License" "$scratch/Program Files/penplot/LICENSE.txt" || fail "the installer has no licence"
    echo "installer: product code $(property ProductCode), version $(property ProductVersion)," \
      "manufacturer $(property Manufacturer), upgrade code $(property UpgradeCode)" ;;

  *)
    fail "unknown check $mode" ;;
esac
