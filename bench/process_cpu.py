#!/usr/bin/env python3
"""The whole game process's CPU, measured from outside as on a machine without a GPU.

The release build runs in Xvfb (with openbox as the window manager unless --no-wm) at each screen
size, a new player's settings kept but for full screen when the mode is "window". An input log
(tools/input_log.py, from the steps in bench/data/) takes the game to the screen: "title" is the main
menu over the title screen once the ship's register is signed, "room" the first search room. Once
the log has played, the game settles for two seconds; then the user and system time of all its
threads (/proc/<pid>/stat) is read over --seconds. One figure per run: CPU seconds per second, that
is cores. The table gives each case's median over --runs, the lowest and highest, the frames the game
put on its window a second meanwhile in the median run (counted from the X server's damage
reports), and with --threads where the time went. Given several programs (--exe again), the table
compares them, their runs taken in turn.

Usage: bench/process_cpu.py [--exe [LABEL=]PATH ...] [--runs 3] [--seconds 10]
           [--sizes 1024x768,1920x1080] [--screens title,room] [--modes window,full] [--no-wm]
           [--threads] [--shots DIR] [--env NAME=VALUE ...]
"""
import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")
STEPS = {"title": ["title.steps"], "room": ["title.steps", "room.steps"]}


def wait_until(what, condition, timeout):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise RuntimeError("timed out waiting for " + what)
        time.sleep(0.05)


def cpu_ticks(pid):
    """User plus system time of a process's threads, in clock ticks, and each thread's by name."""
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    total = int(fields[11]) + int(fields[12])
    threads = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            text = open("/proc/%d/task/%s/stat" % (pid, tid)).read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        rest = text.rsplit(")", 1)[1].split()
        threads[(name, tid)] = int(rest[11]) + int(rest[12])
    return total, threads


class DamageNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("pad", ctypes.c_char * 128)]


class FrameCounter:
    """Counts the frames the game puts on its window, from the X server's damage reports: one
    report ends each put of the frame."""

    def __init__(self, display_name, window):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XPending", "XConnectionNumber", "XCloseDisplay"):
            getattr(self.x11, name).argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open the display to count frames")
        base, error = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.display, ctypes.byref(base), ctypes.byref(error)):
            raise RuntimeError("the X server has no damage extension")
        self.notify = base.value
        self.damage.XDamageCreate(self.display, window, 0)  # every rectangle reported
        self.x11.XSync(self.display, 0)

    def count(self, seconds):
        event = DamageNotify()
        self.drain(event)
        frames = 0
        end = time.monotonic() + seconds
        fd = self.x11.XConnectionNumber(self.display)
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return frames
            if not self.x11.XPending(self.display):
                select.select([fd], [], [], left)
                continue
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            frames += event.type == self.notify and not event.more

    def drain(self, event):
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))

    def close(self):
        self.x11.XCloseDisplay(self.display)


def game_window(display_name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vesperdale$"],
                         env=dict(os.environ, DISPLAY=display_name), capture_output=True, text=True).stdout.split()
    if not out:
        raise RuntimeError("no window named Vesperdale")
    return int(out[-1])


class XServer:
    def __init__(self, size, wm):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten",
                                      "tcp", "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], 30)
            chunk = os.read(read, 16) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        self.wm = None
        if wm:
            env = dict(os.environ, DISPLAY=self.display)
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)

            def managed():
                out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                                     text=True).stdout
                return "window id" in out
            wait_until("openbox", managed, 30)

    def close(self):
        for process in (self.wm, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                process.wait()


def one_run(args, exe, size, screen, mode, inputs):
    work = tempfile.mkdtemp(prefix="process_cpu.")
    server = None
    game = None
    try:
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/.local/share", XDG_CONFIG_HOME=home + "/.config",
                   XDG_CACHE_HOME=home + "/.cache", XDG_RUNTIME_DIR=runtime, SDL_AUDIODRIVER="dummy")
        for name in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "QP2D_MSGBOX"):
            env.pop(name, None)
        env.update(args.env)
        log = home + "/.local/share/Brannock/Vesperdale/qp2d.log"
        server = XServer(size, not args.no_wm)
        env["DISPLAY"] = server.display
        game = subprocess.Popen([exe, "-play", inputs[(screen, mode)]], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

        def played():
            if game.poll() is not None:
                raise RuntimeError("the game ended (status %s)" % game.returncode)
            return os.path.exists(log) and "Input log played to its end" in open(log, errors="replace").read()
        try:
            wait_until("the input log to play", played, 300)
        except RuntimeError:
            tail = open(log, errors="replace").read().splitlines()[-5:] if os.path.exists(log) else []
            raise RuntimeError("the input log did not play to its end; the log ends:\n" + "\n".join(tail))
        counter = FrameCounter(server.display, game_window(server.display))
        time.sleep(2.0)
        before, threads_before = cpu_ticks(game.pid)
        start = time.monotonic()
        frames = counter.count(args.seconds)
        after, threads_after = cpu_ticks(game.pid)
        elapsed = time.monotonic() - start
        counter.close()
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(args.shots, "%s_%s_%s.png" % (screen, size, mode))],
                           env=env, check=False)
        game.send_signal(signal.SIGTERM)
        game.wait(60)
        text = open(log, errors="replace").read()
        renderer = re.findall(r"Driver:\s+(.*)", text)
        threads = {}
        for key, ticks in threads_after.items():
            used = (ticks - threads_before.get(key, 0)) / TICKS / elapsed
            threads[key[0]] = threads.get(key[0], 0.0) + used
        return ((after - before) / TICKS / elapsed, frames / elapsed, threads,
                renderer[-1] if renderer else "?")
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)


