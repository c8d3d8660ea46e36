#!/usr/bin/env python3
"""Draws Mr Ashcombe's stateroom B-14: its background (content/rooms/ashcombe_room/images/
background.jpg.svg), its things, each in the room picture's coordinates, in the room's light, with its
soft shadow, cropped to what it covers (their places go into the room's objects.ini), its lit shape
on the ship's plan and the evidence pictures of its clues. Run it again after changing it; the
pictures it writes say so at their top.

    python3 tools/content/ashcombe_room_art.py [name ...]

Without names it draws everything; with names, only those things. The room's one strong light is the
green-shaded lamp on the bench; the rest is dim, with the moon at the porthole.
"""
import math
import os
import sys

from bonus_art import PBOX_PAINTS, puzzle_box_small
from room_art import CONTENT, INK, Room, at, common, f, kid_glove, line, rod, shine, text

# The room's light: a faint warm key from the upper left, the bench lamp's hard pool, the moon at
# the porthole, the vignette and the dimming of a room at night.
LIGHT = ('<rect width="660" height="600" fill="url(#ab_warm)"/>'
         '<path d="M156 254 L216 260 L346 352 L108 352 Z" fill="url(#ab_cone)"/>'
         '<circle cx="186" cy="330" r="175" fill="url(#ab_pool)"/>'
         '<circle cx="48" cy="140" r="90" fill="url(#ab_moon)"/>'
         '<rect width="660" height="600" fill="url(#ab_vignette)"/><rect width="660" height="600" fill="#000" opacity="0.3"/>')

room = Room("ashcombe_room", "tools/content/ashcombe_room_art.py", LIGHT)
lin, rad, paint, thing = room.lin, room.rad, room.paint, room.thing

# The light.
rad("ab_warm", [(0, "#ffd89a", 0.12), (1, "#ffd89a", 0)], cx=0.15, cy=0.15, r=0.9)
rad("ab_pool", [(0, "#fff2c8", 0.5), (0.45, "#ffe2a0", 0.3), (0.62, "#f0c070", 0.1), (1, "#f0c070", 0)], cx=0.5, cy=0.5, r=0.5)
lin("ab_cone", [(0, "#fff4d0", 0.22), (1, "#fff4d0", 0.02)], x1=0.2, y1=0, x2=0.5, y2=1)
rad("ab_moon", [(0, "#b8d4f0", 0.22), (1, "#b8d4f0", 0)], cx=0.5, cy=0.5, r=0.5)
rad("ab_vignette", [(0.5, "#000000", 0), (1, "#04060a", 0.55)], cx=0.4, cy=0.5, r=0.8)

# The palette's paints, and the room's own.
room.common("brass", "brassH", "brassBall", "walnut", "walnutH", "oak", "mahogany", "silver", "porcelain",
            "paper", "card", "ivory", "linen", "navy", "teal", "amber", "ebony", "clothTex", "woodTex",
            "paperTex", "kid")
lin("oakTop", [(0, "#b87a46"), (1, "#8a5430")])
lin("steel", [(0, "#f0f4f8"), (0.45, "#a8b2ba"), (1, "#4a545c")], x2=1, y2=1)
lin("steelH", [(0, "#4a545c"), (0.35, "#eef2f6"), (0.65, "#a8b2ba"), (1, "#3a4248")])
lin("glassG", [(0, "#ffffff", 0.85), (0.4, "#c8dce4", 0.55), (1, "#6a8a9a", 0.75)], x2=1, y2=1)
lin("domeGlass", [(0, "#ffffff", 0.75), (0.3, "#d8eaf0", 0.35), (0.7, "#a8c4d0", 0.3), (1, "#ffffff", 0.7)], x2=1, y2=0)
lin("claret", [(0, "#c8505a"), (0.5, "#8a2e34"), (1, "#4a1216")], x2=0.4, y2=1)
lin("green", [(0, "#7ab08a"), (0.5, "#3a7a4a"), (1, "#163a22")], x2=0.4, y2=1)
lin("shadeGreen", [(0, "#5aa070"), (0.45, "#1e6a3a"), (1, "#0a2a16")], x2=1, y2=0.3)
lin("leather", [(0, "#a86a40"), (0.5, "#7a4424"), (1, "#3e1e0e")], x2=0.3, y2=1)
lin("rollCanvas", [(0, "#4a7a58"), (0.5, "#2e5a3e"), (1, "#16301f")], x2=0.3, y2=1)
lin("redLeather", [(0, "#d8504a"), (0.5, "#a02a28"), (1, "#4a0e0c")], x2=0.3, y2=1)
lin("felt", [(0, "#a8825a"), (0.5, "#7a5634"), (1, "#3a2414")], x2=0.4, y2=1)
lin("wool", [(0, "#d8b070"), (0.5, "#a87a3a"), (1, "#5a3a14")], x2=0.5, y2=1)
lin("amberGlass", [(0, "#d89040"), (0.45, "#8a4a14"), (1, "#3a1806")], x2=1, y2=0)
lin("tinRed", [(0, "#e8706a"), (0.5, "#b02a2a"), (1, "#5a1010")], x2=1, y2=0)
lin("tinBlue", [(0, "#7a9ad0"), (0.5, "#2a4a8a"), (1, "#101e40")], x2=1, y2=0)
lin("tinGold", [(0, "#fff0b0"), (0.5, "#d8a840"), (1, "#7a5010")], x2=1, y2=0)
lin("rubber", [(0, "#5a5a5e"), (0.5, "#222226"), (1, "#08080a")], x2=0.4, y2=1)
lin("bristle", [(0, "#f0e0b0"), (1, "#a8885a")])
rad("brassDisc", [(0, "#fff6cc"), (0.5, "#d8b050"), (1, "#7a5418")], cx=0.4, cy=0.35, r=0.7)
paint("woodTexV", '<filter id="woodTexV" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
                  'baseFrequency="0.22 0.012" numOctaves="3" seed="5" result="n"/><feColorMatrix in="n" type="matrix" '
                  'values="0 0 0 0 0.1  0 0 0 0 0.04  0 0 0 0 0.02  0 0 0 0.8 -0.22" result="g"/><feComposite in="g" '
                  'in2="SourceAlpha" operator="in" result="g2"/><feMerge><feMergeNode in="SourceGraphic"/>'
                  '<feMergeNode in="g2"/></feMerge></filter>')


# ================================================================== drawing helpers

def g(transform, body):
    return f'<g transform="{transform}">{body}</g>'


def shape(d, fill, stroke=INK, width=0.7, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{f(width)}" stroke-linejoin="round"{extra}/>'


def gear(cx, cy, r, teeth, paint_="url(#brassDisc)", spokes=4, hub=0.22, turn=0):
    """A brass wheel: teeth round its rim, spokes and a hub."""
    pts = []
    for k in range(teeth * 2):
        a = math.radians(turn + k * 180 / teeth)
        rr = r if k % 2 == 0 else r * 0.84
        a2 = a + math.radians(90 / teeth)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        pts.append((cx + rr * math.cos(a2), cy + rr * math.sin(a2)))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"
    rim = r * 0.66
    out = shape(d, paint_, "#5a4018", 0.5)
    out += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(rim)}" fill="#3a2a10" opacity="0.85"/>'
    for k in range(spokes):
        a = math.radians(turn + 45 + k * 360 / spokes)
        out += line(f"M{f(cx)} {f(cy)} L{f(cx + rim * math.cos(a))} {f(cy + rim * math.sin(a))}", max(1.2, r * 0.16), "url(#brassH)", "butt")
    out += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(rim)}" fill="none" stroke="url(#brassH)" stroke-width="{f(max(1, r * 0.14))}"/>'
    out += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * hub)}" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.4"/>'
    return out


# ================================================================== the room itself (background.jpg.svg)
# The back wall runs from x 96 to the right edge, its top at y 36, the floor meeting it at y 462;
# the left wall comes towards us from x 96 to 0. The bench (the writing table) stands at x 104-380
# under the lamp, the dressing table at 390-514 with its glass, the wardrobe from 514 on (its top is
# under the list of things to find); the bed lies across the lower right, the chair before the bench.

lin("ab_ceiling", [(0, "#2c2820"), (1, "#4a4438")])
lin("ab_paper", [(0, "#5e6a54"), (0.6, "#53604c"), (1, "#46523f")])
lin("ab_paperL", [(0, "#323c2e"), (1, "#434f3c")], x2=1, y2=0)
lin("ab_panelL", [(0, "#24140c"), (1, "#3a2216")], x2=1, y2=0)
lin("ab_carpet", [(0, "#2e3542"), (1, "#1a1f28")])
lin("ab_mirror", [(0, "#7a8a90"), (0.4, "#46565c"), (1, "#1e282c")], x2=1, y2=1)
lin("ab_sky", [(0, "#0a1220"), (0.65, "#1e3450"), (1, "#3a5470")])
lin("ab_sea", [(0, "#1c3440"), (1, "#0a141c")])
room.common(ab_moonDisc="moon")
lin("ab_counterpane", [(0, "#3a4a6a"), (0.5, "#22304a"), (1, "#141c2c")], x2=0.2, y2=1)
lin("ab_valance", [(0, "#1e2a40"), (1, "#0c121c")])
rad("ab_bulb", [(0, "#fffef0"), (0.5, "#fff0b0", 0.9), (1, "#ffd070", 0)], cx=0.5, cy=0.5, r=0.5)
lin("ab_shadow", [(0, "#000000", 0.55), (1, "#000000", 0)])
paint("ab_stripes", '<pattern id="ab_stripes" patternUnits="userSpaceOnUse" width="18" height="18">'
                    '<rect x="0" y="0" width="3" height="18" fill="#6e7a62" opacity="0.45"/>'
                    '<rect x="9" y="0" width="1" height="18" fill="#2e3a28" opacity="0.5"/>'
                    '<circle cx="13.5" cy="9" r="1.1" fill="#8a9676" opacity="0.45"/></pattern>')
paint("ab_carpetPat", '<pattern id="ab_carpetPat" patternUnits="userSpaceOnUse" width="22" height="14">'
                      '<path d="M0 7 L11 0 L22 7 L11 14 Z" fill="none" stroke="#4a5266" stroke-width="1" opacity="0.55"/>'
                      '<circle cx="11" cy="7" r="1.4" fill="#7a2a2e" opacity="0.6"/></pattern>')
room.common("bigShadow", "blur3")
paint("grain", '<filter id="grain" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.9" '
               'numOctaves="2" seed="9" result="n"/><feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  '
               '0 0 0 0 0  0 0 0 0.3 -0.05"/><feComposite in2="SourceAlpha" operator="in"/></filter>')
paint("blur8", '<filter id="blur8" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="8"/></filter>')

PORTHOLE = (48, 142, 20, 27)   # centre and the glass's radii on the left wall


def walls():
    out = ['<rect width="660" height="600" fill="#0e0a08"/>']
    # The deckhead: painted beams going back to the wall's top.
    out.append('<path d="M0 -2 H660 V36 H96 Z" fill="url(#ab_ceiling)"/>')
    for x0, x1 in ((96, 0), (200, 160), (304, 296), (408, 424), (512, 556), (616, 660)):
        out.append(line(f"M{x0} 36 L{x1} -2", 7, "#1e1a14", "butt", 0.7))
    out.append(line("M96 36 H660", 3, "#14100c", "butt"))
    # The back wall: paper above, a picture rail, the dado rail, walnut panels below.
    out.append('<rect x="96" y="36" width="564" height="264" fill="url(#ab_paper)"/>')
    out.append('<rect x="96" y="36" width="564" height="264" fill="url(#ab_stripes)"/>')
    out.append('<rect x="96" y="54" width="564" height="4" fill="#5a3422"/><rect x="96" y="58" width="564" height="1.5" fill="#1c0e08"/>')
    out.append('<rect x="96" y="300" width="564" height="162" fill="url(#walnut)" filter="url(#woodTex)"/>')
    out.append('<rect x="96" y="295" width="564" height="7" fill="#6a4028"/><rect x="96" y="302" width="564" height="2" fill="#1c0e08"/>')
    for x in range(104, 660, 62):
        out.append(f'<rect x="{x}" y="314" width="50" height="128" fill="#4a2a1a" stroke="#1c0e08" stroke-width="1.5"/>'
                   f'<path d="M{x} 442 V314 H{x + 50}" fill="none" stroke="#7a4a30" stroke-width="1.2"/>')
    out.append('<rect x="96" y="450" width="564" height="12" fill="#24140c"/>')
    # The left wall, in shadow.
    out.append('<path d="M0 -2 L96 36 L96 300 L0 322 Z" fill="url(#ab_paperL)"/>')
    out.append('<path d="M0 -2 L96 36 L96 300 L0 322 Z" fill="url(#ab_stripes)" opacity="0.55"/>')
    out.append('<path d="M0 322 L96 300 L96 462 L0 540 Z" fill="url(#ab_panelL)" filter="url(#woodTex)"/>')
    out.append(line("M0 318 L96 296", 6, "#5a3422", "butt") + line("M0 30 L96 56", 3, "#3a2216", "butt"))
    out.append('<path d="M10 346 L84 320 L84 444 L10 506 Z" fill="none" stroke="#1c0e08" stroke-width="1.5"/>')
    out.append(line("M96 36 V462", 2, "#100a06", "butt"))
    # The floor: a plain blue-grey carpet with a small pattern.
    out.append('<path d="M0 540 L96 462 H660 V600 H0 Z" fill="url(#ab_carpet)"/>')
    out.append('<path d="M0 540 L96 462 H660 V600 H0 Z" fill="url(#ab_carpetPat)"/>')
    out.append('<path d="M0 540 L96 462 H660 V476 H92 L0 556 Z" fill="#000" opacity="0.35"/>')
    return "".join(out)

