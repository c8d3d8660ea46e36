"""What the rooms' drawing scripts share: paints, the room's light laid over a thing's own shape, its
soft shadow, the crop to what it covers, and the places of the pictures in the room's objects.ini
and ImageList.txt. A room's script makes one Room, gives it its paints and its things, and runs it:

    room = Room("galley", "tools/content/galley_art.py", light)
    room.lin("copper", [(0, "#f0b080"), (1, "#b06038")], x2=1, y2=0)
    room.thing("lemon", (360, 350, 50, 40), '<ellipse .../>')
    room.main(sys.argv[1:])

A thing is drawn in the room picture's own coordinates (660 x 600). Needs rsvg-convert, which finds
each picture's extent.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
# The PNG reader of the test scripts' picture library (standard library only).
sys.path.insert(0, os.path.join(ROOT, "tests", "scripts", "lib"))
from pictures import read_png_rows  # noqa: E402

SHADOW = ('<filter id="shadow" x="-30%" y="-30%" width="170%" height="170%"><feGaussianBlur in="SourceAlpha" '
          'stdDeviation="2.2"/><feOffset dx="3" dy="3" result="o"/><feComponentTransfer><feFuncA type="linear" '
          'slope="0.42"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
TO_WHITE = '<filter id="toWhite"><feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/></filter>'


def f(v):
    """A number as SVG wants it: short, no trailing zeros."""
    return f"{v:.2f}".rstrip("0").rstrip(".")


def stops(pairs):
    return "".join(f'<stop offset="{s[0]}" stop-color="{s[1]}"/>' if len(s) == 2 else
                   f'<stop offset="{s[0]}" stop-color="{s[1]}" stop-opacity="{s[2]}"/>' for s in pairs)


def png_alpha(path):
    """Width, height and the alpha rows of an 8-bit RGBA PNG (what rsvg-convert writes)."""
    width, height, channels, rows = read_png_rows(path)
    assert channels == 4, "expected RGBA"
    return width, height, [row[3::4] for row in rows]


# The drawing helpers every room's things are made of; INK is the outline of the one hand.
INK = "#2a1d14"


def at(x, y, body, turn=0, cx=0, cy=0, scale=1):
    """A drawing made at the origin, moved to (x, y), turned by turn degrees about (cx, cy)."""
    t = f"translate({f(x)} {f(y)})"
    if turn:
        t += f" rotate({f(turn)} {f(cx)} {f(cy)})"
    if scale != 1:
        t += f" scale({f(scale)})"
    return f'<g transform="{t}">{body}</g>'


def line(d, width, colour=INK, cap="round", opacity=None):
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f'<path d="{d}" stroke="{colour}" stroke-width="{f(width)}" stroke-linecap="{cap}" fill="none"{o}/>'


def rod(d, width, paint_):
    """A round bar: an ink edge, then its paint."""
    return line(d, width + 1.2) + line(d, width, paint_)


def shine(x, y, rx, ry, opacity=0.5, turn=0):
    t = f' transform="rotate({f(turn)} {f(x)} {f(y)})"' if turn else ""
    return f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" opacity="{f(opacity)}"{t}/>'


def text(x, y, size, words, colour=INK, bold=False, italic=False, anchor="middle", family="DejaVu Serif"):
    style = (' font-weight="bold"' if bold else "") + (' font-style="italic"' if italic else "")
    return (f'<text x="{f(x)}" y="{f(y)}" font-size="{f(size)}" text-anchor="{anchor}" font-family="{family}"'
            f'{style} fill="{colour}">{words}</text>')


class Room:
    def __init__(self, name, script, light):
        """light: the overlays the room's background lays over everything (in room coordinates),
        laid here over each thing's own shape so that it sits in the same light."""
        self.name = name
        self.folder = os.path.join(CONTENT, "rooms", name)
        self.images = os.path.join(self.folder, "images")
        self.note = f"<!-- Drawn by {script}: change the script and run it again, not this file. -->"
        self.light = light
        self.defs = {"shadow": SHADOW, "toWhite": TO_WHITE}
        self.things = {}

    # -------------------------------------------------------------- paints

    def lin(self, name, pairs, x2=0, y2=1, x1=0, y1=0):
        self.defs[name] = f'<linearGradient id="{name}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{stops(pairs)}</linearGradient>'

    def rad(self, name, pairs, cx=0.35, cy=0.3, r=0.75):
        self.defs[name] = f'<radialGradient id="{name}" cx="{cx}" cy="{cy}" r="{r}">{stops(pairs)}</radialGradient>'

    def paint(self, name, text):
        """Any other definition (a pattern, a filter, a clip path) named name."""
        self.defs[name] = text

    def used_defs(self, text):
        """The definitions a text refers to, with those they refer to."""
        names, todo = [], re.findall(r'url\(#([A-Za-z0-9_]+)\)', text)
        while todo:
            name = todo.pop(0)
            if name in names or name not in self.defs:
                continue
            names.append(name)
            todo += re.findall(r'url\(#([A-Za-z0-9_]+)\)', self.defs[name])
        return "".join(self.defs[n] for n in sorted(names))

    # -------------------------------------------------------------- one frame, lit and shadowed

    def lit(self, drawing, mask_id, shadow=True):
        """A drawing with the room's light laid over its own shape, and its shadow under it."""
        body = (f'<mask id="{mask_id}" maskUnits="userSpaceOnUse" x="0" y="0" width="660" height="600">'
                f'<g filter="url(#toWhite)">{drawing}</g></mask>{drawing}<g mask="url(#{mask_id})">{self.light}</g>')
        return f'<g filter="url(#shadow)">{body}</g>' if shadow else body

    def document(self, width, height, view, body):
        vx, vy, vw, vh = view
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{vx} {vy} {vw} {vh}">'
                f'{self.note}<defs>{self.used_defs(body + self.light + "url(#shadow) url(#toWhite)")}</defs>{body}</svg>\n')

    def extent(self, body, area):
        """The box (x, y, w, h) of the room that a lit drawing covers, searched inside area and,
        where the drawing reaches the area's edge, around it."""
        ax, ay, aw, ah = area
        for _ in range(6):
            with tempfile.TemporaryDirectory() as work:
                svg, png = os.path.join(work, "t.svg"), os.path.join(work, "t.png")
                with open(svg, "w", encoding="utf-8") as out:
                    out.write(self.document(aw, ah, (ax, ay, aw, ah), body))
                subprocess.run(["rsvg-convert", svg, "-o", png], check=True)
                width, height, rows = png_alpha(png)
            xs = [x for row in rows for x, a in enumerate(row) if a > 6]
            ys = [y for y, row in enumerate(rows) if any(a > 6 for a in row)]
            if not xs:
                raise SystemExit(f"nothing drawn inside {area}")
            x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
            grow = [32 if x0 == 0 else 0, 32 if y0 == 0 else 0, 32 if x1 == width else 0, 32 if y1 == height else 0]
            if not any(grow):
                # What lies past the room's own edges (a shadow) is never seen.
                left, top = max(ax + x0, 0), max(ay + y0, 0)
                right, bottom = min(ax + x1, 660), min(ay + y1, 600)
                return left, top, right - left, bottom - top
            ax, ay, aw, ah = ax - grow[0], ay - grow[1], aw + grow[0] + grow[2], ah + grow[1] + grow[3]
        raise SystemExit(f"drawing keeps growing past {area}")

    # -------------------------------------------------------------- things

    def thing(self, name, area, frames, shadow=True):
        """A picture: one frame, or a strip of frames (an animation) or of cells (a container's
        layers) that share one crop. area (x, y, w, h) is where to look for it; shadow is one flag,
        or one per frame."""
        if isinstance(frames, str):
            frames = [frames]
        if isinstance(shadow, bool):
            shadow = [shadow] * len(frames)
        self.things[name] = (area, frames, shadow)

    def build(self, name):
        area, frames, shadow = self.things[name]
        bodies = [self.lit(d, f"lit_{name}_{k}", s) for k, (d, s) in enumerate(zip(frames, shadow))]
        boxes = [self.extent(b, area) for b in bodies]
        x0 = min(b[0] for b in boxes)
        y0 = min(b[1] for b in boxes)
        x1 = max(b[0] + b[2] for b in boxes)
        y1 = max(b[1] + b[3] for b in boxes)
        w, h = x1 - x0, y1 - y0
        if len(frames) == 1:
            text = self.document(w, h, (x0, y0, w, h), bodies[0])
        else:
            strip = "".join(f'<svg x="{k * w}" y="0" width="{w}" height="{h}" viewBox="{x0} {y0} {w} {h}" '
                            f'overflow="hidden">{b}</svg>' for k, b in enumerate(bodies))
            text = self.document(w * len(frames), h, (0, 0, w * len(frames), h), strip)
        with open(os.path.join(self.images, name + ".png.svg"), "w", encoding="utf-8") as out:
            out.write(text)
        return x0, y0, w, h, len(frames)

    def place(self, results):
        """Sets X, Y (and FrameSize) of every object of objects.ini that shows one of the pictures,
        and lists new pictures in ImageList.txt."""
        path = os.path.join(self.folder, "objects.ini")
        with open(path, encoding="utf-8") as source:
            lines = source.read().split("\n")
        sections, current = {}, None
        for i, line in enumerate(lines):
            m = re.match(r"\[(.*)\]", line.strip())
            if m:
                current = m.group(1)
                sections[current] = []
            elif current:
                sections[current].append(i)
        for section, indices in sections.items():
            keys = {lines[i].split("=")[0].strip(): i for i in indices if "=" in lines[i]}
            image = lines[keys["Image"]].split("=", 1)[1].strip() if "Image" in keys else None
            if image not in results:
                continue
            x, y, w, h, count = results[image]
            lines[keys["X"]] = f"X = {x}"
            lines[keys["Y"]] = f"Y = {y}"
            if "FrameSize" in keys:
                lines[keys["FrameSize"]] = f"FrameSize = {w} {h}"
                counted = int(lines[keys["FrameCount"]].split("=", 1)[1])
                if counted != count:
                    raise SystemExit(f"{section}: FrameCount {counted}, the picture has {count}")
            if "CellsNumber" in keys:
                counted = int(lines[keys["CellsNumber"]].split("=", 1)[1])
                if counted != count:
                    raise SystemExit(f"{section}: CellsNumber {counted}, the picture has {count}")
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(lines))
        listing = os.path.join(self.images, "ImageList.txt")
        with open(listing, encoding="utf-8") as source:
            names = source.read().split("\n")
        have = {line.split()[0] for line in names if line.strip()}
        added = [f"{n}.png 4444 8888" for n in sorted(results) if n + ".png" not in have]
        if added:
            with open(listing, "w", encoding="utf-8") as out:
                out.write("\n".join([line for line in names if line.strip()] + added) + "\n")

    def main(self, wanted):
        """Draws the things named (every thing without names) and places them."""
        wanted = wanted or list(self.things)
        unknown = [n for n in wanted if n not in self.things]
        if unknown:
            raise SystemExit("unknown: " + ", ".join(unknown))
        results = {}
        for name in wanted:
            results[name] = self.build(name)
            x, y, w, h, count = results[name]
            print(f"{name:18s} X = {x:3d}  Y = {y:3d}  {w} x {h}" + (f"  x{count}" if count > 1 else ""))
        self.place(results)
