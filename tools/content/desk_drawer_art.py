#!/usr/bin/env python3
"""Draws what lies in the middle drawer of Sir Aubrey's desk (the desk round of chapter three): the
red ledger, a few letters, the blotting paper, a brass tray of pens and the grey paperweight. The
drawer slides out over the frames of content/bonus/desk_search/desk_drawer.png.svg, and the lens
picture desk_glass_opened.jpg.svg shows it wide open; in each of them the things are laid on the
drawer's baize as it stands there. Each thing is a group of class THING, so that the round's texts
can be held to what the drawer shows. Run it again after changing it:

    python3 tools/content/desk_drawer_art.py

The traces the eyeglass finds lie by the ledger, the paperweight and the blotting paper (names.h
kDeskSpots): move those three and the traces must move with them.
"""
import math
import os
import re
import sys

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "bonus", "desk_search")
FILES = ["desk_drawer.png.svg", "desk_glass_opened.jpg.svg"]

# The baize's back edge, fixed in every frame; its front edge comes out with the drawer.
BACK_Y, BACK_LEFT, BACK_RIGHT = 304.0, 135.0, 365.0
BAIZE = re.compile(r'<polygon points="135,304 365,304 ([\d.]+),([\d.]+) ([\d.]+),([\d.]+)" fill="url\(#ds_baize\)"[^>]*/>')
THINGS = re.compile(r'(<g opacity="[\d.]+">).*?(</g><rect x="125" y="300" width="250")', re.S)


def f(value):
    return f"{value:.1f}"


class Floor:
    """The drawer's baize as it stands in one frame: (u, v) across and into it, from 0 to 1, to the
    picture's points."""

    def __init__(self, front_y, front_left):
        self.front_y, self.front_left = front_y, front_left

    def at(self, u, v):
        y = BACK_Y + v * (self.front_y - BACK_Y)
        left = BACK_LEFT + (self.front_left - BACK_LEFT) * v
        right = BACK_LEFT + BACK_RIGHT - left
        return left + u * (right - left), y

    def poly(self, points, style):
        text = " ".join(f"{f(x)},{f(y)}" for x, y in (self.at(u, v) for u, v in points))
        return f'<polygon points="{text}" {style}/>'

    def quad(self, u0, v0, u1, v1, style):
        return self.poly([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], style)

    def turned(self, cu, cv, hu, hv, degrees, style):
        """A sheet of half sizes (hu, hv) about (cu, cv), turned on the baize, whose depth as drawn
        is about half its width."""
        a = math.radians(degrees)
        corners = [(-hu, -hv), (hu, -hv), (hu, hv), (-hu, hv)]
        return self.poly([(cu + x * math.cos(a) - y * math.sin(a) / 2, cv + x * math.sin(a) * 2 + y * math.cos(a))
                          for x, y in corners], style)

    def line(self, u0, v0, u1, v1, style):
        (x0, y0), (x1, y1) = self.at(u0, v0), self.at(u1, v1)
        return f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" {style}/>'


def ledger(floor):
    label_x, label_y = floor.at(0.19, 0.45)
    return (floor.quad(0.04, 0.20, 0.34, 0.80, 'fill="url(#ds_ledger)" stroke="#2a0806" stroke-width="1"')
            + floor.quad(0.05, 0.72, 0.33, 0.79, 'fill="#e9dcbc" opacity="0.8"')
            + f'<rect x="{f(label_x - 16)}" y="{f(label_y - 5)}" width="32" height="10" fill="none" stroke="#c9a34e" stroke-width="0.8"/>')


def letters(floor):
    """Three letters in their envelopes, a little apart: the lowest shows its flap, the top one its
    stamp and the lines of its address."""
    edge = 'stroke="#8a7a56" stroke-width="0.8"'
    out = floor.turned(0.575, 0.28, 0.13, 0.17, -6, f'fill="#e6d6b4" {edge}')
    out += floor.line(0.455, 0.14, 0.575, 0.30, 'stroke="#a89870" stroke-width="0.7"')
    out += floor.line(0.70, 0.11, 0.575, 0.30, 'stroke="#a89870" stroke-width="0.7"')
    out += floor.turned(0.54, 0.25, 0.13, 0.17, 4, f'fill="#dfe6ea" {edge}')
    out += floor.quad(0.43, 0.08, 0.69, 0.43, f'fill="#f2e8d2" {edge}')
    out += floor.quad(0.635, 0.11, 0.675, 0.19, 'fill="#b03a3a" stroke="#6a1a1a" stroke-width="0.5"')
    out += floor.quad(0.642, 0.125, 0.668, 0.175, 'fill="#d86a5a"')
    out += floor.line(0.59, 0.13, 0.625, 0.20, 'stroke="#4a3a5a" stroke-width="0.6" opacity="0.7"')
    for v, right in ((0.25, 0.62), (0.30, 0.64), (0.35, 0.60)):
        out += floor.line(0.48, v, right, v, 'stroke="#5a4a3a" stroke-width="1.1" stroke-linecap="round" opacity="0.85"')
    return out


