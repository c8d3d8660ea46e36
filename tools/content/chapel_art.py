#!/usr/bin/env python3
"""Draws the ship's chapel on C deck (content/rooms/chapel/images/): its picture, background.jpg.svg,
and every thing found in it, each in the room picture's coordinates, in the chapel's candlelight,
with its soft shadow, cropped to what it covers; sets their places in the room's objects.ini; and
draws the chapel's evidence for the detective's board (content/images/clues/). Run it again after
changing it; the pictures it writes say so at their top.

    python3 tools/content/chapel_art.py [name ...]

Without names it draws the picture, every thing and the evidence; with names, only those things.
The chapel at night: panelled walls, the altar with its brass cross and two candles burning before a
claret dossal, the chapel rail with its kneelers, short pews, a harmonium, an eagle lectern, a stand
of votive lights, and two ports on the moonlit sea. Its own light is the candles' (warm, from the
altar and the votive stand on the left), against the cold moon in the ports.
"""
import math
import os
import sys

from bonus_art import evidence
from room_art import INK, Room, at, f, line, rod, shine, text

LIGHT = ('<rect width="660" height="600" fill="url(#ch_warm)"/><circle cx="330" cy="226" r="260" fill="url(#ch_altarglow)"/>'
         '<circle cx="44" cy="372" r="150" fill="url(#ch_votiveglow)"/><rect width="660" height="600" fill="url(#ch_moon)"/>'
         '<rect width="660" height="600" fill="url(#ch_vignette)"/><rect width="660" height="600" fill="#000" opacity="0.28"/>')

room = Room("chapel", "tools/content/chapel_art.py", LIGHT)
lin, rad, paint, thing = room.lin, room.rad, room.paint, room.thing

# ---------------------------------------------------------------- the chapel's light
rad("ch_warm", [(0, "#ffd48a", 0.14), (1, "#ffd48a", 0)], cx=0.2, cy=0.2, r=0.9)
rad("ch_altarglow", [(0, "#ffe2a0", 0.42), (0.45, "#f0b060", 0.16), (1, "#f0b060", 0)], cx=0.5, cy=0.5, r=0.5)
rad("ch_votiveglow", [(0, "#ffd890", 0.45), (0.5, "#f0a050", 0.14), (1, "#f0a050", 0)], cx=0.5, cy=0.5, r=0.5)
lin("ch_moon", [(0, "#7a9ac8", 0), (0.6, "#7a9ac8", 0), (1, "#7a9ac8", 0.12)], x2=1, y2=0)
rad("ch_vignette", [(0.5, "#000000", 0), (1, "#060304", 0.5)], cx=0.45, cy=0.42, r=0.8)

# ---------------------------------------------------------------- paints of the room and its things
room.common("brass", "brassH", "brassBall", "silverS", "steel", "walnut", "walnutH", "oak", "mahogany",
            "paper", "claret", "teal", "navy", "glassG", "clothTex", card="cardLight")
lin("oakH", [(0, "#c88a50"), (0.5, "#9a6234"), (1, "#5a3418")], x2=1, y2=0)
lin("ivory", [(0, "#fffaf0"), (0.6, "#efe3c8"), (1, "#b8a888")], x2=1, y2=1)
lin("linen", [(0, "#ffffff"), (0.5, "#f2ecdc"), (1, "#c8bea6")], x2=1, y2=1)
lin("claretH", [(0, "#a83c40"), (0.5, "#7d2a2e"), (1, "#3a0e12")], x2=1, y2=0)
lin("green", [(0, "#8ac070"), (0.5, "#4a7a3a"), (1, "#1e3a16")], x2=0.4, y2=1)
lin("jet", [(0, "#5a5a62"), (0.45, "#1a1a1e"), (1, "#050506")], x2=1, y2=1)
lin("slateG", [(0, "#4a525a"), (0.5, "#2e343a"), (1, "#1a1e22")], x2=1, y2=1)
lin("waxW", [(0, "#fffef6"), (0.6, "#f2ead2"), (1, "#c8bc98")], x2=1, y2=0)
lin("felt", [(0, "#e8e2ec"), (0.5, "#b8b0c0"), (1, "#6a6272")], x2=0.4, y2=1)
lin("rubber", [(0, "#4a4a50"), (0.5, "#1e1e22"), (1, "#0a0a0c")], x2=0.4, y2=1)
lin("wheatG", [(0, "#fff0a8"), (0.5, "#e0b850"), (1, "#9a7424")], x2=1, y2=0)
rad("grapeG", [(0, "#c8a0e8"), (0.45, "#6a2a8a"), (1, "#2a0a3a")])
rad("shellG", [(0, "#fff4e8"), (0.55, "#f0c8a8"), (1, "#b87a58")], cx=0.5, cy=0.9, r=0.9)
rad("lampRed", [(0, "#ffb090"), (0.4, "#d02a1c"), (1, "#5a0a06")], cx=0.4, cy=0.35, r=0.8)
rad("flameG", [(0, "#ffffff"), (0.35, "#fff2b0"), (0.75, "#ffb040"), (1, "#ff7a10", 0)], cx=0.5, cy=0.65, r=0.6)
rad("haloG", [(0, "#ffe6a0", 0.6), (1, "#ffe6a0", 0)], cx=0.5, cy=0.5, r=0.5)

# ---------------------------------------------------------------- paints of the picture only
lin("ch_ceiling", [(0, "#140c08"), (1, "#352014")])
paint("ch_panel", '<linearGradient id="ch_panel" x1="0" y1="36" x2="0" y2="372" gradientUnits="userSpaceOnUse">'
                  '<stop offset="0" stop-color="#4e2e1c"/><stop offset="1" stop-color="#2e180e"/></linearGradient>')
lin("ch_sideL", [(0, "#1c100a"), (1, "#301c10")], x2=1, y2=0)
lin("ch_sideR", [(0, "#301c10"), (1, "#120a06")], x2=1, y2=0)
lin("ch_floor", [(0, "#40281a"), (1, "#1c1009")])
lin("ch_runner", [(0, "#8a3034"), (1, "#4a1216")])
lin("ch_dossal", [(0, "#8e3236"), (0.18, "#6a1e22"), (0.36, "#8e3236"), (0.55, "#6a1e22"), (0.75, "#8e3236"), (1, "#5a161a")], x2=1, y2=0)
lin("ch_frontal", [(0, "#fbf4e2"), (1, "#d6c8a6")])
lin("ch_night", [(0, "#0a1424"), (0.6, "#1c3050"), (1, "#2a4260")])
lin("ch_sea", [(0, "#1a3048"), (1, "#060e16")])
room.common(ch_moonG="moon")
lin("ch_pew", [(0, "#7a4a2c"), (0.5, "#5a3220"), (1, "#2e180e")])
lin("ch_pewTop", [(0, "#b87a48"), (1, "#6a3e22")])
lin("ch_iron", [(0, "#4a4a50"), (0.5, "#26262c"), (1, "#121216")], x2=0.3, y2=1)
lin("ch_cushion", [(0, "#a83a3e"), (0.6, "#7d2a2e"), (1, "#3e0e12")])
room.common("woodTex", "bigShadow", "blur3")
paint("velvetTex", '<filter id="velvetTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
                   'baseFrequency="0.9 0.05" numOctaves="2" seed="4" result="n"/><feColorMatrix in="n" type="matrix" '
                   'values="0 0 0 0 0.1  0 0 0 0 0  0 0 0 0 0.02  0 0 0 0.5 -0.15" result="g"/><feComposite in="g" '
                   'in2="SourceAlpha" operator="in" result="g2"/><feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="g2"/>'
                   '</feMerge></filter>')
paint("grain", '<filter id="grain" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.9" '
               'numOctaves="1" seed="9" result="n"/><feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  '
               '0 0 0 0.5 -0.15" result="g"/><feComposite in="g" in2="SourceAlpha" operator="in"/></filter>')


def poly(points):
    return "M" + " L".join(f"{f(px)} {f(py)}" for px, py in points) + " Z"


def behind(name, body, *fronts):
    """A drawing cut where furniture of the picture stands in front of it (fronts: rectangles x, y,
    w, h of the room)."""
    holes = "".join(f" M{x} {y} h{w} v{h} h{-w} Z" for x, y, w, h in fronts)
    paint(f"clip_{name}", f'<clipPath id="clip_{name}" clipPathUnits="userSpaceOnUse">'
                          f'<path clip-rule="evenodd" d="M-20 -20 H680 V620 H-20 Z{holes}"/></clipPath>')
    return f'<g clip-path="url(#clip_{name})">{body}</g>'


# ================================================================== the picture
# The back wall runs from x 60 to 600 and down to y 372; the side walls close in from the corners.
# The altar stands in the middle of the back wall, the rail crosses the room at y 392-430, and the
# pews stand nearest the viewer. The list of things to find covers x 512-660, y 8-368: only
# panelling lies there.

WALL_L, WALL_R, WALL_T, WALL_B = 60, 600, 36, 372
RAIL_TOP, RAIL_BASE = 390, 430
GATE_L, GATE_R = 296, 364


def port(cx, cy, r, moon):
    """A round port in a brass rim, the night sea beyond."""
    sea = (f'<clipPath id="port{cx}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath><g clip-path="url(#port{cx})">'
           f'<rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" fill="url(#ch_night)"/>'
           f'<rect x="{cx - r}" y="{cy + 4}" width="{2 * r}" height="{r}" fill="url(#ch_sea)"/>'
           f'<path d="M{cx - r} {cy + 4} H{cx + r}" stroke="#3a5878" stroke-width="0.8"/>')
    if moon:
        sea += (f'<circle cx="{cx + 9}" cy="{cy - 10}" r="7" fill="url(#ch_moonG)"/>'
                + "".join(f'<path d="M{f(cx + 9 - w)} {cy + 8 + 4 * k} h{f(2 * w)}" stroke="#e8dcb0" stroke-width="1" opacity="0.7"/>'
                          for k, w in enumerate((6, 9, 5, 7))))
    else:
        sea += "".join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="0.7" fill="#e8ecf4" opacity="0.8"/>'
                       for dx, dy in ((-12, -14), (-4, -8), (8, -16), (14, -4), (-16, -2)))
        sea += "".join(f'<path d="M{f(cx - w)} {cy + 10 + 5 * k} h{f(2 * w)}" stroke="#4a6a8a" stroke-width="0.8" opacity="0.6"/>'
                       for k, w in enumerate((12, 16, 10)))
    sea += f'<path d="M{cx - r} {cy - r} L{cx + r} {cy + r}" stroke="#ffffff" stroke-width="10" opacity="0.05"/></g>'
    return (sea + f'<circle cx="{cx}" cy="{cy}" r="{r + 3}" fill="none" stroke="url(#brass)" stroke-width="7"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r + 6.6}" fill="none" stroke="{INK}" stroke-width="0.8"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 0.4}" fill="none" stroke="{INK}" stroke-width="0.8"/>'
            + "".join(f'<circle cx="{f(cx + (r + 3) * math.cos(a))}" cy="{f(cy + (r + 3) * math.sin(a))}" r="1.3" fill="url(#brassBall)"/>'
                      for a in (k * math.pi / 4 + math.pi / 8 for k in range(8))))

room.painted("ports", "porthole")
room.painted("night_sea", "moon, sea")