room.painted("picture_rail", "picture rail, rail")
room.painted("carpet", "carpet")


def porthole_opening():
    cx, cy, rx, ry = PORTHOLE
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 22}" ry="{ry + 26}" fill="#a8c8e8" opacity="0.08" filter="url(#blur8)"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#ab_sky)"/>'
            f'<clipPath id="ab_glass"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"/></clipPath>'
            f'<g clip-path="url(#ab_glass)"><circle cx="{cx + 7}" cy="{cy - 14}" r="5.5" fill="url(#ab_moonDisc)"/>'
            f'<rect x="{cx - rx}" y="{cy + 6}" width="{2 * rx}" height="{ry}" fill="url(#ab_sea)"/>'
            f'<path d="M{cx + 2} {cy + 9} h10 M{cx + 4} {cy + 13} h8 M{cx - 1} {cy + 18} h12" stroke="#d8e4f0" stroke-width="1.1" opacity="0.6"/></g>')

room.painted("night", "moon, sea")


def regulator_case():
    """The small wall regulator of his own making: its case, dial and the glass of its pendulum."""
    out = ['<g filter="url(#bigShadow)">'
           '<path d="M336 74 L363 56 L390 74 Z" fill="url(#walnut)" stroke="#1c0e08" stroke-width="1"/>'
           '<rect x="338" y="74" width="50" height="186" rx="2" fill="url(#walnutH)" filter="url(#woodTexV)"/>'
           '<path d="M334 260 H392 L384 272 H342 Z" fill="url(#walnut)"/></g>']
    out.append('<circle cx="363" cy="102" r="19" fill="url(#brass)"/><circle cx="363" cy="102" r="15.5" fill="#f2e8d0"/>')
    for k in range(12):
        a = math.radians(k * 30)
        out.append(line(f"M{f(363 + 12.5 * math.sin(a))} {f(102 - 12.5 * math.cos(a))} L{f(363 + 14.5 * math.sin(a))} {f(102 - 14.5 * math.cos(a))}", 1.2, INK, "butt"))
    out.append(line("M363 102 L363 91", 1.6) + line("M363 102 L371 106", 1.6))
    out.append('<circle cx="363" cy="102" r="1.4" fill="#2a1d14"/>')
    out.append('<rect x="345" y="128" width="36" height="124" fill="#120a06"/>')
    out.append('<rect x="343" y="126" width="40" height="128" fill="none" stroke="url(#brass)" stroke-width="2"/>')
    return "".join(out)

room.painted("regulator", "wall regulator, wall clock")


def shelf():
    """The shelf over the bench, a small case of clock parts at its left end."""
    out = ['<g filter="url(#bigShadow)"><rect x="116" y="198" width="216" height="8" fill="url(#oak)"/>'
           '<path d="M130 206 V222 L146 206 Z M302 206 V222 L318 206 Z" fill="url(#walnut)"/></g>']
    # The case of clock parts: rows of small drawers with brass pulls and paper labels.
    out.append('<g filter="url(#bigShadow)"><rect x="120" y="158" width="54" height="40" fill="url(#mahogany)" stroke="#1c0e08" stroke-width="1"/></g>')
    for row in range(3):
        for col in range(3):
            x, y = 123 + col * 17, 161 + row * 12.3
            out.append(f'<rect x="{f(x)}" y="{f(y)}" width="15" height="10.5" fill="#5a2e1c" stroke="#2a140a" stroke-width="0.6"/>'
                       f'<rect x="{f(x + 3)}" y="{f(y + 1.5)}" width="9" height="3.4" fill="#e8dcb8" opacity="0.8"/>'
                       f'<circle cx="{f(x + 7.5)}" cy="{f(y + 7.4)}" r="1.3" fill="url(#brassBall)"/>')
    return "".join(out)

room.painted("shelf", "shelf")
room.painted("parts_case", "case of little drawers, parts cabinet")


def lamp():
    """The bench lamp: a heavy base, a jointed arm and a green enamelled shade turned down on the work."""
    return ('<g filter="url(#bigShadow)"><ellipse cx="146" cy="334" rx="22" ry="6" fill="url(#ebony)"/>'
            '<rect x="126" y="326" width="40" height="8" rx="3" fill="url(#ebony)"/></g>'
            + rod("M146 328 L138 280", 3.2, "url(#steelH)") + rod("M138 280 L160 248", 3, "url(#steelH)")
            + '<circle cx="138" cy="280" r="3.2" fill="url(#brassBall)"/>'
            + '<ellipse cx="186" cy="258" rx="30" ry="8" transform="rotate(22 186 258)" fill="url(#ab_bulb)"/>'
            + '<path d="M150 236 C158 226 176 228 188 236 L214 258 C204 272 170 266 160 254 Z" fill="url(#shadeGreen)" stroke="#0a2010" stroke-width="1"/>'
            + '<path d="M156 238 C164 232 176 233 184 239" stroke="#a8e0b8" stroke-width="1.6" fill="none" opacity="0.6"/>'
            + '<path d="M160 254 C170 266 204 272 214 258" stroke="#f8f0c8" stroke-width="2" fill="none" opacity="0.9"/>'
            + '<circle cx="158" cy="246" r="2.8" fill="url(#brassBall)"/>'
            + line("M146 334 C120 346 106 340 96 352", 1.4, "#14100c"))

room.painted("bench_lamp", "bench lamp, lamp")


def bench():
    """The writing table, made a bench: its top worn pale where he works, a drawer in its apron."""
    return ('<g filter="url(#bigShadow)">'
            '<path d="M112 318 H372 L380 352 H104 Z" fill="url(#oakTop)" filter="url(#woodTex)"/>'
            '<path d="M104 352 H380 V372 H104 Z" fill="url(#mahogany)"/>'
            '<rect x="108" y="372" width="10" height="98" fill="url(#walnutH)"/><rect x="366" y="372" width="10" height="98" fill="url(#walnutH)"/>'
            '</g>'
            '<path d="M104 352 H380" stroke="#d8a070" stroke-width="1.4" opacity="0.7"/>'
            '<rect x="206" y="356" width="72" height="12" fill="none" stroke="#2a140a" stroke-width="1"/>'
            '<circle cx="242" cy="362" r="2.4" fill="url(#brassBall)"/>'
            # A rack of pegs on the wall behind it, for the tools he hangs up.
            '<rect x="240" y="236" width="92" height="10" fill="url(#oak)" stroke="#3a1c0c" stroke-width="0.8"/>'
            + "".join(f'<circle cx="{x}" cy="241" r="1.8" fill="url(#brassBall)"/>' for x in (252, 276, 300, 322)))

room.painted("bench", "workbench, bench, table")
room.painted("bench_drawer", "drawer")
room.painted("tool_rack", "rack of pegs, tool rack")


def dressing_table():
    return ('<g filter="url(#bigShadow)">'
            # The swing glass on its posts.
            '<rect x="406" y="226" width="6" height="100" fill="url(#walnutH)"/><rect x="494" y="226" width="6" height="100" fill="url(#walnutH)"/>'
            '<ellipse cx="453" cy="228" rx="40" ry="56" fill="url(#walnut)"/></g>'
            '<ellipse cx="453" cy="228" rx="34" ry="50" fill="url(#ab_mirror)"/>'
            '<path d="M430 200 L460 182 M428 232 L474 196" stroke="#d8e8f0" stroke-width="3" opacity="0.18"/>'
            '<circle cx="409" cy="238" r="3" fill="url(#brassBall)"/><circle cx="497" cy="238" r="3" fill="url(#brassBall)"/>'
            '<g filter="url(#bigShadow)">'
            '<path d="M396 324 H508 L514 350 H390 Z" fill="url(#mahogany)" filter="url(#woodTex)"/>'
            '<path d="M390 350 H514 V376 H390 Z" fill="url(#walnut)"/>'
            '<rect x="394" y="376" width="9" height="90" fill="url(#walnutH)"/><rect x="501" y="376" width="9" height="90" fill="url(#walnutH)"/></g>'
            '<path d="M390 350 H514" stroke="#b87050" stroke-width="1.2" opacity="0.6"/>')

room.painted("dressing_table", "dressing table")
room.painted("swing_glass", "swing mirror, mirror")


def wardrobe():
    return ('<g filter="url(#bigShadow)"><rect x="516" y="40" width="150" height="420" fill="url(#walnutH)" filter="url(#woodTexV)"/>'
            '<rect x="510" y="36" width="156" height="10" fill="url(#walnut)"/><rect x="512" y="452" width="154" height="14" fill="#1c0e08"/></g>'
            '<rect x="526" y="52" width="132" height="316" fill="#3a2014" stroke="#1c0e08" stroke-width="2"/>'
            '<rect x="526" y="378" width="132" height="66" fill="#4a2a1a" stroke="#1c0e08" stroke-width="2"/>'
            '<path d="M526 444 V378 H658" fill="none" stroke="#7a4a30" stroke-width="1.2"/>'
            '<rect x="556" y="406" width="20" height="6" rx="3" fill="url(#brass)"/><rect x="610" y="406" width="20" height="6" rx="3" fill="url(#brass)"/>'
            + line("M516 40 V460", 2, "#7a4a30", "butt", 0.6))

room.painted("wardrobe", "wardrobe")


def chair():
    """The plain chair drawn up before the bench, its back to us."""
    return ('<g filter="url(#bigShadow)" transform="translate(0 14)">'
            '<path d="M198 414 H292 L300 434 H190 Z" fill="url(#oak)"/>'
            '<rect x="190" y="434" width="110" height="7" fill="url(#mahogany)"/>'
            '<rect x="194" y="441" width="8" height="98" fill="url(#walnutH)"/><rect x="288" y="441" width="8" height="98" fill="url(#walnutH)"/>'
            '<rect x="208" y="436" width="6" height="72" fill="url(#walnutH)"/><rect x="276" y="436" width="6" height="72" fill="url(#walnutH)"/>'
            '<path d="M202 414 L204 362 C222 352 268 352 286 362 L288 414" fill="none" stroke="#2a160c" stroke-width="9.5"/>'
            '<path d="M202 414 L204 362 C222 352 268 352 286 362 L288 414" fill="none" stroke="#5a3422" stroke-width="7"/>'
            '<path d="M203 410 L205 364 C222 355 250 354 262 355" fill="none" stroke="#8a5a3a" stroke-width="2"/>'
            '<path d="M208 374 H282 M209 394 H281" stroke="#2a160c" stroke-width="6.5"/><path d="M208 374 H282 M209 394 H281" stroke="#5a3422" stroke-width="4.5"/></g>')

room.painted("chair", "chair")


