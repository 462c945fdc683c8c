#!/bin/sh
# Fetches Debian's source of FreeType, the version the system's libfreetype6
# is built from, into build/freetype/ (its patches applied) for the
# WebAssembly build, and prints the folder. The deb-src entries live in an apt
# configuration of its own under build/, made from the system's own sources,
# so the system's apt set-up is never changed. Does nothing when the source
# is already there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/freetype"
fail() {
  echo "freetype-source: $*" >&2
  exit 1
}
version=$(dpkg-query -W -f='${source:Version}' libfreetype6 2>/dev/null) ||
  fail "libfreetype6 is not installed"
upstream=${version#*:}
upstream=${upstream%-*}
source="$dir/freetype-$upstream"
stamp="$dir/.unpacked-$version"
if [ ! -e "$stamp" ]; then
  mkdir -p "$dir"
  exec 9>"$dir/fetch.lock"
  flock 9
fi
if [ ! -e "$stamp" ]; then
  . "$root/cmake/private-apt.sh"
  parts="$dir/apt/sources.list.d"
  rm -rf "$parts" && mkdir -p "$parts"
  # The archives the system installs from, asked for their sources instead.
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$list" >>"$parts/system.list"
  done
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$parts/$(basename "$sources")"
  done
  private_apt "$dir/apt" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$parts";
APT::Sandbox::User "root";
CONF
  echo "freetype-source: fetching Debian's freetype $version" >&2
  apt-get update -qq || fail "apt-get update for the source lists failed"
  rm -rf "$dir/unpack" && mkdir -p "$dir/unpack"
  fetch() {
    (cd "$dir/unpack" && apt-get source -qq "freetype=$1" >/dev/null 2>&1)
  }
  if ! fetch "$version"; then
    # An archive may keep the binary package of a security or point release
    # without its source: another Debian version of the same upstream
    # release then has the same code, but for Debian's own patches.
    other=$(apt-cache showsrc freetype 2>/dev/null | sed -n 's/^Version: //p' |
      while read -r candidate; do
        plain=${candidate#*:}
        [ "${plain%-*}" = "$upstream" ] && [ "$candidate" != "$version" ] && echo "$candidate"
      done | sort -V -r | head -n 1)
    [ -n "$other" ] || fail "apt-get source freetype=$version failed, and no other $upstream is offered"
    echo "freetype-source: the source of $version is not in the archive; using $other," \
      "the same upstream release $upstream" >&2
    rm -rf "$dir/unpack" && mkdir -p "$dir/unpack"
    fetch "$other" || fail "apt-get source freetype=$other failed"
  fi
  rm -rf "$source" && mv "$dir/unpack/freetype-$upstream" "$source"
  rm -rf "$dir/unpack"
  touch "$stamp"
fi
echo "$source"