def panels():
    """The back wall's panelling: a dado rail, tall panels above it, short ones below."""
    out = [f'<rect x="{WALL_L}" y="{WALL_T}" width="{WALL_R - WALL_L}" height="{WALL_B - WALL_T}" fill="url(#ch_panel)" filter="url(#woodTex)"/>']
    for x in range(WALL_L + 8, WALL_R - 40, 60):
        out.append(f'<rect x="{x}" y="{WALL_T + 12}" width="50" height="208" rx="2" fill="none" stroke="#1e0e08" stroke-width="2"/>'
                   f'<rect x="{x + 1.5}" y="{WALL_T + 13.5}" width="47" height="205" rx="2" fill="none" stroke="#7a4e30" stroke-width="0.8" opacity="0.6"/>'
                   f'<rect x="{x}" y="{WALL_T + 240}" width="50" height="84" rx="2" fill="none" stroke="#1e0e08" stroke-width="2"/>'
                   f'<rect x="{x + 1.5}" y="{WALL_T + 241.5}" width="47" height="81" rx="2" fill="none" stroke="#7a4e30" stroke-width="0.8" opacity="0.6"/>')
    out.append(f'<rect x="{WALL_L}" y="{WALL_T + 226}" width="{WALL_R - WALL_L}" height="8" fill="url(#oak)"/>'
               f'<path d="M{WALL_L} {WALL_T + 226} H{WALL_R}" stroke="#e0a870" stroke-width="0.8" opacity="0.6"/>'
               f'<path d="M{WALL_L} {WALL_T + 234} H{WALL_R}" stroke="#1e0e08" stroke-width="1.2"/>'
               f'<rect x="{WALL_L}" y="{WALL_B - 8}" width="{WALL_R - WALL_L}" height="8" fill="#24120a"/>')
    return "".join(out)

room.painted("panelling", "panelling, dado rail")


def shell_room():
    """Ceiling, walls and floor."""
    out = ['<rect width="660" height="600" fill="#0e0806"/>',
           f'<path d="M0 -3 L660 -3 L{WALL_R} {WALL_T} L{WALL_L} {WALL_T} Z" fill="url(#ch_ceiling)"/>']
    # The deck beams overhead, white once, gone to ivory in the candle smoke.
    for k in range(7):
        x0 = WALL_L + k * (WALL_R - WALL_L) / 6
        x1 = -30 + k * 720 / 6
        out.append(f'<path d="M{f(x0)} {WALL_T} L{f(x1)} -3" stroke="#0a0604" stroke-width="7" opacity="0.55"/>')
    out.append(f'<path d="M{WALL_L} {WALL_T} H{WALL_R}" stroke="#c9a34e" stroke-width="1.2" opacity="0.5"/>')
    out.append(panels())
    out.append(f'<path d="M0 -3 L{WALL_L} {WALL_T} L{WALL_L} {WALL_B} L0 428 Z" fill="url(#ch_sideL)" filter="url(#woodTex)"/>')
    out.append(f'<path d="M660 -3 L{WALL_R} {WALL_T} L{WALL_R} {WALL_B} L660 428 Z" fill="url(#ch_sideR)" filter="url(#woodTex)"/>')
    # The side walls' dado rails, in perspective.
    out.append(f'<path d="M0 {WALL_T + 246} L{WALL_L} {WALL_T + 230}" stroke="url(#oak)" stroke-width="7"/>'
               f'<path d="M660 {WALL_T + 246} L{WALL_R} {WALL_T + 230}" stroke="#5a3820" stroke-width="7"/>')
    out.append(f'<path d="M0 428 L{WALL_L} {WALL_B} L{WALL_R} {WALL_B} L660 428 L660 600 L0 600 Z" fill="url(#ch_floor)" filter="url(#woodTex)"/>')
    for k in range(15):
        x = WALL_L + k * (WALL_R - WALL_L) / 14
        out.append(f'<line x1="{f(x)}" y1="{WALL_B}" x2="{f(330 + (x - 330) * 2.6)}" y2="600" stroke="#0e0604" stroke-width="1.1" opacity="0.6"/>')
    return "".join(out)

room.painted("beams", "beam")


def dossal():
    """The claret curtain behind the altar on its brass rod, a band of gold braid along its top."""
    return (f'<g filter="url(#bigShadow)"><path d="M264 66 H396 V270 H264 Z" fill="url(#ch_dossal)" filter="url(#velvetTex)"/></g>'
            + "".join(f'<path d="M{x} 68 V268" stroke="#3e0c10" stroke-width="1.4" opacity="0.7"/>' for x in (282, 306, 330, 354, 378))
            + '<path d="M266 72 H394 M266 76 H394" stroke="#c9a34e" stroke-width="1" opacity="0.8"/>'
            + "".join(f'<path d="M{x} 78 l3 6 l3 -6" stroke="#c9a34e" stroke-width="0.8" fill="none" opacity="0.7"/>' for x in range(268, 392, 8))
            + rod("M256 64 H404", 3.4, "url(#brassH)")
            + '<circle cx="255" cy="64" r="4" fill="url(#brassBall)"/><circle cx="405" cy="64" r="4" fill="url(#brassBall)"/>'
            + "".join(f'<circle cx="{x}" cy="64" r="2.6" fill="none" stroke="url(#brass)" stroke-width="1.2"/>' for x in range(268, 396, 14)))

room.painted("dossal", "dossal, curtain")
room.painted("dossal_rod", "curtain rod")


def altar():
    """The altar on its footpace: a linen frontal with a gold band and a chi-rho, the cross and the
    two tall candlesticks on the mensa (their flames are the room's particles)."""
    out = [f'<g filter="url(#bigShadow)"><path d="M226 352 H434 L438 368 H222 Z" fill="url(#ch_cushion)"/></g>',
           '<path d="M226 352 H434" stroke="#c9a34e" stroke-width="1.2"/><path d="M222 368 H438" stroke="#1e0808" stroke-width="1.4"/>',
           f'<g filter="url(#bigShadow)"><rect x="250" y="268" width="160" height="84" fill="url(#ch_frontal)" filter="url(#clothTex)"/></g>',
           f'<rect x="246" y="262" width="168" height="7" fill="url(#oak)" stroke="{INK}" stroke-width="0.8"/>',
           '<rect x="250" y="269" width="160" height="12" fill="url(#claret)"/>',
           '<path d="M250 281 H410" stroke="#c9a34e" stroke-width="1.4"/>',
           "".join(f'<path d="M{x} 281 v4" stroke="#c9a34e" stroke-width="1.2"/>' for x in range(252, 410, 4)),
           '<rect x="318" y="286" width="24" height="62" fill="url(#claret)"/>',
           '<path d="M318 286 V348 M342 286 V348" stroke="#c9a34e" stroke-width="1.2"/>',
           # The chi-rho worked in gold on the frontal's middle band (no anchor: the brass anchor is
           # a thing to find).
           line("M330 298 V334 M330 298 C339 298 339 310 330 310", 2, "#e8cf8a"),
           line("M321 308 L339 326 M339 308 L321 326", 2, "#e8cf8a"),
           f'<rect x="250" y="268" width="160" height="84" fill="none" stroke="{INK}" stroke-width="0.8"/>']
    # The cross on three steps.
    out.append(f'<g filter="url(#shadow)"><path d="M314 262 H346 V257 H341 V252 H336 V247 H324 V252 H319 V257 H314 Z" fill="url(#brassH)" '
               f'stroke="{INK}" stroke-width="0.6"/>'
               f'<path d="M327 247 V200 H315 V193 H327 V180 H333 V193 H345 V200 H333 V247 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.7"/>'
               '<circle cx="330" cy="196.5" r="2.4" fill="#fff4c8" opacity="0.8"/></g>')
    for x in (283, 377):
        out.append(f'<g filter="url(#shadow)"><path d="M{x - 10} 262 C{x - 9} 256 {x - 4} 255 {x - 2} 250 V236 H{x + 2} V250 '
                   f'C{x + 4} 255 {x + 9} 256 {x + 10} 262 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
                   f'<ellipse cx="{x}" cy="244" rx="4" ry="1.6" fill="url(#brassH)" stroke="{INK}" stroke-width="0.4"/>'
                   f'<ellipse cx="{x}" cy="236" rx="6.5" ry="2" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
                   f'<rect x="{x - 3.4}" y="206" width="6.8" height="30" fill="url(#waxW)" stroke="{INK}" stroke-width="0.5"/>'
                   f'<path d="M{x - 3.4} 207 C{x - 2} 210 {x - 1} 212 {x - 1.6} 216" stroke="#fffef6" stroke-width="1.2" fill="none"/>'
                   f'<path d="M{x} 206 V203" stroke="#2a1d14" stroke-width="0.8"/></g>'
                   f'<circle cx="{x}" cy="200" r="14" fill="url(#haloG)"/>')
    return "".join(out)

room.painted("altar", "altar")
room.painted("frontal", "altar frontal, altar cloth")
room.painted("altar_cross", "altar cross, cross")
room.painted("altar_candlesticks", "altar candlestick, tall candlestick")
room.painted("altar_candles", "altar candle, candle")
room.painted("footpace", "step")


def rail():
    """The chapel rail across the room, open at the gate, and its long kneelers."""
    out = []
    for x0, x1 in ((-4, GATE_L), (GATE_R, 664)):
        out.append(f'<g filter="url(#bigShadow)"><rect x="{x0}" y="{RAIL_BASE - 6}" width="{x1 - x0}" height="8" fill="url(#ch_pew)"/>'
                   + "".join(f'<rect x="{x}" y="{RAIL_TOP + 8}" width="5" height="{RAIL_BASE - RAIL_TOP - 14}" rx="2" fill="url(#oakH)" '
                             f'stroke="{INK}" stroke-width="0.6"/>' for x in range(x0 + 12, x1 - 6, 14))
                   + f'<rect x="{x0}" y="{RAIL_TOP}" width="{x1 - x0}" height="9" rx="3" fill="url(#oak)" stroke="{INK}" stroke-width="0.8"/>'
                   f'<path d="M{x0} {RAIL_TOP + 2} H{x1}" stroke="#f0c890" stroke-width="1" opacity="0.6"/></g>')
    for x in (GATE_L - 8, GATE_R):
        out.append(f'<g filter="url(#shadow)"><rect x="{x}" y="{RAIL_TOP - 8}" width="8" height="{RAIL_BASE - RAIL_TOP + 10}" '
                   f'fill="url(#oakH)" stroke="{INK}" stroke-width="0.7"/>'
                   f'<circle cx="{x + 4}" cy="{RAIL_TOP - 10}" r="4.6" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.5"/></g>')
    for x0, x1 in ((2, GATE_L - 12), (GATE_R + 12, 658)):
        out.append(f'<g filter="url(#shadow)"><rect x="{x0}" y="{RAIL_BASE + 2}" width="{x1 - x0}" height="14" rx="5" fill="url(#ch_cushion)" '
                   f'stroke="{INK}" stroke-width="0.7" filter="url(#clothTex)"/>'
                   f'<path d="M{x0 + 4} {RAIL_BASE + 4.5} H{x1 - 4}" stroke="#e08a80" stroke-width="1" opacity="0.5"/>'
                   + "".join(f'<circle cx="{x}" cy="{RAIL_BASE + 9}" r="0.9" fill="#c9a34e"/>' for x in range(x0 + 14, x1 - 8, 22)) + '</g>')
    return "".join(out)

room.painted("rail", "chapel rail, rail")
room.painted("gate_posts", "post")
room.painted("rail_kneelers", "long red kneeler, rail cushion")


def lectern():
    """The brass eagle lectern on the left of the altar: the Bible rests on its spread wings."""
    return ('<g filter="url(#bigShadow)">'
            f'<path d="M186 368 L194 356 H216 L224 368 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.7"/>'
            f'<rect x="201" y="286" width="8" height="72" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
            f'<ellipse cx="205" cy="300" rx="7" ry="3" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
            f'<ellipse cx="205" cy="330" rx="6" ry="2.6" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
            f'<circle cx="205" cy="282" r="7" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.6"/>'
            f'<path d="M205 276 C196 270 184 264 176 252 C186 256 196 258 205 262 C214 258 224 256 234 252 C226 264 214 270 205 276 Z" '
            f'fill="url(#brass)" stroke="{INK}" stroke-width="0.7"/>'
            + line("M182 256 L194 262 M188 256 L198 262 M228 256 L216 262 M222 256 L212 262", 0.6, "#7a5a2a")
            + f'<path d="M205 262 C202 258 202 252 206 250 C210 250 212 254 209 256 L214 258 L208 260 Z" fill="url(#brass)" stroke="{INK}" stroke-width="0.6"/>'
            '<circle cx="207" cy="253" r="0.8" fill="#1a1a1e"/></g>')

