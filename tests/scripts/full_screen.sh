#!/usr/bin/env bash
# Full screen on screens larger than the game's 800x600 picture, under a window manager (openbox)
# and on a bare X server. A new player starts in full screen: the window covers the screen and shows
# the whole picture scaled with its proportions kept, centred, the rest black - the picture's four
# corners show on the screen where the game's own screenshot of the frame puts them, and the borders
# are black. The player writes a name and clicks the register's Sign button at the point of the
# screen where the picture shows it, which signs the register. With a game saved at the start of a
# later chapter, Play brings back its ship's plan, and a click where the screen shows the button of
# the chapter's first room (a room no earlier chapter opens) opens that room. Alt+Enter takes the
# game into its 800x600 window, which shows the screenshot's corners unscaled, back to full screen
# and into the window again; left in the window, the next start opens in the window.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"
for tool in openbox xprop xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done

cat > "$tmp/inside.sh" <<'INSIDE'
set -euo pipefail
source "$2/tests/scripts/lib/window.sh"
log="$3"
if [ "$5" = 1 ]; then start_window_manager; fi
"$1" &
pid=$!
# Stopped by the time limit, nothing of the run is left behind.
trap 'kill -KILL $pid 2>/dev/null || true' EXIT
trap 'exit 1' TERM INT
id="$(game_window "$log")"
wait_for_line "$log" "GameApp: resources loaded"
xdotool windowfocus --sync "$id" 2>/dev/null || true
python3 "$4" "$id" "$log" "$2/tests/scripts/lib" first "$7"
quit_program "$pid"
[ "$6" = 1 ] || exit 0
mv "$log" "$log.first"
"$1" &
pid=$!
id="$(game_window "$log")"
wait_for_line "$log" "GameApp: resources loaded"
python3 "$4" "$id" "$log" "$2/tests/scripts/lib" again
quit_program "$pid"
INSIDE

cat > "$tmp/player.py" <<'PY'
import os, re, sys, time
window, log, lib, stage = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
# The chapter whose room the first stage opens: its number, its first room, the room button's place
# on the plan (x y w h) and the room's background drawn as a PNG.
chapter_room = sys.argv[5].split() if len(sys.argv) > 5 and sys.argv[5] else None
sys.path.insert(0, lib)
import pictures as P
import xplayer as X
from xplayer import button, geometry, key, letterbox, move, to_screen
X.no_key_repeat()
W, H = 800, 600

def fail(what):
    sys.exit("FAIL: %s (%s)" % (what, stage))

def until(condition, what, seconds=60):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.01)

screen = geometry(X.root)[2:]

def grab(x=0, y=0, w=None, h=None):
    """A rectangle of the screen (all of it by default) as (width, height, RGB bytes)."""
    w, h = w or screen[0], h or screen[1]
    rows = []
    for row in X.rows(X.root, (x, y, w, h)):
        rgb = bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(bytes(rgb))
    if len(rows) != h:
        fail("cannot read the screen")
    return w, h, b"".join(rows)

def logged(text):
    with open(log, errors="replace") as f:
        return f.read().count(text)

def focus():
    # Keys go to the window with the focus; a window manager may hand it elsewhere as the window
    # changes its state.
    X.focus(window)

