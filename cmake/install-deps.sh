#!/bin/sh
# Installs the Debian packages the build and the tests need; does nothing when
# all of them are present. The i386 architecture is never added: the 32-bit
# program runs through qemu-user-static with a 32-bit Wine that
# tests/win32/setup-wine32.sh unpacks under build/.
#   install-deps.sh      everything: both programs, all tests
#   install-deps.sh run  only what building and showing the native program needs
set -eu

# The native program over GTK 3, and a virtual display with real input and
# screenshots for running it where there is no display.
run_packages="cmake make g++ pkg-config libgtk-3-dev libfreetype-dev libfontconfig-dev fonts-wine
  fonts-dejavu-core xvfb xauth xdotool imagemagick"

packages="$run_packages clang libclang-rt-14-dev googletest libgtest-dev libxtst-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64 wine wine64 x11-utils fonts-dejavu-extra qemu-user-static fontconfig
  xsettingsd"
[ "${1:-}" = "run" ] && packages="$run_packages"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