room.painted("lectern", "eagle lectern, lectern, eagle")


def votive_stand():
    """The stand of votive lights on the left, its little glasses lit (the warm light of that side)."""
    out = ['<g filter="url(#bigShadow)">',
           f'<path d="M14 446 L22 436 H62 L70 446 Z" fill="url(#ch_iron)" stroke="{INK}" stroke-width="0.6"/>',
           rod("M42 436 V330", 3, "#2e2e34")]
    for y, half in ((336, 22), (366, 30), (396, 36)):
        out.append(f'<path d="M{42 - half} {y} H{42 + half} L{40 + half} {y + 5} H{44 - half} Z" fill="url(#ch_iron)" stroke="{INK}" stroke-width="0.6"/>')
    out.append('</g>')
    for y, half in ((336, 22), (366, 30), (396, 36)):
        for k in range(-half + 6, half - 3, 9):
            x = 42 + k
            out.append(f'<circle cx="{x + 0.5}" cy="{y - 8}" r="9" fill="url(#haloG)"/>'
                       f'<path d="M{x - 3.4} {y} L{x - 3} {y - 7} H{x + 4} L{x + 4.4} {y} Z" fill="#b83a2a" opacity="0.9" stroke="{INK}" stroke-width="0.4"/>'
                       f'<path d="M{x + 0.5} {y - 7} C{x - 1.4} {y - 10} {x + 0.5} {y - 13} {x + 0.5} {y - 14} C{x + 1} {y - 12} {x + 2.4} {y - 10} {x + 0.5} {y - 7} Z" fill="url(#flameG)"/>')
    return "".join(out)

room.painted("votive_stand", "votive stand")
room.painted("votive_lights", "votive light, candle")


def harmonium():
    """The harmonium against the right-hand wall, its lid up and its music desk bare."""
    x0, y0 = 548, 404
    return ('<g filter="url(#bigShadow)">'
            f'<path d="M{x0} {y0 + 30} H668 V{y0 + 150} H{x0} Z" fill="url(#walnut)" filter="url(#woodTex)"/>'
            f'<path d="M{x0 + 6} {y0 + 60} H668 V{y0 + 140} H{x0 + 6} Z" fill="none" stroke="#7a4e30" stroke-width="1.2"/>'
            f'<path d="M{x0 - 4} {y0 + 28} H668 V{y0 + 36} H{x0 - 4} Z" fill="url(#mahogany)" stroke="{INK}" stroke-width="0.7"/>'
            f'<rect x="{x0 + 2}" y="{y0 + 36}" width="120" height="10" fill="#f4ecd8" stroke="{INK}" stroke-width="0.6"/>'
            + "".join(f'<path d="M{x0 + 2 + k * 5} {y0 + 36} V{y0 + 46}" stroke="#6a5a48" stroke-width="0.5"/>' for k in range(1, 24))
            + "".join(f'<rect x="{f(x0 + 5 + k * 5 + (1.6 if k % 7 in (2, 6) else 0))}" y="{y0 + 36}" width="3" height="6" fill="#141416"/>'
                      for k in range(23) if k % 7 not in (2, 6))
            + f'<path d="M{x0 + 2} {y0 + 30} V{y0 - 4} H668 V{y0 + 30}" fill="url(#walnut)" stroke="{INK}" stroke-width="0.7"/>'
            f'<rect x="{x0 + 10}" y="{y0 - 2}" width="110" height="20" rx="2" fill="url(#mahogany)" stroke="{INK}" stroke-width="0.6"/>'
            + "".join(f'<circle cx="{x0 + 16 + k * 13}" cy="{y0 + 24}" r="2.6" fill="url(#ivory)" stroke="{INK}" stroke-width="0.5"/>' for k in range(9))
            + f'<rect x="{x0 - 2}" y="{y0 - 8}" width="124" height="6" rx="2" fill="url(#oak)" stroke="{INK}" stroke-width="0.7"/>'
            f'<rect x="{x0 + 18}" y="{y0 + 112}" width="30" height="26" rx="2" fill="#3a2a20" stroke="{INK}" stroke-width="0.6"/>'
            f'<rect x="{x0 + 60}" y="{y0 + 112}" width="30" height="26" rx="2" fill="#3a2a20" stroke="{INK}" stroke-width="0.6"/>'
            + "".join(f'<path d="M{x0 + 20 + k * 4} {y0 + 114} V{y0 + 136}" stroke="#c9a34e" stroke-width="0.6" opacity="0.6"/>'
                      for k in range(18) if k not in range(7, 10))
            + '</g>')

room.painted("harmonium", "harmonium, organ")


def pew(x0, x1, top, bottom, end_left, end_right):
    """A short pew seen from behind: its back, the ledge of hymn books along the top, its ends."""
    out = [f'<g filter="url(#bigShadow)"><rect x="{x0}" y="{top + 6}" width="{x1 - x0}" height="{bottom - top - 6}" fill="url(#ch_pew)" filter="url(#woodTex)"/>',
           f'<rect x="{x0}" y="{top}" width="{x1 - x0}" height="7" fill="url(#ch_pewTop)" stroke="{INK}" stroke-width="0.7"/>',
           f'<path d="M{x0} {top + 1.5} H{x1}" stroke="#f0c890" stroke-width="0.8" opacity="0.5"/>']
    for x in range(x0 + 14, x1 - 30, 52):
        out.append(f'<rect x="{x}" y="{top + 16}" width="40" height="{bottom - top - 24}" rx="2" fill="none" stroke="#1e0e08" stroke-width="1.4"/>')
    for x, show in ((x0, end_left), (x1 - 10, end_right)):
        if show:
            out.append(f'<path d="M{x} {bottom} V{top - 4} C{x} {top - 12} {x + 10} {top - 12} {x + 10} {top - 4} V{bottom} Z" fill="url(#oakH)" '
                       f'stroke="{INK}" stroke-width="0.8"/>')
    out.append('</g>')
    return "".join(out)

room.painted("pews", "pew")


def aisle():
    """The claret runner from the gate to the door."""
    return (f'<path d="M{GATE_L + 4} {RAIL_BASE + 2} H{GATE_R - 4} L{GATE_R + 40} 600 H{GATE_L - 40} Z" fill="url(#ch_runner)" filter="url(#clothTex)"/>'
            f'<path d="M{GATE_L + 9} {RAIL_BASE + 2} L{GATE_L - 32} 600 M{GATE_R - 9} {RAIL_BASE + 2} L{GATE_R + 32} 600" stroke="#c9a34e" stroke-width="1.6" opacity="0.8"/>'
            f'<path d="M232 368 H428 L{GATE_R - 4} {RAIL_BASE} H{GATE_L + 4} Z" fill="url(#ch_runner)" opacity="0.9"/>')

room.painted("runner", "runner, carpet")


CUP_L, CUP_R, CUP_T, CUP_B = 68, 126, 188, 366


def vestry_cupboard():
    """The vestry cupboard's carcass and its inside (its door is a thing of its own): the boy keeps
    his candles, matches and his slate in it."""
    out = [f'<g filter="url(#bigShadow)"><rect x="{CUP_L - 4}" y="{CUP_T - 8}" width="{CUP_R - CUP_L + 8}" height="{CUP_B - CUP_T + 10}" '
           f'fill="url(#walnutH)" stroke="{INK}" stroke-width="0.8"/></g>',
           f'<rect x="{CUP_L - 6}" y="{CUP_T - 12}" width="{CUP_R - CUP_L + 12}" height="6" rx="1.5" fill="url(#oak)" stroke="{INK}" stroke-width="0.7"/>',
           f'<rect x="{CUP_L}" y="{CUP_T}" width="{CUP_R - CUP_L}" height="{CUP_B - CUP_T}" fill="#140a06"/>']
    for y in (236, 284, 330):
        out.append(f'<rect x="{CUP_L}" y="{y}" width="{CUP_R - CUP_L}" height="4" fill="url(#oak)"/>'
                   f'<rect x="{CUP_L}" y="{y + 4}" width="{CUP_R - CUP_L}" height="6" fill="#000" opacity="0.35"/>')
    # Boxes of candles on the top shelf, a row of spare candles on the bottom one.
    out.append(f'<rect x="72" y="214" width="24" height="22" fill="#6a5a3a" stroke="{INK}" stroke-width="0.5"/>'
               f'<rect x="98" y="220" width="24" height="16" fill="#7a6a48" stroke="{INK}" stroke-width="0.5"/>'
               '<rect x="76" y="222" width="16" height="6" fill="#e9dcbc" opacity="0.8"/>'
               + "".join(f'<rect x="{x}" y="312" width="4.4" height="18" rx="1" fill="url(#waxW)" stroke="{INK}" stroke-width="0.3"/>' for x in range(74, 122, 6))
               + f'<path d="M74 340 H120 V364 H74 Z" fill="#3a2a20" stroke="{INK}" stroke-width="0.5"/>')
    return "".join(out)

room.painted("vestry_cupboard", "vestry cupboard, cupboard")
room.painted("candle_boxes", "box of candles")
room.painted("spare_candles", "candle")


def credence():
    """The credence table on the right of the altar, under its linen."""
    return ('<g filter="url(#bigShadow)">'
            + rod("M430 304 V366 M454 304 V366", 2.6, "url(#oakH)")
            + f'<path d="M424 298 H460 V306 H424 Z" fill="url(#oak)" stroke="{INK}" stroke-width="0.7"/>'
            f'<path d="M422 296 H462 L462 312 L456 308 L450 313 L444 308 L438 313 L432 308 L426 313 L422 309 Z" fill="url(#linen)" stroke="{INK}" stroke-width="0.5"/>'
            '</g>')

room.painted("credence", "credence table, table")


def alms_post():
    """The post of the box for the candles' pennies, beside the votive stand (its lid is a thing)."""
    return ('<g filter="url(#bigShadow)">'
            f'<rect x="82" y="404" width="8" height="42" fill="url(#oakH)" stroke="{INK}" stroke-width="0.6"/>'
            f'<path d="M78 446 H94 L92 440 H80 Z" fill="url(#oakH)" stroke="{INK}" stroke-width="0.5"/>'
            f'<rect x="72" y="384" width="28" height="22" fill="url(#mahogany)" stroke="{INK}" stroke-width="0.7"/>'
            f'<rect x="72" y="380" width="28" height="5" fill="#1a0c06" stroke="{INK}" stroke-width="0.5"/>'
            '<path d="M75 390 H97 M75 401 H97" stroke="#c9a34e" stroke-width="1"/>'
            '<rect x="83" y="393" width="6" height="5" rx="1" fill="url(#brassH)"/></g>')

room.painted("alms_post", "post")


def surplice_peg():
    """The peg on the left-hand wall the chaplain hangs his surplice on."""
    return f'<rect x="26" y="140" width="14" height="5" rx="1.5" fill="url(#oak)" stroke="{INK}" stroke-width="0.5"/>' + rod("M33 142 L36 150", 2, "url(#oakH)")

room.painted("surplice_peg", "peg")


# ================================================================== the things found in the chapel
# Coordinates are the room picture's; each thing sits where it is drawn. Key light from the upper left.

# ---------------------------------------------------------------- the story of the night