def picture_point(fit, sx, sy):
    """The picture's point a point of the screen shows (nearest pixel, from half a step in)."""
    step_x, step_y = (W << 16) // fit[2], (H << 16) // fit[3]
    return ((step_x // 2 + (sx - fit[0]) * step_x) >> 16, (step_y // 2 + (sy - fit[1]) * step_y) >> 16)

def screenshot():
    """The frame the game shows, as its Print Screen saves it."""
    saved = logged("Screenshot saved")
    # Right after the window changes its state a window manager may still be moving the focus, and
    # the key goes elsewhere: it is given again once the window has the focus back.
    end = time.monotonic() + 60
    while logged("Screenshot saved") == saved:
        if time.monotonic() > end:
            fail("timed out waiting for the screenshot")
        focus()
        key("Print", True)
        pressed = time.monotonic()
        while logged("Screenshot saved") == saved and time.monotonic() < pressed + 2:
            time.sleep(0.01)
        key("Print", False)
    with open(log, errors="replace") as f:
        path = re.findall(r"Screenshot saved: (.*)", f.read())[-1]
    return P.read_bmp(path)

def window_covers(full):
    x, y, w, h = geometry(window)
    return (x, y, w, h) == (0, 0) + screen if full else (w, h) == (W, H)

def check_picture(full):
    """The screen shows the picture's corners where the window shows the picture, the rest black."""
    shot = screenshot()
    seen = grab()
    area = (0, 0) + screen if full else geometry(window)
    fit = letterbox(area)
    if fit[0] < 0 or fit[1] < 0 or fit[0] + fit[2] > screen[0] or fit[1] + fit[3] > screen[1]:
        fail("the picture reaches past the screen: %s" % (fit,))
    # Corners 24 pixels square of the picture; a little of what moves may have moved between the
    # screenshot and the look at the screen.
    side = 24
    for cx, cy in ((0, 0), (W - side, 0), (0, H - side), (W - side, H - side)):
        left, top = to_screen(fit, cx, cy)
        right, bottom = to_screen(fit, cx + side - 1, cy + side - 1)
        close = total = lit = 0
        for sy in range(top, bottom + 1, 2):
            for sx in range(left, right + 1, 2):
                px, py = picture_point(fit, sx, sy)
                want = P.pixel(shot, px, py)
                lit += max(want) > 24
                total += 1
                close += all(abs(a - b) <= 24 for a, b in zip(P.pixel(seen, sx, sy), want))
        if lit < total // 4:
            fail("the screenshot's corner at %d,%d is dark: nothing to compare" % (cx, cy))
        if close < total * 0.8:
            fail("the corner at %d,%d shows on %d of %d points at %s" % (cx, cy, close, total, (left, top)))
    if full:
        borders = [(0, 0, fit[0], screen[1]), (fit[0] + fit[2], 0, screen[0] - fit[0] - fit[2], screen[1]),
                   (0, 0, screen[0], fit[1]), (0, fit[1] + fit[3], screen[0], screen[1] - fit[1] - fit[3])]
        for x, y, w, h in borders:
            for sx, sy in P.grid(x, y, w, h, 7):
                if P.pixel(seen, sx, sy) != (0, 0, 0):
                    fail("the border at %d,%d is not black: %s" % (sx, sy, P.pixel(seen, sx, sy)))
    return fit

def alt_enter(full):
    focus()
    key("Alt_L", True)
    key("Return", True)
    until(lambda: window_covers(full), "full screen" if full else "the window")
    key("Return", False)
    key("Alt_L", False)

if stage == "again":
    until(lambda: window_covers(False), "the window the game was left in")
    check_picture(False)
    sys.exit(0)

# A new player starts in full screen.
until(lambda: window_covers(True), "full screen")
fit = check_picture(True)

# The register's name box takes the name, one letter held until its ink shows; a click on Sign, at
# the point of the screen where the picture shows the button, signs it.
def ink_in(rect, colour=(0x2A, 0x1D, 0x14), tolerance=64):
    x0, y0 = to_screen(fit, rect[0], rect[1])
    x1, y1 = to_screen(fit, rect[0] + rect[2] - 1, rect[1] + rect[3] - 1)
    seen = grab(x0, y0, x1 - x0 + 1, y1 - y0 + 1)
    return sum(all(abs(a - b) <= tolerance for a, b in zip(P.pixel(seen, sx, sy), colour))
               for sx, sy in P.grid(0, 0, seen[0], seen[1], 2))

NAME_FIELD, SIGN = (258, 301, 284, 32), (240, 356, 150, 40)
focus()
for letter, shift in (("m", True), ("i", False), ("r", False), ("a", False)):
    before = ink_in(NAME_FIELD)
    if shift:
        key("Shift_L", True)
    key(letter, True)
    until(lambda: ink_in(NAME_FIELD) > before, "the letter " + letter)
    key(letter, False)
    if shift:
        key("Shift_L", False)
HOVER, PUSHED = (0xFF, 0xF4, 0xD6), (0xC9, 0xA3, 0x4E)
move(*to_screen(fit, SIGN[0] + SIGN[2] // 2, SIGN[1] + SIGN[3] // 2))
until(lambda: ink_in(SIGN, HOVER, 6) > 20, "the Sign button under the pointer")
button(True)
until(lambda: ink_in(SIGN, PUSHED, 6) > 40, "the Sign button pushed")
button(False)
until(lambda: logged('ProfilesManager: profile "'), "the register signed")

# Alt+Enter: into the window, back to full screen, into the window again.
alt_enter(False)
check_picture(False)
alt_enter(True)
check_picture(True)
alt_enter(False)
check_picture(False)

def click_at(px, py, then=None, what="", patience=3):
    """A click at the point of the screen that shows the picture's point, again after `patience`
    seconds until `then` holds."""
    if not X.click_until(*to_screen(fit, px, py), then, patience):
        fail("timed out waiting for " + what)

# A later chapter's first room, opened in full screen; then into the window again for the next start.
if chapter_room:
    alt_enter(True)
    chapter, room, bx, by, bw, bh, background = chapter_room
    chapter, bx, by, bw, bh = int(chapter), int(bx), int(by), int(bw), int(bh)
    # The tips off in the options (they would lie over the room), then the chapter saved at its start.
    options = logged("GameApp: options applied")
    click_at(675, 247, lambda: P.ink(screenshot(), (330, 118, 140, 34), (0x2A, 0x1D, 0x14), 24) > 200, "the options")
    click_at(248, 386)
    click_at(310, 450, lambda: logged("GameApp: options applied") > options, "the options applied")
    sys.path.insert(0, lib + "/../../game/app")
    import write_save_fixtures as F
    record = F.app_record(chapter, 0, 0, 0, 0.0, 3, 1800.0, 0.0, 0.0, 0, 0, 0, 1)
    # The new player's save: the name in hexadecimal.
    with open(log, errors="replace") as f:
        name = re.findall(r'ProfilesManager: profile "(.*)" created', f.read())[-1]
    folder = os.path.join(os.environ["HOME"], "Saved Games", "Brannock", "Vesperdale")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name.encode().hex() + ".dat"), "wb") as f:
        f.write(F.container([(b"app", record)]))
    click_at(675, 191, lambda: logged('GameApp: level %d from' % chapter), "chapter %d brought back by Play" % chapter, 30)
    time.sleep(1.0)
    # The room's button, at the point of the screen where the picture shows its middle, once the
    # chapter has loaded; the room's picture left of its list shows.
    MAP_LEFT = 140
    picture = P.read_png(background)
    click_at(MAP_LEFT + bx + bw // 2, by + bh // 2,
             lambda: P.likeness(screenshot(), (MAP_LEFT, 0), picture, (0, 0, 510, 600)) > 0.8,
             "%s opened from its button on chapter %d's plan" % (room, chapter), 10)
    alt_enter(False)
PY

# Two screens larger than the picture, one wider for its height (black at the picture's sides) and
# one taller (black above and below), each with and without a window manager; the next start is
# looked at once with and once without.
src="$2"
# The first room of a chapter (its level file's first search room), the room's button on the plan,
# and its background drawn from its source: "chapter room x y w h picture".
chapter_room() {
  python3 - "$src" "$1" "$tmp" <<'PY'
import re, sys
src, chapter, tmp = sys.argv[1:]
level = open("%s/content/levels/level%s.ini" % (src, chapter)).read()
room = [name for name in re.findall(r"^\[Room\.(\w+)\]", level, re.M) if name != "salon"][0]
plan = open(src + "/content/gui/main.agui").read()
x, y, w, h = re.search(r"roombutton %s\s*\{\s*AreaRect (\d+) (\d+) (\d+) (\d+)" % room, plan).groups()
print(chapter, room, x, y, w, h, "%s/%s.png" % (tmp, room))
PY
}
# Three runs each open the first room of a chapter that opens a new room (the game saved there).
for run in "1280x1024 0 1 4" "1920x1080 1 1 5" "1280x1024 1 0 6" "1920x1080 0 0 -"; do
  read -r size manager restart chapter <<<"$run"
  rm -rf "$XDG_DATA_HOME" "$HOME/Saved Games"
  opened="" limit=240
  if [ "$chapter" != - ]; then
    opened="$(chapter_room "$chapter")" || fail "chapter $chapter: no room to open"
    read -r _ room _ <<<"$opened"
    rsvg-convert "$src/content/rooms/$room/images/background.jpg.svg" -o "$tmp/$room.png" || fail "cannot draw $room"
    limit=420
  fi
  xvfb-run -a -s "-screen 0 ${size}x24" timeout -k 10 "$limit" bash "$tmp/inside.sh" "$exe" "$src" "$log" "$tmp/player.py" \
    "$manager" "$restart" "$opened" || fail "$size, window manager $manager, chapter $chapter: status $?"
  grep -q "qp2d Engine stopped" "$log" || fail "$size, window manager $manager: no stop line"
done
echo "ok"
