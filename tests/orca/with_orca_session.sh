#!/bin/sh
# Runs a command (the Orca test) in a session of its own, as a screen reader's
# user would have it and apart from everything else on the machine: a private
# home and XDG folders (settings in memory), Russian and English locales made
# with localedef into a private LOCPATH, a virtual X display and a D-Bus
# session bus of its own (the accessibility bus starts on it when first
# asked), and speech-dispatcher speaking through espeak-ng into libao's null
# device, started here and ready before the command runs; no other is ever
# spawned for Orca. Everything it starts it ends by process id; the folder
# goes at the end.
set -eu
if [ "${1:-}" != "--inside" ]; then
  home=$(mktemp -d "${TMPDIR:-/tmp}/penplot-orca.XXXXXX")
  trap 'rm -rf "$home"' EXIT
  export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
  export XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
  export XDG_STATE_HOME="$home/state" LOCPATH="$home/locales" GSETTINGS_BACKEND=memory
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_STATE_HOME" "$LOCPATH"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  for locale in ru_RU en_US; do
    localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8"
  done
  # Sound goes nowhere: libao's null driver never waits for a device.
  echo "default_driver=null" >"$HOME/.libao"
  cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DisableAutoSpawn
CONF
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- "$0" --inside "$@" || status=$?
  exit "$status"
fi
shift

speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
  --socket-path default --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
  --log-dir "$XDG_STATE_HOME" >"$XDG_STATE_HOME/speech-dispatcher.out" 2>&1 &
speechd=$!
socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
waited=0
while [ ! -S "$socket" ] && [ "$waited" -lt 600 ] && kill -0 "$speechd" 2>/dev/null; do
  sleep 0.1
  waited=$((waited + 1))
done
if [ ! -S "$socket" ]; then
  echo "with_orca_session: speech-dispatcher opened no socket at $socket" >&2
  kill "$speechd" 2>/dev/null || true
  exit 1
fi
status=0
"$@" || status=$?
kill "$speechd" 2>/dev/null || true
wait "$speechd" 2>/dev/null || true
exit "$status"
