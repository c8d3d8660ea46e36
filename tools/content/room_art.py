"""What the rooms' drawing scripts share: the palette of paints, the room's light laid over a
thing's own shape, its soft shadow, the crop to what it covers, and the places of the pictures in
the room's objects.ini and ImageList.txt. A room's script makes one Room, gives it its paints (the
palette's it names, and its own) and its things, and runs it:

    room = Room("galley", "tools/content/galley_art.py", light)
    room.common("brass", "porcelain", card="cardLight")
    room.lin("copper", [(0, "#f0b080"), (1, "#b06038")], x2=1, y2=0)
    room.thing("lemon", (360, 350, 50, 40), '<ellipse .../>', reads="lemon")
    room.main(sys.argv[1:])

A thing is drawn in the room picture's own coordinates (660 x 600). Needs rsvg-convert, which finds
each picture's extent.

Beside each drawing stands what a player reads it as (reads=, written as the Reads of its object in
objects.ini), and beside what a room's picture paints, what that reads as (painted(), written to the
room's background.ini): the names a player looking at it would give it, a plainer one too wherever a
player looking for another kind of that thing could take it for one ("copper saucepan, saucepan").
The content check holds the lists' names to them.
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


def linear(name, pairs, x2=0, y2=1, x1=0, y1=0):
    return f'<linearGradient id="{name}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{stops(pairs)}</linearGradient>'


def radial(name, pairs, cx=0.35, cy=0.3, r=0.75):
    return f'<radialGradient id="{name}" cx="{cx}" cy="{cy}" r="{r}">{stops(pairs)}</radialGradient>'


# The paints the ship's pictures share, each under the name the pictures know it by. A room whose
# pictures want another shade of one declares that shade itself instead; a second shade several
# rooms share is here with a suffix, and a room takes it under the name its pictures use (common()).
PALETTE = {re.search(r'id="(\w+)"', text).group(1): text for text in (
    # Metals and glass.
    linear("brass", [(0, "#f7e3a1"), (0.35, "#c9a34e"), (0.7, "#7a5a2a"), (1, "#b8903f")]),
    linear("brassH", [(0, "#f3dc97"), (0.35, "#c9a34e"), (0.75, "#7a5a2a"), (1, "#5a4018")], x2=1, y2=0),
    radial("brassBall", [(0, "#fff2c4"), (0.35, "#c9a34e"), (1, "#5a4018")]),
    linear("silver", [(0, "#ffffff"), (0.35, "#d0d4d8"), (0.7, "#7a8088"), (1, "#b0b4b8")]),
    linear("silverH", [(0, "#f4f6f8"), (0.4, "#c0c4c8"), (0.8, "#6a7078"), (1, "#4a5058")], x2=1, y2=0),
    linear("silverS", [(0, "#ffffff"), (0.4, "#c8ccd2"), (1, "#6a7078")], x2=1, y2=1),
    linear("steel", [(0, "#e8eef2"), (0.4, "#a8b2ba"), (1, "#4a545c")], x2=1, y2=1),
    linear("glassG", [(0, "#ffffff", 0.85), (0.4, "#c8dce4", 0.6), (1, "#6a8a9a", 0.75)], x2=1, y2=1),
    # Woods.
    linear("walnut", [(0, "#5a3422"), (1, "#2c170f")]),
    linear("walnutH", [(0, "#6a4028"), (0.5, "#4a2a1a"), (1, "#26140c")], x2=1, y2=0),
    linear("oak", [(0, "#d89a5c"), (0.5, "#a5683c"), (1, "#6a3e1e")], x2=0.4, y2=1),
    linear("mahogany", [(0, "#8a4a30"), (0.6, "#6b3a26"), (1, "#3a1c12")], x2=0.3, y2=1),
    linear("ebony", [(0, "#6a5a50"), (0.5, "#241c18"), (1, "#0a0806")]),
    linear("ebonyGrey", [(0, "#5a5a5a"), (0.5, "#1a1a1a"), (1, "#0a0a0a")], x2=1, y2=1),
    # Porcelain, ivory, paper and cloth.
    linear("porcelain", [(0, "#ffffff"), (0.55, "#efe8dc"), (1, "#a8a092")], x2=1, y2=0.6),
    linear("ivory", [(0, "#fffaf0"), (0.6, "#efe3c8"), (1, "#bfae88")], x2=0.6, y2=1),
    linear("ivoryPale", [(0, "#fffaf0"), (1, "#c8b898")], x2=1, y2=1),
    radial("pearl", [(0, "#ffffff"), (0.45, "#f2eadf"), (1, "#a8988c")]),
    linear("paper", [(0, "#fbf6e8"), (1, "#d8ccac")], x2=1, y2=1),
    linear("paperGrad", [(0, "#f6ecd2"), (1, "#dccaa0")], x2=1, y2=1),
    linear("card", [(0, "#f4e6c0"), (1, "#c8b07a")], x2=1, y2=1),
    linear("cardLight", [(0, "#f6e8c4"), (1, "#cdb483")], x2=1, y2=1),
    linear("linen", [(0, "#fbf5e6"), (0.6, "#e8dcc0"), (1, "#b8a888")], x2=0.4, y2=1),
    # Colours.
    linear("claret", [(0, "#b8484a"), (0.5, "#7d2a2e"), (1, "#4a1216")], x2=0.4, y2=1),
    linear("navy", [(0, "#4a5a7a"), (0.5, "#1b2638"), (1, "#0f1724")], x2=0.4, y2=1),
    linear("teal", [(0, "#5a9a9a"), (0.5, "#2f5d62"), (1, "#163236")], x2=0.4, y2=1),
    linear("coral", [(0, "#ffa48a"), (0.5, "#e2664f"), (1, "#8a2a1a")], x2=1, y2=0),
    linear("amber", [(0, "#ffd27a"), (0.5, "#c8862a"), (1, "#6a3a0a")], x2=1, y2=0),
    radial("redPin", [(0, "#f0a0a0"), (0.4, "#b02a2a"), (1, "#4a0c0c")], r=0.8),
    # Grey kid, the gloves of the library and of B-14.
    linear("kid", [(0, "#d4d6d8"), (0.5, "#a4a8ac"), (1, "#5e6266")], x2=0.6, y2=1),
    # The moon seen through a port.
    radial("moon", [(0, "#fffbe8"), (0.7, "#f0e6c0"), (1, "#c8b888")], cx=0.4, cy=0.4, r=0.6),
    # Grain laid over a shape's own paint.
    '<filter id="woodTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
    'baseFrequency="0.012 0.22" numOctaves="3" seed="7" result="n"/><feColorMatrix in="n" type="matrix" '
    'values="0 0 0 0 0.1  0 0 0 0 0.04  0 0 0 0 0.02  0 0 0 0.8 -0.22" result="g"/><feComposite in="g" '
    'in2="SourceAlpha" operator="in" result="g2"/><feMerge><feMergeNode in="SourceGraphic"/>'
    '<feMergeNode in="g2"/></feMerge></filter>',
    '<filter id="clothTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
    'baseFrequency="0.6" numOctaves="2" seed="3" result="n"/><feColorMatrix in="n" type="matrix" '
    'values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0.35 -0.1" result="g"/><feComposite in="g" '
    'in2="SourceAlpha" operator="in" result="g2"/><feMerge><feMergeNode in="SourceGraphic"/>'
    '<feMergeNode in="g2"/></feMerge></filter>',
    '<filter id="paperTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
    'baseFrequency="0.05" numOctaves="3" seed="5" result="n"/><feColorMatrix in="n" type="matrix" '
    'values="0 0 0 0 0.45  0 0 0 0 0.33  0 0 0 0 0.18  0 0 0 0.45 -0.2" result="s"/><feComposite '
    'in="s" in2="SourceAlpha" operator="in" result="s2"/><feMerge><feMergeNode in="SourceGraphic"/>'
    '<feMergeNode in="s2"/></feMerge></filter>',
    # Blurs and the shadows of things laid on a table or pinned to a board.
    '<filter id="blur3" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>',
    '<filter id="blur6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>',
    '<filter id="bigShadow" x="-20%" y="-20%" width="150%" height="150%"><feGaussianBlur in="SourceAlpha" '
    'stdDeviation="6"/><feOffset dx="8" dy="8" result="o"/><feComponentTransfer><feFuncA type="linear" '
    'slope="0.5"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
    '<filter id="cardShadow" x="-20%" y="-20%" width="150%" height="150%"><feGaussianBlur in="SourceAlpha" stdDeviation="3"/>'
    '<feOffset dx="3" dy="4" result="o"/><feComponentTransfer><feFuncA type="linear" slope="0.5"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
    '<filter id="smallShadow" x="-20%" y="-20%" width="150%" height="150%"><feGaussianBlur in="SourceAlpha" stdDeviation="1.5"/>'
    '<feOffset dx="1.5" dy="2" result="o"/><feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
)}


def common(*names, **renamed):
    """The palette's paints named, as definitions by id: each under its own name, or under the id
    a keyword gives it (lb_ivory="ivoryPale": the palette's ivoryPale, known as lb_ivory)."""
    defs = {name: PALETTE[name] for name in names}
    for id_, name in renamed.items():
        defs[id_] = PALETTE[name].replace(f'id="{name}"', f'id="{id_}"', 1)
    return defs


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


# A man's right-hand glove of grey kid ("kid" of the palette), a brass button at the wrist, on a
# square of 100, fingers up and the thumb at the right; mirrored, the left hand. The library's has a
# red stain dried on the forefinger; its fellow in B-14 is clean.
GLOVE_PATH = ("M30 88 L30 56 Q26 50 24 40 L20 22 Q19 16 24 15 Q29 15 30 21 L34 40 L34 16 Q34 10 39 10 Q44 10 44 16 "
              "L45 38 L47 13 Q47 7 52 7 Q57 8 57 14 L56 39 L60 19 Q61 13 66 14 Q71 15 70 21 L66 48 Q72 44 76 48 Q80 52 "
              "76 58 L66 74 L66 88 Z")


def kid_glove(stained=False):
    stain = ('<path d="M61.5 20 Q64.5 14.5 68.5 16.5 Q70.5 20.5 67.5 25.5 Q63.5 27.5 61.5 23.5 Z" fill="#b02a20" opacity="0.9"/>'
             '<path d="M62.5 29 Q65.5 27 67.5 30 Q65.5 34 62.5 32 Z" fill="#8a1e16" opacity="0.85"/>') if stained else ""
    return (f'<path d="{GLOVE_PATH}" fill="url(#kid)" stroke="#2a2c30" stroke-width="1.4" stroke-linejoin="round"/>'
            '<path d="M38 44 L38 20 M50 42 L51 16 M61 44 L64 24" stroke="#6a6c6e" stroke-width="0.9" fill="none"/>'
            '<path d="M34 70 Q48 74 62 70" stroke="#6a6c6e" stroke-width="0.9" fill="none"/>'
            '<rect x="29" y="82" width="38" height="7" rx="1.5" fill="#7a7c7e" stroke="#2a2c30" stroke-width="1"/>'
            '<circle cx="48" cy="85.5" r="2.2" fill="url(#brassBall)"/>'
            '<path d="M33 24 Q36 16 40 16" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.45"/>' + stain)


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
        self.reads = {}
        self.painted_reads = []

    # -------------------------------------------------------------- paints

    def common(self, *names, **renamed):
        """Paints of the palette (see common())."""
        self.defs.update(common(*names, **renamed))

    def lin(self, name, pairs, x2=0, y2=1, x1=0, y1=0):
        self.defs[name] = linear(name, pairs, x2, y2, x1, y1)

    def rad(self, name, pairs, cx=0.35, cy=0.3, r=0.75):
        self.defs[name] = radial(name, pairs, cx, cy, r)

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

    def thing(self, name, area, frames, shadow=True, reads=None):
        """A picture: one frame, or a strip of frames (an animation) or of cells (a container's
        layers) that share one crop. area (x, y, w, h) is where to look for it; shadow is one flag,
        or one per frame; reads, what a player reads it as."""
        if isinstance(frames, str):
            frames = [frames]
        if isinstance(shadow, bool):
            shadow = [shadow] * len(frames)
        self.things[name] = (area, frames, shadow)
        if reads:
            self.reads[name] = reads

    def painted(self, key, reads):
        """What a thing the room's picture paints reads as, under a key of background.ini."""
        self.painted_reads.append((key, reads))

    def write_painted(self):
        write_painted(self.folder, self.note.replace("<!-- ", "").replace(" -->", ""), self.painted_reads)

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
        write_reads(self.folder, self.reads)


def write_reads(folder, reads):
    """Sets the Reads of every object of the folder's objects.ini that shows one of the pictures
    named (picture name: what it reads as), after its Image."""
    path = os.path.join(folder, "objects.ini")
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    out, image, section = [], None, []

    def close():
        if image in reads:
            keep = [line for line in section if not line.strip().startswith("Reads")]
            at = next(i for i, line in enumerate(keep) if line.strip().startswith("Image")) + 1
            keep.insert(at, f"Reads = {reads[image]}")
            return keep
        return section

    for line in lines:
        if re.match(r"\s*\[.*\]", line):
            out += close()
            image, section = None, []
        section.append(line)
        m = re.match(r"\s*Image\s*=\s*(\S+)", line)
        if m:
            image = m.group(1)
    out += close()
    with open(path, "w", encoding="utf-8") as target:
        target.write("\n".join(out))


def write_painted(folder, note, painted):
    """Writes the room's background.ini: what each thing its picture paints reads as."""
    lines = ["; What the room's picture (images/background.jpg.svg) paints besides its things, each as the names",
             "; a player reads it as (content/README.md, Checking). " + note, "[Background]"]
    lines += [f"{key} = {reads}" for key, reads in painted]
    with open(os.path.join(folder, "background.ini"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
