#!/usr/bin/env bash
# The program in a real X server: it opens an 800x600 window and shows frames; Print Screen saves a
# screenshot that is a valid BMP of what the window showed, and Escape ends it.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"

# Inside the X server: start the program, find its window once it shows frames, note its size,
# then press Print Screen until the screenshot is saved and Escape until the program ends.
cat > "$tmp/inside.sh" <<'INSIDE'
source "$3/tests/scripts/lib/window.sh"
"$1" &
pid=$!
id="$(shown_window 203040)" || { kill "$pid"; exit 3; }
xwininfo -id "$id" > "$2"
xdotool windowfocus --sync "$id"
press_until Print grep -q "Screenshot saved" "$4"
press_to_end Escape "$pid"
INSIDE
in_x_server "$tmp/inside.sh" "$exe" "$tmp/window.txt" "$2" "$log" || fail "exit status $?"

[ -s "$tmp/window.txt" ] || fail "no window named Vesperdale was seen"
grep -q "Width: 800" "$tmp/window.txt" || fail "window is not 800 wide: $(cat "$tmp/window.txt")"
grep -q "Height: 600" "$tmp/window.txt" || fail "window is not 600 high: $(cat "$tmp/window.txt")"

shot="$XDG_DATA_HOME/Brannock/Vesperdale/ScreenShots/ScreenShot000.bmp"
grep -q "Screenshot saved: .*ScreenShot000.bmp" "$log" || fail "no screenshot line in the log"
[ -f "$shot" ] || fail "no screenshot at $shot"
python3 - "$shot" <<'PY' || fail "screenshot is not the window's content"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:2] == b"BM", "not a BMP"
size, = struct.unpack_from("<I", data, 2)
assert size == len(data), "size field %d, file %d" % (size, len(data))
offset, = struct.unpack_from("<I", data, 10)
width, height, planes, bits = struct.unpack_from("<iiHH", data, 18)
assert (width, height, bits) == (800, 600, 24), (width, height, bits)
row = (width * 3 + 3) & ~3
for x, y in [(0, 0), (799, 0), (400, 300), (0, 599), (799, 599)]:
    b, g, r = data[offset + y * row + x * 3: offset + y * row + x * 3 + 3]
    assert (r, g, b) == (0x20, 0x30, 0x40), (x, y, r, g, b)
PY
echo "ok"