def bed():
    """The bed across the lower right: a navy counterpane, its valance, the pillow cut by the frame."""
    return ('<g filter="url(#bigShadow)">'
            '<path d="M404 478 L660 470 V536 L392 544 Z" fill="url(#ab_counterpane)" filter="url(#clothTex)"/>'
            '<path d="M392 544 L660 536 V570 L388 576 Z" fill="url(#ab_valance)"/>'
            '<path d="M404 478 L392 544 L388 576 L382 570 L386 480 Z" fill="#0c121c"/></g>'
            '<path d="M396 540 L660 532" stroke="#c9a34e" stroke-width="1.4" opacity="0.55"/>'
            + "".join(f'<path d="M{x} {f(544 - (x - 392) * 0.03)} V{f(574 - (x - 392) * 0.022)}" stroke="#060a10" stroke-width="1.5" opacity="0.6"/>' for x in range(410, 660, 26))
            + '<path d="M600 474 C606 462 660 458 660 458 V500 C636 502 612 498 602 490 Z" fill="url(#linen)" stroke="#8a7a60" stroke-width="0.8"/>'
            '<path d="M404 478 L660 470 L660 486 L402 494 Z" fill="url(#linen)" opacity="0.9"/>'
            '<path d="M388 576 L660 570 V600 H384 Z" fill="#05070a" opacity="0.8"/>')

room.painted("bed", "bed")
room.painted("counterpane", "counterpane, bedspread")
room.painted("pillow", "pillow")


def bench_light():
    """The lamp's hard pool on the bench and the wall behind, drawn into the picture once more so the
    bench reads as the one bright place."""
    return ('<path d="M150 250 L214 258 L372 350 H104 Z" fill="#fff0c0" opacity="0.07"/>'
            '<ellipse cx="214" cy="338" rx="120" ry="20" fill="#fff4d0" opacity="0.16" filter="url(#blur8)"/>')


def hooks():
    """The hooks and the bracket things hang from: they stay when the things are found."""
    return ('<circle cx="46" cy="264" r="2.4" fill="url(#brassBall)"/><circle cx="38" cy="189" r="2" fill="url(#brassBall)"/>'
            '<circle cx="434" cy="70" r="2.2" fill="url(#brassBall)"/>'
            '<path d="M60 228 H84" stroke="#2a1d0c" stroke-width="3"/><path d="M60 228 H84" stroke="url(#brassH)" stroke-width="1.8"/>'
            '<ellipse cx="72" cy="228" rx="9" ry="2.4" fill="none" stroke="url(#brass)" stroke-width="1.6"/>'
            '<path d="M64 228 V238 M80 228 V238" stroke="url(#brassH)" stroke-width="1.4"/>')

room.painted("hooks", "hook")
room.painted("bracket", "bracket")


def background():
    body = (walls() + porthole_opening() + hooks() + regulator_case() + shelf() + wardrobe() + dressing_table()
            + bench() + lamp() + chair() + bed() + bench_light())
    # The room's light over everything, then the grain of a painted picture.
    body += LIGHT + '<rect width="660" height="600" fill="#000" filter="url(#grain)" opacity="0.3"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="660" height="600" viewBox="0 0 660 600">{room.note}'
            f'<defs>{room.used_defs(body)}</defs>{body}</svg>\n')


def write_background():
    with open(os.path.join(room.images, "background.jpg.svg"), "w", encoding="utf-8") as out:
        out.write(background())
    room.write_painted()



# ================================================================== the things
# Coordinates are the room picture's; each thing sits where it is drawn. The list of things to find
# covers x 512-660 above y 368: nothing is drawn there but the wall and the wardrobe.

# ---------------------------------------------------------------- the porthole: clouds behind its rim

def rim():
    cx, cy, rx, ry = PORTHOLE
    bolts = "".join(f'<circle cx="{f(cx + (rx + 4.5) * math.cos(math.radians(a)))}" cy="{f(cy + (ry + 4.5) * math.sin(math.radians(a)))}" '
                    f'r="1.4" fill="url(#brassBall)"/>' for a in range(0, 360, 45))
    return (f'<path d="M{cx - rx - 9} {cy} a{rx + 9} {ry + 9} 0 1 0 {2 * rx + 18} 0 a{rx + 9} {ry + 9} 0 1 0 {-2 * rx - 18} 0 Z '
            f'M{cx - rx} {cy} a{rx} {ry} 0 1 1 {2 * rx} 0 a{rx} {ry} 0 1 1 {-2 * rx} 0 Z" fill="url(#brass)" fill-rule="evenodd" '
            f'stroke="#3a2a10" stroke-width="0.8"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 0.8}" ry="{ry + 0.8}" fill="none" stroke="#2a1d0c" stroke-width="1.6"/>' + bolts +
            f'<path d="M{cx - rx - 5} {cy - 10} C{cx - rx - 3} {cy - ry} {cx - 6} {cy - ry - 6} {cx + 4} {cy - ry - 5}" stroke="#fff4c8" '
            f'stroke-width="1.4" fill="none" opacity="0.6"/>')


CLOUDS = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#9ab0c8" opacity="{o}"/>'
                 for x, y, rx, ry, o in ((34, 127, 9, 3, 0.45), (46, 124, 6, 2.2, 0.4), (60, 129, 10, 3, 0.35),
                                        (76, 125, 7, 2.4, 0.45), (90, 130, 11, 3, 0.3), (103, 126, 6, 2, 0.4)))
thing("clouds", (20, 110, 100, 30), CLOUDS, shadow=False, reads="cloud")
thing("porthole", (0, 90, 100, 110), rim(), reads="porthole")

# ---------------------------------------------------------------- the regulator's pendulum (it swings)


def pendulum(angle):
    return g(f"rotate({f(angle)} 363 130)",
             rod("M363 130 V222", 1.6, "url(#steelH)")
             + '<circle cx="363" cy="228" r="9" fill="url(#brassDisc)" stroke="#5a4018" stroke-width="0.6"/>'
             + shine(360, 225, 3.5, 2.2, 0.6, -20) + '<rect x="360" y="127" width="6" height="6" fill="url(#brass)"/>')


thing("pendulum", (340, 120, 46, 124), [pendulum(a) for a in (-6, -4, -1.5, 1.5, 4, 6)], shadow=False, reads="pendulum")

# ---------------------------------------------------------------- the despatch box (its lid lifts) and the account book


def despatch_box(t):
    """The red leather despatch box on the floor by the wall, its lid lifted by t (0 shut, 1 open)."""
    front = ('<path d="M26 500 H118 L122 540 H22 Z" fill="url(#redLeather)" stroke="#2a0808" stroke-width="0.9"/>'
             '<path d="M26 504 H118" stroke="#e8907a" stroke-width="0.8" opacity="0.5"/>'
             '<rect x="64" y="506" width="16" height="12" rx="1.5" fill="url(#brass)" stroke="#3a2a10" stroke-width="0.5"/>'
             '<circle cx="72" cy="512" r="1.6" fill="#1a1008"/><path d="M72 512 V515.5" stroke="#1a1008" stroke-width="1"/>'
             '<path d="M36 540 V544 M108 540 V544" stroke="#1a0a04" stroke-width="3"/>'
             + text(72, 533, 5.4, "L. A.", "#e8cf8a", bold=True))
    if t == 0:
        lid = ('<path d="M30 488 H114 L118 500 H26 Z" fill="url(#claret)" stroke="#2a0808" stroke-width="0.9"/>'
               '<path d="M60 488 C60 480 84 480 84 488" stroke="url(#brass)" stroke-width="2.6" fill="none"/>')
        return lid + front
    # The lid swings up and back about its rear edge; the inside shows dark, lined in green baize.
    h = 12 + 34 * t
    inside = ('<path d="M30 488 H114 L118 500 H26 Z" fill="#1e3a26" stroke="#2a0808" stroke-width="0.9"/>'
              '<path d="M34 490 H110 L113 498 H31 Z" fill="#2f5a3a"/>')
    lid = (f'<path d="M30 488 H114 L{f(114 - 2 * t)} {f(488 - h)} H{f(30 + 2 * t)} Z" fill="url(#claret)" stroke="#2a0808" stroke-width="0.9"/>'
           f'<path d="M34 {f(488 - h + 3)} H110" stroke="#e8907a" stroke-width="0.8" opacity="{f(0.3 + 0.4 * t)}"/>')
    return inside + lid + front


thing("despatch_box", (10, 430, 126, 120), [despatch_box(k / 5) for k in range(6)], reads="despatch box, red box")

LEDGER = ('<path d="M0 6 L50 0 L56 18 L6 25 Z" fill="url(#ab_ledger)" stroke="#1a0a04" stroke-width="0.7"/>'
          '<path d="M6 25 L56 18 L56 21 L6 28 Z" fill="#efe3c8" stroke="#6a5a3a" stroke-width="0.4"/>'
          '<path d="M1 8 L4 26 M8 5.2 L12 23.2" stroke="#2a120a" stroke-width="1.6"/>'
          '<rect x="22" y="8" width="20" height="8" transform="rotate(-8 32 12)" fill="#e8cf8a" stroke="#5a4018" stroke-width="0.4"/>'
          '<path d="M24.5 11.8 L39 9.8 M25 14.2 L36 12.7" stroke="#5a3a10" stroke-width="0.8"/>')
lin("ab_ledger", [(0, "#3a6a4a"), (0.5, "#1e4a2e"), (1, "#0e2616")], x2=1, y2=1)
thing("account_book", (20, 470, 110, 50), at(42, 474, LEDGER, -4, 28, 14), reads="account book, ledger")

# ---------------------------------------------------------------- the dressing table's drawer and the chemist's carton


def dt_drawer(t):
    grow = 2.2 * t
    top = 351 + 13 * t
    left, right = 398 - grow, 506 + grow
    parts = []
    if t > 0:
        parts.append('<rect x="398" y="351" width="108" height="23" fill="#100604"/>')
        parts.append(f'<path d="M400 352.5 H504 L{f(right - 1.5)} {f(top)} H{f(left + 1.5)} Z" fill="url(#oak)"/>')
        parts.append(f'<path d="M398 351 L{f(left)} {f(top)} H{f(left + 2.5)} L400.5 351 Z M506 351 L{f(right)} {f(top)} H{f(right - 2.5)} L503.5 351 Z" fill="#5a3020"/>')
    parts.append(f'<rect x="{f(left)}" y="{f(top)}" width="{f(right - left)}" height="{f(23 + grow)}" fill="url(#mahogany)" stroke="#2a140c" stroke-width="1.4"/>')
    parts.append(f'<path d="M{f(left + 1.5)} {f(top + 1.6)} H{f(right - 1.5)}" stroke="#c0785a" stroke-width="0.9" opacity="0.6"/>')
    for x in (428, 476):
        parts.append(f'<rect x="{f(x - 7 - grow / 2)}" y="{f(top + 9 + grow / 2)}" width="{f(14 + grow)}" height="{f(4 + 0.4 * t)}" rx="2" fill="url(#brass)"/>')
    return "".join(parts)


thing("dt_drawer", (380, 340, 140, 70), [dt_drawer(k / 5) for k in range(6)], shadow=[False, True, True, True, True, True], reads="drawer")

CARTON = ('<path d="M0 8 L40 4 L44 20 L4 25 Z" fill="#f4ecd8" stroke="#5a4a30" stroke-width="0.7"/>'
          '<path d="M0 8 L40 4 L38 1 L1.5 4.8 Z" fill="#ddd0b0" stroke="#5a4a30" stroke-width="0.5"/>'
          '<path d="M6 9.5 L20 8 L23 21 L9 22.5 Z M22 7.8 L36 6.4 L39 19 L25 20.6 Z" fill="#d8ccb0" opacity="0.7"/>'
          '<path d="M5 10 L21 8.2 L24 22 L8 23.6 Z" fill="#3a2a1a" opacity="0.35"/>'
          '<path d="M23 8 L38 6.3 L41 19.5 L26 21.2 Z" fill="#3a2a1a" opacity="0.35"/>'
          '<rect x="12" y="11" width="22" height="9" transform="rotate(-6 23 15.5)" fill="#ffffff" stroke="#2f5d62" stroke-width="0.7"/>'
          '<path d="M14.6 13.6 L31.6 11.8" stroke="#7d2a2e" stroke-width="1.1"/><path d="M15 16.3 L31 14.6 M15.3 18.4 L27 17.2" stroke="#3a3a44" stroke-width="0.6"/>')
thing("digitalis_carton", (400, 350, 80, 45), at(428, 357, CARTON, -3, 22, 14, 1.1), reads="chemist's carton, carton")

# ---------------------------------------------------------------- the tool roll on the bench, and its files


