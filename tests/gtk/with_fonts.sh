#!/bin/sh
# Runs a program with the fonts laid out as another system lays them out. Run
# it in a mount namespace of its own (unshare -m, as root): the system's font
# folders are hidden behind empty ones that vanish with the namespace, and
# the one face offered is put where LAYOUT keeps it.
#   with_fonts.sh LAYOUT FACE PROGRAM [ARGUMENT...]
# LAYOUT
#   debian       /usr/share/fonts/truetype/dejavu/ (fonts-dejavu-core)
#   fedora       /usr/share/fonts/dejavu-sans-fonts/
#   opensuse     /usr/share/fonts/truetype/
#   own-folder   a folder only the FONTCONFIG_FILE given to PROGRAM names
#   damaged      Debian's place, indexed by fontconfig, then damaged in place
#   none         no fonts at all (FACE is not used)
set -eu
layout=$1 face=$2
shift 2
# The system's own fontconfig set-up, not the test session's pinned one.
unset FONTCONFIG_FILE

# fontconfig writes its caches here: the system's stay as they are.
scratch=/var/cache/fontconfig
mount -t tmpfs penplot-fonts "$scratch"
export XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
[ "$layout" = none ] || cp "$face" "$scratch/offered"
name=$(basename "$face")

for folder in /usr/share/fonts /usr/local/share/fonts "${HOME:-/nonexistent}/.fonts"; do
  [ -d "$folder" ] && mount -t tmpfs penplot-fonts "$folder"
done

offer() {
  mkdir -p "$1"
  cp "$scratch/offered" "$1/$name"
}
case "$layout" in
  debian) offer /usr/share/fonts/truetype/dejavu ;;
  fedora) offer /usr/share/fonts/dejavu-sans-fonts ;;
  opensuse) offer /usr/share/fonts/truetype ;;
  own-folder)
    offer "$scratch/own"
    cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$scratch/own</dir>
</fontconfig>
CONF
    export FONTCONFIG_FILE="$scratch/fonts.conf" ;;
  damaged)
    offer /usr/share/fonts/truetype/dejavu
    fc-cache
    # Overwritten in place, the folder unchanged: fontconfig's cache still
    # names the file as the face it was.
    dd if=/dev/zero of="/usr/share/fonts/truetype/dejavu/$name" bs=1024 count=64 conv=notrunc \
      status=none ;;
  none) ;;
  *)
    echo "with_fonts.sh: unknown layout $layout" >&2
    exit 2 ;;
esac
exec "$@"
