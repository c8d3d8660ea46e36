#!/usr/bin/env bash
# Input logs with the real program: played in a real X server with "-record", it saves what the
# player did beside the program when it ends; "-play" with that log repeats the run without
# anyone at the keyboard, here headless, and ends the same way.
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
id="$(shown_window 203040)" || { kill "$pid"; exit 3; }
xdotool windowfocus --sync "$id"
# Space stays down until the end: the frame that takes Escape has surely seen it too.
xdotool keydown space
press_to_end Escape "$pid" || status=$?
xdotool keyup space
exit "${status:-0}"
INSIDE
in_x_server "$tmp/inside.sh" "$bin/Vesperdale" "$2" || fail "recording run: status $?"
recorded="$bin/record000.input"
[ -s "$recorded" ] || fail "no input log beside the program"
grep -q "Input log saved: $recorded" "$log" || fail "no saved line in the log"

# Played back: Escape comes from the log, so the program ends by itself.
rm -f "$log"
SDL_VIDEODRIVER=dummy timeout 60 "$bin/Vesperdale" -play "$recorded" || fail "playback run: status $?"
grep -q "Input log played to its end" "$log" || fail "the log was not played to its end"
grep -q "qp2d Engine stopped" "$log" || fail "no stop line after playback"
echo "ok"