def file_tool(turn=0, scale=1.0):
    """A flat file: a broad blade cut both ways, tapering to its tip, on a wooden handle."""
    body = ('<path d="M0 -2.4 L22 -2 L30 -0.6 L30 0.6 L22 2 L0 2.4 Z" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.5"/>'
            + "".join(f'<path d="M{1.5 + 1.8 * k} -2 l1 {f(4 - 0.1 * k)} M{2.5 + 1.8 * k} -2 l-1 {f(4 - 0.1 * k)}" stroke="#3a4048" '
                      f'stroke-width="0.35"/>' for k in range(15))
            + '<path d="M0 0 H-6" stroke="#6a7078" stroke-width="1.2"/>'
            '<path d="M-6 -2.8 H-22 C-24 -2.8 -25 -1.4 -25 0 C-25 1.4 -24 2.8 -22 2.8 H-6 Z" fill="url(#oak)" stroke="#3a1c0c" stroke-width="0.6"/>'
            '<rect x="-8" y="-3.2" width="2.6" height="6.4" fill="url(#brass)"/>')
    return g(f"rotate({f(turn)}) scale({f(scale)})", body)


# A roll of green canvas laid open on the bench, its pockets stitched in tan, the rolled end and its
# leather tie at the right: green, so that it reads as a roll and not as the bench's own wood.
ROLL = ('<path d="M246 318 H336 L340 334 H242 Z" fill="url(#rollCanvas)" stroke="#0e1e14" stroke-width="0.8"/>'
        '<path d="M245 321.5 H337.5" stroke="#d8b878" stroke-width="0.7" stroke-dasharray="2 1.4"/>'
        + "".join(f'<path d="M{258 + 22 * k} 320 L{256 + 22.6 * k} 333" stroke="#d8b878" stroke-width="0.8" stroke-dasharray="1.6 1.2"/>'
                  for k in range(4))
        + '<path d="M242 334 H340 L341 338 H241 Z" fill="#14281c"/>'
        '<path d="M336 317 C347 316 352 326 349 335 L340 335 Z" fill="#1e3a28" stroke="#0e1e14" stroke-width="0.7"/>'
        '<path d="M340 320 C345 321 347 327 345 333" stroke="#4a7a58" stroke-width="1" fill="none"/>'
        '<path d="M336 326 C344 330 352 328 356 332" stroke="#c8a070" stroke-width="1.4" fill="none"/>')


def roll_file(k):
    return at(248 + 22.3 * k, 326, file_tool(-82, 0.62))


thing("tool_roll", (232, 290, 130, 56), [ROLL, roll_file(0), roll_file(1), roll_file(2)], shadow=[True, False, False, False], reads="tool roll, roll")
thing("file1", (330, 528, 70, 40), at(364, 548, file_tool(-16, 1.25)), reads="file")
thing("file2", (296, 220, 56, 96), at(325, 262, file_tool(76, 1.4)), reads="file")
thing("file3", (492, 500, 88, 50), at(534, 524, file_tool(-14, 1.25)), reads="file")

# ---------------------------------------------------------------- the skeleton clock on the shelf and its glass dome


def skeleton_clock():
    out = ['<path d="M204 198 H250 L248 190 H206 Z" fill="url(#mahogany)" stroke="#1c0e08" stroke-width="0.7"/>'
           '<ellipse cx="227" cy="190" rx="21" ry="3" fill="#7a4a30"/>']
    out.append(rod("M214 188 L220 156 M240 188 L234 156", 1.4, "url(#brassH)"))
    out.append(rod("M216 170 H238", 1.2, "url(#brassH)"))
    out.append(gear(227, 176, 8, 14))
    out.append('<circle cx="227" cy="160" r="7" fill="#f2e8d0" stroke="url(#brass)" stroke-width="1.6"/>')
    out.append(line("M227 160 L227 155.5", 1) + line("M227 160 L230.5 161.5", 1))
    return "".join(out)


def dome(cx, base, s=1.0):
    """A bell jar of glass: see-through, its rim, edges and shine solid, so that it shows over anything."""
    w, h = 22 * s, 44 * s
    return (f'<path d="M{f(cx - w)} {f(base)} V{f(base - h + w)} A{f(w)} {f(w)} 0 0 1 {f(cx + w)} {f(base - h + w)} V{f(base)} Z" '
            f'fill="url(#domeGlass)" stroke="#dceaf0" stroke-width="{f(1.3 * s)}"/>'
            f'<path d="M{f(cx - w + 4 * s)} {f(base - 4 * s)} V{f(base - h + w)} A{f(w - 4 * s)} {f(w - 4 * s)} 0 0 1 {f(cx - 3 * s)} {f(base - h + 4.5 * s)}" '
            f'stroke="#ffffff" stroke-width="{f(2.4 * s)}" fill="none"/>'
            f'<path d="M{f(cx + w - 4 * s)} {f(base - 6 * s)} V{f(base - h + w + 4 * s)}" stroke="#f4fafc" stroke-width="{f(1.4 * s)}"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(base)}" rx="{f(w)}" ry="{f(3 * s)}" fill="none" stroke="#c8dce4" stroke-width="{f(1.8 * s)}"/>'
            f'<circle cx="{f(cx)}" cy="{f(base - h - 1.2 * s)}" r="{f(2.2 * s)}" fill="#e8f4f8" stroke="#8aa0ac" stroke-width="0.5"/>')


thing("skeleton_clock", (196, 140, 64, 64), [skeleton_clock(), dome(227, 191, 1.0)], shadow=[True, False], reads="skeleton clock, clock for a bell jar")
lin("ab_domeOnBed", [(0, "#ffffff", 0.85), (0.5, "#c8dce4", 0.55), (1, "#ffffff", 0.8)], x2=1, y2=0)
thing("glass_dome", (420, 460, 70, 70), g("rotate(-78 452 500)", dome(452, 512, 0.95)), reads="bell jar, glass dome")

# ---------------------------------------------------------------- the collar box on the dressing table and its stud

COLLAR_BOX = ('<ellipse cx="484" cy="340" rx="17" ry="5" fill="#2a140a"/>'
              '<path d="M467 330 V340 A17 5 0 0 0 501 340 V330 Z" fill="url(#leather)" stroke="#2a1206" stroke-width="0.7"/>'
              '<ellipse cx="484" cy="330" rx="17" ry="5" fill="#3a1e10" stroke="#2a1206" stroke-width="0.7"/>'
              '<ellipse cx="484" cy="330.5" rx="14" ry="3.6" fill="#c8b890"/>'
              '<path d="M468 328 C466 316 476 310 486 311 C496 312 503 318 501 326" fill="url(#leather)" stroke="#2a1206" stroke-width="0.7"/>'
              '<path d="M470 326 C470 318 478 314 486 314.5" stroke="#d8a070" stroke-width="1" fill="none" opacity="0.6"/>'
              '<path d="M467 336 A17 5 0 0 0 501 336" stroke="#e8cf8a" stroke-width="0.9" fill="none"/>')


def stud(cx, cy, s=1.0):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy + 3.2 * s)}" rx="{f(4.6 * s)}" ry="{f(1.8 * s)}" fill="url(#brassDisc)" stroke="#5a4018" stroke-width="0.4"/>'
            f'<rect x="{f(cx - 1 * s)}" y="{f(cy - 1.2 * s)}" width="{f(2 * s)}" height="{f(4.4 * s)}" fill="url(#brassH)"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy - 2 * s)}" rx="{f(3.6 * s)}" ry="{f(2.4 * s)}" fill="#fffaf0" stroke="#8a7a5a" stroke-width="0.5"/>'
            f'<ellipse cx="{f(cx - 1 * s)}" cy="{f(cy - 2.6 * s)}" rx="{f(1.2 * s)}" ry="{f(0.7 * s)}" fill="#ffffff"/>')


thing("collar_box", (456, 300, 60, 52), [COLLAR_BOX, stud(484, 329, 1.2)], shadow=[True, False], reads="collar box")
thing("collar_stud", (136, 470, 40, 40), stud(154, 490, 2.6), reads="collar stud, stud")

# ---------------------------------------------------------------- the dressing gown over the chair and the glove under it

GOWN_BODY = ("M204 356 C220 346 268 346 286 356 L292 380 C298 410 300 440 302 466 C290 472 280 468 270 474 "
             "C258 468 246 472 236 476 C224 470 212 474 200 468 C196 440 196 404 198 376 Z")
SLEEVE = "M200 362 C190 370 184 400 180 440 C178 456 180 466 184 474 L200 476 C198 456 200 420 206 384 Z"
GOWN = (shape(SLEEVE, "url(#claret)", "#2a0608", 0.9) + shape(SLEEVE, "url(#ab_paisley)", "none", 0, ' opacity="0.8"')
        + '<path d="M181 462 L201 464 L200 476 L183 474 Z" fill="#2a1838" stroke="#2a0608" stroke-width="0.6"/>'
        + shape(GOWN_BODY, "url(#claret)", "#2a0608", 0.9) + shape(GOWN_BODY, "url(#ab_paisley)", "none", 0, ' opacity="0.8"')
        # The shawl collar, quilted navy silk with a gold piping, lying over the chair's back rail.
        + '<path d="M206 356 C222 348 266 348 284 356 L276 372 C262 366 228 366 214 372 Z" fill="url(#navy)" stroke="#0a0e18" stroke-width="0.7"/>'
        + '<path d="M214 372 C228 366 262 366 276 372 L262 440 C256 446 250 450 246 452 C240 446 232 430 214 372 Z" fill="#3a0a10" opacity="0.45"/>'
        + '<path d="M214 372 C224 400 236 430 246 452 M276 372 C270 400 262 430 246 452" stroke="url(#navy)" stroke-width="6" fill="none"/>'
        + '<path d="M210 371 C222 402 236 432 246 455 M280 371 C272 402 262 432 246 455" stroke="#e8cf8a" stroke-width="0.9" fill="none"/>'
        + '<path d="M206 356 C222 348 266 348 284 356" stroke="#e8cf8a" stroke-width="1" fill="none"/>'
        + '<path d="M212 388 C214 420 214 450 210 470 M282 386 C286 420 288 450 290 466" stroke="#3a0a0e" stroke-width="2.2" fill="none" opacity="0.5"/>'
        # The cord, hanging from a loop at the waist.
        + '<path d="M228 432 C240 438 254 438 266 432" stroke="#e8cf8a" stroke-width="3.2" fill="none"/>'
        + '<path d="M252 437 C250 450 256 462 252 474 M258 437 C262 450 260 462 264 470" stroke="#e8cf8a" stroke-width="2.2" fill="none"/>'
        + '<path d="M249 473 L255 473 L256 482 L248 482 Z M261 469 L267 469 L268 478 L260 478 Z" fill="#e8cf8a" stroke="#8a6a28" stroke-width="0.5"/>')
paint("ab_paisley", '<pattern id="ab_paisley" patternUnits="userSpaceOnUse" width="16" height="16">'
                    '<path d="M8 3 C12 3 13 8 9 10 C7 11 8 13 6 13 C3 12 3 6 8 3 Z" fill="#d8a070" opacity="0.35"/>'
                    '<circle cx="13" cy="13" r="1.2" fill="#2f5d62" opacity="0.5"/></pattern>')
thing("dressing_gown", (166, 344, 150, 165), g("translate(0 14)", GOWN), reads="dressing gown")

# The fellow of the glove found in the library: the same grey kid, the other hand.
GLOVE = g("translate(100 0) scale(-1 1)", kid_glove())
thing("grey_glove", (200, 410, 96, 60), at(282, 426, GLOVE, 78, 0, 0, 0.42), reads="grey glove, glove")

# ---------------------------------------------------------------- the chamois on the bench and the tin of watch screws under it

CHAMOIS = ('<path d="M202 342 C208 334 226 332 236 335 C244 333 252 337 250 344 C252 350 246 356 238 354 '
           'C228 358 212 358 206 354 C200 352 198 346 202 342 Z" fill="url(#ab_chamois)" stroke="#6a4a18" stroke-width="0.7"/>'
           '<path d="M208 340 C216 344 228 344 236 340 M212 350 C220 348 232 350 242 347" stroke="#a87a30" stroke-width="0.9" fill="none" opacity="0.7"/>'
           + shine(220, 338, 8, 1.6, 0.35, -4))
