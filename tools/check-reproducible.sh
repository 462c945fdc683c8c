#!/bin/sh
# Builds the release files (`make release`) twice from the last commit, each
# in a fresh clone of its own, one after the other, and compares them byte for
# byte: the .deb, the Windows zip, the installer, both penplot.exe and every
# file of the page. The two builds differ in folder (and its length), time,
# umask, time zone and locale. Where a file differs, diffoscope says how.
# Writes build/reproducible/report.txt; fails when any file differs.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/reproducible"
commit=$(git -C "$root" rev-parse HEAD)
git -C "$root" diff --quiet HEAD || echo "check-reproducible: building $commit; uncommitted changes are left out" >&2
rm -rf "$out"
mkdir -p "$out"

# build NAME UMASK TZ LOCALE: clones the commit into build/reproducible/NAME and builds it there.
build() {
  tree="$out/$1/penplot"
  git clone -q --no-hardlinks "$root" "$tree"
  git -C "$tree" checkout -q --detach "$commit"
  # The page's test tools are the same locked npm packages: copied, not fetched again.
  [ -d "$root/tests/web/node_modules" ] && cp -a "$root/tests/web/node_modules" "$tree/tests/web/"
  echo "check-reproducible: building $1 (umask $2, TZ=$3, LC_ALL=$4) from $(date -u +%T)" >&2
  (
    cd "$tree"
    umask "$2"
    export TZ="$3" LC_ALL="$4"
    unset SOURCE_DATE_EPOCH
    make release >"$out/$1.log" 2>&1
  ) || {
    tail -20 "$out/$1.log" >&2
    echo "check-reproducible: the build $1 failed, see $out/$1.log" >&2
    exit 1
  }
}
build first 022 UTC C.UTF-8
build second-build 002 Pacific/Chatham C

# The release files of a build, relative to its build/.
release_files() {
  (cd "$out/$1/penplot/build" && ls penplot_*.deb penplot-*-windows.zip penplot-*.msi \
    win32/penplot.exe win64/penplot.exe && find web -type f | LC_ALL=C sort)
}
release_files first >"$out/first.files"
release_files second-build >"$out/second-build.files"
diff -u "$out/first.files" "$out/second-build.files" || {
  echo "check-reproducible: the two builds made different files" >&2
  exit 1
}
report="$out/report.txt"
: >"$report"
same=0 differ=0
for file in $(cat "$out/first.files"); do
  a="$out/first/penplot/build/$file" b="$out/second-build/penplot/build/$file"
  if cmp -s "$a" "$b"; then
    same=$((same + 1))
    echo "identical  $(sha256sum "$a" | cut -c1-16)  $(stat -c %s "$a") bytes  $file" >>"$report"
  else
    differ=$((differ + 1))
    echo "DIFFERENT  $file" >>"$report"
    diffoscope --text "$out/diffoscope-$(echo "$file" | tr / _).txt" "$a" "$b" >/dev/null 2>&1 || true
  fi
done
cat "$report"
echo "check-reproducible: $same files identical, $differ different ($commit)"
[ "$differ" = 0 ]
