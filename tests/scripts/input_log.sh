#!/usr/bin/env bash
# Input logs with the real program: played in a real X server with "-record", it saves what the
# player did beside the program when it ends; "-play" with that log repeats the run without
# anyone at the keyboard, here headless, to the log's end.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"

# A copy of the program in a folder of its own, where the log is saved.
bin="$tmp/bin"
mkdir -p "$bin"
cp "$exe" "$bin/Vesperdale"

cat > "$tmp/inside.sh" <<'INSIDE'
source "$2/tests/scripts/lib/window.sh"
"$1" -record &
pid=$!
game_window "$3" > /dev/null
wait_for_line "$3" "GameApp: resources loaded"
quit_program "$pid"
INSIDE
in_x_server "$tmp/inside.sh" "$bin/Vesperdale" "$2" "$log" || fail "recording run: status $?"
recorded="$bin/record000.input"
[ -s "$recorded" ] || fail "no input log beside the program"
grep -q "Input log saved: $recorded" "$log" || fail "no saved line in the log"

# Played back to the log's end, then asked to quit.
rm -f "$log"
SDL_VIDEODRIVER=dummy timeout 60 "$bin/Vesperdale" -play "$recorded" &
pid=$!
for _ in $(seq 1 2500); do
  grep -q "Input log played to its end" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
grep -q "Input log played to its end" "$log" || fail "the log was not played to its end"
status=0
kill -TERM "$pid"
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "playback run: status $status"
grep -q "qp2d Engine stopped" "$log" || fail "no stop line after playback"
echo "ok"
