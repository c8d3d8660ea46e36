#!/usr/bin/env bash
# The player switches from the game to another program's window and back, on a 1280x1024 screen,
# under a window manager (openbox, Alt+Tab its way to switch) and on a bare X server. A new player
# signs the register and stays on the title screen, in full screen, tips on. Then another program's
# window takes the focus and is raised, as a click on it does: it must come out on top of the
# stacking order and show all of its pixels, the game behind it showing its pause. Made active again
# (through the window manager, or on a bare server only given the focus) the game must come back on
# top, over all of the other window, and go on: the pause's veil goes; so must a click on the part of
# the game still seen. Under the window manager Alt+Tab must reach it (no grab of ours swallows it)
# and do the same both ways. In its 800x600 window (Alt+Enter), framed by the window manager, the
# game simply loses the focus: the other window comes over it, the game's window stays on the
# screen. The screens are kept as PNG in the build's screenshots/switch_away/ folder for review.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"
for tool in openbox xprop xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
screens="$(cd "$(dirname "$exe")/.." && pwd)/screenshots/switch_away"
rm -rf "$screens"

cat > "$tmp/player.py" <<'PY'
import re, subprocess, sys, time
game, log, lib, out, manager = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5] == "1"
sys.path.insert(0, lib)
import pictures as P
import xplayer as X

SCREEN = X.geometry(X.root)[2:]
shots = 0

def screen():
    """The whole screen as a picture."""
    w, h = SCREEN
    pixels = bytearray()
    for row in X.rows(X.root, (0, 0, w, h)):
        line = bytearray(w * 3)
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
        pixels += line
    return w, h, bytes(pixels)

def shot(name):
    global shots
    shots += 1
    P.write_png("%s/%02d_%s.png" % (out, shots, name), screen())

def until(what, condition, seconds=60):
    end = time.time() + seconds
    while not condition():
        if time.time() > end:
            shot("failed")
            sys.exit("FAIL: %s" % what)
        time.sleep(0.1)

def logged(text):
    with open(log, errors="replace") as f:
        return text in f.read()

def xdotool(*words):
    return subprocess.run(["xdotool"] + [str(w) for w in words], stderr=subprocess.DEVNULL).returncode == 0

def stacking():
    """The two windows' places in the stacking order, bottom first: the window manager's list of its
    clients, or the server's own order of the screen's windows without one."""
    if manager:
        text = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], capture_output=True, text=True).stdout
        ids = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", text)]
    else:
        text = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
        ids = [int(v, 16) for v in re.findall(r"^\s+(0x[0-9a-f]+)", text, re.M)][::-1]
    return [w for w in ids if w in (game, other)]

def on_top(window):
    return stacking()[-1:] == [window]

def white_share(area):
    """The share of points of a screen area (x, y, w, h) that show the other window's white."""
    x, y, w, h = area
    seen = screen()
    points = P.grid(x, y, w, h, 8)
    return sum(P.pixel(seen, i, j) == (255, 255, 255) for i, j in points) / len(points)

def other_area():
    # Inside its border, wherever the window manager put it.
    x, y, w, h = X.geometry(other)
    return (x + 4, y + 4, w - 8, h - 8)

# Part of the title's panel, right of the screen, which the other window never covers.
PANEL = (1100, 100, 150, 800)

def brightness():
    seen = screen()
    points = P.grid(*PANEL, 10)
    return sum(sum(P.pixel(seen, i, j)) for i, j in points) / (3 * len(points))

def mapped(window):
    text = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    return "IsViewable" in text

def activate(window):
    """The window made active as the player does: through the window manager (a click on its place in
    a task bar does the same), or on a bare server by the focus alone."""
    if manager:
        return xdotool("windowactivate", "--sync", window)
    return xdotool("windowfocus", "--sync", window)

def away(name, how):
    """The other window takes the focus and comes on top, all of it seen; the game shows its pause."""
    how()
    until("the other window on top (%s): %s" % (name, stacking()), lambda: on_top(other), 20)
    until("all of the other window seen (%s)" % name, lambda: white_share(other_area()) > 0.99, 20)
    until("the game's pause shown (%s)" % name, lambda: brightness() < 0.75 * lit, 20)
    if not mapped(game):
        sys.exit("FAIL: the game's window left the screen (%s)" % name)
    shot("away_" + name)