lin("ab_chamois", [(0, "#fff0b0"), (0.6, "#e8c870"), (1, "#b08a3a")], x2=0.5, y2=1)
thing("chamois", (180, 314, 92, 56), g("translate(226 345) scale(1.28 1.2) translate(-226 -345)", CHAMOIS), reads="chamois, chamois leather, polishing cloth")

SCREW_TIN = ('<ellipse cx="0" cy="5" rx="13" ry="4.6" fill="#2a2a30"/>'
             '<path d="M-13 0 V5 A13 4.6 0 0 0 13 5 V0 Z" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.6"/>'
             '<ellipse cx="0" cy="0" rx="13" ry="4.6" fill="#c8d4dc" stroke="#2a3038" stroke-width="0.6"/>'
             '<ellipse cx="0" cy="0" rx="10.6" ry="3.4" fill="#e8f0f4" opacity="0.8"/>'
             + "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="0.9" fill="#4a4a52"/>' for x, y in ((-5, -0.6), (-2, 1), (1.5, -1.2), (4, 0.8), (6.5, -0.2), (-7, 0.9), (0, 0.2)))
             + shine(-4, -1.6, 4, 1, 0.6))
thing("screw_tin", (202, 326, 52, 34), at(224, 343, SCREW_TIN, scale=1.3) + at(241, 349, '<circle r="1.4" fill="#3a3a42"/><path d="M-1 0 H1" stroke="#c8d0d8" stroke-width="0.4"/>'), reads="watch screws, tin of screws")

# ---------------------------------------------------------------- the shellac and its brush

SHELLAC = ('<ellipse cx="0" cy="22" rx="11" ry="3.6" fill="#2a140a"/>'
           '<path d="M-11 6 V22 A11 3.6 0 0 0 11 22 V6 Z" fill="url(#tinGold)" stroke="#4a3010" stroke-width="0.6"/>'
           '<rect x="-11" y="10" width="22" height="8" fill="#7d2a2e"/>'
           '<path d="M-9 12.4 H9 M-7 15.4 H7" stroke="#e8cf8a" stroke-width="0.8"/>'
           '<ellipse cx="0" cy="6" rx="11" ry="3.6" fill="#6a3a10" stroke="#4a3010" stroke-width="0.6"/>'
           '<ellipse cx="0" cy="6.4" rx="8.6" ry="2.4" fill="#b0601c"/>'
           '<path d="M-4 6 L-16 -22" stroke="#2a1206" stroke-width="4.2" stroke-linecap="round"/>'
           '<path d="M-4 6 L-16 -22" stroke="url(#oak)" stroke-width="3" stroke-linecap="round"/>'
           '<path d="M-3.2 5.4 L-5.6 0.2" stroke="#c8c8d0" stroke-width="3.4"/>'
           '<path d="M-2.4 7.2 L-3.6 4.6" stroke="#c8702a" stroke-width="3.2" stroke-linecap="round"/>'
           + shine(-7, 18, 2, 4, 0.4))
thing("shellac_tin", (290, 270, 50, 70), at(314, 310, SHELLAC, scale=1.05), reads="shellac varnish, tin of shellac")

# ---------------------------------------------------------------- the bench and its tools

VICE = ('<rect x="0" y="0" width="34" height="11" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.7"/>'
        '<rect x="2" y="-8" width="9" height="9" fill="#4a5a68" stroke="#2a3038" stroke-width="0.6"/>'
        '<rect x="23" y="-8" width="9" height="9" fill="#4a5a68" stroke="#2a3038" stroke-width="0.6"/>'
        '<path d="M11 -4 H23" stroke="#8a949c" stroke-width="2"/>'
        '<rect x="12" y="11" width="10" height="24" fill="url(#steel)" stroke="#2a3038" stroke-width="0.6"/>'
        '<path d="M8 38 H26" stroke="#2a3038" stroke-width="4.4" stroke-linecap="round"/><path d="M8 38 H26" stroke="url(#steelH)" stroke-width="3" stroke-linecap="round"/>'
        '<path d="M17 35 V41" stroke="#2a3038" stroke-width="3"/>'
        '<path d="M36 3 H50" stroke="#2a3038" stroke-width="3.4" stroke-linecap="round"/><path d="M36 3 H50" stroke="url(#steelH)" stroke-width="2.2" stroke-linecap="round"/>'
        '<circle cx="50" cy="3" r="2.4" fill="url(#brassBall)"/>' + shine(8, 3, 5, 1.4, 0.5))
thing("bench_vice", (320, 300, 70, 70), at(332, 322, VICE, scale=0.95), reads="bench vice, vice")

LOUPE = ('<path d="M0 0 L14 -2 L16 12 L2 14 Z" fill="url(#ebony)" stroke="#000" stroke-width="0.6"/>'
         '<ellipse cx="15" cy="5" rx="2.4" ry="7" fill="#3a3a40" stroke="#000" stroke-width="0.5"/>'
         '<ellipse cx="0.8" cy="7" rx="3.2" ry="7.6" fill="url(#glassG)" stroke="#c8c8d0" stroke-width="0.8"/>'
         '<path d="M3 1.5 L12 0.2" stroke="#8a8a94" stroke-width="1" opacity="0.8"/>')
thing("loupe", (258, 326, 40, 34), at(270, 334, LOUPE, 14, 8, 6, 1.1), reads="loupe, eyeglass")

def spiral(cx, cy, turns, r0, r1, squash=0.55):
    pts = []
    for k in range(int(turns * 36) + 1):
        a = math.radians(k * 10)
        r = r0 + (r1 - r0) * k / (turns * 36)
        pts.append((cx + r * math.cos(a), cy + r * squash * math.sin(a)))
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)


thing("mainspring", (170, 326, 56, 32),
      line(spiral(193, 342, 4.2, 2, 14.5), 3, "#1a2026") + line(spiral(193, 342, 4.2, 2, 14.5), 1.9, "url(#steelH)")
      + line("M206 342 C212 343 216 346 218 350", 2.6, "#1a2026") + line("M206 342 C212 343 216 346 218 350", 1.6, "#c8d0d8")
      + '<circle cx="219" cy="350.5" r="1.6" fill="none" stroke="#c8d0d8" stroke-width="0.9"/>', reads="mainspring, coiled spring")

HAMMER = ('<rect x="-2.6" y="0" width="5.2" height="42" rx="2" fill="url(#ebony)" stroke="#000" stroke-width="0.6"/>'
          '<path d="M-12 40 H12 V49 H-12 Z" fill="url(#brass)" stroke="#5a4018" stroke-width="0.7"/>'
          '<path d="M-12 40 C-15.5 41.5 -15.5 47.5 -12 49" fill="#e8c870" stroke="#5a4018" stroke-width="0.5"/>'
          '<path d="M12 40 C15.5 41.5 15.5 47.5 12 49" fill="#8a6420" stroke="#5a4018" stroke-width="0.5"/>'
          '<path d="M-11 42 H11" stroke="#fff2c4" stroke-width="1.2" opacity="0.8"/>'
          '<circle cx="0" cy="3.4" r="1.8" fill="#c8c8d0"/>')
thing("brass_hammer", (236, 230, 36, 74), at(252, 238, HAMMER), reads="brass hammer, hammer")

PLIERS = ('<path d="M-2 0 C-3 10 -6 20 -7 30 L-4 30 C-2 20 0 12 0.5 4 Z" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.6"/>'
          '<path d="M2 0 C3 10 6 20 7 30 L4 30 C2 20 0 12 -0.5 4 Z" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.6"/>'
          '<path d="M-7 30 C-8 38 -9 44 -9 50 L-5 50 C-5 44 -4 38 -4 30 Z M7 30 C8 38 9 44 9 50 L5 50 C5 44 4 38 4 30 Z" '
          'fill="url(#claret)" stroke="#2a0608" stroke-width="0.6"/>'
          '<circle cx="0" cy="8" r="2.2" fill="url(#steel)" stroke="#2a3038" stroke-width="0.5"/>')
thing("pliers", (258, 232, 36, 80), at(276, 240, PLIERS, scale=1.18), reads="pliers")

CALLIPERS = ('<rect x="-14" y="0" width="28" height="5" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.6"/>'
             '<path d="M-12 5 V34 L-8 40 L-9 5 Z M10 5 V32 L14 38 L13 5 Z" fill="url(#steel)" stroke="#2a3038" stroke-width="0.6"/>'
             + "".join(f'<path d="M{-12 + 2.4 * k} 0 V{2 if k % 2 else 3}" stroke="#2a3038" stroke-width="0.4"/>' for k in range(11))
             + '<circle cx="0" cy="-2" r="2.4" fill="none" stroke="#8a949c" stroke-width="1.2"/>')
thing("callipers", (280, 232, 40, 66), at(299, 243, CALLIPERS, 3, 0, 20), reads="callipers")


BRUSH = ('<path d="M0 0 H30 C33 0 35 2 35 4.5 C35 7 33 9 30 9 H0 Z" fill="url(#ebony)" stroke="#000" stroke-width="0.6"/>'
         '<path d="M1 9 H31 L30 15 H2 Z" fill="#f4ecd8" stroke="#6a5a40" stroke-width="0.4"/>'
         + "".join(f'<path d="M{3 + 2.6 * k} 9.5 V14.5" stroke="#a89878" stroke-width="0.5"/>' for k in range(11))
         + '<path d="M-16 2.6 H0 V6.4 H-16 C-18 6.4 -18 2.6 -16 2.6 Z" fill="url(#ebony)" stroke="#000" stroke-width="0.6"/>'
         + '<circle cx="-14" cy="4.5" r="1.2" fill="url(#brassBall)"/>' + shine(12, 2.5, 9, 1.2, 0.45))
thing("bench_brush", (100, 334, 60, 30), at(122, 338, BRUSH, 6, 10, 6, 0.95), reads="bench brush, brush")


def balance_frame(angle):
    """The movement he is cleaning, on its stand under the lamp: two brass plates, the great balance
    wheel swinging this way and that, its hairspring breathing with it."""
    out = ['<path d="M192 336 H238 L234 328 H196 Z" fill="url(#mahogany)" stroke="#1c0e08" stroke-width="0.6"/>']
    out.append(rod("M200 328 L203 280 M230 328 L227 280", 1.6, "url(#brassH)"))
    out.append('<path d="M198 300 C198 282 232 282 232 300 L230 318 H200 Z" fill="url(#brass)" stroke="#5a4018" stroke-width="0.7" opacity="0.95"/>')
    out.append(gear(222, 312, 6, 12, spokes=3))
    out.append(gear(207, 314, 4.5, 10, spokes=3))
    out.append('<circle cx="215" cy="294" r="13" fill="#3a2a10" opacity="0.55"/>')
    out.append(line(spiral(215, 294, 3, 1.2, 5.2, 1.0), 0.5, "#c8d8e8"))
    a = math.radians(angle)
    for k in range(3):
        b = a + k * 2 * math.pi / 3
        out.append(line(f"M215 294 L{f(215 + 11.5 * math.cos(b))} {f(294 + 11.5 * math.sin(b))}", 1.6, "url(#brassH)", "butt"))
    out.append('<circle cx="215" cy="294" r="12" fill="none" stroke="#2a1d0c" stroke-width="3.6"/>')
    out.append('<circle cx="215" cy="294" r="12" fill="none" stroke="url(#brass)" stroke-width="2.4"/>')
    for k in range(6):
        b = a + k * math.pi / 3
        out.append(f'<circle cx="{f(215 + 12 * math.cos(b))}" cy="{f(294 + 12 * math.sin(b))}" r="1.1" fill="#fff2c4"/>')
    out.append('<circle cx="215" cy="294" r="2" fill="#c02a3a" stroke="#5a0a10" stroke-width="0.4"/>')
    return "".join(out)


thing("balance_wheel", (186, 270, 60, 72), [balance_frame(a) for a in (-60, -36, -12, 12, 36, 60)], reads="balance wheel")

# ---------------------------------------------------------------- wheels from a clock, three of them about the room

thing("cogwheel1", (312, 458, 44, 36), g("translate(334 476) scale(1 0.6) translate(-334 -476)", gear(334, 476, 13, 16)), reads="cogwheel, gear wheel")
thing("cogwheel2", (116, 548, 48, 42), g("translate(140 570) scale(1 0.62) translate(-140 -570)", gear(140, 570, 15, 18, turn=8)), reads="cogwheel, gear wheel")
thing("cogwheel3", (458, 432, 48, 38), g("translate(481 452) scale(1 0.62) translate(-481 -452)", gear(481, 452, 14, 16, turn=4)), reads="cogwheel, gear wheel")


