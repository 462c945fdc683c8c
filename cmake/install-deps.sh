#!/bin/sh
# Installs the Debian packages the build and the tests need; does nothing when
# all of them are present. The i386 architecture is never added: the 32-bit
# program runs through qemu-user-static with a 32-bit Wine that
# tests/win32/setup-wine32.sh unpacks under build/.
#   install-deps.sh      everything: both programs, all tests, the packages
#   install-deps.sh run  only what building and showing the native program needs
#   install-deps.sh check  only what the quick tests need (`make check`)
#   install-deps.sh web  only what building the page needs (no browser)
#   install-deps.sh web-show  that and what showing the page needs
#   install-deps.sh release-root  what making a root of another release needs
set -eu

# The native program over GTK 3, and a virtual display with real input and
# screenshots for running it where there is no display.
run_packages="cmake make g++ pkg-config dpkg-dev libgtk-3-dev libfreetype-dev libfontconfig-dev fonts-wine
  fonts-dejavu-core xvfb xauth xdotool imagemagick"

# The quick tests, natively and under the sanitizers (GCC's runtimes come with
# g++): the portable code, its text through FreeType with the face found by
# fontconfig among the DejaVu faces, and the offscreen platform.
check_packages="cmake make g++ dpkg-dev libgtest-dev zlib1g-dev libfreetype-dev libfontconfig-dev
  fonts-dejavu-core"

packages="$run_packages $check_packages clang libclang-rt-dev googletest libxtst-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64 wine wine64 x11-utils fonts-dejavu-extra qemu-user-static fontconfig
  dpkg-dev file lintian desktop-file-utils appstream zip unzip
  devscripts msitools wixl python3-olefile diffoscope-minimal
  weston dbus at-spi2-core libatspi2.0-dev libgdk-pixbuf-2.0-dev
  python3-pyatspi dbus-daemon xsettingsd"
# Orca, the screen reader the Orca test hears the program through, speaking
# through speech-dispatcher and espeak-ng; locales' definitions, from which
# that test makes its Russian and English locales.
packages="$packages orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales"
# The page: Debian's Emscripten, FreeType's source fetched with apt-get
# source (dpkg-dev unpacks it), the face cut down by fonttools, and the
# native compiler for the page writer, a host tool.
web_packages="cmake make g++ zlib1g-dev emscripten dpkg-dev libfreetype6 fonttools fonts-dejavu-core python3"
# Showing it: Chromium to look at the page headless, xdg-open to open it
# where there is a display. The web tests drive that Chromium from node with
# the npm packages locked in tests/web; Debian's node where the machine has
# none of its own.
show_packages="chromium xdg-utils"
command -v node >/dev/null && command -v npm >/dev/null || show_packages="$show_packages nodejs npm"
packages="$packages $web_packages $show_packages"
[ "${1:-}" = "run" ] && packages="$run_packages"
[ "${1:-}" = "check" ] && packages="$check_packages"
[ "${1:-}" = "web" ] && packages="$web_packages"
[ "${1:-}" = "web-show" ] && packages="$web_packages $show_packages"
[ "${1:-}" = "release-root" ] && packages="mmdebstrap git"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# The npm packages exactly as locked, again only when the lock file changed.
if [ "${1:-}" = "" ] || [ "${1:-}" = "web-show" ]; then
  web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.penplot-installed-lock"; then
    echo "Installing the web tests' npm packages"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error) &&
      cp "$web_tests/package-lock.json" "$web_tests/node_modules/.penplot-installed-lock"
  fi
fi