def open_book(w, h, left, right, cover="url(#claret)"):
    """A book lying open, seen from above and a little in front: its cover, two pages, their lines."""
    return (f'<path d="M-2 2 L{w / 2} 5 L{w + 2} 2 L{w + 3} {h + 3} L{w / 2} {h + 6} L-3 {h + 3} Z" fill="{cover}" stroke="{INK}" stroke-width="0.7"/>'
            f'<path d="M0 0 C{w * 0.2} -2 {w * 0.4} 0 {w / 2} 3 V{h + 3} C{w * 0.4} {h} {w * 0.2} {h - 1} 0 {h} Z" fill="url(#paper)" stroke="{INK}" stroke-width="0.5"/>'
            f'<path d="M{w} 0 C{w * 0.8} -2 {w * 0.6} 0 {w / 2} 3 V{h + 3} C{w * 0.6} {h} {w * 0.8} {h - 1} {w} {h} Z" fill="url(#paper)" stroke="{INK}" stroke-width="0.5"/>'
            + left + right)


def ruled(x0, x1, y0, count, step, colour="#5a4a3a", width=0.6):
    return "".join(f'<path d="M{f(x0)} {f(y0 + k * step)} H{f(x1 - (k * 3) % 5)}" stroke="{colour}" stroke-width="{width}"/>' for k in range(count))


# The chapel's visitors' book on the front pew: under Tuesday, in violet ink, "O. Ferrant, 11".
VISITORS = open_book(40, 22,
                     ruled(3, 17, 5, 5, 3.4),
                     ruled(23, 37, 5, 3, 3.4) + line("M23 15.6 C26 13 28 17 30 14.6 S34 16 36 14.4", 0.9, "#6a3a9a")
                     + line("M24 19 h6", 0.7, "#6a3a9a"),
                     "url(#navy)") + rod("M41 10 L54 2", 1.4, "#1a1a1e") + '<path d="M41 10 L43 8.6 L42.4 10.6 Z" fill="url(#brassH)"/>'
thing("visitors_book", (416, 460, 70, 44), at(424, 470, VISITORS, -4, 20, 12), reads="visitors' book, open book")

# The chaplain's boy's slate in the vestry cupboard: his candles lit, trimmed and put out.
SLATE = (f'<rect x="0" y="0" width="38" height="28" rx="1.5" fill="url(#oakH)" stroke="{INK}" stroke-width="0.7"/>'
         '<rect x="3" y="3" width="32" height="22" fill="url(#slateG)"/>'
         + "".join(f'<path d="M5 {7 + 4.4 * k} h{[14, 20, 12, 22][k]}" stroke="#e8e8e0" stroke-width="0.9" opacity="0.85"/>' for k in range(4))
         + '<path d="M27 6 l2 3 M30 6 l-1 3" stroke="#e8e8e0" stroke-width="0.8" opacity="0.85"/>'
         + f'<rect x="30" y="22" width="6" height="2.4" rx="1" fill="#f4f0e6" stroke="{INK}" stroke-width="0.3" transform="rotate(-20 33 23)"/>')
thing("chalk_slate", (74, 250, 52, 40), at(80, 258, SLATE, -6, 19, 14), reads="chalk slate, slate")

# Her black lace veil, left on the kneeler at the rail where she knelt.
def lace_veil():
    """A mantilla of black lace, folded once over the kneeler: a scalloped edge and worked roses."""
    shape = "M0 6 C10 0 30 -2 46 2 L50 8 C46 12 42 12 40 16 C36 14 32 18 28 20 C24 18 20 22 16 22 C12 20 8 22 4 18 C2 16 -1 12 0 6 Z"
    roses = "".join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="none" stroke="#9a8a90" stroke-width="0.7"/>'
                    f'<circle cx="{x}" cy="{y}" r="1" fill="#9a8a90"/>'
                    + line(f"M{x - 4} {y + 3} q3 -2 6 1", 0.5, "#7a6a70") for x, y in ((8, 10), (18, 7), (28, 9), (38, 6), (14, 16), (24, 15), (34, 13)))
    scallops = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="1.6" fill="none" stroke="#b8a8b0" stroke-width="0.6"/>'
                       for x, y in ((2, 15), (6, 19), (11, 21), (16, 22), (21, 21), (26, 19), (30, 18), (35, 15), (40, 15), (44, 11), (48, 8)))
    return (f'<clipPath id="veilClip"><path d="{shape}"/></clipPath><path d="{shape}" fill="#161216" stroke="{INK}" stroke-width="0.6"/>'
            f'<g clip-path="url(#veilClip)">{roses}'
            + "".join(f'<path d="M{k * 4} -2 l12 28" stroke="#5a4a52" stroke-width="0.4"/>' for k in range(-3, 13))
            + f'</g>{scallops}' + line("M4 7 C16 4 30 4 46 3", 0.9, "#6a5a62") + shine(20, 5, 8, 1.6, 0.2, -4))


thing("lace_veil", (176, 414, 62, 46), at(186, 424, lace_veil(), 4, 22, 12), reads="black lace veil, lace veil")


# Her jet beads, left hanging on the rail just past the gate where she knelt.
def jet_bead(x, y, r=1.9):
    """One bead of jet, its highlight towards the altar candles on the upper left."""
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="url(#jet)" stroke="#000" stroke-width="0.4"/>'
            f'<circle cx="{f(x - r * 0.35)}" cy="{f(y - r * 0.4)}" r="{f(r * 0.32)}" fill="#e8e8f0" opacity="0.85"/>')


def hanging_beads():
    """A string of jet on a silver chain hung over the top rail: two strands down in front of the
    balusters from where it crosses the rail, meeting in a loop, a short tail and a jet cross set in
    silver below it, over the kneeler."""
    over = [(380 + 6 * k, 390.4 - 1.2 * math.sin(k * math.pi / 4)) for k in range(5)]
    left = [(380 + 0.15 * k * k, 394 + 3.7 * k) for k in range(1, 9)]
    right = [(404 - 0.15 * k * k, 394 + 3.7 * k) for k in range(1, 9)]
    loop = [(392, 427.4)]
    tail = [(392, 431.2), (392, 434.9)]
    chain = [over[0]] + left + loop + list(reversed(right)) + [over[-1]]
    out = [line("M" + " L".join(f"{f(x)} {f(y)}" for x, y in chain), 0.7, "#c8ccd4"),
           line("M" + " L".join(f"{f(x)} {f(y)}" for x, y in over), 0.7, "#c8ccd4"),
           line("M392 427.4 V436.6", 0.7, "#c8ccd4")]
    out += [jet_bead(x, y) for x, y in over + left + right + loop + tail]
    # The cross: jet in a silver edge, hanging straight.
    out.append(f'<path d="M390.8 437 h2.4 v3 h3 v2.2 h-3 v6 h-2.4 v-6 h-3 v-2.2 h3 Z" fill="url(#jet)" stroke="#b8bcc4" stroke-width="0.5"/>')
    return "".join(out)


thing("jet_beads", (370, 380, 46, 76), hanging_beads(), reads="jet beads, rosary, beads")

# ---------------------------------------------------------------- the hymn board and its numbers

BOARD_X, BOARD_Y = 140, 124
NUMBERS = ("27", "370", "477")


def number_card(words):
    return (f'<rect x="0" y="0" width="26" height="14" rx="1" fill="url(#ivory)" stroke="{INK}" stroke-width="0.6"/>'
            + text(13, 11, 10.5, words, INK, bold=True))


def hymn_board():
    """The hymn board: a walnut face in an oak frame under a pointed top, HYMNS in gilt, and three
    brass ledges for the evening's numbers."""
    x, y = BOARD_X, BOARD_Y
    board = (f'<path d="M{x} {y + 12} L{x + 18} {y - 4} L{x + 36} {y + 12} V{y + 112} H{x} Z" fill="url(#oak)" stroke="{INK}" stroke-width="0.8"/>'
             f'<path d="M{x + 3} {y + 13} L{x + 18} {y} L{x + 33} {y + 13} V{y + 109} H{x + 3} Z" fill="url(#walnut)"/>'
             + text(x + 18, y + 12.6, 5.2, "HYMNS", "#e8cf8a", bold=True)
             + "".join(f'<rect x="{x + 2}" y="{y + 30 + 28 * k}" width="32" height="3" rx="1" fill="url(#brassH)" stroke="{INK}" stroke-width="0.4"/>'
                       for k in range(3))
             + f'<circle cx="{x + 18}" cy="{y + 5}" r="1.6" fill="url(#brassBall)"/>')
    cells = [at(x + 5, y + 17, number_card(words)) for words in NUMBERS]
    return [board] + cells


thing("hymn_board", (126, 106, 66, 140), hymn_board(), shadow=[True, False, False, False], reads="hymn board")
thing("hymn_number1", (14, 540, 48, 34), at(24, 548, number_card(NUMBERS[0]), 12, 13, 7), reads="hymn number, number card")
thing("hymn_number2", (168, 370, 48, 34), at(178, 378, number_card(NUMBERS[1]), -16, 13, 7), reads="hymn number, number card")
thing("hymn_number3", (366, 446, 48, 34), at(374, 454, number_card(NUMBERS[2]), 8, 13, 7), reads="hymn number, number card")

# ---------------------------------------------------------------- the brass vase and its stand

def chrysanthemums(x, y):
    """A brass vase of bronze chrysanthemums, the flowers of October."""
    heads = ((-8, -26, 5), (2, -32, 5.4), (10, -24, 4.8), (-2, -20, 4.6), (6, -38, 4.2))
    out = "".join(line(f"M0 -2 Q{dx * 0.4} {dy * 0.5} {dx} {dy}", 1, "#3a6a2a") for dx, dy, _ in heads)
    out += (f'<path d="M-6 -10 C-14 -14 -14 -6 -8 -6 M6 -12 C14 -16 16 -8 8 -7" fill="url(#green)" stroke="{INK}" stroke-width="0.4"/>')
    for dx, dy, r in heads:
        out += (f'<circle cx="{dx}" cy="{dy}" r="{r}" fill="#c86a28" stroke="{INK}" stroke-width="0.5"/>'
                + "".join(f'<path d="M{dx} {dy} l{f(r * math.cos(a))} {f(r * math.sin(a))}" stroke="#f0a050" stroke-width="0.8"/>'
                          for a in (k * math.pi / 5 for k in range(10)))
                + f'<circle cx="{dx}" cy="{dy}" r="{f(r * 0.35)}" fill="#7a3a10"/>')
    vase = (f'<path d="M-6 0 C-6 -4 -4 -6 -4 -8 H4 C4 -6 6 -4 6 0 C9 6 9 14 5 20 H-5 C-9 14 -9 6 -6 0 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.7"/>'
            f'<ellipse cx="0" cy="-8" rx="5" ry="1.6" fill="#5a4018" stroke="{INK}" stroke-width="0.4"/>'
            f'<rect x="-6" y="19" width="12" height="3" rx="1" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
            + shine(-3.4, 6, 1.2, 5, 0.55))
    return at(x, y, at(0, -8, out) + vase)


def vase_stand():
    stand = (f'<path d="M466 366 H490 L486 360 H470 Z" fill="url(#oakH)" stroke="{INK}" stroke-width="0.6"/>'
             f'<path d="M472 360 C470 340 474 320 474 306 H482 C482 320 486 340 484 360 Z" fill="url(#oakH)" stroke="{INK}" stroke-width="0.7"/>'
             f'<rect x="464" y="300" width="28" height="6" rx="1.5" fill="url(#oak)" stroke="{INK}" stroke-width="0.7"/>')
    return [at(4, 0, stand), chrysanthemums(482, 278)]


thing("vase_stand", (450, 216, 64, 160), vase_stand(), shadow=[True, False], reads="vase stand")
thing("brass_vase", (116, 396, 48, 96), chrysanthemums(140, 460), reads="brass vase, vase of flowers")

# ---------------------------------------------------------------- the vestry cupboard and the alms box