def blotting_paper(floor):
    return floor.quad(0.38, 0.56, 0.66, 0.94, 'fill="#f0e6e0" stroke="#b8a8a0" stroke-width="0.6"')


def pen_tray(floor):
    """A shallow brass tray with three pens in it: two fountain pens and a dip pen."""
    out = floor.poly([(0.755, 0.66), (0.965, 0.66), (0.975, 0.70), (0.975, 0.86), (0.965, 0.90), (0.755, 0.90),
                      (0.745, 0.86), (0.745, 0.70)], 'fill="url(#brass)" stroke="#5a4018" stroke-width="0.8"')
    out += floor.quad(0.758, 0.69, 0.962, 0.87, 'fill="#6a4a1c" stroke="#3a2810" stroke-width="0.5"')
    # Fountain pen, black, its cap's gold band to the right and the nib beyond it.
    out += floor.quad(0.77, 0.705, 0.915, 0.745, 'fill="#141418" stroke="#000" stroke-width="0.4"')
    out += floor.quad(0.865, 0.705, 0.875, 0.745, 'fill="#e8cf8a"')
    out += floor.poly([(0.915, 0.708), (0.945, 0.725), (0.915, 0.742)], 'fill="#e8cf8a" stroke="#7a5a2a" stroke-width="0.3"')
    # The dip pen: a wooden holder and a steel nib.
    out += floor.quad(0.775, 0.765, 0.925, 0.79, 'fill="#8a4a22" stroke="#3a1a0a" stroke-width="0.4"')
    out += floor.poly([(0.925, 0.766), (0.955, 0.7775), (0.925, 0.789)], 'fill="#c8d0d8" stroke="#4a545c" stroke-width="0.3"')
    # Fountain pen, mottled red, its gold clip along the cap.
    out += floor.quad(0.78, 0.81, 0.93, 0.85, 'fill="#7a2a24" stroke="#2a0806" stroke-width="0.4"')
    out += floor.quad(0.79, 0.822, 0.84, 0.83, 'fill="#e8cf8a"')
    out += floor.poly([(0.93, 0.813), (0.952, 0.83), (0.93, 0.847)], 'fill="#e8cf8a" stroke="#7a5a2a" stroke-width="0.3"')
    return out


def paperweight(floor):
    x, y = floor.at(0.84, 0.30)
    return (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="13" ry="7" fill="#9aa0a8" stroke="#3a3e46" stroke-width="0.8"/>'
            f'<ellipse cx="{f(x - 3)}" cy="{f(y - 2)}" rx="6" ry="2.5" fill="#ffffff" opacity="0.5"/>')


# Back to front, as they overlap.
DRAWN = [("ledger", ledger), ("letters", letters), ("blotting_paper", blotting_paper), ("pen_tray", pen_tray),
         ("paperweight", paperweight)]


def things(floor):
    return "".join(f'<g class="{name}">{draw(floor)}</g>' for name, draw in DRAWN)


def redraw(text):
    out, at = [], 0
    for baize in BAIZE.finditer(text):
        _, front_y, front_left, _ = map(float, baize.groups())
        group = THINGS.search(text, baize.end())
        if not group:
            sys.exit("no things after the baize at " + str(baize.start()))
        out.append(text[at:group.start()] + group.group(1) + things(Floor(front_y, front_left)) + group.group(2))
        at = group.end()
    return "".join(out) + text[at:]


def main():
    for name in FILES:
        path = os.path.join(FOLDER, name)
        with open(path) as source:
            text = source.read()
        drawn = redraw(text)
        with open(path, "w") as out:
            out.write(drawn)
        print(name, "redrawn" if drawn != text else "unchanged")


if __name__ == "__main__":
    main()
