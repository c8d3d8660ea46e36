# Sourced by every script: a private home for the run, removed when it ends, the game's log in it,
# and fail.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config" \
       XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp/tmp"
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
log="$XDG_DATA_HOME/Brannock/Vesperdale/qp2d.log"

fail() { echo "FAIL: $*" >&2; exit 1; }