def cupboard_door(k):
    """Frame k of six of the vestry cupboard's door, hinged on its left, swinging out to the viewer."""
    if k < 4:
        x = CUP_R - (CUP_R - CUP_L) * [0, 0.26, 0.58, 0.89][k]
        rise = [0, 4, 8, 12][k]
        quad = [(CUP_L, CUP_T), (x, CUP_T - rise), (x, CUP_B + rise), (CUP_L, CUP_B)]
        face, panel = "url(#walnutH)", True
    else:
        x = CUP_L - [8, 13][k - 4]
        rise = [13, 15][k - 4]
        quad = [(x, CUP_T - rise), (CUP_L, CUP_T), (CUP_L, CUP_B), (x, CUP_B + rise)]
        face, panel = "#4a2a1a", False

    def mix(a, b, t):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def pt(u, v):
        return mix(mix(quad[0], quad[1], u), mix(quad[3], quad[2], u), v)

    out = f'<path d="{poly(quad)}" fill="{face}" stroke="{INK}" stroke-width="0.8"/>'
    if panel:
        for v0, v1 in ((0.06, 0.46), (0.54, 0.94)):
            out += f'<path d="{poly([pt(0.16, v0), pt(0.84, v0), pt(0.84, v1), pt(0.16, v1)])}" fill="none" stroke="#1e0e08" stroke-width="1.4"/>'
            out += f'<path d="{poly([pt(0.2, v0 + 0.01), pt(0.8, v0 + 0.01)])}" stroke="#a87448" stroke-width="0.8" opacity="0.7"/>'
        kx, ky = pt(0.9, 0.5)
        out += f'<circle cx="{f(kx)}" cy="{f(ky)}" r="2.6" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.4"/>'
    else:
        out += f'<path d="{poly([pt(0.8, 0), pt(1, 0), pt(1, 1), pt(0.8, 1)])}" fill="#6a4028" opacity="0.8"/>'
    return out


thing("vestry_cupboard", (40, 166, 100, 220), [cupboard_door(k) for k in range(6)], reads="cupboard door, vestry cupboard")


def alms_lid(k):
    """Frame k of five of the alms box's lid, hinged at the back, lifting."""
    lift = [0, 5, 10, 15, 19][k]
    return (f'<path d="M71 {380 - lift * 0.2} L101 {380 - lift * 0.2} L101 {f(385 - lift * 1.05)} L71 {f(385 - lift * 1.05)} Z" '
            f'fill="url(#mahogany)" stroke="{INK}" stroke-width="0.7"/>'
            + (f'<rect x="82" y="{f(380.6 - lift * 0.6)}" width="8" height="2.2" fill="#141008"/>' if k < 2 else
               f'<path d="M73 {f(384 - lift * 1.05)} H99" stroke="#c9a34e" stroke-width="0.9"/>'))


thing("alms_box", (60, 354, 52, 40), [alms_lid(k) for k in range(5)], reads="alms box")

# A coin, not a dish: round, its edge milled, a sprig struck on its face.
SIXPENCE = (f'<ellipse cx="7" cy="5.6" rx="7" ry="5.6" fill="#5a6068"/>'
            f'<ellipse cx="7" cy="5" rx="7" ry="5.4" fill="url(#silverS)" stroke="{INK}" stroke-width="0.5"/>'
            '<ellipse cx="7" cy="5" rx="6.2" ry="4.7" fill="none" stroke="#6a7078" stroke-width="0.7" stroke-dasharray="0.5 0.6"/>'
            '<ellipse cx="7" cy="5" rx="4.6" ry="3.5" fill="none" stroke="#8a9098" stroke-width="0.4"/>'
            + line("M5 7.6 C6 5.6 7.6 4 9.4 2.8 M6.4 5.8 l-1.6 -0.8 M7.6 4.6 l-1.2 -1.2 M7 5.4 l1.6 0.2 M8.2 4 l1.4 0.4", 0.5, "#5a6068")
            + shine(4.4, 3, 1.6, 1, 0.7))
thing("sixpence", (64, 362, 46, 40), at(77, 374, SIXPENCE, 0, 0, 0, 1.5), reads="sixpence, silver coin")

# ---------------------------------------------------------------- the surplice on its peg and what it hides

def surplice():
    body = (f'<path d="M33 148 C24 150 14 154 8 166 L2 236 C10 244 18 242 22 236 L26 186 L28 262 C36 268 50 268 56 262 '
            f'L50 184 L52 232 C58 238 64 236 66 232 L60 166 C54 154 44 150 33 148 Z" fill="url(#linen)" stroke="{INK}" stroke-width="0.8" filter="url(#clothTex)"/>'
            + line("M33 150 L31 170 M33 150 L37 172", 0.8, "#a8a090")
            + line("M14 176 L10 230 M40 190 L40 258 M46 188 L48 258 M56 176 L62 228", 0.6, "#b8b0a0")
            + f'<path d="M26 152 C30 160 36 160 40 152" fill="none" stroke="#7d2a2e" stroke-width="2.4"/>')
    return at(0, 0, body)


thing("surplice", (0, 136, 76, 140), surplice(), reads="surplice")

COLLAR = (f'<ellipse cx="12" cy="10" rx="11" ry="8" fill="none" stroke="{INK}" stroke-width="4.6"/>'
          '<ellipse cx="12" cy="10" rx="11" ry="8" fill="none" stroke="#fbf8f0" stroke-width="3.4"/>'
          '<path d="M6 16 C10 18 14 18 18 16" stroke="#c8c0b0" stroke-width="0.8" fill="none"/>'
          f'<circle cx="12" cy="2" r="1.4" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.3"/>')
thing("clerical_collar", (12, 142, 44, 32), at(21, 146, COLLAR), reads="clerical collar, collar")

FORK = (rod("M0 0 V22", 2.2, "url(#steel)") + rod("M5 0 V22", 2.2, "url(#steel)")
        + f'<path d="M-1.1 22 C-1.1 28 6.1 28 6.1 22" stroke="{INK}" stroke-width="3.4" fill="none"/>'
        + '<path d="M-1.1 22 C-1.1 28 6.1 28 6.1 22" stroke="#c8d0d6" stroke-width="2.2" fill="none"/>'
        + rod("M2.5 27 V38", 2, "url(#steel)") + f'<circle cx="2.5" cy="39" r="2.2" fill="url(#silverS)" stroke="{INK}" stroke-width="0.4"/>')
thing("tuning_fork", (22, 186, 40, 66), at(36, 198, FORK, 16, 2.5, 20, 1.15), reads="tuning fork")

# ---------------------------------------------------------------- the chalice under its veil

CHALICE = (f'<path d="M0 0 H20 C20 9 15 14 11.4 15 V22 C11.4 24 14 25 16 27 H4 C6 25 8.6 24 8.6 22 V15 C5 14 0 9 0 0 Z" '
           f'fill="url(#brassH)" stroke="{INK}" stroke-width="0.7"/>'
           f'<ellipse cx="10" cy="0" rx="10" ry="2" fill="#7a5a2a" stroke="{INK}" stroke-width="0.5"/>'
           f'<ellipse cx="10" cy="18.5" rx="3.2" ry="1.6" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.4"/>'
           f'<path d="M2 27 H18 L20 29.6 H0 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>' + shine(4, 5, 1.4, 4, 0.6))
thing("chalice", (420, 260, 44, 44), at(432, 266, CHALICE), reads="chalice")

VEIL = (f'<path d="M0 32 C0 18 2 6 6 2 C12 -1 22 -1 28 2 C32 6 34 18 34 32 L30 34 L26 31 L22 34 L17 31 L12 34 L8 31 L4 34 Z" '
        f'fill="url(#green)" stroke="{INK}" stroke-width="0.7"/>'
        + line("M17 6 V26 M11 13 H23", 2, "#e8cf8a")
        + f'<path d="M1 30 C10 28 24 28 33 30" stroke="#c9a34e" stroke-width="1.2" fill="none"/>' + shine(8, 10, 3, 6, 0.25, 10))
thing("chalice_veil", (416, 254, 54, 54), at(425, 263, VEIL), reads="chalice veil, green veil")

# ---------------------------------------------------------------- on the altar and its footpace

ANGEL = (f'<path d="M10 6 C4 2 -2 6 -2 14 C2 12 4 14 6 16 Z" fill="url(#brass)" stroke="{INK}" stroke-width="0.5"/>'
         f'<path d="M8 8 C12 8 14 12 14 16 L16 26 H2 L4 16 C4 12 6 8 8 8 Z" fill="url(#ivory)" stroke="{INK}" stroke-width="0.6"/>'
         f'<circle cx="9" cy="5" r="3.2" fill="#f0d8b8" stroke="{INK}" stroke-width="0.5"/>'
         f'<path d="M6 3 C7 0 12 0 12.4 3.4" stroke="#c9a34e" stroke-width="1.4" fill="none"/>'
         f'<ellipse cx="9" cy="0.4" rx="4" ry="1.2" fill="none" stroke="#e8cf8a" stroke-width="0.8"/>'
         f'<path d="M10 12 L13 16" stroke="{INK}" stroke-width="0.6"/><rect x="1" y="25" width="16" height="3" fill="url(#oak)" stroke="{INK}" stroke-width="0.5"/>')
thing("carved_angel", (246, 226, 36, 42), at(256, 234, ANGEL), reads="carved angel, angel")

MATCHBOX = (f'<path d="M0 4 L18 0 L26 4 L8 8 Z" fill="#e8c040" stroke="{INK}" stroke-width="0.5"/>'
            f'<path d="M0 4 L8 8 V13 L0 9 Z" fill="#a87a20" stroke="{INK}" stroke-width="0.5"/>'
            f'<path d="M8 8 L26 4 V9 L8 13 Z" fill="#c8282a" stroke="{INK}" stroke-width="0.5"/>'
            '<path d="M3 4 L17 1.2 L22 3.6 L8 6.4 Z" fill="#2a6ab0" opacity="0.7"/>'
            + "".join(f'<path d="M{22 + k * 1.6} 1 l5 -3" stroke="#f0dcb0" stroke-width="0.8"/><circle cx="{27 + k * 1.6}" cy="-2" r="0.9" fill="#8a1a10"/>' for k in range(2)))
thing("matchbox", (384, 242, 44, 28), at(390, 252, MATCHBOX), reads="matchbox")


def wheat():
    stalks = "".join(line(f"M0 0 L{dx} -52", 0.9, "#c8a048") for dx in (-10, -6, -3, 0, 3, 6, 10, -8, 8))
    ears = "".join(at(dx, -52, f'<ellipse cx="0" cy="-5" rx="2.4" ry="6" fill="url(#wheatG)" stroke="{INK}" stroke-width="0.4"/>'
                             + line("M-1.6 -8 L-3.4 -13 M1.6 -8 L3.4 -13", 0.5, "#c8a048"), dx * 2.4) for dx in (-10, -6, -3, 0, 3, 6, 10))
    band = '<rect x="-6" y="-24" width="12" height="4" fill="#c8282a" stroke="#2a1d14" stroke-width="0.4"/>'
    return at(0, 0, stalks + ears + band)


thing("sheaf_of_wheat", (218, 270, 52, 86), at(244, 344, wheat(), -6), reads="sheaf of wheat, wheat")

GRAPES = ("".join(f'<circle cx="{x}" cy="{y}" r="3.4" fill="url(#grapeG)" stroke="{INK}" stroke-width="0.4"/>'
                  for x, y in ((4, 4), (10, 3), (16, 4), (7, 9), (13, 9), (19, 8), (10, 14), (16, 14), (13, 19)))
          + line("M10 0 C10 -3 13 -5 15 -5", 1.2, "#5a3a18")
          + f'<path d="M14 -5 C18 -12 26 -8 24 -2 C20 -4 18 -2 14 -5 Z" fill="url(#green)" stroke="{INK}" stroke-width="0.5"/>')
thing("grapes", (394, 330, 44, 40), at(402, 344, GRAPES, 20, 12, 10), reads="bunch of grapes, grape")


