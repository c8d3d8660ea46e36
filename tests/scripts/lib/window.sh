# Sourced inside the X server. Every wait here is for something the program shows or writes, never
# for a fixed time: a slow machine only makes it longer, up to the X server's timeout.

# Waits until the file holds a line with the text.
wait_for_line() {
  until grep -q "$2" "$1" 2>/dev/null; do sleep 0.02; done
}

# The program's window once the program has shown a frame in it (its log says so) and reads input:
# a window that exists may not be drawn yet, and making the renderer may have SDL replace the first
# one. The log's path is the argument.
game_window() {
  wait_for_line "$1" "GameApp: first frame shown"
  local id=""
  until [ -n "$id" ]; do
    id="$(xdotool search --onlyvisible --name '^Vesperdale$' 2>/dev/null | tail -1)"
    [ -n "$id" ] || sleep 0.02
  done
  echo "$id"
}

# The window's pixels at the given points ("x,y" each) as RRGGBB, one a line.
window_pixels() {
  python3 - "$@" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window = int(sys.argv[1])
for point in sys.argv[2:]:
    x, y = (int(v) for v in point.split(","))
    image = x11.XGetImage(display, window, x, y, 1, 1, 0xFFFFFFFF, 2)
    if not image:
        sys.exit("cannot read the window at %s" % point)
    print("%06X" % (x11.XGetPixel(image, 0, 0) & 0xFFFFFF))
    x11.XDestroyImage(image)
PY
}

# Holds a key until the program has taken it: until the given command succeeds. The program reads
# the keys' state once a frame, so a press shorter than a frame may go unseen.
press_until() {
  local key="$1"
  shift
  xdotool keydown "$key"
  until "$@"; do sleep 0.02; done
  xdotool keyup "$key"
}

# Asks the program to quit as a desktop does at log-out, and returns its exit status.
quit_program() {
  local status=0
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" || status=$?
  return "$status"
}

# Starts openbox, with no key bindings of its own but Alt+Tab to the next window (its usual ones
# take Print Screen), and waits until it manages the screen.
start_window_manager() {
  cat > "$TMPDIR/openbox.xml" <<'XML'
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="A-Tab"><action name="NextWindow"/></keybind></keyboard>
</openbox_config>
XML
  openbox --sm-disable --config-file "$TMPDIR/openbox.xml" >/dev/null 2>&1 &
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.05; done
}
