#!/usr/bin/env python3
"""Draws Miss Venn's cabin: its picture (content/rooms/venn_cabin/images/background.jpg.svg), its
things, each in the room picture's coordinates, in the cabin's light, with its soft shadow, cropped
to what it covers, with their places in the room's objects.ini; and the evidence cards of its clues
(content/images/clues/ev_*). Run it again after changing it; the pictures it writes say so at their
top.

    python3 tools/content/venn_cabin_art.py [background | clues | name ...]

Without names it draws everything. The cabin is a secretary's single berth: plainer than the
first-class rooms, lit by a white electric reading lamp over the bunk and by the moon through the
porthole.
"""
import math
import os
import sys

from room_art import CONTENT, INK, Room, common, f

LIGHT = ('<rect width="660" height="600" fill="url(#vc_fill)"/><circle cx="93" cy="228" r="240" fill="url(#vc_lampglow)"/>'
         '<path d="M140 200 L216 182 L420 600 L130 600 Z" fill="url(#vc_moonbeam)" filter="url(#vc_blurBeam)"/>'
         '<rect width="660" height="600" fill="url(#vc_vignette)"/><rect width="660" height="600" fill="#000" opacity="0.34"/>')

room = Room("venn_cabin", "tools/content/venn_cabin_art.py", LIGHT)
lin, rad, paint, thing = room.lin, room.rad, room.paint, room.thing

# The cabin's light: the reading lamp's white glow from the upper left, the moon's cold beam from
# the porthole, a dim blue fill from the right, the corners in shadow.
rad("vc_lampglow", [(0, "#fff4dc", 0.55), (0.3, "#f8ecd0", 0.26), (1, "#f8ecd0", 0)], cx=0.5, cy=0.5, r=0.5)
lin("vc_moonbeam", [(0, "#c8dcf8", 0.16), (1, "#c8dcf8", 0)], x2=0.3, y2=1)
lin("vc_fill", [(0, "#3a5a8a", 0), (0.6, "#3a5a8a", 0.06), (1, "#3a5a8a", 0.22)], x2=1, y2=0)
rad("vc_vignette", [(0.5, "#000000", 0), (1, "#04070c", 0.58)], cx=0.42, cy=0.45, r=0.8)
paint("vc_blurBeam", '<filter id="vc_blurBeam" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="14"/></filter>')

# Paints shared with the other rooms, and the cabin's own.
room.common("brass", "brassH", "brassBall", "walnut", "walnutH", "mahogany", "oak", "porcelain", "paper",
            "card", "silver", "silverH", "claret", "teal", "navy", "coral", "glassG", "pearl",
            ebony="ebonyGrey", ivory="ivoryPale")
lin("mahoganyH", [(0, "#9a5a3a"), (0.5, "#6b3a26"), (1, "#3a1c12")], x2=1, y2=0)
lin("leather", [(0, "#9a5a3a"), (0.5, "#6a3a22"), (1, "#3a1e10")], x2=0.4, y2=1)

# The cabin's walls, floor and furniture.
lin("vc_ceiling", [(0, "#2e302c"), (1, "#4c4c44")])
lin("vc_wall", [(0, "#8e9282"), (0.55, "#888c7a"), (1, "#72766a")])
lin("vc_wallL", [(0, "#5a5e52"), (1, "#7a7e6e")], x2=1, y2=0)
lin("vc_wallR", [(0, "#72766a"), (1, "#4a4e44")], x2=1, y2=0)
lin("vc_dado", [(0, "#7a4228"), (1, "#4a2416")])
lin("vc_floor", [(0, "#5a3a2c"), (1, "#7a4e38")])
lin("vc_pipe", [(0, "#f4f2ea"), (0.5, "#c8c6b8"), (1, "#7a786c")])
lin("vc_blanket", [(0, "#3e5a7a"), (0.6, "#2a4260"), (1, "#1a2a40")])
lin("vc_blanketFront", [(0, "#2a4260"), (1, "#15223a")])
lin("vc_sheet", [(0, "#ffffff"), (1, "#d8d8d0")])
lin("vc_curtain", [(0, "#6a8aa0"), (0.3, "#4a6a82"), (0.55, "#7a9ab0"), (0.8, "#3e5a70"), (1, "#5a7a90")], x2=1, y2=0)
lin("vc_rug", [(0, "#4a6a6a"), (1, "#2e4848")])
lin("vc_marble", [(0, "#f4f2ec"), (1, "#c8c4b8")])
rad("vc_night", [(0, "#3a5478"), (0.6, "#1c2c48"), (1, "#0c1424")], cx=0.35, cy=0.3, r=0.9)
lin("vc_sea", [(0, "#1e3450"), (1, "#08101c")])
room.common(vc_moon="moon")
lin("vc_mirror", [(0, "#8a9aa0"), (0.5, "#5a6a72"), (1, "#3a464c")], x2=0.6, y2=1)
lin("vc_shade", [(0, "#ffffff"), (0.6, "#f4f0e4"), (1, "#c8c0a8")], x2=0, y2=1)
rad("vc_bulbGlow", [(0, "#ffffff", 0.75), (0.25, "#fff8e8", 0.35), (1, "#fff8e8", 0)], cx=0.5, cy=0.5, r=0.5)
rad("vc_wallPool", [(0, "#fff2d8", 0.3), (0.5, "#fff2d8", 0.12), (1, "#fff2d8", 0)], cx=0.5, cy=0.5, r=0.5)
lin("vc_trunk", [(0, "#3a5a4a"), (0.5, "#264236"), (1, "#14241c")], x2=0.3, y2=1)
lin("vc_trunkTop", [(0, "#4e7262"), (1, "#30503e")])
lin("vc_typewriter", [(0, "#4a4a50"), (0.4, "#1a1a20"), (1, "#08080a")], x2=0.4, y2=1)
room.common("woodTex", "clothTex", soft="blur3")
paint("paintTex", '<filter id="paintTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
                  'baseFrequency="0.04" numOctaves="3" seed="21" result="n"/><feColorMatrix in="n" type="matrix" '
                  'values="0 0 0 0 0.3  0 0 0 0 0.3  0 0 0 0 0.26  0 0 0 0.22 -0.06" result="g"/><feComposite in="g" '
                  'in2="SourceAlpha" operator="in" result="g2"/><feMerge><feMergeNode in="SourceGraphic"/>'
                  '<feMergeNode in="g2"/></feMerge></filter>')
