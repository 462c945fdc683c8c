# Sourced: the environment a program in the 32-bit program's prefix runs in.
# Expects $root, the source tree.
export WINEPREFIX="$root/build/wine32/prefix"
export QEMU_LD_PREFIX="$root/build/wine32/root"
# Where the 64-bit side finds the 32-bit DLLs it sets the prefix up with.
export WINEDLLPATH="$QEMU_LD_PREFIX/usr/lib/i386-linux-gnu/wine"
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
