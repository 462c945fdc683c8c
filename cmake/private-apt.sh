# Sourced by scripts that fetch Debian packages without touching the system's
# apt state: private_apt DIR makes lists, a cache and an empty status of its
# own under DIR, writes DIR/apt.conf with them (and any further configuration
# lines read from standard input) and points APT_CONFIG at it.
private_apt() {
  apt="$1"
  mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/status"
  {
    cat <<CONF
Dir::State "$apt/state";
Dir::State::status "$apt/status";
Dir::Cache "$apt/cache";
Debug::NoLocking "true";
APT::Install-Recommends "false";
CONF
    cat
  } >"$apt/apt.conf"
  export APT_CONFIG="$apt/apt.conf"
}