paint("bigShadow", '<filter id="bigShadow" x="-20%" y="-20%" width="150%" height="150%"><feGaussianBlur in="SourceAlpha" '
                   'stdDeviation="5"/><feOffset dx="7" dy="6" result="o"/><feComponentTransfer><feFuncA type="linear" '
                   'slope="0.45"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def g(transform, body):
    return f'<g transform="{transform}">{body}</g>'


# ================================================================== the cabin itself
# The far wall runs from x 40 to 620 and meets the floor at y 392; the bunk stands along it on the
# left under the porthole, the washstand in the middle, the wardrobe on the right (behind the list
# of things to find); the writing table and the cabin trunk stand in front.

def shell():
    parts = [
        # Ceiling, walls, floor.
        '<path d="M0 0 H660 L620 30 H40 Z" fill="url(#vc_ceiling)"/>',
        '<path d="M40 30 H620 V392 H40 Z" fill="url(#vc_wall)" filter="url(#paintTex)"/>',
        '<path d="M0 0 L40 30 V392 L0 444 Z" fill="url(#vc_wallL)"/>',
        '<path d="M660 0 L620 30 V392 L660 444 Z" fill="url(#vc_wallR)"/>',
        '<path d="M0 444 L40 392 H620 L660 444 V600 H0 Z" fill="url(#vc_floor)"/>',
    ]
    # The painted panels of the far wall, their beading catching the lamp.
    for x in (40, 150, 236, 330, 430, 520):
        parts.append(f'<path d="M{x + 6} 60 V288" stroke="#fbf8ec" stroke-width="1.4" opacity="0.55"/>'
                     f'<path d="M{x + 8} 60 V288" stroke="#8a8874" stroke-width="0.9" opacity="0.55"/>')
    parts.append('<path d="M40 58 H620" stroke="#fbf8ec" stroke-width="1.2" opacity="0.5"/>'
                 '<path d="M40 60 H620" stroke="#8a8874" stroke-width="0.9" opacity="0.5"/>')
    # The mahogany dado below the rail, and the rail.
    parts.append('<path d="M40 292 H620 V392 H40 Z" fill="url(#vc_dado)" filter="url(#woodTex)"/>'
                 '<rect x="40" y="288" width="580" height="7" fill="url(#mahogany)"/>'
                 '<path d="M40 289 H620" stroke="#c88a62" stroke-width="0.9" opacity="0.7"/>'
                 '<path d="M40 386 H620 V392 H40 Z" fill="#2a140c"/>')
    parts.append('<path d="M0 390 L40 343 L40 392 L0 444 Z" fill="#3a1e12" opacity="0.8"/>'
                 '<path d="M660 390 L620 343 V392 L660 444 Z" fill="#3a1e12" opacity="0.8"/>')
    # The ceiling's beams and the white-painted pipe along the top of the wall.
    parts.append('<path d="M40 30 L0 0 M620 30 L660 0 M230 30 L222 0 M430 30 L438 0" stroke="#2e302a" stroke-width="3" opacity="0.6"/>'
                 '<rect x="40" y="36" width="580" height="9" rx="4" fill="url(#vc_pipe)"/>'
                 '<path d="M40 46 H620" stroke="#000" stroke-width="2" opacity="0.18"/>'
                 + "".join(f'<rect x="{x}" y="30" width="5" height="9" fill="#8a887c"/>' for x in (90, 300, 510)))
    # The floor: linoleum laid in squares that run to the far wall.
    for k in range(-8, 9):
        x0 = 330 + k * 36
        x1 = 330 + k * 72
        parts.append(f'<path d="M{x0} 392 L{x1} 600" stroke="#2a160e" stroke-width="1" opacity="0.35"/>')
    for y in (404, 420, 440, 466, 498, 540, 592):
        parts.append(f'<path d="M0 {y} H660" stroke="#2a160e" stroke-width="1" opacity="0.3"/>')
    # The rug before the bunk.
    parts.append('<path d="M130 486 H450 L486 586 H96 Z" fill="url(#vc_rug)" stroke="#14241e" stroke-width="1.5"/>'
                 '<path d="M142 494 H438 L470 578 H112 Z" fill="none" stroke="#e8cf8a" stroke-width="2.5" opacity="0.55"/>'
                 '<path d="M152 502 H428 L456 570 H126 Z" fill="none" stroke="#e2664f" stroke-width="1.6" opacity="0.45"/>'
                 + "".join(f'<path d="M{96 + 13 * k} 586 l-1 6" stroke="#c8b890" stroke-width="1.1"/>' for k in range(31)))
    return "".join(parts)

room.painted("pipe", "pipe")
room.painted("rug", "rug")


def porthole_view():
    """The night through the porthole: sky, moon, the sea and the moon's track on it."""
    return ('<circle cx="172" cy="190" r="37" fill="url(#vc_night)"/>'
            '<clipPath id="vc_glass"><circle cx="172" cy="190" r="37"/></clipPath>'
            '<g clip-path="url(#vc_glass)">'
            '<circle cx="156" cy="170" r="8" fill="url(#vc_moon)"/><circle cx="156" cy="170" r="16" fill="#fff8e0" opacity="0.12"/>'
            '<rect x="130" y="200" width="90" height="40" fill="url(#vc_sea)"/>'
            '<path d="M134 200 H212" stroke="#5a7294" stroke-width="1"/>'
            + "".join(f'<path d="M{150 + 3 * (k % 3)} {204 + 4 * k} h{14 - 2 * k}" stroke="#e8e0c0" stroke-width="1.1" opacity="{f(0.8 - 0.12 * k)}"/>'
                      for k in range(5)) +
            '</g>')

room.painted("night", "moon, sea")


def bunk():
    parts = [
        # The bunk's ends, against the wall.
        '<path d="M40 300 Q40 292 48 292 H58 V484 H40 Z" fill="url(#mahoganyH)" stroke="#2a140c" stroke-width="1"/>',
        '<path d="M288 300 Q288 292 296 292 H306 Q312 292 312 300 V484 H288 Z" fill="url(#mahoganyH)" stroke="#2a140c" stroke-width="1"/>',
        # Mattress top under the blanket, the sheet turned down at the head, the pillow.
        '<path d="M58 326 H288 V376 H58 Z" fill="url(#vc_blanket)" filter="url(#clothTex)"/>',
        '<path d="M58 326 H118 V376 H58 Z" fill="url(#vc_sheet)"/>',
        '<path d="M118 326 C122 340 120 360 124 376 H112 C108 360 110 340 106 326 Z" fill="#e8e8e0"/>',
        '<path d="M64 328 C60 318 70 312 84 314 H104 C116 314 120 320 116 334 C112 344 100 346 84 346 C70 346 62 340 64 328 Z" fill="url(#vc_sheet)" stroke="#a8a8a0" stroke-width="0.8"/>',
        '<path d="M74 324 C86 320 100 320 110 324" stroke="#b8b8b0" stroke-width="0.8" fill="none"/>',
        # The blanket over the front rail, and the bunk board with its two drawers.
        '<path d="M58 372 H288 V398 C240 402 110 402 58 398 Z" fill="url(#vc_blanketFront)"/>',
        '<path d="M118 372 V400" stroke="#c8ccd8" stroke-width="5" opacity="0.9"/>',
        '<path d="M66 384 H280" stroke="#8a9ab8" stroke-width="1.5" stroke-dasharray="5 3" opacity="0.5"/>',
        '<path d="M58 398 H288 V484 H58 Z" fill="url(#mahogany)" filter="url(#woodTex)"/>',
        '<path d="M58 399 H288" stroke="#c0785a" stroke-width="1.2" opacity="0.6"/>',
        '<rect x="182" y="412" width="96" height="56" rx="2" fill="none" stroke="#2a140c" stroke-width="1.6"/>',
        '<circle cx="230" cy="440" r="3.4" fill="url(#brassBall)"/>',
        '<path d="M58 482 H312" stroke="#1a0c06" stroke-width="3"/>',
    ]
    return "".join(parts)

room.painted("bunk", "bunk, berth")
room.painted("pillow", "pillow")
room.painted("blanket", "blanket")
room.painted("bunk_drawers", "drawer")


def lamp():
    """The reading lamp on its bracket over the head of the bunk, and the pool of its light on the
    wall."""
    return ('<ellipse cx="100" cy="236" rx="120" ry="100" fill="url(#vc_wallPool)"/>'
            '<rect x="54" y="206" width="12" height="18" rx="3" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.6"/>'
            '<path d="M64 214 C76 212 86 206 92 198" stroke="url(#brassH)" stroke-width="3.2" fill="none" stroke-linecap="round"/>'
            '<circle cx="92" cy="198" r="3" fill="url(#brassBall)"/>'
            '<path d="M86 200 H98 L100 204 H84 Z" fill="url(#brass)"/>'
            '<path d="M84 204 C80 210 76 220 78 226 C86 230 100 230 108 226 C110 220 106 210 100 204 Z" fill="url(#vc_shade)" stroke="#b8ac90" stroke-width="0.8"/>'
            '<path d="M86 208 C83 214 82 220 83 225" stroke="#ffffff" stroke-width="1.6" opacity="0.8" fill="none"/>'
            '<ellipse cx="93" cy="226" rx="15" ry="3.6" fill="#fffdf0"/>'
            '<circle cx="93" cy="228" r="30" fill="url(#vc_bulbGlow)"/>')

room.painted("reading_lamp", "reading lamp, lamp")


def washstand():
    parts = [
        # The mirror in its frame, the small light over it.
        '<rect x="346" y="124" width="80" height="124" rx="3" fill="url(#mahoganyH)" stroke="#2a140c" stroke-width="1"/>',
        '<rect x="352" y="130" width="68" height="112" fill="url(#vc_mirror)"/>',
        '<path d="M356 236 L392 134 M370 238 L408 136" stroke="#ffffff" stroke-width="3" opacity="0.18"/>',
        '<path d="M352 200 H420 V242 H352 Z" fill="#6a4a3a" opacity="0.35"/>',
        '<rect x="372" y="110" width="28" height="6" rx="2" fill="url(#brassH)"/>',
        '<path d="M376 116 H396 L392 122 H380 Z" fill="url(#vc_shade)"/>',
        # The glass shelf under the mirror on its brackets.
        '<rect x="340" y="262" width="92" height="4" fill="#d8ecf0" opacity="0.75"/>',
        '<path d="M348 266 L356 276 M424 266 L416 276" stroke="url(#brassH)" stroke-width="2"/>',
        # The cabinet and its marble top with the basin.
        '<path d="M326 308 H446 V404 H326 Z" fill="url(#mahogany)" filter="url(#woodTex)"/>',
        '<rect x="336" y="320" width="100" height="74" rx="2" fill="none" stroke="#2a140c" stroke-width="1.6"/>',
        '<rect x="341" y="325" width="90" height="64" rx="2" fill="none" stroke="#a06a4a" stroke-width="0.8" opacity="0.6"/>',
        '<circle cx="386" cy="357" r="3.2" fill="url(#brassBall)"/>',
        '<path d="M320 300 H452 L448 310 H324 Z" fill="url(#vc_marble)" stroke="#8a867a" stroke-width="0.8"/>',
        '<ellipse cx="386" cy="303" rx="30" ry="4" fill="#a8b0b0" stroke="#6a6e6a" stroke-width="0.8"/>',
        '<path d="M380 300 V292 H392 V300" fill="none" stroke="url(#silverH)" stroke-width="3"/>',
        '<path d="M404 404 H326" stroke="#1a0c06" stroke-width="3"/>',
    ]
    return "".join(parts)

room.painted("mirror", "mirror")
room.painted("glass_shelf", "glass shelf, shelf")
room.painted("washstand", "washstand, basin")


def wardrobe():
    return ('<path d="M500 32 H626 V474 H500 Z" fill="url(#mahoganyH)" filter="url(#woodTex)" stroke="#2a140c" stroke-width="1.2"/>'
            '<rect x="510" y="60" width="50" height="340" rx="2" fill="none" stroke="#2a140c" stroke-width="1.6"/>'
            '<rect x="566" y="60" width="50" height="340" rx="2" fill="none" stroke="#2a140c" stroke-width="1.6"/>'
            '<path d="M500 412 H626 M500 474 H626" stroke="#2a140c" stroke-width="2"/>'
            '<rect x="530" y="432" width="66" height="26" rx="2" fill="none" stroke="#2a140c" stroke-width="1.4"/>'
            '<circle cx="563" cy="445" r="3.2" fill="url(#brassBall)"/>'
            '<path d="M502 34 V472" stroke="#c0805a" stroke-width="1.2" opacity="0.5"/>')

room.painted("wardrobe", "wardrobe")


def writing_table():
    """The folding table in front, its typewriter and its papers."""
    parts = [
        '<path d="M300 470 L292 600 M318 470 L326 600 M484 470 L476 600 M502 470 L510 600" stroke="url(#oak)" stroke-width="7"/>',
        '<path d="M304 540 L498 540" stroke="#5a3418" stroke-width="4"/>',
        '<path d="M306 440 H494 L510 470 H290 Z" fill="url(#oak)" filter="url(#woodTex)" stroke="#4a2a14" stroke-width="1"/>',
        '<path d="M290 470 H510 V480 H290 Z" fill="#6a3e1e" stroke="#3a1e0c" stroke-width="0.8"/>',
        '<path d="M308 442 H492" stroke="#f0c090" stroke-width="1" opacity="0.6"/>',
    ]
    # The portable typewriter: its body, the keys in rows, the roller bare (a typed sheet in it
    # would pass for the unfinished letter on the table).
    parts.append(
        '<path d="M348 398 H438 V410 H348 Z" fill="url(#ebony)"/>'
        '<rect x="340" y="404" width="106" height="10" rx="4" fill="url(#vc_typewriter)"/>'
        '<ellipse cx="338" cy="409" rx="5" ry="4" fill="url(#silver)"/><ellipse cx="448" cy="409" rx="5" ry="4" fill="url(#silver)"/>'
        '<path d="M336 414 H450 L458 452 H328 Z" fill="url(#vc_typewriter)" stroke="#000" stroke-width="0.8"/>'
        + "".join(f'<circle cx="{f(344 + 8.6 * k + 1.6 * row)}" cy="{f(424 + 8 * row)}" r="2.9" fill="#efe3c8" stroke="#1a1a1a" stroke-width="0.6"/>'
                  for row in range(3) for k in range(12 - row)) +
        '<rect x="360" y="446" width="66" height="4" rx="2" fill="#efe3c8"/>'
        '<path d="M340 416 H446" stroke="#8a8a98" stroke-width="1" opacity="0.7"/>'
        '<rect x="380" y="417" width="26" height="3" rx="1" fill="#c9a34e" opacity="0.8"/>')
    return "".join(parts)

room.painted("writing_table", "writing table, table")
room.painted("typewriter", "typewriter")


def trunk():
    return ('<path d="M530 498 L548 470 H660 V498 Z" fill="url(#vc_trunkTop)" stroke="#0e1a14" stroke-width="1"/>'
            '<path d="M530 498 H660 V600 H530 Z" fill="url(#vc_trunk)" stroke="#0e1a14" stroke-width="1.2"/>'
            '<path d="M530 512 H660 M530 586 H660" stroke="url(#brassH)" stroke-width="3"/>'
            '<path d="M556 498 V600 M634 498 V600" stroke="#6a4020" stroke-width="6"/>'
            '<rect x="584" y="516" width="22" height="16" rx="2" fill="url(#brass)" stroke="#5a4018" stroke-width="0.6"/>'
            '<ellipse cx="578" cy="577" rx="17" ry="7" fill="url(#card)" stroke="#7d2a2e" stroke-width="1"/>'
            '<text x="578" y="579.6" text-anchor="middle" font-size="6" font-family="DejaVu Serif" font-weight="bold" fill="#7d2a2e">ALDER</text>')

room.painted("trunk", "steamer trunk, trunk")
room.painted("trunk_label", "label")


def curtain_left():
    """The bunk curtain's rail, and the curtain gathered at the head end."""
    return ('<rect x="42" y="266" width="268" height="4" rx="2" fill="url(#brass)"/>'
            '<circle cx="43" cy="268" r="3" fill="url(#brassBall)"/><circle cx="309" cy="268" r="3" fill="url(#brassBall)"/>'
            '<path d="M44 270 C50 300 46 330 52 352 L62 350 C58 330 62 300 58 270 Z" fill="url(#vc_curtain)" stroke="#2a3e50" stroke-width="0.8"/>')

room.painted("curtain_rail", "curtain rail, rail")
room.painted("bunk_curtain", "curtain")


def hook(x, y):
    return (f'<rect x="{x - 4}" y="{y - 3}" width="8" height="12" rx="2" fill="url(#brassH)"/>'
            f'<path d="M{x} {y + 6} C{x + 8} {y + 8} {x + 8} {y + 16} {x + 2} {y + 16}" stroke="url(#brass)" stroke-width="2.2" fill="none"/>')

room.painted("hooks", "hook")


def shelf():
    """The small shelf with its fiddle rail between the porthole and the mirror."""
    return ('<rect x="230" y="204" width="78" height="6" fill="url(#mahogany)" stroke="#2a140c" stroke-width="0.8"/>'
            '<path d="M232 198 H306" stroke="url(#brassH)" stroke-width="1.4"/>'
            '<path d="M234 198 V204 M270 198 V204 M304 198 V204" stroke="url(#brassH)" stroke-width="1.2"/>'
            '<path d="M240 210 L240 226 L252 210 Z M298 210 L298 226 L286 210 Z" fill="url(#mahogany)"/>')

room.painted("shelf", "shelf")


def bell_push():
    return ('<rect x="316" y="232" width="16" height="22" rx="3" fill="url(#ivory)" stroke="#8a7a5a" stroke-width="0.8"/>'
            '<circle cx="324" cy="243" r="3.6" fill="url(#brassBall)"/>')

room.painted("bell_push", "bell push")


def background():
    def shadowed(body):
        return f'<g filter="url(#bigShadow)">{body}</g>'
    body = (shell() + porthole_view() + lamp() + shadowed(shelf()) + bell_push() + shadowed(washstand()) + shadowed(wardrobe()) +
            hook(28, 82) + hook(488, 146) + shadowed(carafe_bracket()) + shadowed(bunk()) + curtain_left() + shadowed(writing_table()) +
            shadowed(trunk()))
    return body + LIGHT


def at(x, y, body, turn=0, scale=1):
    """A drawing made about the origin, moved to (x, y), turned by turn degrees."""
    return g(f"translate({f(x)} {f(y)}) rotate({f(turn)}) scale({f(scale)})", body)


# ================================================================== the things
# Coordinates are the room picture's; the key light comes from the upper left.

# ---------------------------------------------------------------- the porthole and the night
# The strip of cloud that drifts across the glass: as wide as the glass where the brass ring covers
# its corners (objects.ini's ViewWidth), in a faint wash so that the strip's crop is all of it.
CLOUDS = ('<rect x="136" y="164" width="72" height="14" fill="#8aa0c0" opacity="0.04"/>'
          + "".join(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="#8aa0c0" opacity="{f(o)}"/>'
                    for x, y, rx, ry, o in ((146, 169, 9, 2.6, 0.42), (158, 167, 7, 2.2, 0.35), (174, 173, 12, 2.8, 0.3),
                                            (190, 168, 8, 2.4, 0.4), (199, 172, 6, 2, 0.32))))
thing("porthole_clouds", (128, 156, 88, 30), CLOUDS, shadow=False, reads="cloud")
thing("porthole", (116, 134, 112, 112),
      '<path d="M172 143 A47 47 0 1 1 171.9 143 Z M172 153 A37 37 0 1 0 172.1 153 Z" fill="url(#brass)" fill-rule="evenodd" stroke="#5a4018" stroke-width="1"/>'
      '<circle cx="172" cy="190" r="41.5" fill="none" stroke="#7a5a2a" stroke-width="1.2"/>'
      + "".join(f'<circle cx="{f(172 + 43 * math.cos(math.radians(a)))}" cy="{f(190 + 43 * math.sin(math.radians(a)))}" r="2.2" fill="url(#brassBall)"/>'
                for a in range(0, 360, 45)) +
      '<path d="M140 170 A37 37 0 0 1 170 153" stroke="#ffffff" stroke-width="3" opacity="0.25" fill="none"/>'
      '<path d="M150 214 L192 160" stroke="#ffffff" stroke-width="6" opacity="0.06"/>'
      '<path d="M219 196 C224 200 228 204 230 212" stroke="url(#brassH)" stroke-width="4" stroke-linecap="round" fill="none"/>', reads="porthole")

# ---------------------------------------------------------------- up by the pipe


def stocking(dx, length, turn):
    return at(160 + dx, 40, '<path d="M-4 0 C-6 20 -7 40 -6 58 C-6 %s -4 %s 0 %s C4 %s 9 %s 8 %s C6 %s 4 %s 4 58 C5 40 5 20 4 0 Z" '
              'fill="url(#vc_stocking)" stroke="#6a4a38" stroke-width="0.5"/>' % (
                  f(length - 12), f(length - 4), f(length), f(length + 2), f(length - 2), f(length - 8), f(length - 12), f(length - 14))
              + '<path d="M-2 2 C-3 20 -3 40 -2 56" stroke="#f8e0c8" stroke-width="1.2" opacity="0.55" fill="none"/>', turn)


lin("vc_stocking", [(0, "#e8c0a0", 0.95), (0.5, "#c89878", 0.92), (1, "#8a6048", 0.95)], x2=1, y2=0)
thing("stockings", (120, 30, 90, 130),
      '<path d="M146 38 C152 34 170 34 176 38 L176 46 C170 42 152 42 146 46 Z" fill="#c89878" stroke="#6a4a38" stroke-width="0.5"/>'
      + stocking(-8, 88, 3) + stocking(10, 74, -4), reads="silk stockings, stockings")


def lavender_bag(angle):
    """The lavender bag hung from the pipe on its ribbon, swung by angle degrees with the roll."""
    return g(f"rotate({f(angle)} 300 44)",
             '<path d="M296 40 C296 48 304 48 304 40" stroke="#8a5aa8" stroke-width="2" fill="none"/>'
             '<path d="M300 46 V62" stroke="#8a5aa8" stroke-width="1.6"/>'
             '<path d="M292 64 C290 62 296 58 300 62 C304 58 310 62 308 64 Z" fill="#8a5aa8" stroke="#4a2a5a" stroke-width="0.5"/>'
             '<path d="M288 68 C286 64 292 62 300 64 C308 62 314 64 312 68 L316 92 C316 100 284 100 284 92 Z" fill="url(#vc_muslin)" stroke="#7a6a8a" stroke-width="0.7"/>'
             '<path d="M288 68 C292 66 308 66 312 68" stroke="#8a5aa8" stroke-width="2.4" fill="none"/>'
             + "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="1.7" fill="#9a6ac0"/>' for x, y in ((292, 76), (300, 80), (307, 75), (295, 86), (304, 89), (310, 84)))
             + '<path d="M290 74 C288 80 289 88 291 94" stroke="#ffffff" stroke-width="1.4" opacity="0.7" fill="none"/>')


lin("vc_muslin", [(0, "#fbf6f8"), (0.6, "#e4dce8"), (1, "#a89cb0")], x2=1, y2=0.4)
thing("lavender_bag", (270, 34, 60, 74), [lavender_bag(a) for a in (-10, -6, -2, 2, 6, 10)], reads="lavender bag, sachet")

# The hat rack by the wardrobe (a place to put the hat), and her beret, found on the floor and hung
# on the rack.
HAT_RACK = ('<rect x="452" y="78" width="56" height="14" rx="3" fill="url(#mahogany)" stroke="#2a140c" stroke-width="0.8"/>'
            '<path d="M454 80 H506" stroke="#c88a62" stroke-width="0.8" opacity="0.7"/>'
            '<circle cx="458" cy="85" r="1.6" fill="url(#brassBall)"/><circle cx="502" cy="85" r="1.6" fill="url(#brassBall)"/>'
            '<path d="M470 88 C470 98 476 100 480 96 M490 88 C490 98 496 100 500 96" stroke="url(#brass)" stroke-width="2.4" fill="none" stroke-linecap="round"/>')
lin("vc_beret", [(0, "#e87868"), (0.45, "#b83a34"), (1, "#5a1410")], x2=1, y2=0.6)


def beret(x, y, turn=0, scale=1.0):
    return at(x, y,
              '<path d="M-24 4 C-28 -8 -14 -18 2 -17 C18 -16 28 -8 24 4 C20 10 -20 10 -24 4 Z" fill="url(#vc_beret)" stroke="#3a0a08" stroke-width="0.8"/>'
              '<path d="M-18 6 C-10 11 10 11 18 6 L17 10 C8 14 -8 14 -17 10 Z" fill="#7a1c18" stroke="#3a0a08" stroke-width="0.6"/>'
              '<path d="M0 -17 C0 -21 2 -23 4 -23" stroke="#5a1410" stroke-width="2.2" fill="none" stroke-linecap="round"/>'
              '<path d="M-16 -8 C-10 -13 -2 -14 6 -13" stroke="#ffb0a0" stroke-width="1.6" opacity="0.7" fill="none"/>'
              '<path d="M6 -2 C12 -4 18 -2 20 2" stroke="#3a0a08" stroke-width="0.6" opacity="0.5" fill="none"/>', turn, scale)


# Hung by its band on the right-hand hook, the beret shows its crown.
HUNG_BERET = ('<circle cx="494" cy="117" r="18" fill="url(#vc_beret)" stroke="#3a0a08" stroke-width="0.8"/>'
              '<path d="M480 106 C486 98 502 98 508 106" stroke="#7a1c18" stroke-width="4" fill="none"/>'
              '<path d="M494 117 l3 -4" stroke="#5a1410" stroke-width="2.4" stroke-linecap="round"/>'
              '<path d="M481 116 C482 108 488 103 495 102" stroke="#ffb0a0" stroke-width="1.6" opacity="0.7" fill="none"/>'
              '<path d="M484 126 C490 132 500 132 506 124" stroke="#3a0a08" stroke-width="0.8" opacity="0.5" fill="none"/>')
thing("hat_rack", (440, 70, 80, 80), [HAT_RACK, HUNG_BERET], shadow=[True, True], reads="hat rack, row of hooks")
thing("beret", (320, 530, 90, 70), beret(364, 568, -10, 0.95), reads="beret")

# ---------------------------------------------------------------- the left wall: the dressing gown and what it hides
lin("vc_gown", [(0, "#e8c88a"), (0.35, "#c89a58"), (0.7, "#9a6a34"), (1, "#5a3a18")], x2=1, y2=0.2)
lin("vc_gownSleeve", [(0, "#d8b070"), (0.6, "#9a6a34"), (1, "#5a3a18")], x2=1, y2=0)
QUILT = "".join(f'<path d="M{x} 112 L{x + 40} 300" stroke="#7a5020" stroke-width="0.6" opacity="0.45"/>'
                f'<path d="M{x + 40} 112 L{x} 300" stroke="#7a5020" stroke-width="0.6" opacity="0.45"/>' for x in range(-40, 60, 12))
paint("vc_gownClip", '<clipPath id="vc_gownClip"><path d="M14 100 C8 104 6 112 6 124 L2 296 C14 304 38 306 52 298 L50 124 C50 110 46 102 40 98 Z"/></clipPath>')
thing("dressing_gown", (0, 70, 70, 260),
      # The body, quilted satin, hung by its loop.
      '<path d="M28 84 C26 88 24 92 26 96" stroke="#7a5020" stroke-width="1.6" fill="none"/>'
      '<path d="M14 100 C8 104 6 112 6 124 L2 296 C14 304 38 306 52 298 L50 124 C50 110 46 102 40 98 C36 94 20 94 14 100 Z" '
      'fill="url(#vc_gown)" stroke="#3a2410" stroke-width="1"/>'
      f'<g clip-path="url(#vc_gownClip)">{QUILT}</g>'
      # The shawl collar, crossing to the sash.
      '<path d="M18 98 C22 120 26 150 32 176 C36 150 38 120 38 96 C32 92 24 92 18 98 Z" fill="#7d2a2e" stroke="#3a1010" stroke-width="0.8"/>'
      '<path d="M22 100 C26 124 28 150 32 170" stroke="#c8585a" stroke-width="1.2" opacity="0.7" fill="none"/>'
      # The sleeves hanging at its sides, their cuffs turned back.
      '<path d="M8 110 C2 140 0 180 2 214 H16 C16 180 16 140 14 112 Z" fill="url(#vc_gownSleeve)" stroke="#3a2410" stroke-width="0.8"/>'
      '<path d="M1 206 H17 V216 H1 Z" fill="#7d2a2e"/>'
      '<path d="M44 108 C50 140 54 176 54 208 H40 C40 176 40 140 38 110 Z" fill="url(#vc_gownSleeve)" stroke="#3a2410" stroke-width="0.8"/>'
      '<path d="M39 200 H55 V210 H39 Z" fill="#7d2a2e"/>'
      # The sash, tied, its ends hanging.
      '<path d="M8 176 C20 182 36 182 50 176 L50 184 C36 190 20 190 8 184 Z" fill="#7d2a2e" stroke="#3a1010" stroke-width="0.6"/>'
      '<path d="M30 182 C26 200 22 220 24 244 H30 C30 222 32 202 33 184 Z M34 184 C38 204 42 222 40 238 H46 C46 220 42 200 36 182 Z" '
      'fill="#7d2a2e" stroke="#3a1010" stroke-width="0.6"/>'
      '<path d="M6 292 C18 298 38 298 52 292" stroke="#7d2a2e" stroke-width="2" fill="none"/>'
      '<path d="M10 120 C8 170 8 230 6 288" stroke="#fff0c8" stroke-width="2" opacity="0.35" fill="none"/>', reads="dressing gown")
thing("handbag", (0, 130, 60, 110),
      '<path d="M28 88 C18 110 16 140 20 160 M28 88 C38 110 40 140 36 160" stroke="#1a1210" stroke-width="1.6" fill="none"/>'
      '<path d="M10 162 C10 154 46 154 46 162 L50 206 C50 214 6 214 6 206 Z" fill="url(#vc_bag)" stroke="#0e0a08" stroke-width="0.8"/>'
      '<path d="M8 166 H48" stroke="url(#silverH)" stroke-width="3"/>'
      '<circle cx="24" cy="168" r="2" fill="url(#silver)"/><circle cx="32" cy="168" r="2" fill="url(#silver)"/>'
      '<path d="M14 174 C14 190 12 200 14 206" stroke="#6a5a52" stroke-width="1" opacity="0.7" fill="none"/>', reads="handbag")
lin("vc_bag", [(0, "#5a4a46"), (0.5, "#2a2220"), (1, "#141010")], x2=1, y2=0.5)

thing("postcard", (226, 94, 74, 60), g("rotate(-5 262 124)",
      '<rect x="240" y="110" width="44" height="30" fill="url(#card)" stroke="#6a5030" stroke-width="0.6"/>'
      '<rect x="243" y="113" width="38" height="24" fill="#5a7a9a"/>'
      '<path d="M243 128 H281 V137 H243 Z" fill="#2a4a6a"/>'
      '<path d="M250 128 L254 118 H270 L274 128 Z" fill="#14141a"/><rect x="256" y="114" width="4" height="6" fill="#c9a34e"/>'
      '<rect x="264" y="114" width="4" height="6" fill="#c9a34e"/><path d="M256 114 h4 M264 114 h4" stroke="#14141a" stroke-width="1.4"/>'
      '<path d="M254 124 H270" stroke="#efe3c8" stroke-width="1"/>'
      '<circle cx="262" cy="108" r="1.8" fill="url(#brassBall)"/>'), reads="picture postcard, postcard")

# The calendar by the bunk, the seventeenth ringed: the day the ship docks.
thing("calendar", (56, 104, 60, 72), g("rotate(3 84 140)",
      '<rect x="64" y="114" width="40" height="52" fill="url(#paper)" stroke="#6a5a40" stroke-width="0.6"/>'
      '<rect x="64" y="114" width="40" height="12" fill="#7d2a2e"/>'
      '<text x="84" y="123" text-anchor="middle" font-size="7" font-family="DejaVu Serif" font-weight="bold" fill="#efe3c8">OCT.</text>'
      + "".join(f'<rect x="{f(67 + 5 * (k % 7))}" y="{f(130 + 5.6 * (k // 7))}" width="3" height="3" fill="#2a1d14" opacity="0.75"/>' for k in range(31)) +
      '<ellipse cx="83.5" cy="142.6" rx="4.4" ry="3.8" fill="none" stroke="#d02a2a" stroke-width="1.2"/>'
      '<circle cx="84" cy="112" r="1.8" fill="url(#brassBall)"/>'), reads="calendar")

# ---------------------------------------------------------------- the shelf: the musical box and the novel


def musical_box(turn):
    """The musical box with its lid up and the dancer on her spindle, turned by turn degrees."""
    c, sn = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    arm = 8 * c
    leg = 7 * sn
    return ('<path d="M238 188 L241 158 H273 L270 188 Z" fill="#6a2a1e" stroke="#2a140c" stroke-width="0.7"/>'
            '<path d="M242 161 H271 L268.6 186 H240.4 Z" fill="url(#vc_mirror)"/>'
            '<path d="M246 184 L256 162" stroke="#ffffff" stroke-width="2" opacity="0.25"/>'
            '<path d="M236 188 H272 V206 H236 Z" fill="url(#vc_boxwood)" stroke="#2a140c" stroke-width="0.7"/>'
            '<path d="M236 188 H272" stroke="#e8cf8a" stroke-width="1.6"/>'
            '<path d="M240 200 H268" stroke="#e8cf8a" stroke-width="0.8" opacity="0.6"/>'
            '<circle cx="254" cy="196" r="2.4" fill="url(#brassBall)"/>'
            '<ellipse cx="254" cy="188" rx="5" ry="1.4" fill="url(#silver)"/>'
            f'<path d="M254 188 V178 M254 180 L{f(254 + leg)} {f(175 + abs(sn) * 2)}" stroke="#f8e8e0" stroke-width="1.8" stroke-linecap="round"/>'
            '<ellipse cx="254" cy="175" rx="8" ry="2.6" fill="#f8c8d4" stroke="#b86a80" stroke-width="0.6"/>'
            '<path d="M254 175 V166" stroke="#f4d8e0" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M{f(254 - arm)} 166 Q254 {f(160 + 2 * abs(sn))} {f(254 + arm)} 166" stroke="#f8e8e0" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
            '<circle cx="254" cy="162" r="2.6" fill="#f8e8e0" stroke="#8a6a6a" stroke-width="0.4"/>'
            '<path d="M251.6 161.4 C252.4 159 255.6 159 256.4 161.4" stroke="#3a2418" stroke-width="1.2" fill="none"/>')


lin("vc_boxwood", [(0, "#c87a5a"), (0.5, "#8a4a32"), (1, "#4a2418")], x2=0.4, y2=1)
thing("musical_box", (228, 146, 56, 66), [musical_box(a) for a in range(0, 360, 45)], reads="musical box")

lin("vc_novel", [(0, "#c8a040"), (0.5, "#a0782a"), (1, "#5a4010")], x2=1, y2=0)
thing("novel", (270, 160, 44, 48),
      '<path d="M278 170 L298 166 L302 204 L282 204 Z" fill="url(#vc_novel)" stroke="#3a2a08" stroke-width="0.6"/>'
      '<path d="M298 166 L302 168 L306 204 H302 Z" fill="#efe3c8" stroke="#8a7a5a" stroke-width="0.4"/>'
      '<path d="M282 176 L298 173 M283 196 L300 193" stroke="#1b2638" stroke-width="1.6"/>'
      '<path d="M285 182 L297 180 M286 186 L296 184.4" stroke="#2a1d14" stroke-width="0.9"/>'
      '<circle cx="291" cy="190" r="2.4" fill="#7d2a2e"/>', reads="detective novel, yellow book")

# ---------------------------------------------------------------- the washstand: its glass shelf and marble top
lin("vc_lacquerGlass", [(0, "#f8d0c4", 0.9), (0.4, "#e2664f", 0.95), (1, "#7a2214", 0.95)], x2=1, y2=0)
CORAL_LACQUER = ('<rect x="346" y="246" width="16" height="16" rx="2.5" fill="url(#vc_lacquerGlass)" stroke="#5a1a10" stroke-width="0.6"/>'
                 '<rect x="350" y="240.5" width="8" height="6" fill="url(#ebony)"/>'
                 '<rect x="351" y="230" width="6" height="11" rx="1.5" fill="url(#ebony)"/>'
                 '<path d="M349.5 248 V259" stroke="#ffffff" stroke-width="1.4" opacity="0.7"/>'
                 '<rect x="348.5" y="251" width="11" height="5" fill="#efe3c8" opacity="0.85"/>')
thing("coral_lacquer", (340, 222, 30, 46), CORAL_LACQUER, reads="coral lacquer, nail lacquer")
lin("vc_scent", [(0, "#e8f4f0", 0.8), (0.4, "#9ad0c8", 0.7), (1, "#2f5d62", 0.9)], x2=1, y2=0.3)
thing("scent_bottle", (362, 220, 42, 46),
      '<path d="M372 262 C366 262 366 246 374 242 H384 C392 246 392 262 386 262 Z" fill="url(#vc_scent)" stroke="#1e3e42" stroke-width="0.6"/>'
      '<rect x="376" y="236" width="6" height="7" fill="url(#brass)"/>'
      '<path d="M382 238 C388 236 392 238 394 242" stroke="#2a1d14" stroke-width="1" fill="none"/>'
      '<ellipse cx="396" cy="245" rx="4" ry="5" fill="url(#vc_bulb)"/>'
      '<path d="M372 248 C371 252 371 256 373 259" stroke="#ffffff" stroke-width="1.2" opacity="0.8" fill="none"/>', reads="scent spray, scent bottle")
rad("vc_bulb", [(0, "#f0a0a8"), (0.5, "#b8404a"), (1, "#5a1018")])
thing("toothbrush", (400, 214, 32, 52),
      '<path d="M405 240 H423 L421 262 H407 Z" fill="url(#glassG)" stroke="#6a8a9a" stroke-width="0.6"/>'
      '<path d="M411 252 L416 220" stroke="url(#vc_bone)" stroke-width="3" stroke-linecap="round"/>'
      '<path d="M414.8 228 L419.6 229 M415 225 L420 226 M415.6 222 L420.2 223" stroke="#f8f8f0" stroke-width="1.6"/>'
      '<path d="M407 242 V258" stroke="#ffffff" stroke-width="1.2" opacity="0.7"/>', reads="toothbrush, tooth glass")
lin("vc_bone", [(0, "#fffaf0"), (1, "#c8b898")], x2=1, y2=0)
thing("headache_powders", (314, 268, 40, 42),
      '<path d="M322 304 V284 H344 V304 Z" fill="url(#vc_powderBox)" stroke="#1a3a5a" stroke-width="0.7"/>'
      '<path d="M322 284 L326 280 H348 L344 284 Z" fill="#d8e4f0" stroke="#1a3a5a" stroke-width="0.6"/>'
      '<path d="M344 284 L348 280 V300 L344 304 Z" fill="#6a8ab0" stroke="#1a3a5a" stroke-width="0.6"/>'
      '<rect x="325" y="288" width="16" height="9" fill="#fbf8ee"/>'
      '<path d="M327 291 H339 M327 294 H336" stroke="#7d2a2e" stroke-width="1"/>'
      '<path d="M318 306 L330 300 L340 306 L328 311 Z" fill="#fbf8ee" stroke="#8a8270" stroke-width="0.5"/>'
      '<path d="M328 302 L334 306" stroke="#c8c0a8" stroke-width="0.6"/>', reads="headache powders, box of powders")
lin("vc_powderBox", [(0, "#8ab0d8"), (0.5, "#4a78a8"), (1, "#24486e")], x2=1, y2=0)
thing("cold_cream", (414, 276, 40, 34),
      '<path d="M420 304 V292 H446 V304 C446 306 420 306 420 304 Z" fill="url(#vc_milkGlass)" stroke="#8a8478" stroke-width="0.6"/>'
      '<ellipse cx="433" cy="292" rx="13" ry="3" fill="#efe8d8"/>'
      '<path d="M420 290 V286 C420 283 446 283 446 286 V290 C446 293 420 293 420 290 Z" fill="url(#vc_lid)" stroke="#1a3a5a" stroke-width="0.6"/>'
      '<path d="M424 295 V302" stroke="#ffffff" stroke-width="1.4" opacity="0.8"/>', reads="cold cream, pot of cream")
lin("vc_milkGlass", [(0, "#ffffff"), (0.6, "#ece6dc"), (1, "#b0a898")], x2=1, y2=0)
lin("vc_lid", [(0, "#6a9ac8"), (0.5, "#2a5a8a"), (1, "#14304e")], x2=1, y2=0)

# The carafe in its bracket on the wall by the washstand (part of the cabin's picture).
CARAFE = ('<path d="M-7 -22 H7 V-12 C16 -8 18 0 18 10 C18 22 12 26 0 26 C-12 26 -18 22 -18 10 C-18 0 -16 -8 -7 -12 Z" '
          'fill="url(#glassG)" stroke="#5a7a8a" stroke-width="0.8"/>'
          '<path d="M-16 8 C-16 20 -10 24 0 24 C10 24 16 20 16 8 Z" fill="#a8c8d8" opacity="0.55"/>'
          '<path d="M-11 -4 C-14 2 -14 12 -11 18" stroke="#ffffff" stroke-width="2" opacity="0.8" fill="none"/>'
          '<rect x="-8" y="-25" width="16" height="4" rx="1.5" fill="#c8dce4" stroke="#5a7a8a" stroke-width="0.6"/>')


def carafe_bracket():
    return ('<rect x="448" y="180" width="12" height="70" rx="2" fill="url(#mahogany)" stroke="#2a140c" stroke-width="0.6"/>'
            '<ellipse cx="454" cy="214" rx="16" ry="4" fill="none" stroke="url(#brassH)" stroke-width="2.6"/>'
            '<ellipse cx="454" cy="244" rx="12" ry="3" fill="none" stroke="url(#brassH)" stroke-width="2.2"/>'
            '<circle cx="454" cy="184" r="1.6" fill="url(#brassBall)"/>'
            + at(454, 220, CARAFE, 0, 0.95) +
            '<path d="M438 214 A16 4 0 0 0 470 214" fill="none" stroke="url(#brassH)" stroke-width="2.6"/>')

room.painted("carafe", "carafe, water bottle")


thing("passage_ticket", (400, 112, 48, 40), g("rotate(12 422 132)",
      '<rect x="404" y="122" width="38" height="20" fill="url(#card)" stroke="#5a4a2a" stroke-width="0.6"/>'
      '<rect x="404" y="122" width="38" height="5" fill="#1b2638"/>'
      '<path d="M408 132 H430 M408 136 H424" stroke="#2a1d14" stroke-width="0.9"/>'
      '<path d="M434 130 V140" stroke="#7d2a2e" stroke-width="1.2" stroke-dasharray="1 1"/>'), reads="passage ticket, ticket")

# ---------------------------------------------------------------- the wall by the wardrobe
KEY = ('<circle cx="0" cy="0" r="3.6" fill="none" stroke="url(#brass)" stroke-width="2.2"/>'
       '<rect x="-1.4" y="3" width="2.8" height="16" fill="url(#brassH)"/>'
       '<path d="M1.4 13 H6 V15.6 H3.4 V17.6 H6 V19 H1.4 Z" fill="url(#brass)"/>'
       '<path d="M0 -3.6 C-8 -2 -12 8 -10 18" stroke="#2a1d14" stroke-width="1" fill="none"/>'
       '<path d="M-18 18 H-2 L2 26 L-2 42 H-18 L-22 26 Z" fill="url(#brass)" stroke="#5a4018" stroke-width="0.7"/>'
       '<text x="-10" y="34" text-anchor="middle" font-size="9" font-family="DejaVu Serif" font-weight="bold" fill="#3a2a10">41</text>')
thing("cabin_key", (460, 140, 46, 74), at(488, 150, KEY, 0, 1.0), reads="cabin key, key")
thing("towel", (440, 300, 40, 96),
      '<path d="M446 312 H470 V314 H446 Z" fill="url(#brassH)"/>'
      '<path d="M448 314 C446 340 448 360 446 384 H470 C468 360 470 340 470 314 Z" fill="url(#vc_towel)" stroke="#8a8678" stroke-width="0.6"/>'
      '<path d="M447 370 H470 M447 374 H470" stroke="#2f5d62" stroke-width="1.6"/>'
      + "".join(f'<path d="M{448 + 3 * k} 384 v4" stroke="#e8e4d8" stroke-width="0.9"/>' for k in range(8)), reads="hand towel, towel")
lin("vc_towel", [(0, "#ffffff"), (0.6, "#e8e4d8"), (1, "#aaa694")], x2=1, y2=0)


# ---------------------------------------------------------------- the bunk

thing("wristwatch", (118, 326, 40, 34),
      '<path d="M124 342 C128 334 142 332 150 338" stroke="#3a2418" stroke-width="3.6" fill="none" stroke-linecap="round"/>'
      '<path d="M124 342 C126 350 140 352 150 346" stroke="#3a2418" stroke-width="3.6" fill="none" stroke-linecap="round"/>'
      '<rect x="130" y="334" width="14" height="16" rx="3" fill="url(#silver)" stroke="#3a4048" stroke-width="0.6"/>'
      '<rect x="132.4" y="336.6" width="9.2" height="10.8" rx="2" fill="#fbf6e8"/>'
      '<path d="M137 342 V338.4 M137 342 L139.6 343.4" stroke="#1a1a1a" stroke-width="0.8"/>', reads="wristwatch")

lin("vc_tortoise", [(0, "#e8a860"), (0.35, "#8a4a18"), (0.6, "#c87a30"), (1, "#4a2008")], x2=1, y2=0.3)
thing("hair_slide", (66, 312, 48, 30), g("rotate(-12 88 326)",
      '<rect x="70" y="321" width="36" height="10" rx="4" fill="url(#vc_tortoise)" stroke="#3a1a06" stroke-width="0.6"/>'
      '<path d="M74 323.6 H102" stroke="#ffd8a0" stroke-width="1" opacity="0.7"/>'
      '<circle cx="88" cy="326" r="3.6" fill="url(#pearl)" stroke="#8a7a70" stroke-width="0.5"/>'
      '<circle cx="80" cy="326" r="1.8" fill="#e2664f"/><circle cx="96" cy="326" r="1.8" fill="#e2664f"/>'), reads="hair slide")
lin("vc_shawl", [(0, "#fbf2de"), (0.5, "#eadbb8"), (1, "#b8a07a")], x2=1, y2=1)
# A paisley shawl thrown over the blanket, one corner hanging over the edge of the bunk.
SHAWL_EDGE = ('M150 332 C172 322 212 318 240 326 C246 342 246 362 242 378 C236 384 230 392 226 404 C206 396 180 392 156 392 '
              'C148 372 146 350 150 332 Z')
paint("vc_shawlClip", f'<clipPath id="vc_shawlClip"><path d="{SHAWL_EDGE}"/></clipPath>')


def paisley(x, y, turn, colour):
    return at(x, y, f'<path d="M0 4 C-5 4 -6 -2 -2 -4 C2 -6 6 -4 6 -9 C9 -4 6 4 0 4 Z" fill="{colour}" stroke="#5a2a1a" stroke-width="0.4"/>'
                    '<circle cx="0.4" cy="0" r="1.2" fill="#efe3c8"/>', turn)


SHAWL = (f'<path d="{SHAWL_EDGE}" fill="url(#vc_shawl)" stroke="#6a4a2a" stroke-width="0.8"/>'
         '<g clip-path="url(#vc_shawlClip)">'
         + "".join(paisley(158 + 15 * (k % 6) + 7 * ((k // 6) % 2), 336 + 14 * (k // 6), 20 * k, ("#e2664f", "#2f5d62", "#c9a34e")[k % 3])
                   for k in range(24)) +
         '<path d="M150 332 C172 322 212 318 240 326" stroke="#e2664f" stroke-width="4" fill="none"/>'
         '<path d="M242 378 C236 384 230 392 226 404 C206 396 180 392 156 392" stroke="#e2664f" stroke-width="4" fill="none"/>'
         '<path d="M160 340 C182 350 206 348 232 336 M156 362 C182 372 212 370 240 356" stroke="#8a6a48" stroke-width="1.6" fill="none" opacity="0.35"/>'
         '</g>'
         + "".join(f'<path d="M{f(158 + 4.6 * k)} {f(392.4 + 0.17 * 4.6 * k)} l-0.8 9" stroke="#e2664f" stroke-width="1.1"/>' for k in range(15)))
thing("shawl", (140, 312, 116, 106), SHAWL, reads="paisley shawl, shawl")

PHOTO = ('<rect x="-20" y="-15" width="40" height="30" fill="#f4ecd8" stroke="#8a7a5a" stroke-width="0.6"/>'
         '<rect x="-17" y="-12" width="34" height="22" fill="url(#vc_sepia)"/>'
         '<path d="M-17 -6 H17" stroke="#4a3a24" stroke-width="2.4"/>'
         '<rect x="-14" y="-3" width="12" height="13" fill="#5a4630"/><rect x="1" y="-3" width="13" height="9" fill="#d8c8a0"/>'
         '<path d="M-12 -9 H12" stroke="#f4ecd8" stroke-width="1.2"/>'
         '<circle cx="-8" cy="3" r="1.6" fill="#2a2014"/><path d="M-8 4.6 V10" stroke="#2a2014" stroke-width="2.6"/>'
         '<circle cx="-4" cy="6" r="1.1" fill="#2a2014"/><path d="M-4 7 V10" stroke="#2a2014" stroke-width="1.8"/>')
lin("vc_sepia", [(0, "#c8b088"), (1, "#8a7048")], x2=0.3, y2=1)
thing("shop_photograph", (168, 326, 56, 50), at(196, 352, PHOTO, -8, 1.0), reads="shop photograph, photograph")

lin("vc_magazine", [(0, "#f8e8d0"), (1, "#c8b08a")], x2=1, y2=1)
# A fashion paper left open at the foot of the bunk: a lady in a cloche on its cover.
thing("magazine", (236, 320, 58, 60), g("rotate(-14 264 350)",
      '<path d="M244 328 H284 V372 H244 Z" fill="url(#vc_magazine)" stroke="#6a5a40" stroke-width="0.6"/>'
      '<rect x="244" y="328" width="40" height="9" fill="#2f5d62"/>'
      '<path d="M249 333 H279" stroke="#efe3c8" stroke-width="2.4"/>'
      '<path d="M254 372 C254 356 258 350 264 350 C270 350 274 356 274 372 Z" fill="#e2664f"/>'
      '<circle cx="264" cy="346" r="4.6" fill="#f4dcc8"/>'
      '<path d="M258.6 346 C258 338 270 338 269.4 346 C266 343 262 343 258.6 346 Z" fill="#1b2638"/>'
      '<path d="M249 364 H256 M249 367 H254" stroke="#2a1d14" stroke-width="0.8"/>'), reads="magazine")

# The bunk's drawer pulled open, and the bed socks rolled up inside it.


def drawer(t):
    grow = 3 * t
    top = 412 + 10 * t
    left, right = 182 - grow, 278 + grow
    parts = []
    if t > 0:
        parts.append('<rect x="182" y="412" width="96" height="56" fill="#100604"/>')
        parts.append(f'<path d="M184 414 H276 L{f(right - 2)} {f(top)} H{f(left + 2)} Z" fill="url(#oak)"/>')
        parts.append(f'<path d="M182 412 L{f(left)} {f(top)} H{f(left + 3)} L185 412 Z M278 412 L{f(right)} {f(top)} H{f(right - 3)} L275 412 Z" fill="#5a3020"/>')
    parts.append(f'<rect x="{f(left)}" y="{f(top)}" width="{f(right - left)}" height="{f(56 + grow)}" rx="2" fill="url(#mahogany)" stroke="#2a140c" stroke-width="1.6"/>')
    parts.append(f'<path d="M{f(left + 2)} {f(top + 2)} H{f(right - 2)}" stroke="#c0785a" stroke-width="1" opacity="0.6"/>')
    parts.append(f'<circle cx="230" cy="{f(top + 28 + grow / 2)}" r="{f(3.4 + 0.4 * t)}" fill="url(#brassBall)"/>')
    return "".join(parts)


thing("bunk_drawer", (170, 400, 120, 90), [drawer(k / 5) for k in range(6)], shadow=[False, True, True, True, True, True], reads="bunk drawer, drawer")
lin("vc_wool", [(0, "#f4e8d8"), (0.5, "#d8c4a8"), (1, "#9a8468")], x2=1, y2=1)
thing("bed_socks", (190, 412, 80, 34),
      '<ellipse cx="214" cy="428" rx="14" ry="7" fill="url(#vc_wool)" stroke="#7a6a50" stroke-width="0.6"/>'
      '<ellipse cx="244" cy="427" rx="14" ry="7" fill="url(#vc_wool)" stroke="#7a6a50" stroke-width="0.6"/>'
      '<path d="M204 424 C210 420 220 420 226 424 M234 423 C240 419 250 419 256 423" stroke="#e2664f" stroke-width="1.6" fill="none"/>'
      '<path d="M206 430 C212 432 218 432 224 430 M236 429 C242 431 248 431 254 429" stroke="#a89478" stroke-width="0.8" fill="none"/>', reads="bed socks")

# The curtain gathered at the foot of the bunk, and the hatpin stuck in it.
thing("curtain", (278, 262, 48, 170),
      '<path d="M284 270 C280 320 286 370 282 420 C292 426 306 426 318 420 C314 370 320 320 314 270 Z" fill="url(#vc_curtain)" stroke="#2a3e50" stroke-width="0.8"/>'
      '<path d="M292 272 C290 320 294 370 292 420 M302 272 C304 320 300 370 304 422 M310 272 C308 320 312 370 310 420" stroke="#2a3e50" stroke-width="1" opacity="0.6" fill="none"/>'
      '<path d="M286 274 C284 320 288 370 285 416" stroke="#c8dce8" stroke-width="1.4" opacity="0.35" fill="none"/>'
      + "".join(f'<circle cx="{x}" cy="268" r="2.4" fill="none" stroke="url(#brass)" stroke-width="1.2"/>' for x in (288, 296, 304, 312)), shadow=True, reads="bunk curtain, curtain")
thing("hatpin", (278, 286, 56, 56),
      '<path d="M286 338 L318 298" stroke="url(#silverH)" stroke-width="2"/>'
      '<path d="M286 338 L296 325.6" stroke="#2a3e50" stroke-width="2.2" opacity="0.8"/>'
      '<circle cx="319" cy="297" r="6.4" fill="url(#pearl)" stroke="#8a7a70" stroke-width="0.6"/>'
      '<circle cx="317" cy="295" r="2" fill="#ffffff"/>'
      '<path d="M312.6 303.6 L321 300" stroke="#e2664f" stroke-width="2.4"/>', reads="hatpin")

lin("vc_reelWood", [(0, "#f0d0a0"), (1, "#a87840")], x2=1, y2=0)


def reel(x, y, colour, light, turn=0, scale=1.0):
    return at(x, y, f'<rect x="-8" y="-5" width="16" height="10" fill="{colour}" stroke="#1a1010" stroke-width="0.5"/>'
                    f'<path d="M-8 -2 H8 M-8 1 H8" stroke="{light}" stroke-width="0.6" opacity="0.8"/>'
                    '<ellipse cx="-8" cy="0" rx="2.4" ry="6.4" fill="url(#vc_reelWood)"/><ellipse cx="8" cy="0" rx="2.4" ry="6.4" fill="url(#vc_reelWood)"/>'
                    '<ellipse cx="8" cy="0" rx="0.8" ry="2" fill="#2a140c"/>', turn, scale)


REELS = (("#c02a3a", "#ff8a90"), ("#e8b020", "#fff0a0"), ("#f0ece0", "#ffffff"))
thing("cotton_reel1", (124, 370, 36, 36), reel(142, 388, *REELS[0], 20, 1.15), reads="cotton reel, reel")
thing("cotton_reel2", (400, 548, 48, 48), reel(424, 572, *REELS[1], -30, 1.2), reads="cotton reel, reel")
thing("cotton_reel3", (500, 466, 40, 36), reel(519, 484, *REELS[2], 4, 1.15), reads="cotton reel, reel")

# ---------------------------------------------------------------- the floor on the left: galoshes, the hatbox, the sewing box
lin("vc_attache", [(0, "#f0c890"), (0.5, "#c8904e"), (1, "#7a4a20")], x2=0.3, y2=1)
# Her attaché case of Sir Aubrey's papers, stood on the floor by the head of the bunk.
thing("attache_case", (0, 424, 66, 66),
      '<path d="M6 442 H56 V484 H6 Z" fill="url(#vc_attache)" stroke="#1e0e06" stroke-width="0.8"/>'
      '<path d="M6 450 H56" stroke="#1e0e06" stroke-width="1"/><path d="M8 444 H54" stroke="#fff0d0" stroke-width="1" opacity="0.6"/>'
      '<path d="M16 442 V484 M46 442 V484" stroke="#5a3010" stroke-width="2.4"/>'
      '<path d="M24 442 C24 432 38 432 38 442" stroke="#3e2214" stroke-width="3" fill="none"/>'
      '<rect x="12" y="447" width="6" height="7" rx="1" fill="url(#brass)"/><rect x="44" y="447" width="6" height="7" rx="1" fill="url(#brass)"/>'
      '<path d="M6 480 H56" stroke="#1e0e06" stroke-width="1.4"/>'
      '<path d="M9 454 C8 462 8 472 9 480" stroke="#d89a6a" stroke-width="1.2" opacity="0.45" fill="none"/>', reads="attaché case")

lin("vc_hatbox", [(0, "#fbf2e0"), (0.4, "#eadcc0"), (0.75, "#b8a888"), (1, "#d8c8a8")], x2=1, y2=0)
lin("vc_stripe", [(0, "#1b2638"), (1, "#2f5d62")], x2=1, y2=0)


def hatbox(t):
    """The hatbox on the floor, its lid lifted by t (0 shut, 1 off and leaning against the bunk
    behind it)."""
    stripes = "".join(f'<path d="M{x} {512 if 26 < x < 90 else 514} V{f(578 + (4 if 26 < x < 90 else 0))}" stroke="#6a8aa8" stroke-width="2.2" opacity="0.7"/>'
                      for x in (22, 34, 46, 58, 70, 82, 94))
    body = ('<path d="M16 514 V568 C16 584 100 584 100 568 V514 Z" fill="url(#vc_hatbox)" stroke="#5a4a3a" stroke-width="0.8"/>'
            + stripes +
            '<path d="M16 568 C16 584 100 584 100 568" stroke="#7d2a2e" stroke-width="3" fill="none"/>')
    rim = '<ellipse cx="58" cy="514" rx="42" ry="10" fill="#8a7a68"/><ellipse cx="58" cy="515" rx="39" ry="8" fill="#1e2c48"/>'

    def lid(cx, cy, ry, turn):
        return at(cx, cy, f'<path d="M-42 0 V8 C-42 {f(ry + 8)} 42 {f(ry + 8)} 42 8 V0 Z" fill="url(#vc_hatbox)" stroke="#5a4a3a" stroke-width="0.8"/>'
                          f'<ellipse cx="0" cy="0" rx="42" ry="{f(ry)}" fill="url(#vc_hatboxTop)" stroke="#5a4a3a" stroke-width="0.8"/>'
                          f'<path d="M-4 {f(-ry * 0.3)} C-6 {f(-ry * 0.3 - 7)} 8 {f(-ry * 0.3 - 7)} 6 {f(-ry * 0.3)}" stroke="#7d2a2e" stroke-width="2.6" fill="none"/>'
                          f'<path d="M-30 {f(-ry * 0.5)} C-18 {f(-ry * 0.9)} 0 {f(-ry)} 14 {f(-ry * 0.95)}" stroke="#fffaf0" stroke-width="1.4" opacity="0.6" fill="none"/>',
                  turn)
    if t == 0:
        return body + lid(58, 504, 10, 0)
    if t < 0.5:
        return body + rim + lid(58 + 6 * t, 504 - 40 * t, 10 + 8 * t, -10 * t)
    return lid(60, 470, 10 + 20 * t, -6) + body + rim


lin("vc_hatboxTop", [(0, "#fffaf0"), (1, "#d8c8a8")], x2=1, y2=1)
thing("hatbox", (4, 456, 140, 136), [hatbox(k / 5) for k in range(6)], shadow=True, reads="hatbox")
lin("vc_note", [(0, "#fbf8ee"), (1, "#d8d0b8")], x2=1, y2=1)
thing("brocard_note", (28, 490, 66, 40), g("rotate(-6 58 510)",
      '<path d="M34 498 H80 L82 522 H36 Z" fill="url(#vc_note)" stroke="#6a6250" stroke-width="0.7"/>'
      '<path d="M35 510 H81" stroke="#8a8270" stroke-width="0.8"/>'
      '<path d="M39 502 c2 -2 3 1 5 -0.8 s2 1.6 4 0 M51 502 c1 -2 3 0.8 4 -0.6 M59 501.6 c2 -1.4 3 1 5 -0.6 '
      'M40 506 h12 M56 505.6 c2 -1.4 3 0.8 5 -0.6 M66 505.4 h8" stroke="#1a1a3a" stroke-width="0.9" fill="none"/>'
      '<path d="M40 515 c3 -2 4 1 7 -0.8 s3 1.6 6 0 M57 514.6 c2 -1.6 4 0.8 6 -0.6 M40 519 H66" stroke="#1a1a3a" stroke-width="0.9" fill="none"/>'
      '<path d="M70 519 H78" stroke="#b02a2a" stroke-width="1.2"/>'), reads="folded note, note")

lin("vc_sewbox", [(0, "#d89a68"), (0.5, "#a86a3e"), (1, "#6a3818")], x2=0.3, y2=1)
lin("vc_satin", [(0, "#e87a7a"), (0.5, "#b83a42"), (1, "#6a1420")], x2=1, y2=1)
# The sewing box open on the rug: its lid thrown back, lined with quilted satin; three wells in the
# tray for its reels of cotton.
SEWING_BOX = ('<path d="M184 527 L188 496 H234 L238 527 Z" fill="url(#vc_sewbox)" stroke="#3a1a0a" stroke-width="0.8"/>'
              '<path d="M188 524 L191 500 H231 L234 524 Z" fill="url(#vc_satin)"/>'
              '<path d="M196 500 L194 524 M206 500 L205 524 M216 500 L216 524 M226 500 L228 524 M190 508 H233 M189 516 H234" '
              'stroke="#6a1420" stroke-width="0.7" opacity="0.7"/>'
              '<path d="M180 527 H242 L246 540 H176 Z" fill="#3a1a0a"/>'
              '<path d="M184 529 H238 L241 538 H181 Z" fill="#7d2a2e"/>'
              + "".join(f'<ellipse cx="{x}" cy="533.6" rx="8" ry="3.4" fill="#3a0a10"/>' for x in (196, 213, 230)) +
              '<path d="M176 540 H246 L244 578 H178 Z" fill="url(#vc_sewbox)" stroke="#3a1a0a" stroke-width="0.8"/>'
              '<path d="M177 541 H245" stroke="#f4c89a" stroke-width="1.2" opacity="0.7"/>'
              '<path d="M180 560 H242" stroke="#e8cf8a" stroke-width="1.4" opacity="0.6"/>'
              '<rect x="206" y="546" width="10" height="8" rx="1.5" fill="url(#brass)" stroke="#5a4018" stroke-width="0.5"/>')
# Each reel put back is drawn at the first place; the box's offsets move the second and third along.
thing("sewing_box", (168, 492, 86, 96), [SEWING_BOX] + [reel(196, 532, colour, light, 0) for colour, light in REELS],
      shadow=[True, False, False, False], reads="sewing box")
thing("thimble", (252, 494, 40, 40), at(270, 514,
      '<path d="M-8 10 C-10 -4 -7 -11 0 -11 C7 -11 10 -4 8 10 Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.7"/>'
      + "".join(f'<circle cx="{f(-5 + 3.3 * (k % 4))}" cy="{f(-6 + 3.6 * (k // 4))}" r="0.8" fill="#4a5058"/>' for k in range(16)) +
      '<ellipse cx="0" cy="10" rx="8" ry="2.6" fill="#7a8088" stroke="#3a4048" stroke-width="0.6"/>'
      '<path d="M-5 -6 C-6 0 -6 5 -5 8" stroke="#ffffff" stroke-width="1.4" opacity="0.8" fill="none"/>', 0, 1.0), reads="thimble")
lin("vc_darning", [(0, "#f0c890"), (0.5, "#c89050"), (1, "#7a5020")], x2=1, y2=0)
thing("darning_mushroom", (104, 536, 64, 52), at(132, 562,
      '<path d="M-4 4 L16 14 L13 20 L-7 10 Z" fill="url(#vc_darning)" stroke="#4a2a0a" stroke-width="0.6"/>'
      '<ellipse cx="18" cy="18" rx="4" ry="5" transform="rotate(26 18 18)" fill="#8a5a28"/>'
      '<path d="M-20 -2 C-22 -14 -4 -18 4 -10 C10 -4 6 8 -6 8 C-14 8 -18 6 -20 -2 Z" fill="url(#vc_darning)" stroke="#4a2a0a" stroke-width="0.7"/>'
      '<path d="M-16 -8 C-12 -13 -4 -14 0 -12" stroke="#fff4d8" stroke-width="1.4" opacity="0.75" fill="none"/>'
      '<path d="M-14 0 C-8 -2 -2 -2 2 0 M-12 -3 C-10 2 -8 4 -6 5" stroke="#2f5d62" stroke-width="1.2" fill="none"/>', -8), reads="darning mushroom")

lin("vc_shoe", [(0, "#8a4a3a"), (0.5, "#5a2a1e"), (1, "#2a120a")], x2=1, y2=0.5)
lin("vc_shoeCream", [(0, "#fff8e8"), (0.6, "#e8dcc0"), (1, "#a89878")], x2=1, y2=0.5)


def shoe(x, y, turn=0, flip=1):
    return at(x, y, g(f"scale({flip} 1)",
              '<path d="M-24 7 C-26 -3 -21 -10 -12 -10 C-5 -10 0 -3 9 -2 C18 -1 23 4 21 9 L-24 9 Z" fill="url(#vc_shoeCream)" stroke="#3a2a18" stroke-width="0.7"/>'
              '<path d="M4 -3 C12 -2 20 2 21 9 H6 C6 4 5 0 4 -3 Z" fill="url(#vc_shoe)"/>'
              '<path d="M-24 7 C-22 1 -20 -4 -17 -7 L-14 9 H-24 Z" fill="url(#vc_shoe)"/>'
              '<path d="M-14 -10 C-12 -3 -3 -1 2 -3" stroke="#3a2a18" stroke-width="1.2" fill="none"/>'
              '<path d="M-8 -6 L4 -8" stroke="url(#vc_shoe)" stroke-width="2.4"/><circle cx="4" cy="-8" r="1.6" fill="url(#brassBall)"/>'
              '<path d="M-24 9 L-22 16 L-17 16 L-17 9" fill="#3a1a0e"/><path d="M-24 9 H21" stroke="#2a1a0e" stroke-width="1.4"/>'
              '<path d="M-19 -5 C-14 -8 -9 -8 -5 -5" stroke="#ffffff" stroke-width="1.2" opacity="0.75" fill="none"/>'), turn)


# Her other shoe on the rug by the bunk (a place to put the stray one), and the stray one.
thing("shoe_pair", (108, 484, 80, 60), [shoe(140, 512, 0, -1), shoe(152, 524, 0, -1)], shadow=[True, True], reads="pair of shoes, shoe")
thing("shoe", (240, 548, 72, 52), shoe(274, 580, 6), reads="lady's shoe, shoe")

# ---------------------------------------------------------------- the writing table
thing("mother_letter", (452, 430, 62, 46), g("rotate(8 482 452)",
      '<path d="M460 438 H500 V468 H460 Z" fill="url(#vc_note)" stroke="#8a8270" stroke-width="0.6"/>'
      '<path d="M464 444 c2 -2 4 0 6 -1.4 s3 1 5 0 M464 449 H492 M464 453 H494 M464 457 H486 M478 463 c2 -2 3 1 5 -1 s3 1 5 -0.6" stroke="#1b2a5a" stroke-width="0.8" fill="none"/>'), reads="unfinished letter, letter")
thing("pin_cushion", (290, 426, 44, 40),
      '<ellipse cx="312" cy="452" rx="14" ry="5" fill="url(#silver)" stroke="#4a5058" stroke-width="0.5"/>'
      '<ellipse cx="312" cy="446" rx="13" ry="8" fill="url(#vc_cushion)" stroke="#4a1216" stroke-width="0.6"/>'
      '<path d="M306 442 L302 434 M312 440 L313 431 M318 442 L323 434 M309 446 L305 440" stroke="#c8ccd0" stroke-width="0.8"/>'
      '<circle cx="302" cy="434" r="1.6" fill="#e8cf8a"/><circle cx="313" cy="431" r="1.6" fill="#2f5d62"/>'
      '<circle cx="323" cy="434" r="1.6" fill="#efe3c8"/><circle cx="305" cy="440" r="1.4" fill="#1b2638"/>', reads="pincushion")
rad("vc_cushion", [(0, "#e87a6a"), (0.5, "#b83a3a"), (1, "#5a1418")])
lin("vc_ruler", [(0, "#f4dca8"), (0.5, "#d8b070"), (1, "#8a6a30")])
thing("ruler", (364, 450, 84, 40), g("rotate(-9 406 470)",
      '<path d="M370 465 H442 V474 H370 Z" fill="url(#vc_ruler)" stroke="#5a3a10" stroke-width="0.6"/>'
      + "".join(f'<path d="M{372 + 3.5 * k} 465 v{3 if k % 2 else 5}" stroke="#2a1d14" stroke-width="0.5"/>' for k in range(20)) +
      '<path d="M371 472 H441" stroke="#fff4c8" stroke-width="0.8" opacity="0.7"/>'), reads="ruler")
thing("typewriter_eraser", (326, 454, 40, 34),
      '<circle cx="344" cy="472" r="9" fill="url(#vc_eraser)" stroke="#5a2a2a" stroke-width="0.6"/>'
      '<circle cx="344" cy="472" r="3" fill="url(#silver)"/>'
      '<path d="M344 463 V456 M341 456 H347" stroke="url(#silverH)" stroke-width="1.4"/>'
      + "".join(f'<path d="M{f(340 + 1.4 * k)} 455 v-5" stroke="#1a1a1a" stroke-width="0.7"/>' for k in range(6)), reads="typewriter eraser, eraser")
rad("vc_eraser", [(0, "#f0a0a0"), (0.6, "#c85a5a"), (1, "#7a2a2a")])
lin("vc_silk", [(0, "#b8e0d8"), (0.5, "#5aa8a0"), (1, "#1e5a58")], x2=1, y2=0.2)
# A silk scarf slipping off the front of the table.
thing("silk_scarf", (404, 462, 56, 104), at(-12, 30,
      '<path d="M432 444 C442 440 454 440 462 446 L456 470 C452 490 446 510 450 530 L436 534 C432 514 436 490 436 470 Z" '
      'fill="url(#vc_silk)" stroke="#10403e" stroke-width="0.7"/>'
      '<path d="M440 472 C438 492 438 512 442 530" stroke="#e8fff8" stroke-width="1.4" opacity="0.6" fill="none"/>'
      '<path d="M446 470 C444 492 444 510 446 528" stroke="#10403e" stroke-width="0.8" opacity="0.5" fill="none"/>'
      + "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="1.6" fill="#e2664f"/>' for x, y in ((440, 452), (452, 450), (445, 482), (441, 500), (446, 516)))
      + "".join(f'<path d="M{f(436.6 + 2.8 * k)} {f(533.4 - 0.8 * k)} l0.4 6" stroke="#5aa8a0" stroke-width="0.9"/>' for k in range(6))), reads="silk scarf, scarf")
thing("carbon_paper", (436, 492, 76, 44), g("rotate(10 472 512)",
      '<path d="M446 500 H498 V524 H446 Z" fill="url(#vc_carbon)" stroke="#0a0a1a" stroke-width="0.6"/>'
      '<path d="M450 504 H494 V520 H450 Z" fill="none" stroke="#5a6a9a" stroke-width="0.6" opacity="0.6"/>'
      '<path d="M452 502 L470 520" stroke="#8a9ac8" stroke-width="1.4" opacity="0.5"/>'), reads="carbon paper")
lin("vc_carbon", [(0, "#3a4468"), (0.5, "#1a2040"), (1, "#0c1020")], x2=1, y2=1)
rad("vc_orange", [(0, "#ffc070"), (0.55, "#f08a20"), (1, "#a0480a")])
thing("orange", (470, 562, 40, 36),
      '<circle cx="490" cy="582" r="11" fill="url(#vc_orange)" stroke="#6a3008" stroke-width="0.6"/>'
      '<path d="M488 571.4 C490 568 494 568 496 570" stroke="#2f6a42" stroke-width="2" fill="none"/>'
      '<circle cx="486" cy="578" r="3" fill="#ffe0b0" opacity="0.5"/>', reads="orange")

# ---------------------------------------------------------------- the trunk and the wardrobe's foot


def vanity_case(t):
    """Her vanity case on the trunk, its lid raised by t (0 shut, 1 open with the mirror showing)."""
    box = ('<path d="M566 470 H620 V496 H566 Z" fill="url(#vc_vanity)" stroke="#2a0a0c" stroke-width="0.8"/>'
           '<path d="M566 476 H620" stroke="url(#brassH)" stroke-width="1.6"/>'
           '<rect x="589" y="478" width="8" height="6" rx="1" fill="url(#brass)"/>')
    h = 14 * math.cos(math.radians(100 * t))
    top = 470 - 14 * math.sin(math.radians(100 * t)) - (2 if t > 0 else 0)
    if t == 0:
        lid = '<path d="M566 462 H620 V470 H566 Z" fill="url(#vc_vanity)" stroke="#2a0a0c" stroke-width="0.8"/><path d="M588 456 C588 450 598 450 598 456" stroke="#2a1d14" stroke-width="2" fill="none"/>'
    else:
        y0 = 470
        y1 = y0 - 24 * math.sin(math.radians(100 * t))
        x0 = 4 * math.cos(math.radians(100 * t))
        inside = t > 0.5
        lid = (f'<path d="M566 {y0} L{f(566 - x0)} {f(y1)} H{f(620 - x0)} L620 {y0} Z" fill="{"url(#vc_mirror)" if inside else "url(#vc_vanity)"}" '
               f'stroke="#2a0a0c" stroke-width="0.8"/>')
        if inside:
            lid = ('<path d="M568 470 H618 V474 H568 Z" fill="#e8c8b8"/>' + lid +
                   f'<path d="M570 {f(y0 - 3)} L{f(570 - x0)} {f(y1 + 3)} H{f(616 - x0)} L616 {f(y0 - 3)} Z" fill="none" stroke="#e8cf8a" stroke-width="1"/>')
    del h, top
    return box + lid


lin("vc_vanity", [(0, "#a84a4a"), (0.5, "#7d2a2e"), (1, "#3a0e10")], x2=0.3, y2=1)
thing("vanity_case", (556, 436, 76, 66), [vanity_case(k / 5) for k in range(6)], shadow=True, reads="vanity case")
thing("lipstick", (566, 450, 54, 38), g("rotate(-12 590 468)",
      '<rect x="572" y="463" width="26" height="11" rx="2" fill="url(#silver)" stroke="#3a4048" stroke-width="0.6"/>'
      '<path d="M574 466 H596" stroke="#ffffff" stroke-width="1" opacity="0.85"/>'
      '<rect x="583" y="463" width="3" height="11" fill="#7a8088"/>'
      '<path d="M598 463.6 H606 L612 466 V471 L606 473.4 H598 Z" fill="#d8323a" stroke="#6a1018" stroke-width="0.6"/>'
      '<path d="M600 465.4 H607" stroke="#ff9a9a" stroke-width="1" opacity="0.8"/>'), reads="lipstick")
lin("vc_goldCase", [(0, "#fff2b8"), (0.4, "#e0b84a"), (0.8, "#8a6418"), (1, "#c89a30")], x2=1, y2=1)
thing("powder_compact", (616, 464, 48, 40),
      '<ellipse cx="640" cy="488" rx="17" ry="8" fill="url(#vc_goldCase)" stroke="#5a4010" stroke-width="0.7"/>'
      '<ellipse cx="640" cy="485" rx="17" ry="8" fill="url(#vc_goldCase)" stroke="#5a4010" stroke-width="0.7"/>'
      '<ellipse cx="640" cy="485" rx="11" ry="5" fill="#e2664f" stroke="#8a2a1a" stroke-width="0.6"/>'
      '<path d="M634 485 L640 482 L646 485 L640 488 Z" fill="#fbf2dc"/>'
      '<path d="M627 481 C632 478 640 477 646 478" stroke="#ffffff" stroke-width="1.2" opacity="0.8" fill="none"/>', reads="powder compact, compact")
lin("vc_cardigan", [(0, "#f0b8c0"), (0.5, "#c88894"), (1, "#8a5260")], x2=1, y2=0.6)
lin("vc_cardiganSleeve", [(0, "#e0a8b0"), (0.5, "#b87884"), (1, "#7a4a52")], x2=1, y2=0)
# Her cardigan, thrown over the end of the trunk: its front hanging down, a sleeve beside it.
thing("cardigan", (518, 462, 84, 120),
      '<path d="M530 474 C546 468 574 468 592 474 L592 500 H530 Z" fill="url(#vc_cardigan)" stroke="#4a2230" stroke-width="0.8" filter="url(#clothTex)"/>'
      '<path d="M552 472 L561 486 L570 472" stroke="#6a3a48" stroke-width="1.4" fill="none"/>'
      '<path d="M532 476 C548 471 572 471 590 476" stroke="#fcdce0" stroke-width="1.4" opacity="0.7" fill="none"/>'
      '<path d="M530 498 C548 494 574 494 592 498 L590 566 C574 570 548 570 534 568 Z" fill="url(#vc_cardigan)" stroke="#4a2230" stroke-width="0.8" filter="url(#clothTex)"/>'
      '<path d="M534 558 C548 561 574 561 590 557 L590 566 C574 570 548 570 534 568 Z" fill="#a86a78"/>'
      + "".join(f'<path d="M{f(537 + 3.4 * k)} {f(559.6 + 0.02 * (k - 8) ** 2)} V{f(567.6 - 0.01 * (k - 8) ** 2)}" stroke="#7a4a56" stroke-width="0.7"/>' for k in range(16)) +
      '<path d="M561 498 V566" stroke="#6a3a48" stroke-width="1"/>'
      + "".join(f'<circle cx="564" cy="{506 + 13 * k}" r="1.9" fill="url(#pearl)" stroke="#8a7a70" stroke-width="0.3"/>' for k in range(4)) +
      '<path d="M540 528 H554 V542 H540 Z" fill="none" stroke="#8a5260" stroke-width="0.9"/>'
      '<path d="M532 480 C524 500 522 530 524 556 H536 C536 532 536 506 540 484 Z" fill="url(#vc_cardiganSleeve)" stroke="#4a2230" stroke-width="0.8"/>'
      '<path d="M523 552 H537 V562 C533 564 527 564 523 562 Z" fill="#a86a78" stroke="#4a2230" stroke-width="0.6"/>'
      '<path d="M536 504 C540 520 540 540 538 556" stroke="#fcdce0" stroke-width="1.2" opacity="0.45" fill="none"/>', reads="cardigan")
lin("vc_choc", [(0, "#c84a7a"), (0.5, "#8a2a52"), (1, "#4a0e2a")], x2=1, y2=1)
thing("chocolates", (596, 520, 64, 64),
      '<path d="M600 532 L650 526 L656 572 L606 578 Z" fill="url(#vc_choc)" stroke="#2a0614" stroke-width="0.8"/>'
      '<path d="M600 532 L650 526" stroke="#f8d0e0" stroke-width="1" opacity="0.6"/>'
      '<path d="M603 552 L653 546 M624 529 L630 575" stroke="#e8cf8a" stroke-width="2.4"/>'
      '<path d="M622 548 C614 540 618 536 627 548 C630 536 640 540 630 549 Z" fill="#e8cf8a" stroke="#8a6a20" stroke-width="0.5"/>', reads="box of chocolates")
lin("vc_brushWood", [(0, "#e0a870"), (0.5, "#b0703a"), (1, "#6a3a18")], x2=1, y2=0)
lin("vc_gut", [(0, "#fffaf0"), (1, "#d8ccb0")])
# A tennis racket for the deck games, hung by its thong from the hook on the dado rail.
thing("tennis_racket", (470, 284, 44, 92),
      '<path d="M490 292 C486 294 486 300 490 302" stroke="#2a1d14" stroke-width="1.2" fill="none"/>'
      + at(490, 324,
           '<ellipse cx="0" cy="-8" rx="13" ry="18" fill="none" stroke="url(#vc_brushWood)" stroke-width="3.6"/>'
           '<ellipse cx="0" cy="-8" rx="11" ry="16" fill="#2a1d14" opacity="0.15"/>'
           + "".join(f'<path d="M{f(x)} {f(-8 - 16 * (1 - (x / 11) ** 2) ** 0.5)} V{f(-8 + 16 * (1 - (x / 11) ** 2) ** 0.5)}" stroke="url(#vc_gut)" stroke-width="0.7"/>' for x in range(-9, 10, 3))
           + "".join(f'<path d="M{f(-11 * (1 - ((y + 8) / 16) ** 2) ** 0.5)} {y} H{f(11 * (1 - ((y + 8) / 16) ** 2) ** 0.5)}" stroke="url(#vc_gut)" stroke-width="0.7"/>' for y in range(-21, 6, 3))
           + '<path d="M-4 9 L-2.4 26 H2.4 L4 9 Z" fill="url(#vc_brushWood)" stroke="#3a1a08" stroke-width="0.5"/>'
           '<rect x="-3" y="24" width="6" height="16" rx="1.5" fill="#7d2a2e" stroke="#3a1010" stroke-width="0.5"/>'
           '<path d="M-9 -20 C-6 -24 0 -26 4 -25" stroke="#fff0d0" stroke-width="1.2" opacity="0.7" fill="none"/>', 0), reads="tennis racket, racket")


# The decorations: dust in the lamp's light.


# ================================================================== the evidence cards of the clues
# Each clue's picture is drawn in a box of 100 x 100: the large card shows it on a sheet of paper;
# the small one pins it to the cabin's board, with its lit look for the pointer beside it.

# The cards' shadow is the palette's cardShadow under the name the cards use.
CARD_DEFS = "".join([*common("paperGrad", shadow="cardShadow").values(), *common("redPin", "smallShadow", "blur6").values()])

HAND = 'font-family="Liberation Serif" font-style="italic" fill="#1b2a5a"'

CLUES = {
    "coral_lacquer": (
        '<ellipse cx="50" cy="88" rx="30" ry="5" fill="#000" opacity="0.18"/>'
        '<rect x="30" y="44" width="40" height="44" rx="7" fill="url(#vc_lacquerGlass)" stroke="#5a1a10" stroke-width="1.2"/>'
        '<rect x="38" y="28" width="24" height="17" fill="url(#ebony)"/>'
        '<rect x="41" y="4" width="18" height="26" rx="4" fill="url(#ebony)"/>'
        '<path d="M35 50 V82" stroke="#ffffff" stroke-width="3" opacity="0.6"/>'
        '<rect x="36" y="56" width="28" height="18" fill="#efe3c8" stroke="#8a7a5a" stroke-width="0.6"/>'
        '<text x="50" y="64" text-anchor="middle" font-family="Liberation Serif" font-size="6.5" fill="#7d2a2e">CORAL</text>'
        '<text x="50" y="71" text-anchor="middle" font-family="Liberation Serif" font-size="4.5" fill="#2a1d14">LACQUER</text>'
        '<path d="M74 84 C78 80 86 80 90 84 C86 88 78 88 74 84 Z" fill="#e2664f" stroke="#8a2a1a" stroke-width="0.6"/>'),
    "mother_letter": (
        '<path d="M16 4 H84 V96 H16 Z" fill="#fbf8ee" stroke="#8a8270" stroke-width="0.8"/>'
        '<path d="M22 4 V96" stroke="#e0a0a0" stroke-width="0.6"/>'
        f'<text x="26" y="20" font-size="10" {HAND}>Dear Mother,</text>'
        + "".join(f'<path d="M{28 if k == 0 else 26} {f(32 + 8 * k)} c4 -2 7 1 11 -1 s8 2 12 0 s9 1 13 -1 s6 1 {6 if k % 2 else 10} 0" '
                  f'stroke="#1b2a5a" stroke-width="1" fill="none"/>' for k in range(6)) +
        f'<text x="54" y="88" font-size="11" {HAND}>Cora</text>'),
    "shop_photograph": (
        '<rect x="8" y="10" width="84" height="80" fill="#f4ecd8" stroke="#8a7a5a" stroke-width="0.8"/>'
        '<rect x="14" y="16" width="72" height="62" fill="url(#vc_sepia)"/>'
        '<rect x="14" y="16" width="72" height="14" fill="#5a4630"/>'
        '<text x="50" y="26" text-anchor="middle" font-family="Liberation Serif" font-weight="bold" font-size="6.4" fill="#f4ecd8">E. HARROWGATE</text>'
        '<text x="50" y="36" text-anchor="middle" font-family="Liberation Serif" font-size="4.4" fill="#3a2a18">JEWELLER · HATTON GARDEN</text>'
        '<rect x="18" y="40" width="26" height="38" fill="#3a2c1c"/><rect x="56" y="40" width="26" height="24" fill="#d8c8a0" stroke="#5a4630" stroke-width="0.8"/>'
        '<path d="M69 40 V64 M56 52 H82" stroke="#5a4630" stroke-width="0.8"/>'
        '<circle cx="28" cy="50" r="4" fill="#e8d8b8"/><path d="M22 78 V60 C22 56 34 56 34 60 V78 Z" fill="#1e160e"/>'
        '<circle cx="40" cy="62" r="3" fill="#e8d8b8"/><path d="M36 78 L37 67 C37 65 43 65 43 67 L44 78 Z" fill="#f0e4cc"/>'
        '<path d="M37 60 C38 57 42 57 43 60" stroke="#3a2818" stroke-width="1.6" fill="none"/>'
        f'<text x="50" y="87" text-anchor="middle" font-size="5" {HAND}>Father &amp; me, 1912</text>'),
    "brocard_note": (
        '<path d="M12 8 H88 V92 H12 Z" fill="#fbf8ee" stroke="#8a8270" stroke-width="0.8"/>'
        '<path d="M12 36 H88 M12 64 H88" stroke="#c8c0a8" stroke-width="0.8"/>'
        + "".join(f'<path d="M18 {f(16 + 7 * k)} c3 -3 4 2 7 -1 s3 2 6 0 m4 0 c2 -3 4 1 6 -1 l4 2 c3 -2 3 1 6 -1 m3 1 c2 -2 4 0 7 -2" '
                  f'stroke="#1a1a2a" stroke-width="1" fill="none"/>' for k in range(3)) +
        f'<text x="18" y="50" font-size="9.6" {HAND}>Brocard,</text>'
        f'<text x="24" y="60" font-size="8.4" {HAND}>Rue de la Paix</text>'
        + "".join(f'<path d="M18 {f(72 + 7 * k)} c3 -2 5 1 7 -1 s4 2 6 0 m4 1 c2 -3 5 1 8 -1" stroke="#1a1a2a" stroke-width="1" fill="none"/>' for k in range(2)) +
        f'<text x="64" y="84" font-size="10" {HAND}>1922</text>'
        '<path d="M62 87 H86" stroke="#7d2a2e" stroke-width="1.2"/>'),
}
CARD_TURN = {"coral_lacquer": 4, "mother_letter": -3, "shop_photograph": 3, "brocard_note": -4}


def card_document(width, height, body, drawing):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{room.note}<defs>{CARD_DEFS}{room.used_defs(drawing)}</defs>{body}</svg>\n')


def write_clues():
    folder = os.path.join(CONTENT, "images", "clues")
    listing = os.path.join(folder, "ImageList.txt")
    with open(listing, encoding="utf-8") as source:
        names = [line for line in source.read().split("\n") if line.strip()]
    for name, drawing in CLUES.items():
        turn = CARD_TURN[name]
        pinned = (f'<g filter="url(#shadow)"><rect x="10" y="8" width="92" height="82" fill="url(#paperGrad)" stroke="#a89870" stroke-width="0.8"/></g>'
                  f'<g transform="translate(17 10) scale(0.78)">{drawing}</g>')
        pin = '<circle cx="56" cy="11" r="4.2" fill="url(#redPin)" filter="url(#smallShadow)"/>'
        small = (f'<g transform="rotate({turn} 56 49)">{pinned}{pin}</g>'
                 f'<g transform="translate(112 0)"><rect x="6" y="4" width="100" height="90" rx="6" fill="#ffe08a" filter="url(#blur6)" '
                 f'transform="rotate({turn} 56 49)"/><g transform="rotate({turn} 56 49)">{pinned}'
                 f'<rect x="10" y="8" width="92" height="82" fill="#fff3c8" opacity="0.28"/>{pin}</g></g>')
        large = ('<g filter="url(#shadow)"><rect x="4" y="4" width="140" height="130" fill="url(#paperGrad)" stroke="#a89870"/></g>'
                 f'<g transform="translate(14 12) scale(1.2 1.14)">{drawing}</g>')
        for suffix, width, height, body in (("", 224, 96, small), ("_large", 150, 140, large)):
            file = f"ev_{name}{suffix}"
            with open(os.path.join(folder, file + ".png.svg"), "w", encoding="utf-8") as out:
                out.write(card_document(width, height, body, drawing))
            if not any(line.split()[0] == file + ".png" for line in names):
                names.append(f"{file}.png 4444 8888")
            print(file + ".png.svg")
    with open(listing, "w", encoding="utf-8") as out:
        out.write("\n".join(names) + "\n")


def write_background():
    path = os.path.join(room.images, "background.jpg.svg")
    with open(path, "w", encoding="utf-8") as out:
        out.write(room.document(660, 600, (0, 0, 660, 600), background()))
    print("background.jpg.svg")
    room.write_painted()


if __name__ == "__main__":
    wanted = sys.argv[1:]
    os.makedirs(room.images, exist_ok=True)
    if not wanted or "background" in wanted:
        write_background()
    if not wanted or "clues" in wanted:
        write_clues()
    names = [n for n in wanted if n not in ("background", "clues")]
    if names or not wanted:
        room.main(names)
