"""A new player who taps, for the scripts that play the program in a real X server of the game's
screen size: every key and every click is an xdotool tap, pressed and let go at once as a touchpad's
tap, never held. The way into the first room: the ship's register signed with typed keys and
Return, the tips turned off in the options, Play, the cut scene skipped, the plan's greeting read
and closed, and the stateroom entered from the plan. Each tap is made once, when its screen shows:
a tap the program does not take fails the run. The screens are kept as PNG in a folder for
review."""
import shutil
import subprocess
import sys
import tempfile
import time

import pictures as P
import xplayer

INK, CLARET = (0x2A, 0x1D, 0x14), (0x7D, 0x2A, 0x2E)
FIELD, OPTIONS_TITLE, TIPS_BOX = (258, 301, 284, 32), (330, 118, 140, 34), (234, 372, 28, 28)
# The room's picture lies right of the panel.
ROOM_LEFT = 140
# Where the boxes show, over the plan and over the room, and the box's dark button.
BOX = (250, 170, 440, 240)
BOX_IN_PICTURE = (BOX[0] - ROOM_LEFT, BOX[1], BOX[2], BOX[3])
BUTTON_IN_PICTURE = (400 - ROOM_LEFT, 366, 140, 30)
# Places a player taps: the main menu's Options and Play, the options' tips box and OK, the cut
# scene's Skip, a box's button, the stateroom on the plan, the cocoa cup on the stateroom's tray
# (in plain view, its find brings up its card at once) and the panel's Ship's Plan button.
OPTIONS, PLAY, TIPS, OPTIONS_OK = (675, 247), (675, 191), (248, 386), (310, 450)
SKIP, BOX_BUTTON, STATEROOM, CUP, PLAN_BUTTON = (705, 526), (470, 382), (355, 233), (354, 274), (70, 519)


class NewPlayer:
    @classmethod
    def from_arguments(cls, argv):
        """The player of a script that play.sh runs with the source tree, the data folder and the
        folder for the screens as its own arguments: window, log, this folder, then those three."""
        return cls(int(argv[1]), argv[2], argv[4], argv[5], argv[6])

    def __init__(self, window, log, source, data, out):
        """The game's window, its log, the source tree, the data folder beside the program and the
        folder for the screens."""
        self.window, self.log, self.out, self.shots = window, log, out, 0
        # The plan and the stateroom drawn from their sources, to know them on the screen (the data
        # keeps them as JPEG); the title's deck as the data holds it.
        drawn = tempfile.mkdtemp()
        for name, path in (("plan", "images/map/map_back"), ("room", "rooms/stateroom/images/background")):
            subprocess.run(["rsvg-convert", "%s/content/%s.jpg.svg" % (source, path), "-o", "%s/%s.png" % (drawn, name)],
                           check=True)
        self.plan, self.room = P.read_png(drawn + "/plan.png"), P.read_png(drawn + "/room.png")
        shutil.rmtree(drawn)
        self.title = P.read_png(data + "/images/title/front.png")

    def screen(self):
        """The window as a picture (RGB rows)."""
        rows = xplayer.rows(self.window, (0, 0, 800, 600))
        pixels = bytearray()
        for row in rows:
            line = bytearray(800 * 3)
            line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
            pixels += line
        return 800, len(rows), bytes(pixels)

    def logged(self, text):
        with open(self.log, errors="replace") as f:
            return text in f.read()

    def until(self, what, condition, seconds=60):
        end = time.time() + seconds
        while not condition():
            if time.time() > end:
                P.write_png("%s/failed.png" % self.out, self.screen())
                sys.exit("FAIL: %s" % what)
            time.sleep(0.05)

    def shot(self, name):
        self.shots += 1
        P.write_png("%s/%02d_%s.png" % (self.out, self.shots, name), self.screen())

    @staticmethod
    def tap(point):
        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"], check=True)

    def on_title(self):
        return P.likeness(self.screen(), (0, 430), self.title, (0, 0, 550, self.title[1])) > 0.9

    def on_plan(self, area=(400, 0, 260, 476)):
        return P.likeness(self.screen(), (ROOM_LEFT, 0), self.plan, area) > 0.85

    def in_room(self, area=(0, 0, 510, 600)):
        return P.likeness(self.screen(), (ROOM_LEFT, 0), self.room, area) > 0.8

    def box_over_room(self):
        return P.likeness(self.screen(), (ROOM_LEFT, 0), self.room, BOX_IN_PICTURE) < 0.5

    def to_stateroom(self):
        subprocess.run(["xdotool", "mousemove", "790", "590"], check=True)
        self.until("the ship's register", self.on_title)
        time.sleep(0.5)
        self.shot("register")
        blank = P.ink(self.screen(), FIELD, INK, 64)
        subprocess.run(["xdotool", "type", "--delay", "60", "Tess"], check=True)
        self.until("the name typed", lambda: P.ink(self.screen(), FIELD, INK, 64) > blank + 30, 20)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        self.until("Return taken by the register", lambda: self.logged('ProfilesManager: profile "Tess" created'), 20)
        self.shot("main_menu")

        self.tap(OPTIONS)
        self.until("the options opened", lambda: P.ink(self.screen(), OPTIONS_TITLE, INK, 24) > 200, 20)
        self.until("the options read", lambda: P.ink(self.screen(), TIPS_BOX, CLARET, 40) > 60, 20)
        self.tap(TIPS)
        self.until("the tips unticked", lambda: P.ink(self.screen(), TIPS_BOX, CLARET, 40) < 10, 20)
        self.shot("options")
        self.tap(OPTIONS_OK)
        self.until("the options applied", lambda: self.logged("GameApp: options applied"), 20)

        self.tap(PLAY)
        self.until("Play taken", lambda: self.logged("GameApp: level 1 from"), 20)
        self.until("the cut scene's Skip", lambda: P.spread(self.screen(), 640, 510, 130, 32) > 6)
        time.sleep(0.5)
        self.shot("cut_scene")
        self.tap(SKIP)
        self.until("Skip taken: the plan", self.on_plan)
        # The box is paper like the plan: its dark button tells it.
        self.until("the plan's greeting",
                   lambda: P.likeness(self.screen(), (ROOM_LEFT, 0), self.plan, BUTTON_IN_PICTURE) < 0.5, 20)
        # Read a moment: a box takes no click in its first moment on screen.
        time.sleep(0.8)
        self.shot("plan_greeting")
        self.tap(BOX_BUTTON)
        self.until("the greeting closed", lambda: self.on_plan(BUTTON_IN_PICTURE), 20)
        self.shot("plan")

        self.tap(STATEROOM)
        self.until("the stateroom's button taken: the room", self.in_room)
        self.shot("room")

    def find_cup(self, what, name):
        """A tap on the cocoa cup finds it: its card comes up at once (`what` it shows, the screen
        kept as `name`), and is read and closed."""
        self.tap(CUP)
        self.until(what, self.box_over_room, 10)
        # Read a moment: a box takes no click in its first moment on screen.
        time.sleep(0.8)
        self.shot(name)
        self.tap(BOX_BUTTON)
        self.until("the card closed", lambda: self.in_room(BOX_IN_PICTURE), 20)
        self.shot("room_after_card")
