#!/usr/bin/env bash
# A new user's first visit to the menus, recorded in a real X server with "-record": a name written
# into the ship's register, the sound slider moved in the options and applied, the help and the
# credits opened and closed, and the game left from the main menu. The recorded log is then played
# with "-play" for another new user, headless: the same run ends by itself, and its log and the
# profiles file it leaves hold the new player's name and sound volume.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"

# A copy of the program in a folder of its own, where the log is saved, beside the built data.
bin="$tmp/bin"
mkdir -p "$bin"
cp "$exe" "$bin/Vesperdale"
ln -s "$(cd "$(dirname "$exe")" && pwd)/data" "$bin/data"

# The player, inside the X server. The program reads the keys and buttons once a frame, so each
# key or button is held until the window shows that the program has taken it, and let go at once:
# a key held longer would repeat.
cat > "$tmp/player.py" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[3])
from xplayer import button, key, move
import xplayer
window = int(sys.argv[1])
log = sys.argv[2]

def pixels(rect):
    return xplayer.rows(window, rect)

def matching(rect, colour, tolerance=6):
    """The places (column, row) of the rectangle's pixels of the colour RRGGBB, each channel within
    the tolerance: texts show in colours of their own, so a caption or a letter is seen once drawn."""
    want = [int(colour[i:i + 2], 16) for i in (4, 2, 0)]
    found = set()
    for j, row in enumerate(pixels(rect)):
        for i in range(0, len(row), 4):
            if abs(row[i] - want[0]) <= tolerance and abs(row[i + 1] - want[1]) <= tolerance and \
               abs(row[i + 2] - want[2]) <= tolerance:
                found.add((i // 4, j))
    return found

def count(rect, colour, tolerance=6):
    return len(matching(rect, colour, tolerance))

def until(condition):
    while not condition():
        time.sleep(0.005)

def logged(text):
    with open(log, errors="replace") as f:
        return text in f.read()

# A click on a button: the pointer rests on it until its caption shows in the hover colour, the
# button goes down until the caption shows in the pushed colour (its frame has a little of that
# colour too), and comes up; the pointer stays until most of the caption has left the pushed
# colour (the button may be gone by then), since a release seen elsewhere is no click.
# A window to be read (the help) takes no press in its first moment on screen, which a slow frame
# makes long: a press that does not push the button is let go and made again, as a player would.
HOVER, PUSHED = "FFF4D6", "C9A34E"
def click(rect):
    move(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
    until(lambda: count(rect, HOVER) > 20)
    frame = matching(rect, PUSHED)
    pushed = lambda: len(matching(rect, PUSHED) - frame) > 20
    for attempt in range(5):
        button(True)
        end = time.time() + 3
        while not pushed() and time.time() < end:
            time.sleep(0.005)
        if pushed():
            break
        button(False)
        time.sleep(0.2)
    until(pushed)
    caption = matching(rect, PUSHED) - frame
    button(False)
    until(lambda: len(matching(rect, PUSHED) & caption) < len(caption) // 2)

# The ship's register opens on the first run: a letter is held until the name box shows more of the
# name's dark ink (letters' edges blend into the paper; the red cursor is no ink).
FIELD, INK = (258, 301, 284, 32), "2A1D14"
for letter, shift in (("m", True), ("i", False), ("r", False), ("a", False)):
    before = count(FIELD, INK, 64)
    if shift:
        key("Shift_L", True)
    key(letter, True)
    until(lambda: count(FIELD, INK, 64) > before)
    key(letter, False)
    if shift:
        key("Shift_L", False)
# (On a busy machine a letter may repeat before it is let go: whatever name was written counts.)
key("Return", True)
until(lambda: logged('ProfilesManager: profile "'))
key("Return", False)

# Options: the sound slider's thumb shows its hover look under the pointer and its pushed look
# once held; it is taken to the middle of the track, and the options are applied.
click((565, 224, 220, 46))
until(lambda: count((466, 184, 100, 24), "7D2A2E") > 0)
THUMB = (544, 212, 20, 28)
look = pixels(THUMB)
move(554, 226)
until(lambda: pixels(THUMB) != look)
look = pixels(THUMB)
button(True)
until(lambda: pixels(THUMB) != look)
move(400, 226)
# The thumb has come once the track's dark groove no longer shows just left of the pointer (the
# game draws its hand cursor from the pointer to the right).
until(lambda: count((394, 223, 4, 4), "2C170F") == 0)
button(False)
click((230, 430, 160, 40))
until(lambda: logged("GameApp: options applied"))

# Help, and back; the credits, and back; then the game is left from the main menu.
click((565, 280, 220, 46))
click((298, 466, 200, 46))
click((565, 336, 220, 46))
click((630, 14, 150, 40))
click((565, 470, 220, 46))
PY
# The sanitizers' build takes its time over the whole visit.
xvfb-run -a -s "-screen 0 800x600x24" timeout -k 10 150 bash "$2/tests/scripts/lib/play.sh" "$bin/Vesperdale" "$log" wait \
  -record "$tmp/player.py" || fail "recording run: status $?"
recorded="$bin/record000.input"
[ -s "$recorded" ] || fail "no input log beside the program"
grep -q "Input log saved: $recorded" "$log" || fail "no saved line in the log"
recordedVolume="$(sed -n 's/.*GameApp: options applied (sound \([0-9]*\)%.*/\1/p' "$log")"
name="$(sed -n 's/.*ProfilesManager: profile "\(.*\)" created.*/\1/p' "$log")"
case "$name" in M*i*r*a*) ;; *) fail "the register holds \"$name\"" ;; esac

# Played for another new user: the program ends by itself where the player quit.
rm -rf "$XDG_DATA_HOME" "$HOME/Saved Games"
SDL_VIDEODRIVER=dummy timeout -k 10 150 "$bin/Vesperdale" -play "$recorded" || fail "playback run: status $?"
grep -q "ProfilesManager: profile \"$name\" created" "$log" || fail "no profile \"$name\" made in the playback"
volume="$(sed -n 's/.*GameApp: options applied (sound \([0-9]*\)%, music 100%).*/\1/p' "$log")"
[ -n "$volume" ] || fail "the options were not applied in the playback"
[ "$volume" = "$recordedVolume" ] || fail "the playback applied sound $volume%, the recording $recordedVolume%"
[ "$volume" -gt 20 ] && [ "$volume" -lt 80 ] || fail "the slider did not come to the middle: $volume%"
grep -q "qp2d Engine stopped" "$log" || fail "no stop line after playback"

# The profiles file: the current player and the one profile, each with the sound volume applied.
python3 - "$XDG_DATA_HOME/Brannock/Vesperdale/profiles.dat" "$volume" "$name" <<'PY' || fail "profiles file"
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
for i in range(len(data)):
    data[i] ^= (i % 255) ^ 0x3C
version, count = struct.unpack_from("<iI", data, 0)
assert version == 2386 and count == 1, (version, count)
at = data.index(0, 8)
assert bytes(data[8:at]) == b"<profiles>", data[8:at]
at += 5

def profile(at):
    end = data.index(0, at)
    name = bytes(data[at:end]).decode()
    sound, music = struct.unpack_from("<ff", data, end + 1)
    return name, sound, music, end + 12

name, sound, music, at = profile(at)
(n,) = struct.unpack_from("<i", data, at)
listed = profile(at + 4)
want = int(sys.argv[2]) / 100.0
assert name == sys.argv[3] and abs(sound - want) < 0.006 and music == 1.0, (name, sound, music)
assert n == 1 and listed[:3] == (name, sound, music), (n, listed)
PY
echo "ok"
