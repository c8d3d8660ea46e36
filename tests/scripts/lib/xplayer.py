"""The X server as the scripts' players reach it, with nothing but the standard library: a window's
pixels, and keys, buttons and pointer motion through the XTest extension, on the display of $DISPLAY.
The program reads the keys and buttons once a frame, so a player holds each until it sees that the
program has taken it."""
import ctypes
import re
import subprocess
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

# The window goes with the program at the end: a look at it then finds nothing.
_ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)
x11.XSetErrorHandler(_ignore)
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)


def rows(window, rect):
    """The window's rectangle (x, y, w, h) as rows of 4-byte pixels (blue, green, red, unused);
    empty when the window is gone."""
    x, y, w, h = rect
    image = x11.XGetImage(display, window, x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        return []
    img = image.contents
    data = ctypes.string_at(img.data, img.bytes_per_line * h)
    x11.XDestroyImage(image)
    return [data[j * img.bytes_per_line:j * img.bytes_per_line + w * 4] for j in range(h)]


def key(name, down):
    xtest.XTestFakeKeyEvent(display, x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode())), down, 0)
    x11.XFlush(display)


def button(down):
    xtest.XTestFakeButtonEvent(display, 1, down, 0)
    x11.XFlush(display)


def move(x, y):
    xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XFlush(display)


def focus(window):
    """Gives the window the keyboard (RevertToParent, CurrentTime)."""
    x11.XSetInputFocus(display, window, 2, 0)
    x11.XFlush(display)


def other_window(name, x, y, width, height):
    """A plain window of another program (the player's own connection), mapped on top: its id."""
    window = x11.XCreateSimpleWindow(display, root, x, y, width, height, 1, 0, 0xFFFFFF)
    x11.XStoreName(display, window, name.encode())
    x11.XMapRaised(display, window)
    x11.XFlush(display)
    return window


def no_key_repeat():
    """A key held while the player looks at the screen does not repeat."""
    x11.XAutoRepeatOff(display)


# The game's picture, which a window shows whole or, in full screen, scaled.
PICTURE = (800, 600)


def geometry(window):
    """(x, y, width, height) of a window on the screen."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    value = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def letterbox(area):
    """Where the picture shows in a window area (x, y, w, h): scaled to fit, centred."""
    x, y, w, h = area
    W, H = PICTURE
    if w * H > h * W:
        shown = h * W // H
        return (x + (w - shown) // 2, y, shown, h)
    shown = w * H // W
    return (x, y + (h - shown) // 2, w, shown)


def to_screen(fit, px, py):
    """A point of the screen that shows the picture's point."""
    W, H = PICTURE
    return (fit[0] + (2 * px + 1) * fit[2] // (2 * W), fit[1] + (2 * py + 1) * fit[3] // (2 * H))


def click_until(x, y, then=None, patience=3, limit=90):
    """A click at the screen's point, again after `patience` seconds until `then` holds (without
    `then`, once). Slow frames (the sanitizers' build) see the pointer arrive, the press and the
    release each. False when `then` still does not hold after `limit` seconds."""
    end = time.monotonic() + limit
    while True:
        move(x, y)
        time.sleep(1.0)
        button(True)
        time.sleep(0.5)
        button(False)
        time.sleep(0.5)
        if then is None:
            return True
        waited = time.monotonic() + patience
        while time.monotonic() < waited:
            if then():
                return True
            time.sleep(0.1)
        if time.monotonic() > end:
            return False
