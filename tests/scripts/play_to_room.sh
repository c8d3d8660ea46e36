#!/usr/bin/env bash
# A new player's way from the splash screens into the first room, played from an input log with
# "-play" in a real X server: the ship's register signed, the tips turned off in the options, Play,
# chapter one's cut scene, the ship's plan and its greeting, the stateroom's photograph on the plan
# and the stateroom itself. The log is made from tests/scripts/data/title_to_room.steps, whose Print
# Screen presses save a picture of every screen on the way; the pictures must show those screens, the
# game's log its milestones in order and no error, and the program must save the game and end
# cleanly when asked to quit inside the room. The pictures are kept as PNG in the build's
# screenshots/play/ folder for review.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"
# Run by hand on a machine without sound, the game would log every sound it cannot load.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
data="$(dirname "$exe")/data"
out="$(cd "$(dirname "$exe")/.." && pwd)/screenshots/play"

input="$tmp/title_to_room.input"
python3 "$2/tools/input_log.py" write "$2/tests/scripts/data/title_to_room.steps" "$input" ||
  fail "the input log was not made"

cat > "$tmp/inside.sh" <<'INSIDE'
set -euo pipefail
source "$2/tests/scripts/lib/window.sh"
log="$3"
"$1" -play "$4" &
pid=$!
# Stopped by the time limit, nothing of the run is left behind.
trap 'kill -KILL $pid 2>/dev/null || true' EXIT
trap 'exit 1' TERM INT
until grep -q "Input log played to its end" "$log" 2>/dev/null; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before its input log" >&2; exit 1; }
  sleep 0.05
done
quit_program "$pid"
INSIDE
# The sanitizers' build takes its time over the cut scene and the rooms' pictures.
xvfb-run -a -s "-screen 0 800x600x24" timeout -k 10 300 bash "$tmp/inside.sh" "$exe" "$2" "$log" "$input" ||
  fail "playback run: status $?"

# The pictures the log's steps take, in order, with what each must show. The backgrounds kept as
# JPEG in the data are drawn again from their sources (rsvg-convert) to compare with.
for source in images/scene_back images/map/map_back rooms/stateroom/images/background; do
  rsvg-convert "$2/content/$source.jpg.svg" -o "$tmp/$(basename "$source").png" || fail "cannot draw $source"
done
rm -rf "$out"
mkdir -p "$out"
python3 - "$log" "$data" "$tmp" "$out" "$2/tests/scripts/lib" <<'PY' || fail "the run's pictures or log"
import re, sys
log_path, data, drawn, out, lib = sys.argv[1:]
sys.path.insert(0, lib)
import pictures as P

lines = open(log_path, errors="replace").read().splitlines()
failures = []
def expect(condition, what):
    if not condition:
        failures.append(what)

# The milestones in order, and which pictures come between them.
milestones = ["GameApp: first frame shown", "GameApp: resources loaded", 'ProfilesManager: profile "Mira" created',
              "GameApp: options applied (sound 100%, music 100%)", 'GameApp: level 1 from "data:levels/level1.ini"',
              "Input log played to its end",
              # Asked to quit inside the room, the program saves the player's game ("Mira" in hexadecimal).
              'SaveLoadSystem: file "userprof:Saved Games/Brannock/Vesperdale/4d697261.dat" saved',
              "qp2d Engine stopped"]
reached, shots = 0, []
for line in lines:
    if reached < len(milestones) and milestones[reached] in line:
        reached += 1
    found = re.search(r"Screenshot saved: (.*)$", line)
    if found:
        shots.append((found.group(1), reached))
expect(reached == len(milestones), "milestone not reached in order: %s" % milestones[min(reached, len(milestones) - 1)])

# A new player has no profiles file and no saved game yet; any other error is a fault.
expected = re.compile(r'(Error open file: |file ")(userappdata:Brannock/Vesperdale/profiles\.dat|'
                      r'userprof:Saved Games/Brannock/Vesperdale/[0-9a-f]+\.dat)("? load failed!)?$')
for line in lines:
    faulty = re.search(r"error|warning|corrupt|fail|cannot|not found|missing|invalid", line, re.I)
    if faulty and not expected.search(line):
        failures.append("log: " + line)

