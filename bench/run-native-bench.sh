#!/bin/sh
# The native program's figures: start-up, memory and a press against the
# Windows program under Wine (started with no Wine running) and against a bare
# GtkApplication window with the same button, on a private X display; and what a fresh machine installs for
# `make run`, before and after the native program. Writes the Markdown table
# to build/bench-native.md and prints it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${PENPLOT_BENCH_BUILD:-$root/build}"

if [ -z "${PENPLOT_XVFB:-}" ]; then
  export PENPLOT_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

# What `make run` installed while the program ran only under Wine: the whole
# list of cmake/install-deps.sh at commit 98bb67c.
wine_route="cmake make g++ clang libclang-rt-14-dev googletest libgtest-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xauth xdotool
  imagemagick x11-utils"
native_route=$(sed -n '/^run_packages="/,/"/p' "$root/cmake/install-deps.sh" | tr -d '"' |
  sed 's/^run_packages=//')

# apt's answer for a fresh Debian: an empty package database, the base system
# (the installed Priority: required packages) asked for alongside, and only
# what the list adds on top of the base counted. Prints "packages MB MB".
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty"
mkdir "$work/cache"
base=$(awk 'BEGIN { RS = "" } /\nPriority: required/ || /\nEssential: yes/ {
  sub(/^Package: /, ""); sub(/\n.*/, ""); print }' /var/lib/dpkg/status)
apt_options="-o Dir::State::status=$work/empty -o Dir::Cache=$work/cache"
simulate() {
  # shellcheck disable=SC2086  # the lists are words
  apt-get install --simulate --no-install-recommends $apt_options $base "$@" 2>/dev/null |
    sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' | sort
}
install_figures() {
  # shellcheck disable=SC2086
  simulate $1 | comm -13 "$work/base" - >"$work/added"
  # shellcheck disable=SC2046,SC2086
  apt-cache show $apt_options --no-all-versions $(cat "$work/added") |
    awk -v n="$(wc -l <"$work/added")" '
      /^Size:/ { download += $2 } /^Installed-Size:/ { installed += $2 }
      END { printf "%d %.1f %.1f", n, download / 1e6, installed * 1024 / 1e6 }'
}
# Worked out again only when the lists or apt's package index change.
saved="$build/bench-native-install.txt"
key=$( (echo "$native_route $wine_route $base"; ls -l --full-time /var/lib/apt/lists) | md5sum)
if [ -f "$saved" ] && [ "$(sed -n 1p "$saved")" = "$key" ]; then
  after=$(sed -n 2p "$saved")
  before=$(sed -n 3p "$saved")
else
  simulate >"$work/base"
  after=$(install_figures "$native_route")
  before=$(install_figures "$wine_route")
  printf '%s\n%s\n%s\n' "$key" "$after" "$before" >"$saved"
fi

export PENPLOT_WINEPREFIX="${PENPLOT_WINEPREFIX:-$build/wine-bench}"
export WINEPREFIX="$PENPLOT_WINEPREFIX"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The tests' pinned fonts and settings, for the Linux programs and Wine's alike.
. "$root/tests/pin-wine-prefix.sh"
start_pinned_session
# The bench ends the prefix's server before each Wine start, so each one
# starts Wine's whole route as a user's first Windows program does.
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

table="$build/bench-native.md"
timeout 600 "$build/native/bench/native/native_bench" \
  --native "$build/native/penplot" --bare "$build/native/bench/native/bare_gtk_window" \
  --windows-exe "$build/win64/penplot.exe" --wine-prefix "$WINEPREFIX" \
  --press-native "$build/native/bench/native/press_timer" \
  --press-windows "$build/win64/bench/native/press_timer.exe" \
  --rounds "${PENPLOT_NATIVE_BENCH_ROUNDS:-24}" --press-runs "${PENPLOT_NATIVE_BENCH_PRESS_RUNS:-7}" \
  --install-after "$after" --install-before "$before" >"$table.new"
mv "$table.new" "$table"
cat "$table"