def lily(x, y, turn):
    body = (line("M0 0 C8 -1 18 -4 26 -6", 1.3, "#3a7a2a")
            + f'<path d="M8 -1 C10 -6 16 -7 18 -4 C14 -3 12 -2 8 -1 Z" fill="url(#green)" stroke="{INK}" stroke-width="0.4"/>'
            + f'<path d="M26 -6 C30 -14 38 -14 42 -10 C38 -8 40 -2 44 0 C38 2 32 0 28 -3 Z" fill="url(#linen)" stroke="{INK}" stroke-width="0.6"/>'
            + line("M30 -6 L40 -9 M30 -5 L41 -4", 0.5, "#b8b0a0") + '<circle cx="40" cy="-8" r="0.9" fill="#c87a10"/><circle cx="41" cy="-4" r="0.9" fill="#c87a10"/>')
    return at(x, y, body, turn, 0, 0, 1.2)


thing("lily1", (282, 332, 70, 40), lily(286, 362, -4), reads="lily")
thing("lily2", (160, 526, 64, 34), lily(164, 552, 4), reads="lily")
thing("lily3", (350, 556, 70, 44), lily(356, 588, -10), reads="lily")

SHELL = (f'<path d="M12 22 L0 8 C2 2 8 -1 12 -1 C16 -1 22 2 24 8 Z" fill="url(#shellG)" stroke="{INK}" stroke-width="0.6"/>'
         + "".join(line(f"M12 21 L{f(12 + 12 * math.cos(a))} {f(9 - 9.6 * math.sin(a))}", 0.6, "#a86a48")
                   for a in (k * math.pi / 8 + math.pi / 16 for k in range(8)))
         + f'<path d="M8 21 H16 L14 25 H10 Z" fill="url(#shellG)" stroke="{INK}" stroke-width="0.5"/>')
thing("scallop_shell", (342, 332, 44, 42), at(349, 337, SHELL, -18, 12, 12, 1.15), reads="scallop shell, shell")

# ---------------------------------------------------------------- the vestry side of the room

# A little chamber candlestick: a wide brass dish, a short socket, a finger ring; nothing like the
# tall pair on the altar.
CANDLESTICK = (f'<path d="M20.6 26 C26 25 27.4 19.6 23 19.4 C21 19.4 20 21 20.6 22.6" stroke="{INK}" stroke-width="2.6" fill="none"/>'
               '<path d="M20.6 26 C26 25 27.4 19.6 23 19.4 C21 19.4 20 21 20.6 22.6" stroke="url(#brassH)" stroke-width="1.6" fill="none"/>'
               f'<ellipse cx="10" cy="28" rx="12" ry="3.6" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
               f'<ellipse cx="10" cy="27" rx="9" ry="2.4" fill="#8a6a2a" opacity="0.6"/>'
               f'<path d="M6.6 27 V18 H13.4 V27 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
               f'<ellipse cx="10" cy="18" rx="5" ry="1.6" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
               f'<path d="M7.6 18 V4 C7.6 2 12.4 2 12.4 4 V18" fill="url(#waxW)" stroke="{INK}" stroke-width="0.5"/>'
               + line("M10 3 V0", 0.8) + shine(4, 27, 3, 0.8, 0.5))
thing("candlestick", (68, 124, 44, 62), at(76, 148, CANDLESTICK, 0, 0, 0, 1.15), reads="little candlestick, chamber candlestick")

LAMP_OIL = (f'<path d="M0 6 H14 V22 C14 24 0 24 0 22 Z" fill="url(#steel)" stroke="{INK}" stroke-width="0.6"/>'
            f'<path d="M2 6 C2 2 12 2 12 6" fill="url(#steel)" stroke="{INK}" stroke-width="0.5"/>'
            + rod("M10 3 L18 -6", 1.4, "url(#steel)")
            + '<rect x="0.4" y="11" width="13.2" height="7" fill="#c8282a"/>' + text(7, 16.8, 4.4, "OIL", "#f4ecd8", bold=True))
thing("lamp_oil", (100, 156, 34, 36), at(104, 166, LAMP_OIL), reads="lamp oil, can of oil")

SNUFFER = (rod("M0 0 L0 104", 1.8, "url(#brassH)")
           + f'<path d="M0 2 L6 -8 C8 -12 4 -14 2 -12 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
           + f'<path d="M-1 4 L-8 -4 L-3 -9 L3 -1 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
           + f'<rect x="-2.4" y="84" width="4.8" height="20" rx="2" fill="url(#oakH)" stroke="{INK}" stroke-width="0.5"/>')
thing("candle_snuffer", (120, 226, 44, 160), at(141, 256, SNUFFER, 5), reads="candle snuffer, snuffer")

WAX_TAPER = (rod("M0 0 L0 110", 1.8, "#f4ecd8")
             + f'<rect x="-2.6" y="70" width="5.2" height="44" rx="1.4" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
             + f'<path d="M-2.6 114 H2.6 L1.6 118 H-1.6 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.4"/>' + line("M0 0 V-3", 0.8))
thing("wax_taper", (-4, 300, 30, 150), at(10, 316, WAX_TAPER, -6), reads="wax taper, taper")

WATERING_CAN = (f'<path d="M6 4 H26 L28 26 H4 Z" fill="url(#green)" stroke="{INK}" stroke-width="0.7"/>'
                + rod("M26 20 L42 4", 2.4, "url(#green)")
                + f'<ellipse cx="43" cy="3" rx="3" ry="2" fill="url(#brassH)" stroke="{INK}" stroke-width="0.4" transform="rotate(-45 43 3)"/>'
                + f'<path d="M8 4 C8 -6 24 -6 24 4" stroke="{INK}" stroke-width="3" fill="none"/>'
                + '<path d="M8 4 C8 -6 24 -6 24 4" stroke="#4a7a3a" stroke-width="1.8" fill="none"/>'
                + '<path d="M5 10 H27" stroke="#c9a34e" stroke-width="1"/>' + shine(9, 16, 1.4, 6, 0.35))
thing("watering_can", (0, 448, 56, 44), at(4, 460, WATERING_CAN, 0, 0, 0, 0.9), reads="watering can")

# ---------------------------------------------------------------- the lectern and the left of the rail

BIBLE = (f'<path d="M-2 3 L22 7 L46 3 L47 14 L22 19 L-3 14 Z" fill="url(#jet)" stroke="{INK}" stroke-width="0.7"/>'
         f'<path d="M0 0 C8 -1 16 1 22 4 V16 C16 13 8 12 0 12 Z" fill="url(#paper)" stroke="{INK}" stroke-width="0.5"/>'
         f'<path d="M44 0 C36 -1 28 1 22 4 V16 C28 13 36 12 44 12 Z" fill="url(#paper)" stroke="{INK}" stroke-width="0.5"/>'
         + ruled(3, 19, 3, 3, 2.6, "#6a5a48", 0.5) + ruled(25, 41, 3, 3, 2.6, "#6a5a48", 0.5)
         + '<path d="M22 16 L21 26 L23 24 L24 27 L24 16" fill="#b8282a" stroke="#5a1010" stroke-width="0.3"/>'
         + '<path d="M-2 13.6 L22 18.6 L46 13.6" stroke="#c9a34e" stroke-width="1" fill="none"/>')
thing("bible", (172, 236, 66, 42), at(183, 245, BIBLE), reads="bible, open book")

COLLECTION_PLATE = (f'<ellipse cx="14" cy="14" rx="14" ry="14" fill="url(#brass)" stroke="{INK}" stroke-width="0.7"/>'
                    '<ellipse cx="14" cy="14" rx="10" ry="10" fill="url(#claret)" filter="url(#clothTex)"/>'
                    f'<ellipse cx="14" cy="14" rx="10" ry="10" fill="none" stroke="{INK}" stroke-width="0.5"/>'
                    + line("M14 8 V20 M9 12 H19", 1.1, "#e8cf8a") + shine(6, 6, 3, 1.6, 0.5, -40))
thing("collection_plate", (252, 394, 46, 46), at(262, 402, COLLECTION_PLATE, 0, 14, 14, 1.05), reads="collection plate, brass plate")

HAND_BELL = (f'<rect x="6.6" y="-8" width="4.8" height="12" rx="2" fill="url(#oakH)" stroke="{INK}" stroke-width="0.5"/>'
             f'<path d="M3 18 C3 8 5 4 9 4 C13 4 15 8 15 18 L18 20 H0 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.7"/>'
             f'<circle cx="9" cy="21" r="1.8" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.3"/>' + shine(6, 11, 1.1, 4, 0.6))
thing("hand_bell", (228, 348, 40, 52), at(237, 366, HAND_BELL, 0, 0, 0, 1.15), reads="hand bell, bell")

SCISSORS = (f'<circle cx="4" cy="4" r="3.6" fill="none" stroke="{INK}" stroke-width="2.6"/><circle cx="4" cy="4" r="3.6" fill="none" stroke="#a8b2ba" stroke-width="1.6"/>'
            f'<circle cx="4" cy="14" r="3.6" fill="none" stroke="{INK}" stroke-width="2.6"/><circle cx="4" cy="14" r="3.6" fill="none" stroke="#a8b2ba" stroke-width="1.6"/>'
            f'<path d="M7 6 L30 11 L8 9 Z M7 12 L30 8 L8 10 Z" fill="url(#steel)" stroke="{INK}" stroke-width="0.5"/>'
            '<circle cx="12" cy="9.2" r="1" fill="#3a3a40"/>')
thing("scissors", (238, 448, 56, 44), at(248, 456, SCISSORS, 14, 12, 9, 1.3), reads="scissors")

# ---------------------------------------------------------------- on the floor before the rail

DUSTPAN = (f'<path d="M0 4 H26 L30 22 H-4 Z" fill="#2a4a3a" stroke="{INK}" stroke-width="0.7"/>'
           '<path d="M-3 19 H29" stroke="#c9a34e" stroke-width="1"/>'
           + rod("M13 4 V-10", 3, "#2a4a3a")
           + f'<rect x="30" y="4" width="26" height="6" rx="2" fill="url(#oakH)" stroke="{INK}" stroke-width="0.6"/>'
           + "".join(f'<path d="M{32 + k * 2.4} 10 l-1 8" stroke="#3a2a1a" stroke-width="1"/>' for k in range(10)))
thing("dustpan", (292, 444, 72, 42), at(300, 456, DUSTPAN, -4, 26, 10), reads="dustpan and brush, dustpan")


def mouse(k):
    """The church mouse by the rail, nibbling: its head and tail move in turn."""
    nod = [0, 1.2, 2.2, 1.2][k]
    tail = [0, 3, 5, 3][k]
    body = (f'<path d="M4 12 C4 4 14 2 20 6 C24 8 26 10 27 12 Z" fill="#8a7a70" stroke="{INK}" stroke-width="0.6"/>'
            + line(f"M4 11 C-4 {10 - tail} -8 {14 - tail} -14 {12 - tail}", 1, "#c8a0a0")
            + at(0, nod, f'<path d="M20 6 C24 3 30 6 32 10 C30 12 26 12 22 11 Z" fill="#9a8a80" stroke="{INK}" stroke-width="0.6"/>'
                        f'<circle cx="22" cy="4.4" r="3" fill="#c8a0a0" stroke="{INK}" stroke-width="0.5"/>'
                        '<circle cx="27" cy="7.6" r="0.9" fill="#0a0a0a"/><circle cx="32" cy="10" r="0.8" fill="#e08080"/>'
                        + line("M31 10 l5 -2 M31 10.4 l5 1", 0.4, "#e8e0d8"))
            + '<circle cx="33.6" cy="12.6" r="1.6" fill="#e8d0a0"/>'
            + line("M10 12 v2 M18 12 v2", 1, "#c8a0a0"))
    return at(72, 438, body, 0, 0, 0, 1.15)


thing("church_mouse", (40, 424, 96, 36), [mouse(k) for k in range(4)], reads="church mouse, mouse")

