#!/usr/bin/env bash
# The program as a new user starts it: it writes its log with the banner and the system block in the
# user-data folder, runs until it is asked to quit and ends cleanly; a second start while the first
# holds the lock ends at once.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/home.sh"

# Without a display nothing presses Escape: once the device is made the program is asked to quit,
# as a desktop asks at log-out, and its loop closes the window.
"$exe" &
pid=$!
made=""
for _ in $(seq 1 5000); do
  grep -q "VERTEXPROCESSING" "$log" 2>/dev/null && { made=1; break; }
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
[ -n "$made" ] || fail "the device was never made"
[ -f "$log" ] || fail "no log at $log"
grep -q "qp2d Engine v1.4 started" "$log" || fail "no banner"
grep -q "Application: Vesperdale" "$log" || fail "no application line"
grep -q -- "----------------- System configuration" "$log" || fail "no system block"
grep -q "qp2d Engine stopped" "$log" || fail "no stop line"
[ -d "$HOME/Saved Games/Brannock/Vesperdale" ] || fail "no saved-games folder"

# Hold the instance lock as a running first instance would.
rm -f "$log"
mkdir -p "$XDG_RUNTIME_DIR/qp2d" && chmod 700 "$XDG_RUNTIME_DIR/qp2d"
lock="$XDG_RUNTIME_DIR/qp2d/mutex-Vesperdale"
flock "$lock" bash -c '"$0" || exit 3; [ ! -e "$1" ] || exit 4' "$exe" "$log" || fail "second start: status $?"
echo "ok"