# ---------------------------------------------------------------- the shelf: the carriage clock, ink, snuff

CARRIAGE = ('<rect x="-15" y="0" width="30" height="36" fill="url(#brass)" stroke="#5a4018" stroke-width="0.8"/>'
            '<rect x="-12" y="4" width="24" height="24" fill="url(#glassG)" stroke="#7a5a2a" stroke-width="0.6"/>'
            '<circle cx="0" cy="14" r="9.4" fill="#f6eedb" stroke="#8a6a28" stroke-width="0.7"/>'
            + "".join(f'<path d="M{f(8 * math.sin(math.radians(a)))} {f(14 - 8 * math.cos(math.radians(a)))} L{f(9.2 * math.sin(math.radians(a)))} {f(14 - 9.2 * math.cos(math.radians(a)))}" stroke="{INK}" stroke-width="0.9"/>' for a in range(0, 360, 30))
            + line("M0 14 L-4 10", 1.1) + line("M0 14 L0 7.5", 0.9)
            + '<rect x="-17" y="34" width="34" height="4" rx="1" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.5"/>'
            '<rect x="-17" y="-3" width="34" height="4" rx="1" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.5"/>'
            '<path d="M-8 -3 C-8 -12 8 -12 8 -3" stroke="url(#brass)" stroke-width="2.4" fill="none"/>'
            '<path d="M-8 -3 C-8 -12 8 -12 8 -3" stroke="#5a4018" stroke-width="0.4" fill="none"/>'
            '<rect x="-12" y="29" width="24" height="4" fill="#7a5a2a"/>' + shine(-9, 16, 1.5, 9, 0.45))
thing("carriage_clock", (254, 140, 50, 64), at(280, 158, CARRIAGE), reads="carriage clock")

INK_BOTTLE = ('<path d="M-8 10 C-8 4 -4 3 -3 2 V-2 H3 V2 C4 3 8 4 8 10 V22 H-8 Z" fill="url(#ab_inkGlass)" stroke="#10141c" stroke-width="0.7"/>'
              '<rect x="-4" y="-6" width="8" height="5" rx="1" fill="url(#ebony)"/>'
              '<rect x="-6.5" y="11" width="13" height="8" fill="#efe3c8" stroke="#7a6a50" stroke-width="0.4"/>'
              '<path d="M-4.5 13.5 H4.5" stroke="#1b2638" stroke-width="1.2"/><path d="M-4 16.5 H3" stroke="#6a6a6a" stroke-width="0.6"/>'
              + shine(-5, 7, 1.4, 3, 0.55))
lin("ab_inkGlass", [(0, "#5a7aa8"), (0.45, "#1b2a58"), (1, "#080c20")], x2=1, y2=0)
thing("ink_bottle", (176, 164, 34, 40), at(192, 176, INK_BOTTLE), reads="ink bottle, bottle of ink")


# ---------------------------------------------------------------- the walls: a photograph in its frame, a hanger, the carafe

FRAME = ('<rect x="0" y="0" width="38" height="48" fill="url(#brass)" stroke="#5a4018" stroke-width="0.7"/>'
         '<rect x="4" y="4" width="30" height="40" fill="#efe3c8"/>'
         '<rect x="7" y="7" width="24" height="34" fill="url(#ab_sepia)"/>'
         '<ellipse cx="19" cy="19" rx="5" ry="6" fill="#5a4030"/><path d="M10 41 C10 30 28 30 28 41 Z" fill="#3a2a20"/>'
         '<path d="M14 14 C16 10 22 10 24 14 C22 12 16 12 14 14 Z" fill="#2a1a10"/>'
         '<path d="M13 26 C15 30 23 30 25 26" stroke="#efe3c8" stroke-width="1.4" fill="none" opacity="0.7"/>'
         + line("M19 0 L19 -10", 0.8, "#3a2a1a") + '<circle cx="19" cy="-11" r="1.4" fill="url(#brassBall)"/>'
         + shine(9, 10, 2, 8, 0.3, 10))
lin("ab_sepia", [(0, "#d8c098"), (1, "#8a7050")], x2=0.6, y2=1)
thing("picture_frame", (126, 54, 60, 80), at(136, 72, FRAME), reads="picture frame, photograph")


TUMBLER = ('<path d="M-8 0 H8 L6.5 22 H-6.5 Z" fill="url(#glassG)" stroke="#e8f4f8" stroke-width="0.9"/>'
           '<path d="M-7 10 H7 L6.4 21 H-6.4 Z" fill="#8ab4c8" opacity="0.45"/>'
           '<ellipse cx="0" cy="0" rx="8" ry="2" fill="none" stroke="#ffffff" stroke-width="0.9"/>'
           '<path d="M-5 3 L-4.4 19" stroke="#ffffff" stroke-width="1.6" opacity="0.8"/>')
thing("tumbler", (56, 194, 34, 42), at(72, 204, TUMBLER, scale=1.05), reads="tumbler, glass")

BOWLER = ('<path d="M-24 18 C-26 14 -22 12 -16 13 C-16 -2 -10 -8 0 -8 C10 -8 16 -2 16 13 C22 12 26 14 24 18 C18 22 -18 22 -24 18 Z" '
          'fill="url(#felt)" stroke="#000" stroke-width="0.8"/>'
          '<path d="M-16 9 C-6 12 6 12 16 9 L16 13 C6 16 -6 16 -16 13 Z" fill="#1a1410"/>'
          '<path d="M-11 -1 C-9 -6 -3 -7 2 -7" stroke="#e8c8a0" stroke-width="2" fill="none" opacity="0.7"/>'
          '<path d="M-22 17 C-14 20 14 20 22 17" stroke="#d8b890" stroke-width="1" fill="none"/>')
thing("bowler_hat", (4, 246, 80, 56), at(42, 270, BOWLER, -10, 0, 6), reads="bowler hat, bowler")

# ---------------------------------------------------------------- the dressing table

TONIC = ('<path d="M-7 12 C-7 7 -3 6 -3 4 V-4 H3 V4 C3 6 7 7 7 12 V34 H-7 Z" fill="url(#ab_tonicGlass)" stroke="#0c2010" stroke-width="0.7"/>'
         '<rect x="-3.6" y="-9" width="7.2" height="6" rx="1" fill="url(#brass)"/>'
         '<rect x="-6" y="15" width="12" height="13" fill="#f4ecd8" stroke="#7a6a50" stroke-width="0.4"/>'
         '<path d="M-4 18 H4" stroke="#2f5d62" stroke-width="1.6"/><path d="M-4 21.5 H4 M-4 24.5 H2" stroke="#6a6a6a" stroke-width="0.6"/>'
         + shine(-4.6, 10, 1.3, 4, 0.5))
lin("ab_tonicGlass", [(0, "#8ad0a0"), (0.45, "#2a7a4a"), (1, "#0a3018")], x2=1, y2=0)
thing("hair_tonic", (390, 280, 34, 62), at(406, 296, TONIC, 0, 0, 0, 1.2), reads="hair tonic, bottle of hair tonic")

COLLAR = ('<path d="M0 10 C0 2 30 -2 44 2 C46 6 46 12 44 16 C30 12 4 16 0 10 Z" fill="url(#ivory)" stroke="#7a6a50" stroke-width="0.7"/>'
          '<path d="M0 10 L-4 16 L6 14 Z M44 16 L50 20 L42 12 Z" fill="#fffaf0" stroke="#7a6a50" stroke-width="0.6"/>'
          '<path d="M3 8 C14 4 30 3 42 5" stroke="#c8b890" stroke-width="0.8" fill="none"/>' + shine(20, 5, 10, 1.4, 0.6, -3))
thing("wing_collar", (410, 316, 64, 36), at(418, 329, COLLAR, -4, 22, 8, 0.86), reads="wing collar, collar")





# ---------------------------------------------------------------- the wardrobe's drawer, the floor

MUFFLER = ('<path d="M0 0 H44 C46 12 44 28 40 44 C38 52 34 58 30 62 L18 60 C22 50 24 36 24 22 C14 20 4 16 0 10 Z" '
           'fill="url(#ab_muffler)" stroke="#3a1010" stroke-width="0.8"/>'
           + "".join(f'<path d="M{f(2 + 8.4 * k)} 1 C{f(4 + 8 * k)} 8 {f(12 + 4 * k)} 16 {f(24 + 1.5 * k)} 20" stroke="#7d2a2e" stroke-width="2.6" fill="none" opacity="0.8"/>' for k in range(3))
           + '<path d="M30 24 C32 36 30 48 26 58 M38 20 C40 34 38 46 34 58" stroke="#7d2a2e" stroke-width="2.6" fill="none" opacity="0.8"/>'
           + "".join(f'<path d="M{f(18.5 + 2.2 * k)} {f(60 + 0.3 * k)} v5" stroke="#d8c8a0" stroke-width="1"/>' for k in range(6)))
lin("ab_muffler", [(0, "#f4ecd8"), (0.6, "#d8c8a0"), (1, "#a89068")], x2=0.5, y2=1)
thing("muffler", (550, 390, 70, 84), at(566, 398, MUFFLER, 4, 20, 0), reads="muffler, scarf")



SUSPENDERS = "".join(
    at(dx, dy, '<path d="M0 0 C6 -4 14 4 20 0 C26 -4 32 4 38 0" stroke="#4a3a2a" stroke-width="5.6" fill="none"/>'
               '<path d="M0 0 C6 -4 14 4 20 0 C26 -4 32 4 38 0" stroke="#d8b8a0" stroke-width="4.2" fill="none"/>'
               '<path d="M0 0 C6 -4 14 4 20 0 C26 -4 32 4 38 0" stroke="#a87a6a" stroke-width="0.8" stroke-dasharray="1.2 1.6" fill="none"/>'
               '<path d="M38 0 L46 4" stroke="#6a6a74" stroke-width="1"/>'
               '<rect x="44" y="1" width="8" height="8" rx="1.5" fill="url(#silver)" stroke="#3a3a44" stroke-width="0.6" transform="rotate(24 48 5)"/>'
               '<path d="M-6 -2 L0 0" stroke="#6a6a74" stroke-width="1"/>'
               '<rect x="-12" y="-6" width="7" height="7" rx="1.5" fill="url(#silver)" stroke="#3a3a44" stroke-width="0.6"/>', turn)
    for dx, dy, turn in ((244, 560, -8), (250, 574, 6)))
thing("sock_suspenders", (226, 540, 90, 54), SUSPENDERS, reads="sock suspenders, suspenders")

POLISH = ('<ellipse cx="0" cy="7" rx="14" ry="5" fill="#1a0a04"/>'
          '<path d="M-14 0 V7 A14 5 0 0 0 14 7 V0 Z" fill="url(#tinRed)" stroke="#3a0808" stroke-width="0.6"/>'
          '<ellipse cx="0" cy="0" rx="14" ry="5" fill="url(#tinGold)" stroke="#5a3a08" stroke-width="0.6"/>'
          '<ellipse cx="0" cy="0" rx="9" ry="3" fill="#b02a2a" stroke="#5a3a08" stroke-width="0.5"/>'
          '<ellipse cx="0" cy="0" rx="4" ry="1.3" fill="#f4e4c0"/>' + shine(-7, -1.4, 3.4, 1, 0.6))
thing("boot_polish", (190, 548, 44, 34), at(210, 562, POLISH, scale=1.1), reads="tin of boot polish, boot polish")


BRACES = ('<path d="M0 0 C2 20 4 40 2 64" stroke="#2a0608" stroke-width="7" fill="none"/>'
          '<path d="M0 0 C2 20 4 40 2 64" stroke="url(#ab_braces)" stroke-width="5.6" fill="none"/>'
          '<path d="M16 2 C16 22 20 42 22 62" stroke="#2a0608" stroke-width="7" fill="none"/>'
          '<path d="M16 2 C16 22 20 42 22 62" stroke="url(#ab_braces)" stroke-width="5.6" fill="none"/>'
          '<rect x="-3.6" y="16" width="7.2" height="6" fill="url(#brass)" stroke="#5a4018" stroke-width="0.5"/>'
          '<rect x="13" y="18" width="7.2" height="6" fill="url(#brass)" stroke="#5a4018" stroke-width="0.5"/>'
          '<path d="M-2 64 H6 M18 62 H26" stroke="#f4ecd8" stroke-width="3"/>')
