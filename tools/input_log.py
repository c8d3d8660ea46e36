#!/usr/bin/env python3
"""Writes and reads the engine's input logs (the files of "-record" and "-play").

A log is a run of frames, nothing else: per frame the keys whose byte changed ({int32 key, u8
byte}..., int32 256), the buttons whose byte changed ({int32 button, u8 byte}..., int32 3), the
mouse motion (int32 dx, dy, wheel) and the cursor (int32 x, y), all little-endian. The player
takes one frame per update and the game runs every frame of a played log as 1/60 s long, so a
wait of so many seconds here is that many sixtieths of frames, however fast the machine.

  input_log.py write STEPS LOG   makes a log from a steps file
  input_log.py show LOG          prints a log's frames that change something

A steps file holds one step a line ("#" starts a comment):
  wait SECONDS         frames with nothing pressed and the cursor where it is
  move X Y             the cursor to the point, in one frame
  click X Y            the cursor to the point, rests there, the left button down and up, rests
  key NAME             a key pressed and let go (names below, or a letter or digit)
  type TEXT            the letters, digits and spaces of the text, capitals with Shift held
  shot                 Print Screen: the game saves the screen as a BMP
"""
import struct
import sys

FPS = 60
KEYS_END, BUTTONS_END = 256, 3
DOWN = 0x80

# DirectInput key codes.
NAMED_KEYS = {"ESCAPE": 0x01, "BACK": 0x0E, "TAB": 0x0F, "RETURN": 0x1C, "LSHIFT": 0x2A, "SPACE": 0x39,
              "F1": 0x3B, "LMENU": 0x38, "SYSRQ": 0xB7, "LEFT": 0xCB, "RIGHT": 0xCD, "HOME": 0xC7, "END": 0xCF}
ROWS = ((0x10, "qwertyuiop"), (0x1E, "asdfghjkl"), (0x2C, "zxcvbnm"), (0x02, "1234567890"))
CHAR_KEYS = {c: first + i for first, row in ROWS for i, c in enumerate(row)}

# How long a click or a key rests and is held: long enough for a button to see the pointer over it
# before it goes down, and short of the engine's key repeat.
REST_FRAMES, HOLD_FRAMES = 8, 4


def frames(seconds):
    return max(1, round(float(seconds) * FPS))


class Writer:
    def __init__(self):
        self.keys = {}        # key -> byte last written
        self.button = 0       # left button byte last written
        self.x, self.y = 0, 0
        self.held = set()
        self.down = False
        self.out = bytearray()

    def frame(self, to=None):
        for key in sorted(set(self.keys) | self.held):
            byte = DOWN if key in self.held else 0
            if self.keys.get(key, 0) != byte:
                self.out += struct.pack("<iB", key, byte)
                self.keys[key] = byte
        self.out += struct.pack("<i", KEYS_END)
        byte = DOWN if self.down else 0
        if byte != self.button:
            self.out += struct.pack("<iB", 0, byte)
            self.button = byte
        dx = dy = 0
        if to:
            dx, dy = to[0] - self.x, to[1] - self.y
            self.x, self.y = to
        self.out += struct.pack("<iiiiii", BUTTONS_END, dx, dy, 0, self.x, self.y)

    def idle(self, count):
        for _ in range(count):
            self.frame()

    def press(self, *keys):
        self.held.update(keys)
        self.idle(HOLD_FRAMES)
        self.held.difference_update(keys)
        self.idle(HOLD_FRAMES)

    def step(self, words, where):
        verb, args = words[0], words[1:]
        if verb == "wait" and len(args) == 1:
            self.idle(frames(args[0]))
        elif verb in ("move", "click") and len(args) == 2:
            self.frame((int(args[0]), int(args[1])))
            if verb == "click":
                self.idle(REST_FRAMES)
                self.down = True
                self.idle(HOLD_FRAMES)
                self.down = False
                self.idle(REST_FRAMES)
        elif verb == "key" and len(args) == 1:
            name = args[0]
            code = NAMED_KEYS.get(name.upper(), CHAR_KEYS.get(name.lower()))
            if code is None:
                sys.exit("%s: no key %s" % (where, name))
            self.press(code)
        elif verb == "type" and args:
            for c in " ".join(args):
                code = NAMED_KEYS["SPACE"] if c == " " else CHAR_KEYS.get(c.lower())
                if code is None:
                    sys.exit("%s: cannot type %r" % (where, c))
                self.press(*((NAMED_KEYS["LSHIFT"], code) if c.isupper() else (code,)))
        elif verb == "shot" and not args:
            self.press(NAMED_KEYS["SYSRQ"])
        else:
            sys.exit("%s: cannot read the step" % where)


def write(steps_path, log_path):
    writer = Writer()
    with open(steps_path) as steps:
        for number, line in enumerate(steps, 1):
            words = line.split("#", 1)[0].split()
            if words:
                writer.step(words, "%s:%d" % (steps_path, number))
    with open(log_path, "wb") as log:
        log.write(writer.out)


def show(log_path):
    data = open(log_path, "rb").read()
    at, number = 0, 0

    def read(fmt):
        nonlocal at
        values = struct.unpack_from(fmt, data, at)
        at += struct.calcsize(fmt)
        return values

    try:
        last = None
        while at < len(data):
            changes = []
            for end, what in ((KEYS_END, "key"), (BUTTONS_END, "button")):
                while True:
                    (code,) = read("<i")
                    if code == end:
                        break
                    if not 0 <= code < end:
                        sys.exit("frame %d: %s %d out of range" % (number, what, code))
                    (byte,) = read("<B")
                    changes.append("%s 0x%02X %s" % (what, code, "down" if byte & DOWN else "up"))
            dx, dy, dz, x, y = read("<iiiii")
            if changes or dz or (x, y) != last:
                print("%6d  %4d,%-4d %s" % (number, x, y, "  ".join(changes + (["wheel %d" % dz] if dz else []))))
            last = (x, y)
            number += 1
    except struct.error:
        sys.exit("frame %d: the log ends inside the frame" % number)
    print("%d frames (%.1f s)" % (number, number / FPS))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "show":
        show(sys.argv[2])
    else:
        sys.exit(__doc__)