KNEELER = (f'<path d="M0 6 L32 0 L42 6 L10 12 Z" fill="url(#teal)" stroke="{INK}" stroke-width="0.6"/>'
           f'<path d="M0 6 L10 12 V20 L0 14 Z" fill="#1e4448" stroke="{INK}" stroke-width="0.6"/>'
           f'<path d="M10 12 L42 6 V14 L10 20 Z" fill="url(#teal)" stroke="{INK}" stroke-width="0.6"/>'
           + "".join(f'<path d="M{13 + k * 5} {f(12.6 - k * 0.94)} l2 3 l2 -3" stroke="#e8cf8a" stroke-width="0.8" fill="none"/>' for k in range(6))
           + line("M8 5 L30 1", 0.8, "#e8cf8a"))
# Left in the aisle by the front pew, one end behind its post.
thing("kneeler", (340, 486, 70, 36), behind("kneeler", at(352, 494, KNEELER), (388, 474, 10, 90)), reads="embroidered kneeler, kneeler")

FEATHER_DUSTER = (f'<rect x="0" y="0" width="30" height="3.6" rx="1.6" fill="url(#oakH)" stroke="{INK}" stroke-width="0.5"/>'
                  + "".join(f'<path d="M30 1.8 C36 {f(-6 + k * 2.6)} 44 {f(-8 + k * 3.2)} 50 {f(-5 + k * 2.6)}" stroke="{c}" stroke-width="3" fill="none"/>'
                            for k, c in enumerate(("#3a3a3e", "#8a5a2a", "#c8b090", "#5a4a3a", "#2a2a2e", "#a87a4a")))
                  + line("M30 0 V3.6", 1.6, "url(#brassH)"))
thing("feather_duster", (482, 446, 76, 34), at(492, 462, FEATHER_DUSTER, -6), reads="feather duster, duster")

# ---------------------------------------------------------------- the pews

# Shut, its title in gold on the cover: the open books of the chapel are the visitors' book and the
# Bible, and no other hymn book lies about.
HYMN_BOOK = (f'<path d="M1 2 L31 0 L33 19 L3 22 Z" fill="#efe3c8" stroke="{INK}" stroke-width="0.5"/>'
             + line("M3 20.6 L32 17.8 M3.2 21.4 L32.4 18.6", 0.4, "#a89878")
             + f'<path d="M0 0 L30 -2 L31.6 17 L1.6 20 Z" fill="url(#claret)" stroke="{INK}" stroke-width="0.7"/>'
             + '<path d="M2.6 1.4 L28 -0.4 L29.2 15.4 L3.8 17.6 Z" fill="none" stroke="#c9a34e" stroke-width="0.6"/>'
             + f'<g transform="rotate(-4 16 9)">{text(16.4, 11.4, 6, "HYMNS", "#e8cf8a", bold=True)}</g>')
thing("hymn_book", (160, 462, 48, 34), at(168, 470, HYMN_BOOK, 5, 15, 8), reads="hymn book")

CLOCHE = (f'<path d="M2 18 C0 4 8 -3 18 -3 C28 -3 35 4 33 18 Z" fill="url(#felt)" stroke="{INK}" stroke-width="0.7"/>'
          f'<path d="M0 16 C-2 19 -3 22 -2 24 C8 20 28 20 37 24 C38 22 37 19 35 16 C26 14 10 14 0 16 Z" fill="#9a94a2" stroke="{INK}" stroke-width="0.6"/>'
          '<path d="M1 11 C12 13 24 13 34 11 L34 15 C24 17 12 17 1 15 Z" fill="#7d2a2e"/>'
          f'<circle cx="7" cy="13" r="2.8" fill="#e2664f" stroke="{INK}" stroke-width="0.4"/><circle cx="7" cy="13" r="1" fill="#f4c0a0"/>'
          + shine(12, 3, 5, 2, 0.3, -10))
thing("cloche_hat", (552, 522, 64, 46), at(563, 538, CLOCHE, 0, 0, 0, 1.2), reads="cloche hat, hat")

def shawl():
    """A paisley shawl thrown over the pew's back: folded over the top rail, hanging in soft folds to
    a fringe."""
    shape = "M0 0 C14 -3 42 -3 58 0 L60 6 C60 18 58 30 56 38 C44 41 14 41 4 38 C2 30 0 18 0 6 Z"
    folds = "".join(line(f"M{x} 6 C{x - 2} 18 {x + 2} 28 {x} 38", 0.7, "#8a5220") for x in (12, 24, 36, 48))
    paisley = "".join(at(x, y, '<path d="M0 0 c3 -5 8 -2 5 3 c-1.6 3 -6 2 -5 -3 Z" fill="{}" stroke="#1b2638" stroke-width="0.4"/>'
                                '<circle cx="2.6" cy="0.4" r="0.9" fill="#e8cf8a"/>'.format(c), t)
                      for x, y, t, c in ((5, 11, 20, "#2f5d62"), (15, 9, -30, "#7d2a2e"), (25, 12, 40, "#2f5d62"), (35, 9, -10, "#7d2a2e"),
                                         (45, 12, 30, "#2f5d62"), (53, 9, -20, "#7d2a2e"), (9, 21, -40, "#7d2a2e"), (19, 23, 10, "#2f5d62"),
                                         (30, 21, -25, "#7d2a2e"), (41, 23, 35, "#2f5d62"), (51, 21, 0, "#7d2a2e"), (13, 30, 15, "#2f5d62"),
                                         (25, 31, -15, "#7d2a2e"), (37, 30, 25, "#2f5d62"), (48, 31, -35, "#7d2a2e")))
    return (f'<clipPath id="shawlClip"><path d="{shape}"/></clipPath><path d="{shape}" fill="#c8823a" stroke="{INK}" stroke-width="0.7"/>'
            f'<g clip-path="url(#shawlClip)">{paisley}{folds}<path d="M0 3 H60" stroke="#7d2a2e" stroke-width="3"/>'
            '<path d="M0 34 H60" stroke="#7d2a2e" stroke-width="2"/></g>'
            + "".join(f'<path d="M{f(5 + k * 3.6)} {f(38.5 + (k % 2) * 0.6)} v6" stroke="#c8823a" stroke-width="1"/>' for k in range(14)))


thing("shawl", (486, 474, 78, 66), at(494, 483, shawl()), reads="woollen shawl, shawl")

SALTS = (f'<path d="M2 6 H12 V20 C12 22 2 22 2 20 Z" fill="url(#green)" stroke="{INK}" stroke-width="0.6"/>'
         f'<rect x="3.4" y="1" width="7.2" height="5.4" rx="1" fill="url(#silverS)" stroke="{INK}" stroke-width="0.5"/>'
         '<rect x="2.4" y="11" width="9.2" height="5" fill="#efe3c8"/>' + shine(4.4, 14, 0.9, 4, 0.5))
thing("smelling_salts", (206, 446, 38, 50), at(213, 455, SALTS, 0, 0, 0, 1.6), reads="smelling salts, bottle of salts")

EAR_TRUMPET = (f'<path d="M0 2 L26 -6 C34 -10 42 -10 44 -2 C46 6 40 12 32 10 L0 6 Z" fill="url(#brass)" stroke="{INK}" stroke-width="0.7"/>'
               f'<ellipse cx="39" cy="0" rx="5" ry="9" fill="#3a2810" stroke="{INK}" stroke-width="0.6" transform="rotate(-8 39 0)"/>'
               f'<rect x="-8" y="1" width="10" height="4" rx="1.6" fill="#1a1a1e" stroke="{INK}" stroke-width="0.5"/>' + shine(18, -2, 8, 1.4, 0.5, -12))
thing("ear_trumpet", (80, 530, 70, 40), at(94, 550, EAR_TRUMPET, 4), reads="ear trumpet")

PEPPERMINTS = (f'<path d="M0 4 L22 2 L24 22 L2 24 Z" fill="url(#paper)" stroke="{INK}" stroke-width="0.6"/>'
               + "".join(f'<path d="M{f(2 + k * 4.4)} 4 L{f(3 + k * 4.4)} 24" stroke="#c8282a" stroke-width="1.6" opacity="0.8"/>' for k in range(5))
               + f'<path d="M0 4 C6 -2 16 -2 22 2" fill="url(#paper)" stroke="{INK}" stroke-width="0.5"/>'
               + "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="#fdfaf0" stroke="{INK}" stroke-width="0.4"/>'
                         f'<path d="M{x - 2} {y} H{x + 2}" stroke="#c8282a" stroke-width="0.8"/>' for x, y in ((28, 22), (33, 19))))
thing("peppermints", (428, 528, 56, 40), at(436, 536, PEPPERMINTS), reads="peppermints, bag of peppermints")

GALOSH = (f'<path d="M0 12 C0 2 6 0 12 0 C16 0 18 4 22 6 L36 10 C40 12 40 18 36 18 H2 C0 18 0 16 0 12 Z" fill="url(#rubber)" stroke="{INK}" stroke-width="0.6"/>'
          f'<path d="M3 4 C6 1 14 1 18 5 C14 7 6 7 3 4 Z" fill="#c8282a" stroke="{INK}" stroke-width="0.4"/>'
          '<path d="M1 15 H38" stroke="#8a8a92" stroke-width="1"/>' + shine(26, 10, 8, 1.6, 0.55, 14) + shine(8, 10, 3, 1.6, 0.4))
# The pair under the end of the front pew, one toe behind its post.
thing("galoshes", (250, 518, 110, 50), behind("galoshes", at(258, 528, GALOSH, 0, 0, 0, 1.1) + at(292, 536, GALOSH, 8, 0, 0, 1.1), (262, 474, 10, 90)), reads="galoshes")

# ---------------------------------------------------------------- the harmonium

SHEET_MUSIC = (f'<path d="M0 0 H34 V26 H0 Z" fill="url(#paper)" stroke="{INK}" stroke-width="0.6"/>'
               + "".join(f'<path d="M3 {5 + 7 * s + k * 1.2} H31" stroke="#4a3a2a" stroke-width="0.3"/>' for s in range(3) for k in range(5))
               + "".join(f'<circle cx="{6 + k * 5}" cy="{f(7 + 7 * s + (k * 7 + s * 3) % 5 * 0.6)}" r="0.9" fill="#1a1a1e"/>' for s in range(3) for k in range(5))
               + text(17, 3.6, 2.8, "EVENSONG", "#7d2a2e", bold=True))
thing("sheet_music", (560, 372, 54, 40), at(568, 380, SHEET_MUSIC, -3), reads="sheet music")

PINCE_NEZ = (f'<ellipse cx="6" cy="6" rx="6" ry="5" fill="url(#glassG)" stroke="{INK}" stroke-width="1.4"/>'
             f'<ellipse cx="22" cy="6" rx="6" ry="5" fill="url(#glassG)" stroke="{INK}" stroke-width="1.4"/>'
             + line("M12 5 C13 2 15 2 16 5", 1.2, "#c9a34e")
             + line("M0 7 C-6 12 -12 10 -16 14", 0.8, "#1a1a1e"))
thing("pince_nez", (540, 428, 72, 34), at(568, 435, PINCE_NEZ, 0, 0, 0, 1.25), reads="pince-nez, spectacles")

ANCHOR = (f'<circle cx="10" cy="3" r="3" fill="none" stroke="{INK}" stroke-width="2.8"/><circle cx="10" cy="3" r="3" fill="none" stroke="#c9a34e" stroke-width="1.6"/>'
          + rod("M10 6 V30 M3 11 H17", 3.2, "url(#brassH)")
          + f'<path d="M-1 21 C1 34 19 34 21 21 L17 23 C15 28 5 28 3 23 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
          + '<path d="M0 22 L-1 26 L3 24 Z M20 22 L21 26 L17 24 Z" fill="#c9a34e"/>')
thing("brass_anchor", (606, 366, 50, 52), at(618, 374, ANCHOR, 0, 0, 0, 1.25), reads="brass anchor, anchor")

# ---------------------------------------------------------------- the wall on the right of the altar

