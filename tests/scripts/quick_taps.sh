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
# The plan and the stateroom drawn from their sources, to know them on the screen (the data keeps
# them as JPEG); the title's deck as the data holds it.
for source in images/map/map_back rooms/stateroom/images/background; do
  rsvg-convert "$2/content/$source.jpg.svg" -o "$tmp/$(basename "$source").png" || fail "cannot draw $source"
done
cp "$(dirname "$exe")/data/images/title/front.png" "$tmp/front.png" || fail "no title picture in the data"

cat > "$tmp/inside.sh" <<'INSIDE'
set -euo pipefail
source "$2/tests/scripts/lib/window.sh"
log="$3"
"$1" &
pid=$!
player=""
trap 'kill -KILL $pid $player 2>/dev/null || true' EXIT
trap 'exit 1' TERM INT
id="$(game_window "$log")"
xdotool windowfocus --sync "$id"
wait_for_line "$log" "GameApp: resources loaded"
python3 "$4" "$id" "$log" "$2/tests/scripts/lib" "$5" "$6" &
player=$!
status=0
wait "$player" || status=$?
player=""
quit_program "$pid"
exit "$status"
INSIDE

cat > "$tmp/player.py" <<'PY'
import subprocess, sys, time
window, log, lib, drawn, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
sys.path.insert(0, lib)
import pictures as P
import xplayer

def screen():
    """The window as a picture (RGB rows)."""
    rows = xplayer.rows(window, (0, 0, 800, 600))
    pixels = bytearray()
    for row in rows:
        line = bytearray(800 * 3)
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
        pixels += line
    return 800, len(rows), bytes(pixels)

def logged(text):
    with open(log, errors="replace") as f:
        return text in f.read()

def until(what, condition, seconds=60):
    end = time.time() + seconds
    while not condition():
        if time.time() > end:
            P.write_png("%s/failed.png" % out, screen())
            sys.exit("FAIL: %s" % what)
        time.sleep(0.05)

shots = 0
def shot(name):
    global shots
    shots += 1
    P.write_png("%s/%02d_%s.png" % (out, shots, name), screen())

def tap(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

title = P.read_png(drawn + "/front.png")
plan = P.read_png(drawn + "/map_back.png")
room = P.read_png(drawn + "/background.png")
INK, CLARET = (0x2A, 0x1D, 0x14), (0x7D, 0x2A, 0x2E)
FIELD, OPTIONS_TITLE, TIPS_BOX = (258, 301, 284, 32), (330, 118, 140, 34), (234, 372, 28, 28)
# Where the boxes show, over the plan and over the room (the room's picture from x 140).
BOX = (250, 170, 440, 240)
def on_title():
    return P.likeness(screen(), (0, 430), title, (0, 0, 550, title[1])) > 0.9
def on_plan(area=(400, 0, 260, 476)):
    return P.likeness(screen(), (140, 0), plan, area) > 0.85
def in_room(area=(0, 0, 510, 600)):
    return P.likeness(screen(), (140, 0), room, area) > 0.8
BOX_IN_PICTURE = (BOX[0] - 140, BOX[1], BOX[2], BOX[3])

subprocess.run(["xdotool", "mousemove", "790", "590"], check=True)
until("the ship's register", on_title)
time.sleep(0.5)
shot("register")
blank = P.ink(screen(), FIELD, INK, 64)
subprocess.run(["xdotool", "type", "--delay", "60", "Tess"], check=True)
until("the name typed", lambda: P.ink(screen(), FIELD, INK, 64) > blank + 30, 20)
subprocess.run(["xdotool", "key", "Return"], check=True)
until("Return taken by the register", lambda: logged('ProfilesManager: profile "Tess" created'), 20)
shot("main_menu")

tap(675, 247)
until("the options opened", lambda: P.ink(screen(), OPTIONS_TITLE, INK, 24) > 200, 20)
until("the options read", lambda: P.ink(screen(), TIPS_BOX, CLARET, 40) > 60, 20)
tap(248, 386)
until("the tips unticked", lambda: P.ink(screen(), TIPS_BOX, CLARET, 40) < 10, 20)
shot("options")
tap(310, 450)
until("the options applied", lambda: logged("GameApp: options applied"), 20)

tap(675, 191)
until("Play taken", lambda: logged("GameApp: level 1 from"), 20)
until("the cut scene's Skip", lambda: P.spread(screen(), 640, 510, 130, 32) > 6)
time.sleep(0.5)
shot("cut_scene")
tap(705, 526)
until("Skip taken: the plan", lambda: on_plan())
# The box is paper like the plan: its dark button tells it.
BUTTON_IN_PICTURE = (400 - 140, 366, 140, 30)
until("the plan's greeting", lambda: P.likeness(screen(), (140, 0), plan, BUTTON_IN_PICTURE) < 0.5, 20)
# Read a moment: a box takes no click in its first moment on screen.
time.sleep(0.8)
shot("plan_greeting")
tap(470, 382)
until("the greeting closed", lambda: on_plan(BUTTON_IN_PICTURE), 20)
shot("plan")

tap(355, 233)
until("the stateroom's button taken: the room", lambda: in_room())
shot("room")
# The cocoa cup, in plain view on the tray: its find brings up its card at once.
tap(354, 274)
until("the cup found: its card", lambda: P.likeness(screen(), (140, 0), room, BOX_IN_PICTURE) < 0.5, 10)
time.sleep(0.8)
shot("card")
tap(470, 382)
until("the card closed", lambda: in_room(BOX_IN_PICTURE), 20)
shot("room_after_card")
# The plan's button on the panel, tapped at once.
tap(70, 519)
until("Ship's Plan taken", lambda: on_plan(), 20)
shot("plan_again")
PY

xvfb-run -a -s "-screen 0 800x600x24" timeout -k 10 300 bash "$tmp/inside.sh" "$exe" "$2" "$log" "$tmp/player.py" \
  "$tmp" "$out" || fail "run: status $?"
# A new player has no profiles file or saved game yet; nothing else may go wrong.
python3 - "$log" <<'PY' || fail "the run's log"
import re, sys
expected = re.compile(r'(Error open file: |file ")(userappdata:Brannock/Vesperdale/profiles\.dat|'
                      r'userprof:Saved Games/Brannock/Vesperdale/[0-9a-f]+\.dat)("? load failed!)?$')
bad = [line for line in open(sys.argv[1], errors="replace").read().splitlines()
       if re.search(r"error|warning|corrupt|fail|cannot|not found|missing|invalid", line, re.I) and not expected.search(line)]
for line in bad:
    print("FAIL: log:", line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
echo "ok"
