# Sourced inside the X server. Every wait here is for something the program shows, never for a fixed
# time: a slow machine only makes it longer, up to the X server's timeout.

# The program's window once it shows the program's frames: its middle pixel has the given colour
# (RRGGBB). A window that exists may not be drawn, nor its program reading input, yet; making the
# renderer may have SDL replace the first one.
shown_window() {
  python3 - "$1" <<'PY'
import ctypes, subprocess, sys, time
colour = int(sys.argv[1], 16)
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
# A window that is gone or not viewable at the moment answers with an error: the next look decides.
handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)
x11.XSetErrorHandler(handler)
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
all_planes, z_pixmap = 0xFFFFFFFF, 2
deadline = time.monotonic() + 50
while time.monotonic() < deadline:
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vesperdale$"],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        image = x11.XGetImage(display, int(window), 400, 300, 1, 1, all_planes, z_pixmap)
        x11.XSync(display, 0)
        if image:
            pixel = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
            x11.XDestroyImage(image)
            if pixel == colour:
                print(window)
                sys.exit(0)
    time.sleep(0.02)
sys.exit("no window named Vesperdale showed a frame")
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

# Holds a key until the program with the given process id has ended; returns its exit status.
press_to_end() {
  local status=0
  xdotool keydown "$1"
  wait "$2" || status=$?
  xdotool keyup "$1"
  return "$status"
}