splash1, splash2 = P.read_png(data + "/splash/brannock.png"), P.read_png(data + "/splash/alder_star.png")
title_front, menu = P.read_png(data + "/images/title/front.png"), P.read_png(data + "/images/menu_back.png")
scene, plan, room = (P.read_png("%s/%s.png" % (drawn, name)) for name in ("scene_back", "map_back", "background"))
INK, CLARET, NAME_FIELD = (0x2A, 0x1D, 0x14), (0x7D, 0x2A, 0x2E), (258, 301, 284, 32)
OPTIONS_TITLE, FULL_SCREEN_BOX, TIPS_BOX = (330, 118, 140, 34), (234, 332, 28, 28), (234, 372, 28, 28)
ROOM_LEFT = 140
# The room's picture left of the list of things to find, and where the plan's photograph of the
# room lay: it must not stay over the room it opened.
ROOM_AREA, PHOTO_AREA = (0, 0, 510, 600), (16, 6, 224, 168)

def centred(p):
    return ((800 - p[0]) // 2, (600 - p[1]) // 2)

def on_splash(p, name):
    def check(s):
        return P.likeness(s, centred(p), p) > 0.9
    check.__name__ = name
    return check
def on_title(s):
    # The deck left of the menu, which covers the rest of it.
    return P.likeness(s, (0, 430), title_front, (0, 0, 550, title_front[1])) > 0.9
def on_menu(s):
    return P.likeness(s, (550, 0), menu) > 0.8
def on_options(s):
    # The window's title in ink, "Play in full screen" ticked and "Show tips" no longer.
    return (P.ink(s, OPTIONS_TITLE, INK, 24) > 200 and P.ink(s, FULL_SCREEN_BOX, CLARET, 40) > 60 and
            P.ink(s, TIPS_BOX, CLARET, 40) < 10)
def on_scene(s):
    # The frame around the film and the strip under it; the film itself and its buttons change.
    return all(P.likeness(s, (0, 0), scene, area) > 0.9 for area in ((0, 0, 800, 56), (0, 550, 800, 50)))
def on_plan(s):
    # The right of the plan: the greeting's box and the photograph lie left of it.
    return P.likeness(s, (ROOM_LEFT, 0), plan, (400, 0, 260, 476)) > 0.85
def in_room(s):
    return all(P.likeness(s, (ROOM_LEFT, 0), room, area) > 0.8 for area in (ROOM_AREA, PHOTO_AREA))
def named(s):
    return P.ink(s, NAME_FIELD, INK, 64) > 30

# name, the milestones reached before it, what it shows, what it does not.
screens = [
    ("01_splash_maker", 1, [on_splash(splash1, "the makers")], [on_splash(splash2, "the line")]),
    ("02_splash_line", 1, [on_splash(splash2, "the line")], [on_splash(splash1, "the makers")]),
    ("03_register", 2, [on_title], [on_menu, named]),
    ("04_register_signed", 2, [on_title, named], [on_menu]),
    ("05_main_menu", 3, [on_title, on_menu], [on_options]),
    ("06_options", 3, [on_options], [in_room]),
    ("07_cut_scene", 5, [on_scene], [on_title, on_menu]),
    ("08_plan_greeting", 5, [on_plan], [on_scene, in_room]),
    ("09_plan_photograph", 5, [on_plan], [in_room]),
    ("10_room", 5, [in_room], [on_plan]),
]
expect(len(shots) == len(screens), "%d pictures saved, %d expected" % (len(shots), len(screens)))
for (path, stage), (name, want_stage, shows, lacks) in zip(shots, screens):
    try:
        screen = P.read_bmp(path)
    except (OSError, ValueError) as error:
        failures.append("%s: %s" % (name, error))
        continue
    P.write_png("%s/%s.png" % (out, name), screen)
    expect(screen[:2] == (800, 600), "%s: %dx%d" % (name, screen[0], screen[1]))
    expect(stage == want_stage, "%s: taken after %d milestones, not %d" % (name, stage, want_stage))
    for check in shows:
        expect(check(screen), "%s: does not show %s" % (name, check.__name__))
    for check in lacks:
        expect(not check(screen), "%s: shows %s" % (name, check.__name__))

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
echo "ok"
