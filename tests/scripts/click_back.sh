#!/usr/bin/env bash
# The game in full screen, a room open, loses the focus to another program's window and is brought
# back by a click, under a window manager (openbox) and on a bare X server. A new player taps their
# way into the stateroom (tips off); then another program's window takes the focus: the game stands
# still and shows it at once (the pause's veil and watch over the room, nothing moving on the
# screen). The tap that brings it back lands on the cocoa cup and finds it (its card comes up); once
# the card is read and closed the focus goes away again, and a press held on the Ship's Plan button
# brings the game back to the plan. The screens are kept as PNG in the build's
# screenshots/click_back/ folder for review.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"
for tool in openbox xprop rsvg-convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
screens="$(cd "$(dirname "$exe")/.." && pwd)/screenshots/click_back"
rm -rf "$screens"

cat > "$tmp/player.py" <<'PY'
import subprocess, sys, time
sys.path.insert(0, sys.argv[3])
import newplayer as N
import pictures as P
import xplayer as X

player = N.NewPlayer.from_arguments(sys.argv)
player.to_stateroom()
# Another program's small window, over the panel's corner where nothing is looked at.
other = X.other_window("another program", 8, 8, 100, 60)

# The top of the room's picture, far from the pause's watch.
TOP = (N.ROOM_LEFT, 0, 660, 150)

def brightness(area):
    points = P.grid(*area, 4)
    screen = player.screen()
    return sum(sum(P.pixel(screen, x, y)) for x, y in points) / (3 * len(points))

def still():
    # Nothing moves on the screen: no frame is drawn while the game is away.
    first = player.screen()
    time.sleep(1.0)
    return player.screen() == first

def away(name):
    """The focus goes to the other window: the game shows its pause and stands still."""
    lit = brightness(TOP)
    end = time.time() + 20
    while subprocess.run(["xdotool", "windowfocus", "--sync", str(other)], stderr=subprocess.DEVNULL).returncode:
        if time.time() > end:
            sys.exit("FAIL: the other window takes no focus")
        time.sleep(0.1)
    # The pause's veil darkens the whole room.
    player.until("the pause shown as the game went away (%s)" % name, lambda: brightness(TOP) < 0.75 * lit, 10)
    player.until("the game standing still while away (%s)" % name, still, 10)
    player.shot("away_" + name)

away("in_the_room")
# A tap on the cup, the click that brings the game back, finds it.
player.find_cup("the cup found by the click that brought the game back: its card", "back_card")

away("again")
# A press held a moment on the plan's button, the click that brings the game back, goes to the plan.
X.move(*N.PLAN_BUTTON)
X.button(True)
time.sleep(0.3)
X.button(False)
player.until("the plan's button taken by the click that brought the game back", player.on_plan, 20)
player.shot("back_plan")
PY

for manager in 1 0; do
  rm -rf "$XDG_DATA_HOME" "$HOME/Saved Games"
  out="$screens/$([ "$manager" = 1 ] && echo window_manager || echo bare_server)"
  mkdir -p "$out"
  xvfb-run -a -s "-screen 0 800x600x24" timeout -k 10 240 bash "$2/tests/scripts/lib/play_managed.sh" "$manager" "$exe" "$log" quit "" \
    "$tmp/player.py" "$2" "$(dirname "$exe")/data" "$out" || fail "window manager $manager: status $?"
  python3 "$2/tests/scripts/lib/new_player_log.py" "$log" || fail "window manager $manager: the run's log"
  grep -q "qp2d Engine stopped" "$log" || fail "window manager $manager: no stop line"
done
echo "ok"
