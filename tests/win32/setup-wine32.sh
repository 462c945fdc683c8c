#!/bin/sh
# Makes this machine able to run the 32-bit program, which its kernel cannot
# start by itself: i386 code runs through qemu-i386 (registered with the
# kernel's binfmt_misc), and Wine's 32-bit loader and libraries are Debian's,
# unpacked under build/wine32/root and never installed, so /usr/bin/wine keeps
# starting everything through the 64-bit loader. The prefix build/wine32/prefix
# is a 64-bit one with its 32-bit half, as 64-bit Windows has, so that only the
# 32-bit program itself runs emulated. Does nothing when all is in place; says
# what is missing and fails when something cannot be had.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
dir="$root/build/wine32"
i386="$dir/root"
fail() {
  echo "setup-wine32: $*" >&2
  exit 1
}
mkdir -p "$dir"
exec 9>"$dir/setup.lock"
flock 9

# i386 programs start through the emulator; F keeps the emulator opened at
# registration, so it is found whatever the starting process sees.
qemu=/usr/bin/qemu-i386-static
[ -x "$qemu" ] || fail "$qemu is missing (Debian package qemu-user-static)"
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
    fail "binfmt_misc is not mounted and cannot be mounted here (needs root)"
fi
if [ ! -e "$binfmt/qemu-i386" ]; then
  # ELF, 32-bit, little-endian, executable or shared object, machine 3 (i386).
  printf ':qemu-i386:M::\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000:\377\377\377\377\377\376\376\000\377\377\377\377\377\377\377\377\376\377\377\377:%s:F' \
    "$qemu" >"$binfmt/register" 2>/dev/null || fail "cannot register qemu-i386 with binfmt_misc"
fi
grep -qx enabled "$binfmt/qemu-i386" || fail "the qemu-i386 entry of binfmt_misc is disabled"

# The 32-bit Wine of the same version as the 64-bit one, with its i386
# dependencies, resolved by apt as for an empty i386 system of its own.
version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null) || fail "wine64 is not installed"
stamp="$i386/.unpacked-$version"
if [ ! -e "$stamp" ]; then
  . "$root/cmake/private-apt.sh"
  private_apt "$dir/apt" <<CONF
APT::Architecture "i386";
APT::Architectures { "i386"; };
CONF
  echo "setup-wine32: downloading the 32-bit Wine $version" >&2
  began=$(date +%s)
  apt-get update -qq || fail "apt-get update for i386 failed"
  # The X libraries Wine's display driver loads when present.
  apt-get install -d -y -qq "wine32=$version" "libwine=$version" libxrender1 libxrandr2 \
    libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3 libxxf86vm1 >/dev/null ||
    fail "downloading the 32-bit Wine failed"
  echo "setup-wine32: downloaded in $(($(date +%s) - began)) s; unpacking" >&2
  began=$(date +%s)
  rm -rf "$i386.tmp" && mkdir -p "$i386.tmp"
  for deb in "$apt"/cache/archives/*.deb; do
    dpkg -x "$deb" "$i386.tmp"
  done
  # What libwine's install script would do: zlib as one of Wine's own DLLs.
  for arch in i686:i386 x86_64:x86_64; do
    in="$i386.tmp/usr/${arch%%:*}-w64-mingw32/lib/zlib1.dll"
    out="$i386.tmp/usr/lib/i386-linux-gnu/wine/${arch##*:}-windows/zlib1.dll"
    { head -c 64 "$in" && printf 'Wine builtin DLL\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' &&
      tail -c +97 "$in"; } >"$out"
  done
  # Its own library cache, so that the i386 loader never takes the host's.
  echo 'include /etc/ld.so.conf.d/*.conf' >"$i386.tmp/etc/ld.so.conf"
  ldconfig -r "$i386.tmp"
  rm -rf "$i386" && mv "$i386.tmp" "$i386"
  touch "$stamp"
  echo "setup-wine32: unpacked in $(($(date +%s) - began)) s" >&2
fi
[ "$(QEMU_LD_PREFIX="$i386" "$i386/usr/lib/wine/wine" --version 2>/dev/null)" != "" ] ||
  fail "the 32-bit Wine loader does not start through qemu-i386"

# The 64-bit loader starts a 32-bit program with the "wine" beside itself,
# so both live in a folder of their own here, with the paths they take their
# libraries and data from relative to it.
loaders="$dir/loaders/usr/lib/wine"
if [ ! -x "$loaders/wine64" ]; then
  mkdir -p "$loaders" "$dir/loaders/usr/lib/x86_64-linux-gnu" "$dir/loaders/usr/share"
  cp /usr/lib/wine/wine64 "$loaders/wine64"  # a copy: a link would lead back to /usr/lib/wine
  ln -sfn /usr/lib/wine/wineserver64 "$loaders/wineserver"
  ln -sfn "$i386/usr/lib/wine/wine" "$loaders/wine"
  ln -sfn /usr/lib/x86_64-linux-gnu/wine "$dir/loaders/usr/lib/x86_64-linux-gnu/wine"
  ln -sfn /usr/share/wine "$dir/loaders/usr/share/wine"
fi

# The prefix, made once: under emulation its 32-bit half takes minutes.
. "$root/tests/win32/wine32-env.sh"
if [ ! -e "$WINEPREFIX/.complete" ]; then
  echo "setup-wine32: making the prefix $WINEPREFIX (takes minutes)" >&2
  began=$(date +%s)
  rm -rf "$WINEPREFIX"
  "$loaders/wine64" wineboot -i >"$dir/prefix.log" 2>&1 || fail "wineboot failed, see $dir/prefix.log"
  "$WINESERVER" -w
  [ -e "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] ||
    fail "the prefix has no 32-bit half, see $dir/prefix.log"
  touch "$WINEPREFIX/.complete"
  echo "setup-wine32: prefix made in $(($(date +%s) - began)) s" >&2
fi
