#!/usr/bin/env bash
# The X server goes away while a new player is inside the first room (the way there played from
# tests/scripts/data/title_to_room.steps with "-play"): the program ends by itself, cleanly, as when
# its window is closed: the player's game is saved and the log ends with the stop line. Xlib's own
# way would have ended the process on the spot, or left it waiting for the dead server for ever.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"
for tool in Xvfb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done

input="$tmp/title_to_room.input"
python3 "$2/tools/input_log.py" write "$2/tests/scripts/data/title_to_room.steps" "$input" || fail "the input log was not made"

# An X server of its own, on the first free display, so that this test alone can end it.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
server=$!
pid=""
trap 'kill -KILL $pid $server 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 1 500); do
  [ -s "$tmp/display" ] && break
  kill -0 "$server" 2>/dev/null || fail "the X server did not start: $(cat "$tmp/xvfb.log")"
  sleep 0.02
done
[ -s "$tmp/display" ] || fail "the X server gave no display number"
export DISPLAY=":$(head -1 "$tmp/display")"

"$exe" -play "$input" 2>"$tmp/stderr.txt" &
pid=$!
# The sanitizers' build takes its time over the cut scene and the rooms' pictures.
for _ in $(seq 1 12000); do
  grep -q "Input log played to its end" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its input log: $(tail -5 "$log")"
  sleep 0.02
done
grep -q "Input log played to its end" "$log" || fail "the input log was not played to its end"

kill -TERM "$server"
status=0
ended=""
for _ in $(seq 1 3000); do
  kill -0 "$pid" 2>/dev/null || { ended=1; break; }
  sleep 0.02
done
[ -n "$ended" ] || fail "the program still runs a minute after its display went"
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status: $(cat "$tmp/stderr.txt")"
grep -q "the connection to the display is lost" "$tmp/stderr.txt" || fail "no word of the lost display"
# The player's game ("Mira" in hexadecimal) and the profiles are saved, then the engine stops.
grep -q 'SaveLoadSystem: file "userprof:Saved Games/Brannock/Vesperdale/4d697261.dat" saved' "$log" ||
  fail "the game was not saved: $(tail -5 "$log")"
grep -q 'SaveLoadSystem: file "userappdata:Brannock/Vesperdale/profiles.dat" saved' "$log" || fail "the profiles were not saved"
tail -3 "$log" | grep -q "qp2d Engine stopped" || fail "no stop line at the end of the log"
echo "ok"
