#!/usr/bin/env bash
# The program in a real X server: it opens its 800x600 window and shows frames; Print Screen saves a
# screenshot that is a valid BMP of what the window showed, and the program ends cleanly when asked.
set -euo pipefail
exe="$1"
source "$2/tests/scripts/lib/xvfb.sh"

# Inside the X server: start the program, find its window once it shows frames and the splashes
# are over, note its size and the pixels of its corners (still parts of the title screen), then press
# Print Screen until the screenshot is saved and ask the program to quit.
cat > "$tmp/inside.sh" <<'INSIDE'
source "$3/tests/scripts/lib/window.sh"
"$1" &
pid=$!
id="$(game_window "$4")"
wait_for_line "$4" "GameApp: resources loaded"
xwininfo -id "$id" > "$2"
xdotool windowfocus --sync "$id"
press_until Print grep -q "Screenshot saved" "$4"
window_pixels "$id" 0,0 799,0 0,599 799,599 > "$5"
quit_program "$pid"
INSIDE
in_x_server "$tmp/inside.sh" "$exe" "$tmp/window.txt" "$2" "$log" "$tmp/pixels.txt" || fail "exit status $?"

[ -s "$tmp/window.txt" ] || fail "no window named Vesperdale was seen"
grep -q "Width: 800" "$tmp/window.txt" || fail "window is not 800 wide: $(cat "$tmp/window.txt")"
grep -q "Height: 600" "$tmp/window.txt" || fail "window is not 600 high: $(cat "$tmp/window.txt")"

shot="$XDG_DATA_HOME/Brannock/Vesperdale/ScreenShots/ScreenShot000.bmp"
grep -q "Screenshot saved: .*ScreenShot000.bmp" "$log" || fail "no screenshot line in the log"
[ -f "$shot" ] || fail "no screenshot at $shot"
python3 - "$shot" "$tmp/pixels.txt" <<'PY' || fail "screenshot is not the window's content"
import struct, sys
data = open(sys.argv[1], "rb").read()
shown = [int(line, 16) for line in open(sys.argv[2]).read().split()]
assert data[:2] == b"BM", "not a BMP"
size, = struct.unpack_from("<I", data, 2)
assert size == len(data), "size field %d, file %d" % (size, len(data))
offset, = struct.unpack_from("<I", data, 10)
width, height, planes, bits = struct.unpack_from("<iiHH", data, 18)
assert (width, height, bits) == (800, 600, 24), (width, height, bits)
row = (width * 3 + 3) & ~3
for (x, y), colour in zip([(0, 0), (799, 0), (0, 599), (799, 599)], shown):
    # Rows are stored bottom-up.
    b, g, r = data[offset + (599 - y) * row + x * 3: offset + (599 - y) * row + x * 3 + 3]
    assert (r << 16 | g << 8 | b) == colour, (x, y, "%02X%02X%02X" % (r, g, b), "%06X" % colour)
PY
grep -q "qp2d Engine stopped" "$log" || fail "no stop line"
echo "ok"