def wreath():
    leaves = "".join(at(23 + 18 * math.cos(a), 23 + 18 * math.sin(a),
                        '<ellipse cx="0" cy="0" rx="5" ry="2.2" fill="url(#green)" stroke="#1e3a16" stroke-width="0.4"/>', math.degrees(a) + 70)
                     for a in (k * math.pi / 9 for k in range(18)))
    return (f'<circle cx="23" cy="23" r="18" fill="none" stroke="#2a4a1e" stroke-width="6"/>' + leaves
            + f'<path d="M17 40 L13 52 L17 50 L19 54 L22 41 Z M29 40 L33 52 L29 50 L27 54 L24 41 Z" fill="url(#claret)" stroke="{INK}" stroke-width="0.4"/>'
            + f'<circle cx="23" cy="41" r="3" fill="url(#claret)" stroke="{INK}" stroke-width="0.4"/>' + rod("M23 -2 V4", 1.4, "url(#brassH)"))


thing("laurel_wreath", (60, 46, 70, 84), at(70, 58, wreath()), reads="laurel wreath, wreath")

# ---------------------------------------------------------------- the ones that move


def sanctuary_lamp(turn):
    body = (rod("M0 -8 V74", 0.9, "#c9a34e")
            + "".join(f'<circle cx="0" cy="{y}" r="1.2" fill="none" stroke="#7a5a2a" stroke-width="0.6"/>' for y in range(-2, 74, 5))
            + line("M0 74 L-10 86 M0 74 L10 86 M0 74 V86", 0.8, "#c9a34e")
            + f'<path d="M-12 86 H12 L10 90 H-10 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
            + f'<path d="M-9 90 C-10 100 -6 106 0 107 C6 106 10 100 9 90 Z" fill="url(#lampRed)" stroke="{INK}" stroke-width="0.6"/>'
            + '<path d="M0 98 C-2 95 -1 92 0 90 C1 92 2 95 0 98 Z" fill="#fff4c0"/>'
            + f'<circle cx="0" cy="109" r="2.4" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.4"/>'
            + '<circle cx="0" cy="97" r="9" fill="url(#haloG)"/>')
    return at(162, -8, body, turn)


thing("sanctuary_lamp", (130, 0, 66, 122), [sanctuary_lamp(t) for t in (-6, -3, 0, 3, 6)], reads="sanctuary lamp, red lamp")


def model_ship(turn):
    hull = (f'<path d="M0 20 H46 L40 30 H6 Z" fill="url(#jet)" stroke="{INK}" stroke-width="0.6"/>'
            '<path d="M2 22 H44" stroke="#c8282a" stroke-width="1.4"/>'
            f'<rect x="8" y="13" width="30" height="7" fill="url(#ivory)" stroke="{INK}" stroke-width="0.5"/>'
            + "".join(f'<circle cx="{11 + k * 4}" cy="16.5" r="0.9" fill="#1b2638"/>' for k in range(7))
            + "".join(f'<path d="M{x} 13 L{x + 1} 3 H{x + 7} L{x + 7} 13 Z" fill="#d8a848" stroke="{INK}" stroke-width="0.5"/>'
                      f'<rect x="{x + 1}" y="3" width="6" height="2" fill="#1a1a1e"/>' for x in (14, 26))
            + line("M4 20 L6 0 M42 20 L40 0", 0.6, "#5a4a3a") + line("M6 2 L23 -6 L40 2", 0.4, "#8a7a60"))
    return at(420, 0, rod("M0 0 V40", 0.8, "#c9a34e") + at(-23, 40, hull), turn)


thing("model_ship", (388, 0, 66, 82), [model_ship(t) for t in (-3, -1.5, 0, 1.5, 3)], reads="model ship")


def background():
    body = (shell_room()
            + port(220, 140, 24, False) + port(470, 140, 24, True)
            + surplice_peg() + vestry_cupboard() + dossal() + lectern() + altar() + credence() + aisle() + rail()
            + votive_stand() + alms_post() + harmonium()
            + pew(0, 272, 486, 560, False, True) + pew(388, 560, 486, 560, True, False)
            + pew(-10, 262, 560, 620, False, True) + pew(398, 670, 560, 620, True, False)
            + LIGHT + '<rect width="660" height="600" fill="#000" filter="url(#grain)" opacity="0.3"/>')
    with open(os.path.join(room.images, "background.jpg.svg"), "w", encoding="utf-8") as out:
        out.write(room.document(660, 600, (0, 0, 660, 600), body))
    room.write_painted()


# ================================================================== the evidence on Dolbrec's board
# Each drawn in a box of about 100 x 100, as bonus_art.evidence lays it on its card.

EVIDENCE_NOTE = "<!-- Drawn by tools/content/chapel_art.py: change the script and run it again, not this file. -->\n"


def visitors_book_drawing():
    """The visitors' book open at the night: a column of names in black, hers last, in violet."""
    hand = 'font-family="Liberation Serif" font-style="italic"'
    names = "".join(f'<path d="M56 {y} C62 {y - 2} 70 {y + 1} {x} {y - 1}" stroke="#2a2430" stroke-width="0.8" fill="none"/>'
                    for y, x in ((30, 80), (38, 84), (46, 78)))
    return ('<path d="M4 20 L50 26 L96 20 L98 86 L50 92 L2 86 Z" fill="#1b2638" stroke="#0a0e16" stroke-width="1"/>'
            '<path d="M7 18 C22 14 40 16 50 24 V88 C40 82 22 80 7 84 Z" fill="#f6ecd2" stroke="#a89870" stroke-width="0.7"/>'
            '<path d="M93 18 C78 14 60 16 50 24 V88 C60 82 78 80 93 84 Z" fill="#f6ecd2" stroke="#a89870" stroke-width="0.7"/>'
            + "".join(f'<path d="M12 {y} H45 M55 {y} H88" stroke="#c8b488" stroke-width="0.5"/>' for y in range(32, 82, 8))
            + f'<text x="28" y="28" text-anchor="middle" font-family="Liberation Serif" font-size="5" fill="#3a2a1a">VISITORS</text>'
            + "".join(f'<path d="M13 {y} C18 {y - 2} 26 {y + 1} {x} {y - 1}" stroke="#2a2430" stroke-width="0.8" fill="none"/>'
                      for y, x in ((38, 40), (46, 36), (54, 42), (62, 34)))
            + names
            + f'<text x="56" y="61" {hand} font-size="8" fill="#6a3a9a">O. Ferrant</text>'
            + f'<text x="62" y="70" {hand} font-size="6" fill="#6a3a9a">11 o\'clock</text>'
            + '<path d="M52 52 H90" stroke="#7d2a2e" stroke-width="0.6" stroke-dasharray="2 1.4"/>')


def chalk_slate_drawing():
    """The chaplain's boy's slate, its chalk tally of the candles."""
    chalk = 'font-family="Liberation Sans" fill="#f0eee6"'
    return ('<rect x="8" y="16" width="84" height="66" rx="3" fill="#b07a48" stroke="#5a3418" stroke-width="1"/>'
            '<rect x="14" y="22" width="72" height="54" fill="#2e343a"/>'
            + "".join(f'<text x="18" y="{y}" {chalk} font-size="{size}">{words}</text>'
                      for y, size, words in ((33, 7, "Candles"), (45, 6.4, "6 lit at 11"), (54, 6.4, "- for the lady"),
                                             (63, 6.4, "trimmed 11.30"), (72, 6.4, "out 12.20, gone")))
            + '<path d="M16 36 H48" stroke="#f0eee6" stroke-width="0.7"/>'
            + '<rect x="70" y="78" width="16" height="4" rx="1.5" fill="#f4f0e6" transform="rotate(-12 78 80)"/>')


def lace_veil_drawing():
    """Her mantilla of black lace, a scalloped edge and worked roses."""
    shape = "M8 30 C24 18 60 14 92 22 L94 34 C86 44 80 44 74 54 C66 52 60 62 52 66 C46 62 38 72 30 70 C22 66 14 70 8 58 C4 50 4 40 8 30 Z"
    roses = "".join(f'<circle cx="{x}" cy="{y}" r="4.4" fill="none" stroke="#8a7a84" stroke-width="1"/><circle cx="{x}" cy="{y}" r="1.6" fill="#8a7a84"/>'
                    f'<path d="M{x - 7} {y + 5} q5 -3 10 1" stroke="#6a5a64" stroke-width="0.8" fill="none"/>'
                    for x, y in ((22, 40), (40, 32), (58, 30), (76, 30), (32, 54), (50, 46), (68, 42), (46, 60)))
    mesh = "".join(f'<path d="M{k * 6} 10 l30 70" stroke="#4a3a44" stroke-width="0.5"/><path d="M{k * 6 + 30} 10 l-30 70" stroke="#4a3a44" stroke-width="0.5"/>'
                   for k in range(-4, 18))
    scallops = "".join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="none" stroke="#a898a4" stroke-width="0.8"/>'
                       for x, y in ((8, 50), (12, 60), (18, 67), (26, 70), (34, 69), (42, 66), (50, 65), (56, 61), (62, 56), (68, 54),
                                    (74, 52), (80, 46), (86, 40), (92, 34)))
    return (f'<clipPath id="evVeil"><path d="{shape}"/></clipPath><path d="{shape}" fill="#141014" stroke="#050305" stroke-width="1"/>'
            f'<g clip-path="url(#evVeil)">{mesh}{roses}</g>{scallops}'
            '<path d="M10 30 C30 22 60 20 92 22" stroke="#6a5a64" stroke-width="1.2" fill="none"/>')


def jet_beads_drawing():
    """Her beads as they were found: hung over a length of the oak rail, two strands of jet meeting
    in a loop, the jet cross below in its silver edge."""
    rail = ('<rect x="4" y="14" width="92" height="9" rx="3" fill="#b8804a" stroke="#5a3418" stroke-width="0.8"/>'
            '<path d="M5 16 H95" stroke="#f0c890" stroke-width="1" opacity="0.6"/>'
            + "".join(f'<rect x="{x}" y="23" width="6" height="40" rx="2" fill="#9a6234" stroke="#5a3418" stroke-width="0.6"/>'
                      for x in (12, 40, 68, 88)))
    over = [(28 + 8 * k, 13 - 2 * math.sin(k * math.pi / 4)) for k in range(6)]
    left = [(28 + 0.28 * k * k, 20 + 6.4 * k) for k in range(1, 9)]
    right = [(68 - 0.28 * k * k, 20 + 6.4 * k) for k in range(1, 9)]
    chain = [over[0]] + left + [(48, 76)] + list(reversed(right)) + [over[-1]]
    beads = over + left + right + [(48, 76), (48, 82)]
    return (rail
            + f'<path d="M{" L".join(f"{f(x)} {f(y)}" for x, y in chain)}" fill="none" stroke="#b8bcc4" stroke-width="0.9"/>'
            + f'<path d="M{" L".join(f"{f(x)} {f(y)}" for x, y in over)} M48 76 V86" fill="none" stroke="#b8bcc4" stroke-width="0.9"/>'
            + "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="3.3" fill="#101014" stroke="#000" stroke-width="0.5"/>'
                      f'<circle cx="{f(x - 1.1)}" cy="{f(y - 1.2)}" r="1" fill="#fff" opacity="0.8"/>' for x, y in beads)
            + '<path d="M46 86 h4 v5 h5 v3.6 h-5 v9 h-4 v-9 h-5 v-3.6 h5 Z" fill="#101014" stroke="#b8bcc4" stroke-width="0.8"/>')


def evidence_pieces():
    evidence("visitors_book", visitors_book_drawing(), -2, EVIDENCE_NOTE)
    evidence("chalk_slate", chalk_slate_drawing(), 3, EVIDENCE_NOTE)
    evidence("lace_veil", lace_veil_drawing(), -4, EVIDENCE_NOTE)
    evidence("jet_beads", jet_beads_drawing(), 2, EVIDENCE_NOTE)


if __name__ == "__main__":
    os.makedirs(room.images, exist_ok=True)
    if not sys.argv[1:]:
        background()
        evidence_pieces()
    if room.things:
        room.main(sys.argv[1:])
