#!/usr/bin/env bash
# A new player who taps: every key and every click is an xdotool tap, pressed and let go at once as
# a touchpad's tap, never held. The ship's register signed with typed keys and Return, the tips
# turned off in the options, Play, the cut scene skipped, the plan's greeting read and closed, the
# stateroom entered from the plan, the cocoa cup found (its card comes up), the card read and closed,
# and the Ship's Plan button answers at once. Each tap is made once, when its screen shows: a tap
# the program does not take fails the run. The screens are kept as PNG in the build's
# screenshots/quick_taps/ folder for review.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
out="$(cd "$(dirname "$exe")/.." && pwd)/screenshots/quick_taps"
rm -rf "$out"
mkdir -p "$out"

cat > "$tmp/player.py" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
import newplayer as N

player = N.NewPlayer.from_arguments(sys.argv)
player.to_stateroom()
player.find_cup("the cup found: its card", "card")
# The plan's button on the panel, tapped at once.
player.tap(N.PLAN_BUTTON)
player.until("Ship's Plan taken", player.on_plan, 20)
player.shot("plan_again")
PY

xvfb-run -a -s "-screen 0 800x600x24" timeout -k 10 300 bash "$2/tests/scripts/lib/play.sh" "$exe" "$log" quit "" \
  "$tmp/player.py" "$2" "$(dirname "$exe")/data" "$out" || fail "run: status $?"
python3 "$2/tests/scripts/lib/new_player_log.py" "$log" || fail "the run's log"
echo "ok"