def back(name, how):
    """The game active again: on top, over all of the other window, going on."""
    how()
    until("the game back on top (%s): %s" % (name, stacking()), lambda: on_top(game), 20)
    until("the game over the other window (%s)" % name, lambda: white_share(other_area()) < 0.05, 20)
    until("the game going on (%s)" % name, lambda: brightness() > 0.9 * lit, 20)
    shot("back_" + name)

def alt_tab():
    X.key("Alt_L", True)
    X.key("Tab", True)
    X.key("Tab", False)
    time.sleep(0.3)
    X.key("Alt_L", False)

def full(covers):
    return (X.geometry(game) == (0, 0) + tuple(SCREEN)) == covers

# A new player in full screen signs the register (typed again should the register not be up yet)
# and is on the title screen.
until("full screen", lambda: full(True))
def sign():
    xdotool("type", "--delay", "80", "Tess")
    xdotool("key", "Return")
    end = time.time() + 5
    while time.time() < end and not logged('ProfilesManager: profile "'):
        time.sleep(0.1)
    return logged('ProfilesManager: profile "')
until("the register signed", sign, 90)
X.move(640, 600)

# Another program's window, smaller than the screen; the game in front of it first.
other = X.other_window("another program", 100, 100, 400, 300)
until("the other window shown", lambda: mapped(other) and other in stacking(), 20)
xdotool("windowfocus", "--sync", other)
activate(game)
until("the game in front: %s" % stacking(), lambda: on_top(game), 20)
until("the game over the other window", lambda: white_share(other_area()) < 0.05, 20)
def settled():
    # The title fades in: the panel's light once it stands still.
    first = brightness()
    time.sleep(1.0)
    return brightness() == first
until("the title shown whole", settled)
lit = brightness()
shot("title")

def click_on_game():
    # On the title's picture, where the other window never is and nothing of the game answers.
    X.move(700, 650)
    time.sleep(0.3)
    X.button(True)
    time.sleep(0.3)
    X.button(False)

away("focus_and_raise", lambda: xdotool("windowfocus", "--sync", other, "windowraise", other))
back("activated", lambda: activate(game))
away("again", lambda: xdotool("windowfocus", "--sync", other, "windowraise", other))
back("clicked", click_on_game)
if manager:
    away("alt_tab", alt_tab)
    back("alt_tab", alt_tab)

# In the window the game only loses the focus: the other window comes over it, it stays shown.
xdotool("windowfocus", "--sync", game)
X.key("Alt_L", True)
X.key("Return", True)
until("the 800x600 window", lambda: X.geometry(game)[2:] == (800, 600))
X.key("Return", False)
X.key("Alt_L", False)
if manager:
    # With the window manager's frame, its title bar to move it by.
    def framed():
        text = subprocess.run(["xprop", "-id", str(game), "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
        extents = [int(v) for v in re.findall(r"\d+", text.split("=")[-1])] if "=" in text else []
        return len(extents) == 4 and extents[2] > 0
    until("the window's frame", framed, 20)
xdotool("windowfocus", "--sync", other, "windowraise", other)
until("the other window over the game's window: %s" % stacking(), lambda: on_top(other), 20)
until("all of the other window seen over the game's window", lambda: white_share(other_area()) > 0.99, 20)
if not mapped(game):
    sys.exit("FAIL: the game's window left the screen")
shot("away_window")
PY

for manager in 1 0; do
  rm -rf "$XDG_DATA_HOME" "$HOME/Saved Games"
  out="$screens/$([ "$manager" = 1 ] && echo window_manager || echo bare_server)"
  mkdir -p "$out"
  xvfb-run -a -s "-screen 0 1280x1024x24" timeout -k 10 240 bash "$2/tests/scripts/lib/play_managed.sh" "$manager" "$exe" \
    "$log" quit "" "$tmp/player.py" "$out" "$manager" || fail "window manager $manager: status $?"
  python3 "$2/tests/scripts/lib/new_player_log.py" "$log" || fail "window manager $manager: the run's log"
  grep -q "qp2d Engine stopped" "$log" || fail "window manager $manager: no stop line"
done
echo "ok"