def measured(args, exe, size, screen, mode, inputs):
    # A machine busy with other work may hold the game up on its way to the screen: one more try.
    for attempt in (1, 2):
        try:
            return one_run(args, exe, size, screen, mode, inputs)
        except RuntimeError as error:
            if attempt == 2:
                raise
            print("(%s %s %s: %s; once more)" % (screen, size, mode, error), file=sys.stderr, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", action="append", metavar="[LABEL=]PATH",
                        help="the program (again for another, measured in turn with the first); "
                             "build/release/game/Vesperdale by default")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--sizes", default="1024x768,1920x1080")
    parser.add_argument("--screens", default="title,room")
    parser.add_argument("--modes", default="window,full")
    parser.add_argument("--no-wm", action="store_true", help="a bare X server, no window manager")
    parser.add_argument("--threads", action="store_true", help="the median run's CPU per thread name")
    parser.add_argument("--shots", help="a folder for a picture of the screen after each case (imagemagick)")
    parser.add_argument("--env", action="append", default=[], help="NAME=VALUE for the game")
    args = parser.parse_args()
    args.env = dict(item.split("=", 1) for item in args.env)
    programs = []
    for item in args.exe or [os.path.join(ROOT, "build/release/game/Vesperdale")]:
        label, _, path = item.rpartition("=")
        programs.append((label or path, path))
        if not os.access(path, os.X_OK):
            sys.exit("no program at %s (build the release: see README.md)" % path)
    for tool in ("Xvfb", "xprop", "xdotool") + (() if args.no_wm else ("openbox",)):
        if not shutil.which(tool):
            sys.exit("%s is missing (tools/setup.sh installs it)" % tool)

    screens, modes = args.screens.split(","), args.modes.split(",")
    logs = tempfile.mkdtemp(prefix="process_cpu_logs.")
    inputs = {}
    try:
        for screen in screens:
            for mode in modes:
                steps = os.path.join(logs, "%s_%s.steps" % (screen, mode))
                with open(steps, "w") as out:
                    for part in STEPS[screen][:1] + (["windowed.steps"] if mode == "window" else []) + STEPS[screen][1:]:
                        out.write(open(os.path.join(ROOT, "bench/data", part)).read())
                inputs[(screen, mode)] = steps[:-len(".steps")] + ".input"
                subprocess.run([sys.executable, os.path.join(ROOT, "tools/input_log.py"), "write", steps,
                                inputs[(screen, mode)]], check=True)

        for number, (label, _) in enumerate(programs, 1):
            print("program %d: %s" % (number, label))
        print("| screen | size | mode |" + "".join(" cores %d (lowest-highest) | fps %d |" % (n, n)
                                                    for n in range(1, len(programs) + 1)))
        print("|---|---|---|" + "---|---|" * len(programs))
        renderers = set()
        for size in args.sizes.split(","):
            for screen in screens:
                for mode in modes:
                    # The programs take turns, so that each meets the machine as busy as the others.
                    runs = [[] for _ in programs]
                    for _ in range(args.runs):
                        for number, (_, path) in enumerate(programs):
                            runs[number].append(measured(args, path, size, screen, mode, inputs))
                    row = "| %s | %s | %s |" % (screen, size, "full screen" if mode == "full" else "window")
                    threads = []
                    for each in runs:
                        each.sort(key=lambda run: run[0])
                        median = each[len(each) // 2]
                        renderers.update(run[3] for run in each)
                        row += " %.3f (%.3f-%.3f) | %.1f |" % (statistics.median(run[0] for run in each), each[0][0],
                                                              each[-1][0], median[1])
                        busy = sorted(median[2].items(), key=lambda item: -item[1])
                        threads.append(", ".join("%s %.3f" % item for item in busy if item[1] >= 0.005))
                    print(row, flush=True)
                    if args.threads:
                        print("| | | threads |" + "".join(" %s | |" % text for text in threads), flush=True)
        for renderer in sorted(renderers):
            print("renderer: " + renderer)
    finally:
        shutil.rmtree(logs, ignore_errors=True)


if __name__ == "__main__":
    main()
