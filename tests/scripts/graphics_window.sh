#!/usr/bin/env bash
# The program in a real X server: it opens an 800x600 window, shows frames and saves a screenshot
# that is a valid BMP of what the window showed.
set -euo pipefail
exe="$1"
command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (tools/setup.sh installs it)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config" \
       XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp/tmp"
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A real display: no dummy drivers; SDL picks its renderer. The X11, D-Bus and GL libraries keep
# allocations until exit, so leaks are left to the headless tests.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Inside the X server: start the program, find its window while it shows frames, note its size.
cat > "$tmp/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
"$1" &
pid=$!
for _ in $(seq 1 200); do
  if xwininfo -name Vesperdale > "$2" 2>/dev/null; then break; fi
  sleep 0.02
done
wait "$pid"
INSIDE
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$tmp/inside.sh" "$exe" "$tmp/window.txt" || fail "exit status $?"

[ -s "$tmp/window.txt" ] || fail "no window named Vesperdale was seen"
grep -q "Width: 800" "$tmp/window.txt" || fail "window is not 800 wide: $(cat "$tmp/window.txt")"
grep -q "Height: 600" "$tmp/window.txt" || fail "window is not 600 high: $(cat "$tmp/window.txt")"

log="$XDG_DATA_HOME/Brannock/Vesperdale/qp2d.log"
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
