#!/bin/sh
# Runs the tests on another Debian release than this machine's: a fresh root of
# that release made by mmdebstrap from the archive this machine installs from,
# with the machine's extra certificate authorities (npm needs them, as here),
# a fresh clone of this checkout's last commit inside, and `make test` (or the
# targets given) run there as on a fresh machine of that release.
#   test-release.sh RELEASE prepare        make the root and install what `make test` needs
#   test-release.sh RELEASE run [TARGET..]  prepare if need be, run make TARGET.. (test)
#   test-release.sh RELEASE remove         remove the root
# The root lives in build/debian-RELEASE (about 13 GB with everything in it;
# PENPLOT_ROOT names another folder); `run` removes it when it is done unless
# PENPLOT_KEEP_ROOT=1. With PENPLOT_PREINSTALL=0 nothing is installed before
# make runs, as on a new machine (for timing `make run` or `make check`). The packages it
# downloads are kept between runs in PENPLOT_APT_CACHE
# (~/.cache/penplot/apt-RELEASE), which apt checks against the archive's
# lists before it uses them.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
release=$1 action=$2
shift 2
dir="${PENPLOT_ROOT:-$here/build/debian-$release}"
rootfs="$dir/root"
cache="${PENPLOT_APT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/penplot/apt-$release}"
fail() {
  echo "test-release: $*" >&2
  exit 1
}
say() {
  echo "test-release ($release): $*" >&2
}
[ "$(id -u)" = 0 ] || fail "needs root (mmdebstrap, chroot and the mounts of the tests)"

# The archive's addresses as this machine's apt has them (deb822 or one-line).
archive() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk -v want="$1" '
      /^URIs:/ || /^deb / { for (i = 2; i <= NF; i++) if ($i ~ "^https?://" && $i ~ want "/?$") { print $i; exit } }'
}
mirror=$(archive '/debian')
security=$(archive '/debian-security')
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
[ -n "$security" ] || security=http://deb.debian.org/debian-security

# Runs a command inside the root, in a mount namespace of its own, so that
# nothing stays mounted once it ends; the package cache is the root's.
in_root() {
  unshare --mount --fork sh -eu -c '
    rootfs=$1 cache=$2
    shift 2
    mount --make-rprivate /
    # The root a mount point of its own, as / is on a machine: the tests
    # change its mounts in namespaces of their own.
    mount --bind "$rootfs" "$rootfs"
    mount --rbind /dev "$rootfs/dev"
    mount -t proc proc "$rootfs/proc"
    mount --rbind /sys "$rootfs/sys"
    mount -t tmpfs -o mode=755 tmpfs "$rootfs/run"
    mount -t tmpfs -o mode=1777 tmpfs "$rootfs/dev/shm"
    mkdir -p "$cache" "$rootfs/var/cache/apt/archives"
    mount --bind "$cache" "$rootfs/var/cache/apt/archives"
    exec chroot "$rootfs" env -i HOME=/root USER=root LOGNAME=root LANG=C.UTF-8 TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt "$@"' \
    sh "$rootfs" "$cache" "$@"
}

prepare() {
  if [ ! -e "$dir/.made" ]; then
    say "making a fresh root from $mirror"
    rm -rf "$dir" && mkdir -p "$dir" "$cache"
    began=$(date +%s)
    mmdebstrap --quiet --variant=apt --include=ca-certificates,git,make \
      --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
      --setup-hook="sync-in '$cache' /var/cache/apt/archives" \
      --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
      --skip=cleanup/apt/cache \
      "$release" "$rootfs" \
      "deb $mirror $release main" "deb $mirror $release-updates main" \
      "deb $security $release-security main" || fail "mmdebstrap failed"
    # The certificate authorities this machine trusts beyond Debian's own.
    if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
      cp /usr/local/share/ca-certificates/*.crt "$rootfs/usr/local/share/ca-certificates/"
      in_root update-ca-certificates >/dev/null
    fi
    cp /etc/resolv.conf "$rootfs/etc/resolv.conf" 2>/dev/null || true
    say "root made in $(($(date +%s) - began)) s"
    touch "$dir/.made"
  fi
  if [ ! -e "$dir/.cloned" ]; then
    rm -rf "$rootfs/src"
    git -C "$here" clone -q --no-hardlinks "$here" "$rootfs/src" || fail "cloning the checkout failed"
    say "cloned $(git -C "$rootfs/src" log -1 --format='%h %s')"
    touch "$dir/.cloned"
  fi
  if [ ! -e "$dir/.deps" ] && [ "${PENPLOT_PREINSTALL:-1}" != 0 ]; then
    began=$(date +%s)
    in_root sh -c 'cd /src && ./cmake/install-deps.sh' || fail "installing the packages failed"
    say "packages installed in $(($(date +%s) - began)) s"
    touch "$dir/.deps"
  fi
}

case "$action" in
  prepare) prepare ;;
  run)
    prepare
    began=$(date +%s)
    status=0
    in_root sh -c 'cd /src && exec make "$@"' sh "${@:-test}" || status=$?
    say "make ${*:-test} ended with $status after $(($(date +%s) - began)) s"
    # The Debian package this machine built, installed and started there too.
    deb=$(ls "$here"/build/penplot_*_amd64.deb 2>/dev/null | head -n 1)
    if [ "$status" = 0 ] && [ -n "$deb" ] && [ "${*:-test}" = test ]; then
      mkdir -p "$rootfs/src/build/from-host"
      cp "$deb" "$rootfs/src/build/from-host/"
      in_root env PENPLOT_DEB_UNDER_TEST="/src/build/from-host/$(basename "$deb")" \
        /src/tests/run-all.sh -R 'package_installed$' || status=$?
      say "$(basename "$deb") from this machine installed and started there: $status"
    fi
    if [ "${PENPLOT_KEEP_ROOT:-0}" != 1 ]; then
      rm -rf "$dir"
    fi
    exit "$status" ;;
  remove) rm -rf "$dir" ;;
  *) fail "unknown action $action (prepare, run or remove)" ;;
esac