lin("ab_braces", [(0, "#f4ecd8"), (0.3, "#f4ecd8"), (0.32, "#7d2a2e"), (0.68, "#7d2a2e"), (0.7, "#f4ecd8"), (1, "#f4ecd8")], x2=1, y2=0)
thing("braces", (370, 470, 50, 84), at(384, 478, BRACES, 4, 10, 30), reads="braces")

LIST = ('<path d="M0 2 L30 0 L32 36 L2 38 Z" fill="url(#card)" stroke="#6a5030" stroke-width="0.7"/>'
        '<path d="M6 5 L26 3.6 L26.6 12 L6.6 13.4 Z" fill="#1b2638"/>'
        '<path d="M12 6.6 L20 6 L20.4 11 L12.4 11.6 Z" fill="#e2664f"/><path d="M16 6.2 L16.4 11.4" stroke="#efe3c8" stroke-width="0.9"/>'
        '<path d="M6 17 L26 15.6 M6.4 21 L26.4 19.6 M6.6 25 L22 24 M6.8 29 L24 27.8" stroke="#5a4a36" stroke-width="0.8"/>')
thing("passenger_list", (480, 484, 50, 56), at(490, 494, LIST, -8, 16, 19), reads="passenger list, list")

TORCH = ('<rect x="0" y="-4.6" width="34" height="9.2" rx="2" fill="url(#ab_chromeTorch)" stroke="#1a2026" stroke-width="0.6"/>'
         '<path d="M34 -6.4 H44 V6.4 H34 Z" fill="url(#ab_chromeTorch)" stroke="#1a2026" stroke-width="0.6"/>'
         '<ellipse cx="44" cy="0" rx="2" ry="6.4" fill="#fff6d0" stroke="#8a8a70" stroke-width="0.5"/>'
         '<rect x="14" y="-6.6" width="6" height="3" fill="#2a2a30"/>'
         + "".join(f'<path d="M{3 + 2.4 * k} -4 V4" stroke="#5a6068" stroke-width="0.5"/>' for k in range(4)))
lin("ab_chromeTorch", [(0, "#6a7078"), (0.25, "#ffffff"), (0.5, "#a8b0b8"), (0.8, "#3a4048"), (1, "#9aa2aa")])
thing("electric_torch", (584, 500, 72, 34), at(594, 517, TORCH, -6, 22, 0), reads="electric torch, torch")


NIGHTCAP = ('<path d="M0 6 C10 0 20 0 26 4 C36 8 46 10 52 20 C54 24 52 28 48 26 C42 20 34 20 24 24 C16 27 6 28 0 24 Z" '
            'fill="url(#linen)" stroke="#5a4a30" stroke-width="0.8"/>'
            '<path d="M10 2.4 C12 10 12 18 10 26.6 M22 2.6 C24 10 24 18 22 25 M34 9 C35 14 35 18 33 21.6 M44 14 C45 17 45 19 44 21" '
            'stroke="#2f5d62" stroke-width="2.2" fill="none" opacity="0.8"/>'
            '<path d="M0 6 C-2 12 -2 18 0 24 L5 25 C3 18 3 12 5 4.6 Z" fill="#dce4f0" stroke="#5a4a30" stroke-width="0.6"/>'
            '<circle cx="51" cy="27" r="4.6" fill="#f4ecd8" stroke="#5a4a30" stroke-width="0.6"/>'
            '<path d="M48 25 l2 2 M51 24 l0 3 M53 25 l-1.6 2" stroke="#a89878" stroke-width="0.6"/>'
            + shine(16, 6, 8, 1.6, 0.5, -4))
thing("nightcap", (596, 470, 64, 44), at(602, 480, NIGHTCAP, 4, 24, 14, 0.95), reads="nightcap")

TRAY_CLOTH = ('<path d="M0 0 L70 -4 L76 16 L6 22 Z" fill="url(#linen)" stroke="#6a5a40" stroke-width="0.7"/>'
              '<path d="M4 3 L68 -1 M8 18 L72 13" stroke="#2f5d62" stroke-width="1.2" opacity="0.8"/>'
              '<path d="M10 6 L22 5 L23 12 L11 13 Z" fill="#1b2638"/><path d="M14 6.6 L19 6.2 L19.4 11.4 L14.4 11.8 Z" fill="#e2664f"/>'
              '<ellipse cx="48" cy="8" rx="9" ry="4" fill="none" stroke="#7a4a22" stroke-width="2.2" opacity="0.8"/>'
              '<ellipse cx="48" cy="8" rx="7" ry="2.8" fill="#a8784a" opacity="0.25"/>')
paint("ab_belowBed", '<clipPath id="ab_belowBed" clipPathUnits="userSpaceOnUse"><path d="M380 576.5 L660 570.5 V600 H380 Z"/></clipPath>')
thing("tray_cloth", (380, 556, 100, 44), f'<g clip-path="url(#ab_belowBed)">{at(404, 574, TRAY_CLOTH, -3, 38, 8)}</g>', reads="tray cloth, cloth")


def puzzle_box():
    """Sir Aubrey's puzzle box, carried off from B-12: on the floor under the bench, pushed back into
    the shadow on the chair's right, its plaques prised out and stacked at its corner. The round's box,
    drawn small (bonus_art.puzzle_box_small)."""
    return at(304, 410, puzzle_box_small(), 0, 0, 0, 0.6)


for name, definition in PBOX_PAINTS.items():
    paint(name, definition)
thing("puzzle_box", (296, 400, 80, 60), puzzle_box(), reads="puzzle box")



# ---------------------------------------------------------------- things drawn again so that no word of a list comes back
# from the chapel or Miss Venn's cabin

DRILL = ('<path d="M0 -3.4 H12 C14 -3.4 15 -1.6 15 0 C15 1.6 14 3.4 12 3.4 H0 Z" fill="url(#ebony)" stroke="#000" stroke-width="0.6"/>'
         '<rect x="14.4" y="-2" width="3.4" height="4" fill="url(#brass)"/>'
         + "".join(f'<path d="M{f(18 + 3 * k)} -1.8 l2.2 3.6" stroke="#4a545c" stroke-width="1.4"/>' for k in range(8))
         + '<path d="M18 -1.3 H42 M18 1.3 H42" stroke="#c8d0d8" stroke-width="0.9"/>'
         '<ellipse cx="31" cy="0" rx="3" ry="7.4" fill="url(#brassDisc)" stroke="#5a4018" stroke-width="0.6"/>'
         '<rect x="42" y="-1.4" width="4" height="2.8" fill="url(#brass)"/><path d="M46 0 H53" stroke="#3a4048" stroke-width="1.2"/>'
         + shine(5, -1.6, 4, 0.8, 0.45))
thing("hand_drill", (266, 322, 80, 46), at(278, 350, DRILL, -12, 24, 0, 1.25), reads="hand drill, drill")

SNUFF = ('<ellipse cx="0" cy="6" rx="13" ry="4.4" fill="#2a2a30"/>'
         '<path d="M-13 0 V6 A13 4.4 0 0 0 13 6 V0 Z" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.6"/>'
         '<ellipse cx="0" cy="0" rx="13" ry="4.4" fill="url(#silver)" stroke="#2a3038" stroke-width="0.6"/>'
         '<ellipse cx="0" cy="0" rx="8.6" ry="2.6" fill="none" stroke="#7a8088" stroke-width="0.7"/>'
         '<path d="M-4 0 C-2 -1.6 2 -1.6 4 0 C2 1.6 -2 1.6 -4 0 Z" fill="#c9a34e"/>'
         + shine(-6, -1.2, 3.4, 0.9, 0.7))
thing("snuff_box", (296, 178, 40, 30), at(316, 192, SNUFF, scale=1.05), reads="snuff box")

STRAP = ('<path d="M0 0 C-6 10 -8 26 -6 44 L0 44 C-2 28 0 14 5 4 Z" fill="url(#leather)" stroke="#2a1206" stroke-width="0.7"/>'
         '<path d="M4 2 C12 12 14 30 12 52 L6 52 C8 32 6 16 0 6 Z" fill="url(#leather)" stroke="#2a1206" stroke-width="0.7"/>'
         '<rect x="4" y="30" width="12" height="10" rx="1.5" fill="none" stroke="url(#brass)" stroke-width="2.2"/>'
         '<path d="M10 30 V40" stroke="url(#brassH)" stroke-width="1.2"/>'
         '<path d="M7 48 V52 M-4 40 V44" stroke="#d8a070" stroke-width="0.8"/>'
         + "".join(f'<circle cx="{f(9 + 0.15 * k)}" cy="{f(14 + 5 * k)}" r="0.8" fill="#1a0a04"/>' for k in range(3)))
thing("luggage_strap", (416, 60, 40, 74), at(432, 72, STRAP, 6, 4, 0), reads="luggage strap, strap")

SPAT = ('<path d="M0 0 H18 C22 8 24 16 26 22 C34 24 40 26 40 30 C40 33 36 34 30 34 H2 C0 26 -1 12 0 0 Z" fill="url(#ab_spat)" stroke="#3a3a40" stroke-width="0.8"/>'
        + "".join(f'<circle cx="{f(16.5 + 1.2 * k)}" cy="{f(4 + 5.4 * k)}" r="1.3" fill="#2a2a30"/>' for k in range(5))
        + '<path d="M2 30 C12 32 24 32 32 30" stroke="#5a5a64" stroke-width="2.4" fill="none"/>'
        '<path d="M2 4 C4 12 4 22 3 28" stroke="#ffffff" stroke-width="1.4" opacity="0.5" fill="none"/>')
lin("ab_spat", [(0, "#e8e8ec"), (0.6, "#b8b8c0"), (1, "#7a7a84")], x2=0.6, y2=1)
thing("spats", (4, 530, 110, 70), at(14, 552, SPAT, -4, 20, 17, 1.0) + at(50, 556, SPAT, 6, 20, 17, 0.96), reads="spats")

PAPER = ('<path d="M0 4 L44 0 L48 24 L4 28 Z" fill="url(#paper)" stroke="#7a6a4a" stroke-width="0.7"/>'
         '<path d="M24 2 L26 26" stroke="#a89870" stroke-width="0.8"/>'
         '<path d="M3 6.4 L21 4.8 L21.4 9 L3.4 10.6 Z" fill="#2a1d14"/>'
         '<rect x="28" y="4.6" width="15" height="10" transform="rotate(-5 35 9)" fill="#8a8278"/>'
         + "".join(f'<path d="M{f(4 + 0.2 * k)} {f(13 + 2.6 * k)} L{f(20.4 + 0.2 * k)} {f(11.6 + 2.6 * k)}" stroke="#6a6a6a" stroke-width="0.7"/>' for k in range(5))
         + "".join(f'<path d="M{f(28.4 + 0.2 * k)} {f(17.6 + 2.6 * k)} L{f(44 + 0.2 * k)} {f(16.2 + 2.6 * k)}" stroke="#6a6a6a" stroke-width="0.7"/>' for k in range(3)))
thing("newspaper", (520, 474, 64, 42), at(528, 482, PAPER, -4, 24, 14), reads="newspaper")

LEVEL = ('<rect x="0" y="0" width="56" height="9" rx="1" fill="url(#ab_beech)" stroke="#3a1c0c" stroke-width="0.7"/>'
         '<rect x="0" y="0" width="6" height="9" fill="url(#brass)"/><rect x="50" y="0" width="6" height="9" fill="url(#brass)"/>'
         '<rect x="22" y="1.6" width="12" height="5.8" rx="2.8" fill="#c8e878" stroke="#3a4a10" stroke-width="0.6"/>'
         '<ellipse cx="29" cy="4.5" rx="2.2" ry="1.6" fill="#f8fff0"/>'
         '<path d="M26 1.6 V7.4 M32 1.6 V7.4" stroke="#3a4a10" stroke-width="0.5"/>' + shine(14, 2, 8, 1, 0.45))
lin("ab_beech", [(0, "#f0d0a0"), (0.5, "#d0a068"), (1, "#8a5a30")])
thing("spirit_level", (108, 428, 76, 34), at(116, 446, LEVEL, -6, 28, 4, 1.05), reads="spirit level")

BUTTONHOOK = ('<path d="M0 0 C-4 4 -4 8 0 10 C4 8 4 4 0 0" stroke="#2a1d14" stroke-width="1" fill="none"/>'
              '<path d="M-4 10 H4 L3.4 40 C3.4 42 -3.4 42 -3.4 40 Z" fill="url(#silver)" stroke="#3a3a44" stroke-width="0.6"/>'
              + "".join(f'<path d="M-3 {14 + 6 * k} C-1 {16 + 6 * k} 1 {12 + 6 * k} 3 {14 + 6 * k}" stroke="#7a8088" stroke-width="0.6" fill="none"/>' for k in range(4))
              + '<path d="M0 42 V62 C0 68 6 68 6 63 C6 60 3 60 3 62" stroke="#1a2026" stroke-width="2.6" fill="none"/>'
              '<path d="M0 42 V62 C0 68 6 68 6 63 C6 60 3 60 3 62" stroke="url(#steelH)" stroke-width="1.6" fill="none"/>')
thing("buttonhook", (390, 228, 44, 88), at(409, 240, BUTTONHOOK, 16, 0, 30), reads="buttonhook")

SPONGE_BAG = ('<path d="M0 8 C-2 24 -3 38 2 48 C8 54 26 54 32 48 C36 38 34 24 32 8 Z" fill="url(#ab_check)" stroke="#1b2638" stroke-width="0.8"/>'
              '<path d="M0 8 C8 12 24 12 32 8 C30 4 26 2 16 2 C6 2 2 4 0 8 Z" fill="#e8e0d0" stroke="#1b2638" stroke-width="0.7"/>'
              '<path d="M4 9 C10 12 22 12 28 9" stroke="#7d2a2e" stroke-width="1.4" fill="none"/>'
              '<path d="M16 2 C14 -4 18 -8 20 -10" stroke="#7d2a2e" stroke-width="1.4" fill="none"/>'
              '<path d="M4 20 C4 30 4 40 8 46" stroke="#ffffff" stroke-width="2" opacity="0.35" fill="none"/>')
paint("ab_check", '<pattern id="ab_check" patternUnits="userSpaceOnUse" width="8" height="8">'
                  '<rect width="8" height="8" fill="#f0ece0"/><rect width="4" height="8" fill="#5a7ab0" opacity="0.6"/>'
                  '<rect width="8" height="4" fill="#5a7ab0" opacity="0.6"/></pattern>')
thing("sponge_bag", (10, 176, 50, 76), at(18, 192, SPONGE_BAG, -4, 16, 0, 0.95), reads="sponge bag")

SHOE_TREE = ('<path d="M0 6 C0 2 6 0 14 0 C30 0 40 2 44 6 C46 10 44 14 38 14 H6 C2 14 0 10 0 6 Z" fill="url(#ab_beech)" stroke="#3a1c0c" stroke-width="0.7"/>'
             '<path d="M14 0 C18 4 18 10 14 14" stroke="#6a3a18" stroke-width="0.8" fill="none"/>'
             '<path d="M-2 7 H-10" stroke="#8a949c" stroke-width="2"/><circle cx="-11" cy="7" r="3" fill="url(#brassBall)"/>'
             + shine(28, 3.6, 10, 1.4, 0.45))
thing("shoe_trees", (400, 420, 70, 46), at(416, 428, SHOE_TREE, -4, 20, 7, 0.95) + at(420, 442, SHOE_TREE, 4, 20, 7, 0.95), reads="shoe trees")


# ================================================================== the evidence pictures of the clues
# Each clue drawn on a square of 100 x 100, laid on the pinned paper of the board (ev_<clue>, its
# normal and its lit look side by side) and on the card of Dolbrec's note (ev_<clue>_large).

CLUES = os.path.join(CONTENT, "images", "clues")
CARD_DEFS = "".join(common("paperGrad", "redPin", "cardShadow", "smallShadow", "blur6").values())


def clue_carton():
    return (at(6, 22, CARTON, -4, 22, 14, 2.0)
            + '<g transform="rotate(-6 50 52)"><rect x="24" y="40" width="50" height="22" fill="#ffffff" stroke="#2f5d62" stroke-width="0.8"/>'
            + text(49, 47.6, 4.6, "TINCT. DIGITALIS", "#7d2a2e", bold=True) + text(49, 54.4, 4.4, "Mr L. Ashcombe", italic=True)
            + text(49, 59.8, 3.3, "10 drops, morning &amp; night") + "</g>")


def clue_shellac():
    return at(58, 52, SHELLAC, scale=2.0)


def clue_glove():
    return at(4, 4, GLOVE, -10, 50, 50, 0.92)


def clue_screws():
    screws = "".join(at(x, y, '<path d="M-1.4 0 V7 L0 9 L1.4 7 V0 Z" fill="url(#steelH)" stroke="#2a3038" stroke-width="0.4"/>'
                            '<ellipse cx="0" cy="0" rx="2.6" ry="1.4" fill="url(#steel)" stroke="#2a3038" stroke-width="0.4"/>'
                            '<path d="M-1.6 0 H1.6" stroke="#2a3038" stroke-width="0.5"/>', t, 0, 4, 1.6)
                     for x, y, t in ((74, 70, 60), (82, 60, -30), (66, 80, 100)))
    return at(44, 50, SCREW_TIN, scale=2.6) + screws


def clue_ledger():
    page = ('<path d="M6 20 L50 16 L52 84 L8 88 Z" fill="url(#paper)" stroke="#6a5a3a" stroke-width="0.7"/>'
            '<path d="M50 16 L94 20 L92 88 L52 84 Z" fill="url(#paper)" stroke="#6a5a3a" stroke-width="0.7"/>'
            '<path d="M50 16 L52 84" stroke="#8a7a5a" stroke-width="1.2"/>'
            + text(28, 27, 6, "1922", "#1b2638", bold=True)
            + "".join(f'<path d="M10 {33 + 7 * k} L48 {30 + 7 * k}" stroke="#a8b8c8" stroke-width="0.5"/>'
                      f'<path d="M54 {30 + 7 * k} L90 {33 + 7 * k}" stroke="#a8b8c8" stroke-width="0.5"/>' for k in range(8))
            + "".join(f'<path d="M{12} {f(37.6 + 7 * k)} L{f(30 + (k * 5) % 9)} {f(36 + 7 * k)}" stroke="#3a3a44" stroke-width="0.8"/>'
                      f'<path d="M36 {f(35.4 + 7 * k)} L46 {f(34.6 + 7 * k)}" stroke="#b02a2a" stroke-width="1"/>' for k in range(7))
            + "".join(f'<path d="M56 {f(35 + 7 * k)} L{f(72 + (k * 3) % 7)} {f(36.4 + 7 * k)}" stroke="#3a3a44" stroke-width="0.8"/>'
                      f'<path d="M78 {f(36.8 + 7 * k)} L88 {f(37.6 + 7 * k)}" stroke="{"#1b2638" if k == 2 else "#b02a2a"}" stroke-width="{1.6 if k == 2 else 1}"/>' for k in range(7))
            + '<path d="M56 78 L90 81" stroke="#1b2638" stroke-width="0.8"/><path d="M56 80 L90 83" stroke="#1b2638" stroke-width="0.8"/>')
    return '<path d="M2 18 L50 14 L98 18 L96 92 L50 88 L4 92 Z" fill="url(#ab_ledger)" stroke="#0e2616" stroke-width="1"/>' + page


def clue_tray_cloth():
    return at(2, 46, TRAY_CLOTH, -10, 38, 8, 1.25)


def clue_puzzle_box():
    return at(-2, -8, puzzle_box_small(0.62))


CLUE_DRAWINGS = {"digitalis_carton": clue_carton, "shellac_tin": clue_shellac, "grey_glove": clue_glove,
                 "watch_screws": clue_screws, "account_book": clue_ledger, "tray_cloth": clue_tray_cloth,
                 "puzzle_box": clue_puzzle_box}


def write_clue(name):
    drawing = CLUE_DRAWINGS[name]()
    note = ('<g transform="rotate(4 56 49)"><g filter="url(#cardShadow)"><rect x="10" y="8" width="92" height="82" fill="url(#paperGrad)" '
            'stroke="#a89870" stroke-width="0.8"/></g>'
            f'<g transform="translate(17 10) scale(0.78)">{drawing}</g>')
    pin = '<circle cx="56" cy="11" r="4.2" fill="url(#redPin)" filter="url(#smallShadow)"/></g>'
    small = (f'<g>{note}{pin}</g><g transform="translate(112 0)"><rect x="6" y="4" width="100" height="90" rx="6" fill="#ffe08a" '
             f'filter="url(#blur6)" transform="rotate(4 56 49)"/>{note}<rect x="10" y="8" width="92" height="82" fill="#fff3c8" '
             f'opacity="0.28"/>{pin}</g>')
    large = ('<g filter="url(#cardShadow)"><rect x="4" y="4" width="140" height="130" fill="url(#paperGrad)" stroke="#a89870"/></g>'
             f'<g transform="translate(14 10) scale(1.2)">{drawing}</g>')
    for file, width, height, body in ((f"ev_{name}", 224, 96, small), (f"ev_{name}_large", 150, 140, large)):
        with open(os.path.join(CLUES, file + ".png.svg"), "w", encoding="utf-8") as out:
            out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
                      f'{room.note}<defs>{CARD_DEFS}{room.used_defs(body)}</defs>{body}</svg>\n')
    listing = os.path.join(CLUES, "ImageList.txt")
    with open(listing, encoding="utf-8") as source:
        lines = [line for line in source.read().split("\n") if line.strip()]
    for file in (f"ev_{name}.png", f"ev_{name}_large.png"):
        if not any(line.split()[0] == file for line in lines):
            lines.append(f"{file} 4444 8888")
    with open(listing, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


# ================================================================== the room's lit shape on the ship's plan

def write_plan_shape():
    body = ('<clipPath id="c"><rect x="0" y="0" width="130" height="52"/></clipPath>'
            '<g clip-path="url(#c)"><rect width="130" height="52" fill="#4e5a46"/><rect y="30" width="130" height="22" fill="#4a2a1a"/>'
            '<ellipse cx="10" cy="16" rx="5" ry="7" fill="#1b2638" stroke="#c9a34e" stroke-width="1.8"/>'
            '<rect x="22" y="32" width="52" height="4" fill="#a5683c"/><path d="M26 36 V50 M70 36 V50" stroke="#3a2010" stroke-width="2"/>'
            '<path d="M30 24 L40 20 L46 26 Z" fill="#2a7a4a"/><path d="M36 26 L32 32" stroke="#8a949c" stroke-width="1.2"/>'
            '<path d="M36 26 L56 32 H24 Z" fill="#fff0c0" opacity="0.35"/>'
            '<rect x="78" y="6" width="9" height="26" fill="#5a3422"/><circle cx="82.5" cy="11" r="3" fill="#efe3c8"/>'
            '<ellipse cx="100" cy="20" rx="6" ry="9" fill="#6a7a80" stroke="#3e2218" stroke-width="1.5"/>'
            '<path d="M84 42 H130 V52 H82 Z" fill="#22304a"/><path d="M84 42 H130" stroke="#efe3c8" stroke-width="2"/>'
            '<rect width="130" height="52" fill="url(#lampGlow)"/></g>'
            '<ellipse cx="113" cy="17" rx="15" ry="13" fill="#1a0e08" opacity="0.55" filter="url(#blur2)"/>'
            '<rect x="1" y="1" width="128" height="50" fill="none" stroke="#ffe2a0" stroke-width="2"/>')
    defs = ('<filter id="blur2"><feGaussianBlur stdDeviation="2"/></filter>'
            '<radialGradient id="lampGlow" cx="0.3" cy="0.6" r="0.9"><stop offset="0" stop-color="#ffd79a" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#2a1408" stop-opacity="0.35"/></radialGradient>')
    with open(os.path.join(CONTENT, "images", "map", "room_ashcombe_room.png.svg"), "w", encoding="utf-8") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="130" height="52" viewBox="0 0 130 52">{room.note}'
                  f'<defs>{defs}</defs>{body}</svg>\n')


if __name__ == "__main__":
    if not sys.argv[1:]:
        write_background()
        for clue in CLUE_DRAWINGS:
            write_clue(clue)
        write_plan_shape()
    room.main(sys.argv[1:])
