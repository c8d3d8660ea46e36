#!/usr/bin/env python3
"""Draws the things of the galley (content/rooms/galley/images/) that this script owns, each in the
room picture's coordinates, in the galley's light, with its soft shadow, cropped to what it covers;
and sets their places in the room's objects.ini. Run it again after changing it; the pictures it
writes say so at their top.

    python3 tools/content/galley_art.py [name ...]

Without names it draws every thing. The furniture they stand on (the shelves on the right wall, the
wall cupboard, the notice board, the check rail, the chopping block) is in background.jpg.svg.
"""
import math
import sys

from room_art import INK, Room, at, f, line, rod, shine, text

LIGHT = ('<rect width="660" height="600" fill="url(#gl_warm)"/><circle cx="330" cy="60" r="300" fill="url(#gl_lampglow)"/>'
         '<rect width="660" height="600" fill="url(#gl_vignette)"/><rect width="660" height="600" fill="#000" opacity="0.3"/>')

room = Room("galley", "tools/content/galley_art.py", LIGHT)
lin, rad, paint, thing = room.lin, room.rad, room.paint, room.thing

# The background's light and paints, as the older things of the galley use them.
rad("gl_warm", [(0, "#ffd890", 0.14), (1, "#ffd890", 0)], cx=0.2, cy=0.2, r=0.9)
rad("gl_lampglow", [(0, "#fff0c8", 0.38), (1, "#fff0c8", 0)], cx=0.5, cy=0.5, r=0.5)
rad("gl_vignette", [(0.5, "#000000", 0), (1, "#0a0806", 0.45)], cx=0.45, cy=0.45, r=0.78)
room.common("brass", "brassH", "brassBall", "porcelain", "steel", "silverS", "clothTex", card="cardLight")
lin("copper", [(0, "#f0b080"), (0.35, "#c87040"), (0.75, "#7a3a1c"), (1, "#b06038")], x2=1, y2=0)
rad("copperDome", [(0, "#f8c090"), (0.45, "#c87040"), (1, "#6a3018")])
lin("chrome", [(0, "#6a7078"), (0.22, "#ffffff"), (0.5, "#a8b0b8"), (0.8, "#3a4048"), (1, "#9aa2aa")], x2=1, y2=0)
lin("woodV", [(0, "#d8a468"), (0.5, "#a5683c"), (1, "#6a3e1e")])
lin("pinWood", [(0, "#f0cc94"), (0.5, "#c08a50"), (1, "#7a4a20")])
lin("mahogH", [(0, "#a05a38"), (0.5, "#6b3a26"), (1, "#2a120a")], x2=1, y2=0)
lin("enamel", [(0, "#ffffff"), (0.45, "#ece6d8"), (1, "#a8a090")], x2=1, y2=0)
lin("paperW", [(0, "#fdfaf0"), (1, "#d8d0bc")], x2=1, y2=1)
lin("amberGlass", [(0, "#b87030"), (0.45, "#6a300c"), (1, "#2a1004")], x2=1, y2=0)
lin("aquaGlass", [(0, "#d0f0ec"), (0.4, "#6ab0b0"), (1, "#24565c")], x2=1, y2=0)
lin("violetGlass", [(0, "#d8b0f0"), (0.4, "#8a44b8"), (1, "#3a1060")], x2=1, y2=0)
lin("syphonGlass", [(0, "#c8e8e0"), (0.4, "#5a9a8a"), (1, "#1e4a40")], x2=1, y2=0)
rad("gl_egg2", [(0, "#fffaf0"), (0.45, "#e8d8b8"), (1, "#86704c")], cx=0.38, cy=0.3, r=0.8)
lin("stoneware", [(0, "#f4e4c0"), (0.45, "#d8b47a"), (1, "#8a6434")], x2=1, y2=0)
rad("glaze", [(0, "#ffffff"), (0.7, "#f0ebe0"), (1, "#b8b0a0")], cx=0.5, cy=0.7, r=0.7)
lin("granite", [(0, "#d4d4d0"), (0.4, "#a4a4a0"), (1, "#5a5a58")], x2=1, y2=0.4)
rad("lemonG", [(0, "#fff6a0"), (0.55, "#f0c828"), (1, "#a07a10")])
lin("leafG", [(0, "#8ac060"), (1, "#2a5a1a")], x2=1, y2=1)
rad("redOnion", [(0, "#f0a0c0"), (0.5, "#a83060"), (1, "#4a1028")])
rad("honeyG", [(0, "#ffe89a"), (0.5, "#e0a830"), (1, "#8a5a10")])
rad("potatoG", [(0, "#ecc890"), (0.55, "#b88a4c"), (1, "#6a4420")])
rad("pineG", [(0, "#ffe47a"), (0.55, "#e8a828"), (1, "#8a5a10")])
lin("pineLeaf", [(0, "#7ab860"), (1, "#1e4a1e")], x2=1, y2=1)
rad("lobsterG", [(0, "#ff9a70"), (0.5, "#d03a20"), (1, "#6a1408")])
rad("sausageG", [(0, "#f4b090"), (0.55, "#c0603c"), (1, "#6a2a14")])
lin("carrotG", [(0, "#ffb050"), (0.5, "#e8741c"), (1, "#9a3a08")], x2=1, y2=0)
lin("cheeseTop", [(0, "#fff0a8"), (1, "#e8c860")], x2=1, y2=1)
lin("cheeseSide", [(0, "#f0d070"), (1, "#c89a38")], x2=1, y2=0)
lin("galv", [(0, "#d8e0e6"), (0.35, "#a8b2ba"), (0.8, "#5a646c"), (1, "#8a949c")], x2=1, y2=0)
lin("bristle", [(0, "#f0d890"), (1, "#a88838")])
lin("oakDoor", [(0, "#c08650"), (0.6, "#9a6234"), (1, "#6a3e1e")], x2=1, y2=1)
lin("oakInner", [(0, "#8a5a30"), (1, "#5a3618")], x2=1, y2=1)
rad("hamG", [(0, "#d88a5a"), (0.5, "#a04a26"), (1, "#4a1a0a")], cx=0.4, cy=0.35, r=0.8)
lin("scaleIron", [(0, "#3a6a5a"), (0.5, "#1e4a3a"), (1, "#0e2a20")], x2=0.3, y2=1)
lin("lanternRed", [(0, "#d8584a"), (0.5, "#a02a22"), (1, "#5a1410")], x2=1, y2=0)
rad("lanternGlow", [(0, "#fff4c0"), (0.5, "#f8c860"), (1, "#c87a20")], cx=0.5, cy=0.55, r=0.6)
lin("mustard", [(0, "#fff080"), (0.5, "#f0c020"), (1, "#a07a08")], x2=1, y2=0)
rad("chicken", [(0, "#f8c880"), (0.5, "#c87a30"), (1, "#6a3a10")], cx=0.4, cy=0.3, r=0.8)
rad("dome", [(0, "#ffffff"), (0.4, "#d0d6dc"), (1, "#5a6068")], cx=0.3, cy=0.25, r=0.9)
paint("mesh", '<pattern id="mesh" patternUnits="userSpaceOnUse" width="2.6" height="2.6" patternTransform="rotate(45)">'
              '<rect width="2.6" height="2.6" fill="#4a5058"/><path d="M0 0 H2.6 M0 0 V2.6" stroke="#c8ccd0" stroke-width="0.6"/></pattern>')


# ================================================================== the things found in the galley
# Coordinates are the room picture's; each thing sits where it is drawn. Key light from the upper left.

# ---------------------------------------------------------------- eggs and the bowl they go back to

def egg(x, y, turn=0, scale=1.0):
    return at(x, y, '<path d="M8 0C12.8 0 16 7.5 16 13C16 17.8 12.6 21 8 21C3.4 21 0 17.8 0 13C0 7.5 3.2 0 8 0Z" '
                    f'fill="url(#gl_egg2)" stroke="{INK}" stroke-width="1.1"/>' + shine(5.3, 6.5, 1.8, 3, 0.6),
              turn, 8, 10.5, scale)


# Pale, so that no egg passes for a potato or the bowl of a spoon.
thing("egg1", (115, 135, 45, 50), egg(128, 147, 0, 1.12), reads="egg")
thing("egg2", (4, 500, 50, 44), egg(16, 512, 72, 1.12), reads="egg")
thing("egg3", (576, 482, 48, 46), egg(591, 492, -24, 1.12), reads="egg")

# A deep mixing bowl of stoneware, white inside, standing on the worktable: plainly a bowl, and the
# only one in the galley.
BOWL = (f'<ellipse cx="430" cy="387.4" rx="13" ry="2.6" fill="#6a4a24" stroke="{INK}" stroke-width="0.6"/>'
        f'<path d="M403 362 C404 377 413 387 430 387 C447 387 456 377 457 362 Z" fill="url(#stoneware)" stroke="{INK}" stroke-width="0.8"/>'
        + "".join(f'<path d="M{f(430 + k * 5.2)} {f(368.5 + abs(k) * 0.15)} L{f(430 + k * 3)} {f(385 - abs(k) * 0.5)}" '
                  f'stroke="#a8844c" stroke-width="0.8" opacity="0.8"/>' for k in range(-4, 5))
        + '<path d="M404.4 368 C414 374 446 374 455.6 368" stroke="#f8ecd0" stroke-width="1.6" fill="none" opacity="0.7"/>'
        + f'<ellipse cx="430" cy="362" rx="27" ry="6.6" fill="#f6f0e4" stroke="{INK}" stroke-width="0.8"/>'
        + '<ellipse cx="430" cy="362.6" rx="23.4" ry="5" fill="url(#glaze)"/>'
        + shine(410, 374, 2, 5, 0.4, -20))
MOUTH = '<clipPath id="bowlMouth"><rect x="380" y="300" width="100" height="62"/><ellipse cx="430" cy="362" rx="23.4" ry="5"/></clipPath>'
thing("bowl", (388, 340, 84, 60),
      [BOWL, MOUTH + '<g clip-path="url(#bowlMouth)">' + egg(412, 350, 8, 0.78) + "</g>"], shadow=[True, False],
      reads="mixing bowl, bowl")

# ---------------------------------------------------------------- the kettle on the range and its lid

def lid(cx, cy, s):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(13 * s)}" ry="{f(3 * s)}" fill="#6a3018"/>'
            f'<path d="M{f(cx - 13 * s)} {f(cy)} C{f(cx - 11 * s)} {f(cy - 9 * s)} {f(cx + 11 * s)} {f(cy - 9 * s)} {f(cx + 13 * s)} {f(cy)} Z" '
            f'fill="url(#copperDome)" stroke="{INK}" stroke-width="0.7"/>'
            f'<rect x="{f(cx - 1.3 * s)}" y="{f(cy - 9.5 * s)}" width="{f(2.6 * s)}" height="{f(3 * s)}" fill="#1a1a1e"/>'
            f'<rect x="{f(cx - 3.4 * s)}" y="{f(cy - 13.5 * s)}" width="{f(6.8 * s)}" height="{f(5 * s)}" rx="{f(2.2 * s)}" '
            f'fill="#2a2220" stroke="{INK}" stroke-width="0.5"/>' + shine(cx - 5 * s, cy - 4 * s, 3 * s, 1.4 * s, 0.45, -15))


KETTLE = ('<path d="M236 292 H282 C284 280 278 266 270 262 H248 C240 266 234 280 236 292 Z" fill="url(#copper)" '
          f'stroke="{INK}" stroke-width="0.6"/>'
          '<path d="M236 282 C226 278 222 268 228 262" stroke="url(#copper)" stroke-width="3" fill="none"/>'
          '<path d="M248 262 C250 250 268 250 270 262" stroke="#2a1d14" stroke-width="2.5" fill="none"/>'
          '<ellipse cx="259" cy="262" rx="11" ry="2.5" fill="#3a1a0c"/>')
thing("kettle", (214, 236, 84, 70), [KETTLE, lid(259, 263, 0.9)], shadow=[True, False], reads="kettle")
thing("kettle_lid", (140, 456, 56, 44), lid(165, 486, 1.35), reads="kettle lid, lid")

# ---------------------------------------------------------------- the clues

DROPPER = ('<rect x="0" y="11" width="14" height="20" rx="2.5" fill="url(#amberGlass)" stroke="{ink}" stroke-width="0.7"/>'
           '<path d="M2 12 C2 9 5 8.5 5 7 H9 C9 8.5 12 9 12 12 Z" fill="url(#amberGlass)" stroke="{ink}" stroke-width="0.5"/>'
           '<rect x="4.2" y="5.5" width="5.6" height="2.6" fill="#1a1a1e"/>'
           '<path d="M4.5 6 C3.6 2 5 0 7 0 C9 0 10.4 2 9.5 6 Z" fill="#141416" stroke="{ink}" stroke-width="0.5"/>'
           '<rect x="2" y="17" width="10" height="8.5" fill="#efe3c8" stroke="#7a6a50" stroke-width="0.4"/>'
           '<rect x="3.4" y="18.6" width="7.2" height="0.9" fill="#5a4a36"/><rect x="3.2" y="21.2" width="7.6" height="1.4" fill="#7d2a2e"/>'
           '<rect x="2" y="12.5" width="1.6" height="16" rx="0.8" fill="#ffffff" opacity="0.35"/>').format(ink=INK)
thing("dropper_bottle", (86, 128, 38, 54), at(96, 133, DROPPER, scale=1.22), reads="dropper bottle, medicine bottle")

SLIP = ('<path d="M0 2 H24 V24 L22 27 L20 24 L18 27 L16 24 L14 27 L12 24 L10 27 L8 24 L6 27 L4 24 L2 27 L0 24 Z" '
        f'fill="url(#paperW)" stroke="{INK}" stroke-width="0.6"/>'
        '<rect x="2.5" y="5" width="19" height="1.6" fill="#2f5d62"/>'
        '<path d="M3 10 H21 M3 17 H21" stroke="#b8b0a0" stroke-width="0.5"/>'
        + text(12, 15.6, 5.6, "B-12", bold=True, italic=True) + text(12, 22.4, 4.4, "11.40", italic=True)
        + f'<rect x="8" y="-2" width="8" height="5" rx="1" fill="url(#brass)" stroke="{INK}" stroke-width="0.4"/>')
thing("order_slip", (520, 360, 50, 56), at(533, 374, SLIP, 3, 12, 0), reads="order slip")

SPOON = (rod("M1.5 19 C8 15.5 18 10 26 7", 2.2, "url(#silverS)")
         + f'<ellipse cx="33" cy="5.5" rx="8.6" ry="5.4" transform="rotate(-24 33 5.5)" fill="url(#silverS)" stroke="{INK}" stroke-width="0.7"/>'
         + '<ellipse cx="33.4" cy="5.6" rx="5.2" ry="2.9" transform="rotate(-24 33.4 5.6)" fill="#5a2e14" opacity="0.85"/>'
         + f'<ellipse cx="1.8" cy="19" rx="2.8" ry="2.1" fill="url(#silverS)" stroke="{INK}" stroke-width="0.5"/>')
thing("silver_spoon", (96, 284, 70, 44), at(106, 290, SPOON, 8, 20, 10, 1.12), reads="silver spoon, spoon")

# ---------------------------------------------------------------- the worktable, the towel and what it hides

LEMON = (f'<ellipse cx="13" cy="11" rx="11.4" ry="8" fill="url(#lemonG)" stroke="{INK}" stroke-width="0.6"/>'
         + line("M1.8 11 L-0.6 10.6 M24.2 11 L26.4 10.2", 1.8, "#a07a10")
         + f'<path d="M13 3.4 C17 -1 22 -0.4 23.4 0.6 C20.4 4 16.4 5 13 3.4 Z" fill="url(#leafG)" stroke="{INK}" stroke-width="0.5"/>'
         + shine(8.6, 7.6, 4, 2, 0.45, -10))
thing("lemon", (356, 350, 50, 44), at(369, 362, LEMON), reads="lemon")

PIN = (f'<rect x="0" y="2.6" width="9" height="5" rx="2.5" fill="url(#pinWood)" stroke="{INK}" stroke-width="0.6"/>'
       f'<rect x="51" y="2.6" width="9" height="5" rx="2.5" fill="url(#pinWood)" stroke="{INK}" stroke-width="0.6"/>'
       f'<rect x="8" y="0" width="44" height="10.4" rx="3.2" fill="url(#pinWood)" stroke="{INK}" stroke-width="0.7"/>'
       '<rect x="10" y="1.6" width="40" height="2" rx="1" fill="#ffffff" opacity="0.35"/>')
thing("rolling_pin", (248, 340, 84, 52), at(261, 362, PIN, -11, 30, 5), reads="rolling pin")

TOWEL_SHAPE = "M472 392 C469 380 476 370 491 367 C507 369 515 376 518 391 C509 398 481 398 472 392 Z"
TOWEL = (f'<clipPath id="towelClip"><path d="{TOWEL_SHAPE}"/></clipPath>'
         f'<path d="{TOWEL_SHAPE}" fill="#f4eee0" stroke="{INK}" stroke-width="0.7"/>'
         '<g clip-path="url(#towelClip)" fill="#a8282c" opacity="0.85">'
         + "".join(f'<rect x="{466 + 7 * k}" y="360" width="3.6" height="44"/>' for k in range(8))
         + "".join(f'<rect x="460" y="{366 + 6.4 * k}" width="64" height="3.2" opacity="0.8"/>' for k in range(6)) + "</g>"
         + '<path d="M474 387 C486 391 504 391 516 386" stroke="#7a6a5a" stroke-width="0.8" fill="none"/>'
         + shine(484, 374, 7, 2.4, 0.35, -12))
thing("tea_towel", (456, 356, 72, 52), TOWEL, reads="tea towel, checked cloth")

CORKSCREW = (f'<rect x="0" y="0" width="26" height="6.4" rx="3" fill="url(#woodV)" stroke="{INK}" stroke-width="0.6"/>'
             f'<rect x="11.8" y="6" width="2.6" height="4.4" fill="url(#steel)" stroke="{INK}" stroke-width="0.3"/>'
             + rod("M13.1 10 C18 11 18 13 13.1 14 C8.4 15 8.4 17 13.1 18 C18 19 18 21 13.1 22 C8.4 23 10 25 13 27", 1.5, "url(#steel)"))
thing("corkscrew", (462, 356, 44, 48), at(473, 368, CORKSCREW), reads="corkscrew")

CORK = (f'<path d="M0 3 V17 C0 21 16 21 16 17 V3 Z" fill="url(#copper)" stroke="{INK}" stroke-width="0.6"/>'
        '<path d="M0 3 V17 C0 21 16 21 16 17 V3 Z" fill="#d8a868" opacity="0.55"/>'
        f'<ellipse cx="8" cy="3" rx="8" ry="3" fill="#e4b878" stroke="{INK}" stroke-width="0.5"/>'
        '<ellipse cx="8" cy="3.2" rx="5.2" ry="1.8" fill="#6a1a2a" opacity="0.85"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="0.6" fill="#7a5020"/>' for x, y in ((3, 8), (7, 12), (12, 9), (10, 16), (4, 15), (13, 14))))
thing("cork", (492, 362, 36, 40), at(500, 373, CORK), reads="cork")

# ---------------------------------------------------------------- the sacks, the shelves on the left

ONION = (f'<path d="M11 6 C18 8 22 14 20.4 20 C18.6 25.4 3.4 25.4 1.6 20 C0 14 4 8 11 6 Z" fill="url(#redOnion)" stroke="{INK}" stroke-width="0.6"/>'
         + line("M11 7 C6 10 5 18 8 24.4 M11 7 C16 10 17 18 14 24.4 M11 7 V25", 0.5, "#f0c0d0")
         + line("M10 6.4 C10 2 9 0 7.6 -1.4 M12 6.4 C12 2 13 0 15 -1.4", 1.4, "#8a6a3a")
         + line("M9 25 l-1 3 M11 25.4 v3 M13 25 l1 3", 0.8, "#d8c090") + shine(6.6, 13, 1.6, 4, 0.35, 20))
thing("onion", (34, 478, 46, 50), at(44, 490, ONION), reads="onion")

MILL = (f'<circle cx="7" cy="2" r="2" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.3"/>'
        f'<path d="M2 10 C2 4.6 12 4.6 12 10 Z" fill="url(#mahogH)" stroke="{INK}" stroke-width="0.5"/>'
        f'<path d="M2.5 10 H11.5 C10 16 10 22 12 28 L13 34 H1 L2 28 C4 22 4 16 2.5 10 Z" fill="url(#mahogH)" stroke="{INK}" stroke-width="0.6"/>'
        f'<rect x="0.5" y="33" width="13" height="3" rx="1" fill="url(#mahogH)" stroke="{INK}" stroke-width="0.5"/>'
        '<rect x="2.4" y="10" width="9.2" height="1.4" fill="url(#brassH)"/>' + shine(4.2, 20, 0.8, 6, 0.35))
thing("pepper_mill", (140, 184, 36, 62), at(148, 193, MILL, scale=1.2), reads="pepper mill")

# ---------------------------------------------------------------- things hung from the rail and the wall

LADLE = (f'<circle cx="8" cy="2.6" r="2.4" fill="none" stroke="url(#brass)" stroke-width="1.4"/>'
         + rod("M8 5 V54", 2.4, "url(#steel)")
         + f'<rect x="5.6" y="8" width="4.8" height="16" rx="2" fill="url(#woodV)" stroke="{INK}" stroke-width="0.5"/>'
         + f'<path d="M-3 58 C-3 74 19 74 19 58 Z" fill="url(#steel)" stroke="{INK}" stroke-width="0.7"/>'
         + f'<ellipse cx="8" cy="58" rx="11" ry="3.2" fill="#3a4048" stroke="{INK}" stroke-width="0.6"/>'
         + shine(1, 63, 1.4, 3.4, 0.7, -20))
thing("ladle", (434, 50, 40, 96), at(448, 62, LADLE), reads="ladle")

GRATER = (f'<path d="M3 8 H19 L22 34 H0 Z" fill="url(#steel)" stroke="{INK}" stroke-width="0.7"/>'
          + "".join(f'<circle cx="{f(4 + c * 3.5 + r * 0.3)}" cy="{f(12 + r * 4.4)}" r="0.9" fill="#2a3036"/>'
                    for r in range(5) for c in range(4 + (1 if r > 2 else 0)) if 4 + c * 3.5 + r * 0.3 < 20 + r * 0.5)
          + f'<path d="M6 8 C6 0 16 0 16 8" stroke="{INK}" stroke-width="3.2" fill="none"/>'
          + '<path d="M6 8 C6 0 16 0 16 8" stroke="#3a3a40" stroke-width="2" fill="none"/>'
          + shine(4, 20, 0.8, 8, 0.5, 6))
thing("grater", (290, 254, 44, 56), at(300, 264, GRATER), reads="grater")

def whisk():
    wires = "".join(rod(f"M{f(11 + k * 0.15)} 24 C{f(11 + k * 1.15)} 37 {f(11 + k * 1.05)} 52 11 57", 0.9, "url(#steel)")
                    for k in (-10, -6, -2, 2, 6, 10))
    return (f'<circle cx="11" cy="2.5" r="2.4" fill="none" stroke="url(#brass)" stroke-width="1.4"/>'
            f'<rect x="8" y="4.5" width="6" height="18" rx="3" fill="url(#woodV)" stroke="{INK}" stroke-width="0.6"/>'
            f'<rect x="7.4" y="21" width="7.2" height="3.4" fill="url(#steel)" stroke="{INK}" stroke-width="0.4"/>' + wires)


thing("whisk", (282, 52, 44, 78), at(292, 61, whisk()), reads="whisk")

SAUSAGES = ("".join(f'<rect x="-5" y="0" width="10" height="17" rx="5" fill="url(#sausageG)" stroke="{INK}" stroke-width="0.6" '
                    f'transform="translate({f(x)} {f(y)}) rotate({t})"/>' for x, y, t in ((10, 4, 22), (5, 21, -26), (13, 37, 24), (6, 53, -20)))
            + line("M9 0 V4.5", 1.2, "#8a7050") + line("M7.4 20 L7.8 22.5 M11.6 36 L11.2 38.4 M8.8 52 L9 54", 1.4, "#6a3a20")
            + f'<path d="M9 -3 C12 -3 12 1 9 1" stroke="url(#steel)" stroke-width="1.2" fill="none"/>')
thing("sausages", (450, 44, 60, 100), at(474, 64, SAUSAGES), reads="string of sausages, sausage")


def cleaver():
    blade = (f'<path d="M0 4 Q0 0 4 0 H30 Q33 0 33 4 V24 H0 Z" fill="url(#steel)" stroke="{INK}" stroke-width="0.7"/>'
             '<path d="M1 22.6 H32" stroke="#ffffff" stroke-width="1.3" opacity="0.7"/>'
             '<circle cx="27.5" cy="5.5" r="2.2" fill="#b8ae94" stroke="#4a545c" stroke-width="0.5"/>'
             f'<rect x="-22" y="6" width="23" height="8" rx="3.2" fill="url(#woodV)" stroke="{INK}" stroke-width="0.6"/>'
             '<circle cx="-16" cy="10" r="1" fill="url(#brassBall)"/><circle cx="-9" cy="10" r="1" fill="url(#brassBall)"/>')
    return at(0, 0, blade)


thing("cleaver", (20, 196, 60, 80), at(29.5, 204.5, cleaver(), -80, 27.5, 5.5) + line("M57 204 V212", 1.6, "#4a4036"), reads="meat cleaver, cleaver")

SIEVE = (f'<circle cx="18" cy="26" r="17" fill="url(#mesh)" stroke="url(#brass)" stroke-width="3"/>'
         f'<circle cx="18" cy="26" r="18.6" fill="none" stroke="{INK}" stroke-width="0.6"/>'
         f'<circle cx="18" cy="26" r="15.2" fill="none" stroke="{INK}" stroke-width="0.5" opacity="0.7"/>'
         + rod("M18 7.5 V1.5", 2.4, "url(#brassH)")
         + f'<circle cx="18" cy="-1" r="2.6" fill="none" stroke="url(#brass)" stroke-width="1.4"/>'
         + shine(10, 16, 6, 2.5, 0.25, -40))
thing("sieve", (4, 290, 56, 66), at(14, 304, SIEVE), reads="sieve")

JACKET = (f'<path d="M22 2 L31 5 L42 11 L45 52 L40 54 L37.5 24 L36 74 L8 74 L6.5 24 L4 54 L-1 52 L2 11 L13 5 Z" '
          f'fill="url(#enamel)" stroke="{INK}" stroke-width="0.8" filter="url(#clothTex)"/>'
          f'<path d="M13 5 L22 20 L31 5" fill="#d8d2c4" stroke="{INK}" stroke-width="0.6"/>'
          f'<path d="M22 20 V73" stroke="#8a8478" stroke-width="0.6"/><path d="M6.5 24 L7 40 M37.5 24 L37 40" stroke="#a8a292" stroke-width="0.6"/>'
          + "".join(f'<circle cx="{x}" cy="{y}" r="1.5" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.3"/>'
                    for x in (18, 26) for y in (29, 40, 51))
          + f'<path d="M19 1 C19 -4 25 -4 25 1" stroke="url(#brass)" stroke-width="1.6" fill="none"/>'
          + '<rect x="8" y="44" width="8" height="1.2" fill="#a8a292"/><rect x="28" y="44" width="8" height="1.2" fill="#a8a292"/>')
thing("steward_jacket", (0, 84, 66, 104), at(10, 98, JACKET), reads="steward's jacket, white jacket")

FORK = (rod("M9 4 V58", 1.8, "#3a3a40")
        + f'<circle cx="9" cy="2" r="3" fill="none" stroke="url(#brass)" stroke-width="1.6"/>'
        + f'<rect x="6.6" y="8" width="4.8" height="14" rx="2" fill="url(#brassH)" stroke="{INK}" stroke-width="0.5"/>'
        + line("M9 12 L8 14 M9 15 L8 17 M9 18 L8 20", 0.6, "#7a5a2a")
        + f'<path d="M1 60 C1 56 17 56 17 60" stroke="{INK}" stroke-width="3" fill="none"/>'
        + f'<path d="M1 60 C1 56 17 56 17 60" stroke="#5a5a62" stroke-width="1.8" fill="none"/>'
        + rod("M1.4 60 V76 M9 58 V78 M16.6 60 V76", 1.4, "#5a5a62"))
thing("toasting_fork", (0, 194, 44, 104), at(8, 204, FORK), reads="toasting fork, fork")

# ---------------------------------------------------------------- the wall cupboard and what it keeps

CUP_L, CUP_R, CUP_T, CUP_B = 300, 378, 148, 232


def cupboard_door(k):
    """Frame k of six of the cupboard's door, hinged on its right, swinging out to the viewer."""
    if k < 4:
        x = CUP_L + (CUP_R - CUP_L) * [0, 0.26, 0.58, 0.89][k]
        rise = [0, 3, 6, 9][k]
        quad = [(x, CUP_T - rise), (CUP_R, CUP_T), (CUP_R, CUP_B), (x, CUP_B + rise)]
        face, knob = "url(#oakDoor)", True
    else:
        x = CUP_R + [10, 16][k - 4]
        rise = [10, 12][k - 4]
        quad = [(CUP_R, CUP_T), (x, CUP_T - rise), (x, CUP_B + rise), (CUP_R, CUP_B)]
        face, knob = "url(#oakInner)", False

    def mix(a, b, t):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def pt(u, v):  # a point of the door's face, u across, v down
        top = mix(quad[0], quad[1], u)
        bottom = mix(quad[3], quad[2], u)
        return mix(top, bottom, v)

    def poly(points):
        return "M" + " L".join(f"{f(px)} {f(py)}" for px, py in points) + " Z"

    out = f'<path d="{poly(quad)}" fill="{face}" stroke="{INK}" stroke-width="0.8"/>'
    if knob:
        inner = [pt(0.14, 0.1), pt(0.86, 0.1), pt(0.86, 0.9), pt(0.14, 0.9)]
        out += f'<path d="{poly(inner)}" fill="none" stroke="#5a3418" stroke-width="1.2"/>'
        out += f'<path d="{poly([pt(0.17, 0.13), pt(0.83, 0.13)])}" stroke="#e0b078" stroke-width="0.8" opacity="0.7"/>'
        kx, ky = pt(0.08, 0.5)
        out += f'<circle cx="{f(kx)}" cy="{f(ky)}" r="2.4" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.4"/>'
    else:
        edge = [pt(0, 0), pt(0.2, 0), pt(0.2, 1), pt(0, 1)]
        out += f'<path d="{poly(edge)}" fill="#a87448" opacity="0.7"/>'
    return out


thing("cupboard", (284, 120, 140, 140), [cupboard_door(k) for k in range(6)], reads="cupboard door, wall cupboard")

MUSTARD = (f'<rect x="0" y="3" width="18" height="19" rx="1.5" fill="url(#mustard)" stroke="{INK}" stroke-width="0.6"/>'
           f'<rect x="-0.5" y="0" width="19" height="4" rx="1.2" fill="url(#mustard)" stroke="{INK}" stroke-width="0.5"/>'
           '<rect x="0.4" y="8" width="17.2" height="8" fill="#c0282a"/>'
           '<path d="M9 9.2 L11.4 12 L9 14.8 L6.6 12 Z" fill="#f8e070"/>' + shine(3.2, 13, 1.2, 7, 0.45))
thing("mustard_tin", (304, 196, 40, 46), at(315, 209.5, MUSTARD), reads="mustard tin")

# ---------------------------------------------------------------- the notice board

ROSTER = (f'<rect x="0" y="0" width="30" height="40" fill="url(#paperW)" stroke="{INK}" stroke-width="0.5"/>'
          + text(15, 6.6, 4.2, "ROSTER", "#2f5d62", bold=True)
          + '<path d="M2 8.5 H28" stroke="#2f5d62" stroke-width="0.6"/>'
          + "".join(f'<path d="M3 {f(12 + i * 4.4)} h{11 - (i * 3) % 5}" stroke="#3a3a5a" stroke-width="0.8"/>'
                    f'<path d="M19 {f(12 + i * 4.4)} h7" stroke="#3a3a5a" stroke-width="0.8"/>'
                    f'<path d="M2 {f(13.6 + i * 4.4)} H28" stroke="#c8c0b0" stroke-width="0.3"/>' for i in range(6))
          + line("M20 33 l1.6 2 l3.4 -4.4", 0.9, "#b02a2a")
          + f'<circle cx="15" cy="2.4" r="1.7" fill="#b82a2a" stroke="{INK}" stroke-width="0.4"/>')
thing("duty_roster", (408, 180, 50, 60), at(422, 193, ROSTER, -3, 15, 20), reads="duty roster, roster")

NOTICE = (f'<rect x="0" y="0" width="32" height="42" fill="url(#card)" stroke="{INK}" stroke-width="0.5"/>'
          '<rect x="2" y="2" width="28" height="38" fill="none" stroke="#1b2638" stroke-width="0.8"/>'
          '<path d="M16 5 V14 M12.4 8 H19.6" stroke="#7d2a2e" stroke-width="1.6"/>'
          + text(16, 20, 4.4, "CHAPEL", "#1b2638", bold=True)
          + text(16, 26, 3.2, "C deck", INK, italic=True)
          + '<path d="M7 30 H25 M9 33.4 H23 M11 36.6 H21" stroke="#6a5a48" stroke-width="0.6"/>'
          + '<circle cx="4.5" cy="4.5" r="1.5" fill="url(#brassBall)"/><circle cx="27.5" cy="4.5" r="1.5" fill="url(#brassBall)"/>')
thing("chapel_notice", (452, 180, 56, 64), at(465, 195, NOTICE, 2, 16, 21), reads="chapel notice, notice")

# ---------------------------------------------------------------- the shelves on the right wall

JELLY = (f'<path d="M1 22 L3 9 C5 1 19 1 21 9 L23 22 Z" fill="url(#copper)" stroke="{INK}" stroke-width="0.6"/>'
         + line("M6.5 21 L7.5 6 M12 21 V3.4 M17.5 21 L16.5 6", 0.8, "#7a3a1c")
         + line("M4 21 L5.2 10 M9.4 21 L9.8 5 M14.6 21 L14.2 5", 0.6, "#ffd0a0")
         + f'<rect x="-0.5" y="20" width="25" height="3.4" rx="1" fill="url(#copper)" stroke="{INK}" stroke-width="0.5"/>'
         + f'<ellipse cx="12" cy="2" rx="3" ry="1.6" fill="url(#copperDome)" stroke="{INK}" stroke-width="0.4"/>')
thing("jelly_mould", (440, 254, 44, 46), at(452, 266, JELLY), reads="jelly mould, copper mould")


def pineapple():
    body = (f'<ellipse cx="11" cy="30" rx="11" ry="13.5" fill="url(#pineG)" stroke="{INK}" stroke-width="0.7"/>'
            '<clipPath id="pineClip"><ellipse cx="11" cy="30" rx="11" ry="13.5"/></clipPath>'
            '<g clip-path="url(#pineClip)" stroke="#6a4a10" stroke-width="0.7">'
            + "".join(f'<path d="M{k} 14 L{k + 30} 46 M{k + 22} 14 L{k - 8} 46"/>' for k in range(-24, 24, 5)) + "</g>"
            + shine(6.5, 24, 2.4, 5, 0.3, 15))
    leaves = "".join(f'<path d="M11 18 C{f(11 + dx * 0.3)} {f(14 - h * 0.4)} {f(11 + dx)} {f(18 - h)} {f(11 + dx * 1.1)} {f(18 - h - 2)} '
                     f'C{f(11 + dx * 0.6)} {f(16 - h * 0.5)} {f(11 + dx * 0.2)} 17 11 18 Z" fill="url(#pineLeaf)" stroke="{INK}" stroke-width="0.4"/>'
                     for dx, h in ((-9, 9), (9, 10), (-5, 14), (5, 15), (-1.5, 18), (2, 17)))
    return leaves + body


thing("pineapple", (532, 460, 48, 72), at(545, 476.5, pineapple()), reads="pineapple")

HONEY = (f'<path d="M1 22 C-0.5 14 3 4 10 3 C17 4 20.5 14 19 22 Z" fill="url(#honeyG)" stroke="{INK}" stroke-width="0.6"/>'
         '<path d="M1.3 18 C7 20 13 20 18.7 18 M2 13.5 C7 15 13 15 18 13.5 M4.2 9 C8 10 12 10 15.8 9" stroke="#8a5a14" stroke-width="0.9" fill="none"/>'
         f'<ellipse cx="10" cy="2.6" rx="2.8" ry="2" fill="url(#honeyG)" stroke="{INK}" stroke-width="0.5"/>'
         '<path d="M7 22 C7 18.6 13 18.6 13 22 Z" fill="#4a2a08"/>' + shine(5.5, 10, 1.6, 3.4, 0.4, 20))
thing("honey_pot", (388, 256, 40, 44), at(398, 267, HONEY), reads="honey pot")

SHAKER = (f'<rect x="6" y="0" width="6" height="4.4" rx="1.6" fill="url(#chrome)" stroke="{INK}" stroke-width="0.4"/>'
          f'<path d="M4 4 H14 L16.5 12 H1.5 Z" fill="url(#chrome)" stroke="{INK}" stroke-width="0.5"/>'
          f'<path d="M0.5 12 H17.5 L16.4 35 C16.4 36.6 1.6 36.6 1.6 35 Z" fill="url(#chrome)" stroke="{INK}" stroke-width="0.6"/>'
          '<rect x="0.6" y="11.2" width="16.8" height="2.2" fill="#7a828a"/>')
thing("cocktail_shaker", (418, 242, 40, 58), at(426, 253, SHAKER), reads="cocktail shaker")


def bottle(glass, label, label_colour, tall):
    return (f'<path d="M1 {f(tall - 26)} C1 {f(tall - 30)} 6 {f(tall - 31)} 6 {f(tall - 34)} V{f(tall - 36)} H12 V{f(tall - 34)} '
            f'C12 {f(tall - 31)} 17 {f(tall - 30)} 17 {f(tall - 26)} V{f(tall - 1.5)} C17 {f(tall + 0.5)} 1 {f(tall + 0.5)} 1 {f(tall - 1.5)} Z" '
            f'fill="url(#{glass})" stroke="{INK}" stroke-width="0.6"/>'
            f'<rect x="5.4" y="{f(tall - 40)}" width="7.2" height="5" rx="1.2" fill="#c8a070" stroke="{INK}" stroke-width="0.4"/>'
            f'<rect x="2.4" y="{f(tall - 20)}" width="13.2" height="11" fill="#f4ecd8" stroke="#6a5a48" stroke-width="0.4"/>'
            f'<rect x="2.4" y="{f(tall - 20)}" width="13.2" height="2.4" fill="{label_colour}"/>'
            + text(9, tall - 12.4, 2.9, label, INK, bold=True)
            + f'<path d="M4.4 {f(tall - 10.4)} H13.6" stroke="#6a5a48" stroke-width="0.5"/>'
            + f'<rect x="2.6" y="{f(tall - 25)}" width="1.6" height="{f(21)}" rx="0.8" fill="#ffffff" opacity="0.35"/>')


thing("ammonia", (338, 236, 38, 62), at(346, 249, bottle("aquaGlass", "AMMONIA", "#2f5d62", 40)), reads="bottle of ammonia, ammonia")
thing("spirit_bottle", (360, 236, 40, 62), at(370, 249, bottle("violetGlass", "SPIRIT", "#5a2a7a", 40)), reads="spirit bottle, bottle of spirit")

# ---------------------------------------------------------------- the range

MILK_PAN = (f'<ellipse cx="181" cy="295" rx="17" ry="3.4" fill="#1a2a40"/>'
            f'<path d="M164 277 V293 C164 297.6 198 297.6 198 293 V277 Z" fill="url(#enamel)" stroke="{INK}" stroke-width="0.8"/>'
            '<path d="M164.4 290.4 C166 294.4 196 294.4 197.6 290.4" stroke="#2a4a7a" stroke-width="1.6" fill="none"/>'
            f'<ellipse cx="181" cy="277" rx="17" ry="4" fill="#f4f0e6" stroke="#2a4a7a" stroke-width="1.6"/>'
            '<ellipse cx="181" cy="277.7" rx="13.6" ry="2.6" fill="#f2e6c8"/>'
            + rod("M198.5 281 L222 275", 3.2, "#2a4a7a")
            + '<circle cx="220.6" cy="275.4" r="1" fill="#0f1724"/>' + shine(169, 284, 1.6, 5, 0.6))
thing("milk_pan", (152, 262, 80, 44), MILK_PAN, reads="milk saucepan, saucepan")

TONGS = (line("M4 8 C0 8 0 14 4 14 M4 8 L28 3.4 M4 14 L28 17.4", 3.4, "#5a6068")
         + line("M4 8 C0 8 0 14 4 14 M4 8 L28 3.4 M4 14 L28 17.4", 2.4, "url(#silverS)")
         + f'<ellipse cx="30" cy="3" rx="3.4" ry="2.4" fill="url(#silverS)" stroke="{INK}" stroke-width="0.5"/>'
         + f'<ellipse cx="30" cy="17.8" rx="3.4" ry="2.4" fill="url(#silverS)" stroke="{INK}" stroke-width="0.5"/>')
thing("sugar_tongs", (288, 284, 56, 38), at(296, 294, TONGS, -8, 16, 10), reads="sugar tongs, tongs")


def weight(x, y, s=1.0):
    return at(x, y, f'<ellipse cx="9" cy="2.6" rx="3" ry="2.5" fill="url(#brassBall)" stroke="{INK}" stroke-width="0.4"/>'
                    '<rect x="7.2" y="4" width="3.6" height="3" fill="url(#brassH)"/>'
                    f'<path d="M0.5 8 C0.5 5.6 17.5 5.6 17.5 8 V15.6 C17.5 18.6 0.5 18.6 0.5 15.6 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
                    f'<ellipse cx="9" cy="7.8" rx="8.4" ry="2.2" fill="#f3dc97" stroke="{INK}" stroke-width="0.4"/>', scale=s)


thing("weight1", (50, 264, 40, 40), weight(59, 275.5, 1.14), reads="brass weight, weight")
thing("weight2", (310, 460, 40, 40), weight(317, 471.5, 1.14), reads="brass weight, weight")
thing("weight3", (474, 258, 40, 40), weight(481, 268, 1.14), reads="brass weight, weight")

# ---------------------------------------------------------------- the check rail, the trolley

JUG = ('<clipPath id="jugClip"><path d="M3 4 L20 4 C22 10 23 16 22 22 C21 28 18 30 12 30 C6 30 3 28 2 22 C1 16 1 10 3 4 Z"/></clipPath>'
       f'<path d="M20 8 C29 8 29 22 20.5 24" stroke="{INK}" stroke-width="4.2" fill="none"/>'
       '<path d="M20 8 C29 8 29 22 20.5 24" stroke="url(#porcelain)" stroke-width="2.8" fill="none"/>'
       f'<path d="M3 4 L20 4 C22 10 23 16 22 22 C21 28 18 30 12 30 C6 30 3 28 2 22 C1 16 1 10 3 4 Z" fill="url(#porcelain)" stroke="{INK}" stroke-width="0.7"/>'
       '<g clip-path="url(#jugClip)" fill="#3a6ab0">' + "".join(f'<rect x="0" y="{y}" width="26" height="3"/>' for y in (8, 14, 20, 26)) + "</g>"
       f'<path d="M3 4 L-1.5 1.5 L5 2.4 Z" fill="url(#porcelain)" stroke="{INK}" stroke-width="0.5"/>'
       f'<ellipse cx="11.5" cy="4" rx="8.5" ry="1.6" fill="#e8e0d0" stroke="{INK}" stroke-width="0.5"/>'
       + shine(6, 15, 1.4, 7, 0.45))
thing("milk_jug", (518, 404, 44, 50), at(527, 413, JUG), reads="milk jug, striped jug")

CELLAR = (f'<path d="M1 6 H21 L19 14 H3 Z" fill="url(#silverS)" stroke="{INK}" stroke-width="0.6"/>'
          '<rect x="4" y="7.6" width="14" height="4.4" fill="#2a4ab0" opacity="0.9"/>'
          f'<ellipse cx="11" cy="6" rx="10" ry="3" fill="#1d3a8a" stroke="{INK}" stroke-width="0.5"/>'
          '<ellipse cx="11" cy="5.6" rx="7" ry="1.8" fill="#f4f4f0"/>'
          + rod("M4.5 14 L3.5 19 M11 14 V19.5 M17.5 14 L18.5 19", 1, "url(#silverS)"))
thing("salt_cellar", (600, 406, 44, 44), at(610, 419, CELLAR, scale=1.2), reads="salt cellar")

CLOCHE = (f'<ellipse cx="22" cy="29" rx="23" ry="4" fill="url(#silverS)" stroke="{INK}" stroke-width="0.6"/>'
          f'<path d="M1 28 C1 2 43 2 43 28 Z" fill="url(#dome)" stroke="{INK}" stroke-width="0.7"/>'
          f'<path d="M3 26.5 C12 28.6 32 28.6 41 26.5" stroke="#8a9098" stroke-width="0.8" fill="none"/>'
          f'<path d="M6 20 C14 22 30 22 38 20" stroke="#c9a34e" stroke-width="1.2" fill="none"/>'
          f'<ellipse cx="22" cy="6" rx="4" ry="2.4" fill="url(#silverS)" stroke="{INK}" stroke-width="0.5"/>'
          f'<rect x="20.6" y="2" width="2.8" height="4" fill="url(#steel)"/><circle cx="22" cy="1.4" r="2.2" fill="url(#dome)" stroke="{INK}" stroke-width="0.4"/>'
          + shine(11, 14, 3, 6, 0.55, 35))
thing("cloche", (436, 392, 64, 60), at(447, 411, CLOCHE), reads="cloche, dish cover")

CHICKEN = (f'<ellipse cx="22" cy="28" rx="23" ry="4.4" fill="url(#silverS)" stroke="{INK}" stroke-width="0.6"/>'
           f'<path d="M6 26 C2 16 12 10 22 11 C33 11 42 17 38 26 C30 30 14 30 6 26 Z" fill="url(#chicken)" stroke="{INK}" stroke-width="0.7"/>'
           f'<path d="M6 21 C0 18 -1 12 3 11 C6 11 8 16 9 20" fill="url(#chicken)" stroke="{INK}" stroke-width="0.6"/>'
           f'<path d="M37 20 C43 17 45 12 41 11 C38 11 36 15 35 19" fill="url(#chicken)" stroke="{INK}" stroke-width="0.6"/>'
           '<circle cx="2.6" cy="11" r="1.6" fill="#fff4e0" stroke="#8a6a40" stroke-width="0.4"/>'
           '<circle cx="41.4" cy="11" r="1.6" fill="#fff4e0" stroke="#8a6a40" stroke-width="0.4"/>'
           '<path d="M14 18 C18 15 26 15 30 18" stroke="#7a4a18" stroke-width="0.8" fill="none"/>'
           '<circle cx="9" cy="26" r="1.6" fill="#4a8a3a"/><circle cx="35" cy="26.4" r="1.6" fill="#4a8a3a"/>'
           + shine(16, 15, 4, 2, 0.4, -10))
thing("roast_chicken", (436, 402, 64, 50), at(449, 416, CHICKEN, scale=0.92), reads="roast chicken, chicken")

LOBSTER = (f'<path d="M18 10 C24 6 34 6 40 9 C44 11 44 15 40 16 C34 18 24 18 18 14 Z" fill="url(#lobsterG)" stroke="{INK}" stroke-width="0.6"/>'
           + line("M25 7.6 V16.4 M30 7 V17 M35 7.4 V16.8", 0.7, "#7a1c0c")
           + f'<path d="M40 9 L48 5 L49 12 L48 19 L40 16 Z" fill="url(#lobsterG)" stroke="{INK}" stroke-width="0.6"/>'
           + f'<path d="M6 10 C10 6 18 7 19 11 C18 15 10 16 6 12 Z" fill="url(#lobsterG)" stroke="{INK}" stroke-width="0.6"/>'
           + rod("M8 10 C5 6 4 4 6 2 M8 13 C5 17 4 19 6 21", 1.2, "#c0301c")
           + f'<path d="M6 2 C0 -1 -2 4 2 5 C0 7 4 8 6 4 Z" fill="url(#lobsterG)" stroke="{INK}" stroke-width="0.5"/>'
           + f'<path d="M6 21 C0 24 -2 19 2 18 C0 16 4 15 6 19 Z" fill="url(#lobsterG)" stroke="{INK}" stroke-width="0.5"/>'
           + line("M7 9 C2 5 -4 6 -8 3 M7 12 C2 14 -4 16 -8 19", 0.5, "#7a1c0c")
           + line("M20 15 l-2 5 M24 16 l-1 5 M28 16.4 l0 5 M32 16.4 l1 5", 0.8, "#a02a14")
           + '<circle cx="17" cy="9.4" r="0.9" fill="#1a1a1e"/>' + shine(26, 9.6, 8, 1.4, 0.4))
thing("lobster", (438, 490, 80, 44), at(460, 500, LOBSTER), reads="lobster")

# ---------------------------------------------------------------- under the trolley and the table, the floor

TRAY = (f'<ellipse cx="16" cy="36" rx="15" ry="35" fill="url(#silverS)" stroke="{INK}" stroke-width="0.7"/>'
        '<ellipse cx="16.6" cy="36" rx="11.6" ry="30" fill="none" stroke="#8a9098" stroke-width="1"/>'
        '<ellipse cx="15.6" cy="36" rx="10" ry="27" fill="#dfe4e8" opacity="0.5"/>'
        f'<path d="M12 0.6 C12 -3 20 -3 20 0.6" stroke="{INK}" stroke-width="2.6" fill="none"/>'
        '<path d="M12 0.6 C12 -3 20 -3 20 0.6" stroke="#d0d6dc" stroke-width="1.4" fill="none"/>'
        + shine(8, 24, 2, 12, 0.6, 6))
thing("silver_tray", (180, 360, 60, 100), at(194, 374, TRAY, -6, 16, 36), reads="silver tray, tray")

FIRE_BUCKET = (f'<path d="M2 6 C2 -12 32 -12 32 6" stroke="{INK}" stroke-width="2.6" fill="none"/>'
               '<path d="M2 6 C2 -12 32 -12 32 6" stroke="#6a6a70" stroke-width="1.4" fill="none"/>'
               f'<path d="M0 6 H34 L32 30 C30 42 4 42 2 30 Z" fill="url(#lanternRed)" stroke="{INK}" stroke-width="0.7"/>'
               f'<ellipse cx="17" cy="6" rx="17" ry="3.4" fill="#7a1c14" stroke="{INK}" stroke-width="0.6"/>'
               '<ellipse cx="17" cy="6.6" rx="14.6" ry="2.4" fill="#2a1410"/>'
               + text(17, 23, 7, "FIRE", "#f4ecd8", bold=True)
               + '<circle cx="1.6" cy="7" r="1.4" fill="#3a3a40"/><circle cx="32.4" cy="7" r="1.4" fill="#3a3a40"/>'
               + shine(6, 18, 1.6, 7, 0.4))
thing("fire_bucket", (264, 412, 56, 72), at(274, 436, FIRE_BUCKET), reads="fire bucket, red bucket")

CHURN = (f'<path d="M3 20 C3 14 10 12 11 8 H21 C22 12 29 14 29 20 V50 C29 53 3 53 3 50 Z" fill="url(#galv)" stroke="{INK}" stroke-width="0.7"/>'
         f'<rect x="10" y="4" width="12" height="5" fill="url(#galv)" stroke="{INK}" stroke-width="0.5"/>'
         f'<path d="M7 4 C7 -1 25 -1 25 4 Z" fill="url(#galv)" stroke="{INK}" stroke-width="0.6"/>'
         f'<rect x="14" y="-3.4" width="4" height="3" rx="1" fill="#5a646c" stroke="{INK}" stroke-width="0.4"/>'
         + rod("M3 22 C-3 22 -3 30 3 30 M29 22 C35 22 35 30 29 30", 1.6, "#8a949c")
         + '<path d="M3.4 36 H28.6 M3.4 46 H28.6" stroke="#e8eef2" stroke-width="1.6"/>'
         + '<path d="M3.4 37.4 H28.6 M3.4 47.4 H28.6" stroke="#4a545c" stroke-width="0.6"/>'
         + shine(8, 30, 1.4, 10, 0.45))
thing("milk_churn", (386, 420, 56, 80), at(398, 440, CHURN), reads="milk churn, churn")

SCUTTLE = (f'<path d="M6 44 C0 34 0 16 6 8 C10 3 18 2 24 4 L52 13 C55 14 55 17 52 18 C46 26 44 36 42 44 Z" fill="url(#brassH)" '
           f'stroke="{INK}" stroke-width="0.8"/>'
           f'<path d="M20 3.6 L52 13 C55 14 55 17 52 18 C40 19 26 14 18 8 Z" fill="#1a1a1e" stroke="{INK}" stroke-width="0.6"/>'
           '<circle cx="30" cy="10" r="3" fill="#34343a"/><circle cx="37" cy="12.6" r="2.6" fill="#2a2a30"/>'
           '<circle cx="44" cy="14.4" r="2.4" fill="#3a3a42"/><circle cx="25" cy="7.4" r="2" fill="#222228"/>'
           + line("M2.4 22 C14 26 32 27 45 24", 1.2, "#7a5a2a") + line("M1.8 33 C14 37 32 37 43.4 34", 1.2, "#7a5a2a")
           + f'<path d="M4 12 C2 -6 22 -8 28 4" stroke="{INK}" stroke-width="3.4" fill="none"/>'
           '<path d="M4 12 C2 -6 22 -8 28 4" stroke="url(#brass)" stroke-width="2.2" fill="none"/>'
           f'<rect x="3" y="43" width="42" height="4" rx="1.4" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
           + shine(7, 22, 2.2, 9, 0.5, 5))
thing("coal_scuttle", (176, 428, 74, 72), at(186, 446, SCUTTLE), reads="coal scuttle")

TRAP = (f'<path d="M0 10 L32 6 L40 13 L6 18.4 Z" fill="url(#pinWood)" stroke="{INK}" stroke-width="0.6"/>'
        f'<path d="M6 18.4 L40 13 V16 L6 21.6 Z" fill="#7a4a20" stroke="{INK}" stroke-width="0.5"/>'
        + rod("M8 14 C6 1 24 -2 27 10", 1.2, "#b8c0c8") + rod("M13 13.4 L29 11", 1, "#b8c0c8")
        + '<circle cx="13" cy="13" r="2" fill="none" stroke="#5a646c" stroke-width="1"/>'
        + f'<path d="M27 8.6 L33 7.8 L32 11.8 L26.6 12.4 Z" fill="#f0c850" stroke="{INK}" stroke-width="0.4"/>'
        + '<circle cx="29" cy="10" r="0.6" fill="#c89a30"/>')
thing("mousetrap", (140, 530, 56, 38), at(150, 540, TRAP), reads="mousetrap")


def potato(x, y, turn, variant):
    shapes = ("M2 8 C0 2 8 -1 14 1 C21 2 24 7 21 12 C18 16 6 16 2 8 Z",
              "M1 9 C0 3 6 0 12 1 C19 0 23 5 21 10 C20 15 4 17 1 9 Z",
              "M3 7 C2 1 11 0 16 2 C22 4 22 10 19 13 C14 17 4 14 3 7 Z")
    eyes = "".join(f'<circle cx="{ex}" cy="{ey}" r="0.8" fill="#5a3a18"/>' for ex, ey in ((7, 5), (14, 9), (17, 4), (9, 11)))
    return at(x, y, f'<path d="{shapes[variant]}" fill="url(#potatoG)" stroke="{INK}" stroke-width="0.6"/>' + eyes
              + shine(8, 4, 3, 1.4, 0.4, -10), turn, 11, 8, 1.2)


thing("potato1", (188, 540, 44, 38), potato(196, 552, 8, 0), reads="potato")
thing("potato2", (452, 560, 44, 36), potato(458, 570, -12, 1), reads="potato")
thing("potato3", (6, 560, 44, 36), potato(12, 568, 20, 2), reads="potato")

CARROTS = "".join(
    at(x, y, f'<path d="M0 0 C1 -3 6 -3 7 0 L4 24 C3.6 25.4 3 25.4 2.6 24 Z" fill="url(#carrotG)" stroke="{INK}" stroke-width="0.6"/>'
             + line("M1.4 6 l2.4 0.6 M2 12 l2.2 0.4 M2.6 18 l1.6 0.4", 0.5, "#8a3a08")
             + f'<path d="M3.5 -1 C1 -8 -3 -10 -4 -12 M3.5 -1 C4 -8 6 -11 8 -13 M3.5 -1 C3 -7 2 -12 2 -15" stroke="#3a7a2a" stroke-width="1.3" fill="none"/>',
       t, 3.5, 12) for x, y, t in ((398, 522, 62), (400, 528, 74), (396, 516, 52)))
thing("carrots", (376, 492, 80, 60), CARROTS, reads="bunch of carrots, carrot")

CASK = (f'<path d="M3 2 C0 14 0 30 3 42 H35 C38 30 38 14 35 2 Z" fill="url(#woodV)" stroke="{INK}" stroke-width="0.8"/>'
        + line("M10 2.4 C8 14 8 30 10 41.6 M19 2 V42 M28 2.4 C30 14 30 30 28 41.6", 0.6, "#6a3e1e")
        + "".join(f'<path d="M{f(1.6 + d)} {y} H{f(36.4 - d)}" stroke="#2a2a30" stroke-width="2.6"/>'
                  for y, d in ((7, 0.4), (15, -0.6), (29, -0.6), (37, 0.4)))
        + f'<ellipse cx="19" cy="2" rx="16" ry="2.6" fill="#b88050" stroke="{INK}" stroke-width="0.6"/>'
        + f'<rect x="15.5" y="21" width="7" height="4" rx="1" fill="url(#brassH)" stroke="{INK}" stroke-width="0.4"/>'
        + f'<path d="M18 25 V30 H20 V25" fill="url(#brassH)" stroke="{INK}" stroke-width="0.4"/>'
        + shine(7, 20, 1.6, 10, 0.3))
thing("rum_cask", (586, 534, 60, 64), at(604, 546, CASK), reads="cask of rum, cask, barrel")

# ---------------------------------------------------------------- the chopping block

SCALES = (f'<path d="M0 44 H58 L56 54 H2 Z" fill="url(#scaleIron)" stroke="{INK}" stroke-width="0.7"/>'
          '<path d="M3 47.4 H55" stroke="#c9a34e" stroke-width="0.7"/>'
          f'<path d="M22 44 L25 24 H33 L36 44 Z" fill="url(#scaleIron)" stroke="{INK}" stroke-width="0.6"/>'
          f'<rect x="8" y="20" width="42" height="4.4" rx="1.4" fill="url(#scaleIron)" stroke="{INK}" stroke-width="0.6"/>'
          '<path d="M10 21.4 H48" stroke="#c9a34e" stroke-width="0.6"/>'
          + rod("M12 20 V14 M46 20 V15", 1.8, "url(#brassH)")
          + f'<path d="M-4 4 C-2 16 24 16 26 4 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.7"/>'
          + f'<ellipse cx="11" cy="4" rx="15" ry="3.4" fill="#f3dc97" stroke="{INK}" stroke-width="0.6"/>'
          + f'<ellipse cx="46" cy="14" rx="13" ry="3" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>'
          + '<circle cx="29" cy="22" r="2.2" fill="url(#brassBall)"/>')
thing("scales", (238, 466, 86, 80), [at(252, 480, SCALES), weight(287.5, 476.5, 1.14)], shadow=[True, False], reads="kitchen scales, scales")


def granite_specks(points):
    return "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="0.7" fill="#4a4a48" opacity="0.7"/>' for x, y in points)


def pestle(x, y, turn):
    """A pestle of grey granite, one piece: a heavy rounded end tapering to the grip."""
    body = (f'<path d="M0 8 C0 1.4 6 0 11 1.6 L34 5.4 C37 5.8 38 7 38 8 C38 9 37 10.2 34 10.6 L11 14.4 C6 16 0 14.6 0 8 Z" '
            f'fill="url(#granite)" stroke="{INK}" stroke-width="0.7"/>'
            + granite_specks(((4, 6), (8, 11), (14, 5), (20, 9.6), (27, 7), (33, 8.6)))
            + '<path d="M3 4.6 C8 2.6 20 4 33 6.4" stroke="#ffffff" stroke-width="1.2" fill="none" opacity="0.5"/>')
    return at(x, y, body, turn, 19, 8, 1.12)


# A heavy mortar of grey granite: thick walls, a lug on either side, a squat foot; no bowl of the
# galley's, and the pestle its own stone.
MORTAR = (f'<rect x="-5.4" y="8" width="7" height="7" rx="2" fill="url(#granite)" stroke="{INK}" stroke-width="0.6"/>'
          f'<rect x="30.4" y="8" width="7" height="7" rx="2" fill="url(#granite)" stroke="{INK}" stroke-width="0.6"/>'
          f'<rect x="5" y="23" width="22" height="4.4" rx="1.4" fill="url(#granite)" stroke="{INK}" stroke-width="0.6"/>'
          f'<path d="M-1 5 C0 17 6 24.6 16 24.6 C26 24.6 32 17 33 5 Z" fill="url(#granite)" stroke="{INK}" stroke-width="0.8"/>'
          + granite_specks(((3, 9), (7, 15), (12, 11), (18, 19), (23, 13), (28, 10), (9, 20), (26, 18)))
          + f'<ellipse cx="16" cy="5" rx="17" ry="4.8" fill="#c8c8c4" stroke="{INK}" stroke-width="0.7"/>'
          '<ellipse cx="16" cy="5.5" rx="11" ry="2.8" fill="#3e3e3c"/>'
          + shine(3, 12, 1.4, 4.6, 0.45, -20))
PESTLE_IN = at(16, 5.5, f'<path d="M-3.4 0 L-2.4 -22 C-2.4 -25 2.4 -25 2.4 -22 L3.4 0 Z" fill="url(#granite)" stroke="{INK}" stroke-width="0.6"/>'
                        '<ellipse cx="0" cy="0.3" rx="5" ry="1.6" fill="#3e3e3c"/>', 24)
thing("mortar", (312, 476, 56, 66), [at(326, 508, MORTAR), at(326, 508, PESTLE_IN)], shadow=[True, False], reads="mortar")
thing("pestle", (190, 486, 56, 48), pestle(200, 500, 34), reads="pestle")

CHEESE = (f'<path d="M0 12 L28 2 L34 8 L34 20 L6 26 L0 22 Z" fill="url(#cheeseSide)" stroke="{INK}" stroke-width="0.7"/>'
          f'<path d="M0 12 L28 2 L34 8 L6 17 Z" fill="url(#cheeseTop)" stroke="{INK}" stroke-width="0.6"/>'
          f'<path d="M6 17 L34 8 V20 L6 26 Z" fill="#e8c050" stroke="{INK}" stroke-width="0.6"/>'
          '<path d="M0 12 L6 17 V26 L0 22 Z" fill="#8a6a30"/>'
          '<circle cx="18" cy="17" r="1.4" fill="#c89a30"/><circle cx="26" cy="15" r="1" fill="#c89a30"/><circle cx="12" cy="21" r="1" fill="#c89a30"/>')
thing("cheese", (348, 494, 56, 46), at(358, 506, CHEESE), reads="wedge of cheese, cheese")

SIPHON = (f'<path d="M1 16 C1 12 17 12 17 16 V42 C17 45 1 45 1 42 Z" fill="url(#syphonGlass)" stroke="{INK}" stroke-width="0.7"/>'
          + "".join(f'<path d="M1.2 {y} H16.8" stroke="#0e2a24" stroke-width="0.5" opacity="0.6"/>' for y in (20, 24, 28, 32, 36, 40))
          + f'<path d="M3 6 H15 L16 14 H2 Z" fill="url(#chrome)" stroke="{INK}" stroke-width="0.6"/>'
          + f'<path d="M14 7 L24 7.6 L24 10 L15 10.4 Z" fill="url(#chrome)" stroke="{INK}" stroke-width="0.5"/>'
          + f'<path d="M4 6 C4 1 10 -1 14 2 L13 6 Z" fill="url(#chrome)" stroke="{INK}" stroke-width="0.5"/>'
          + rod("M6 15 V41", 0.7, "#d8e8e4") + shine(4, 28, 1, 9, 0.5))
thing("soda_siphon", (400, 460, 48, 72), at(410, 489, SIPHON), reads="soda siphon, siphon")

# ---------------------------------------------------------------- the ones that move

def ham(turn):
    """A cured ham hung by its shank in a string net, swinging a little as the ship rolls."""
    outline = "M-3 17 C-4 23 -9 27 -13 35 C-18 46 -14 59 -2 62 C10 64 18 52 14 40 C12 31 5 25 3 17 Z"
    net = "".join(f'<path d="M{k} 16 L{k + 34} 66 M{k + 30} 16 L{k - 4} 66"/>' for k in range(-40, 24, 7))
    body = (rod("M0 0 V12", 0.9, "#d8c8a0")
            + f'<path d="{outline}" fill="url(#hamG)" stroke="{INK}" stroke-width="0.8"/>'
            + f'<clipPath id="hamClip"><path d="{outline}"/></clipPath>'
            + f'<g clip-path="url(#hamClip)" stroke="#e8d8b0" stroke-width="0.6" opacity="0.75">{net}</g>'
            + f'<path d="M-3.4 17.6 C0 19 3 18.6 3.4 17.6 L3 21 C1 22 -1 22 -3 21 Z" fill="#e8d8b0" stroke="{INK}" stroke-width="0.4"/>'
            + f'<path d="M-3 12 C-5 12 -5 9 -2.4 9.4 C-1.6 7.6 1.6 7.6 2.4 9.4 C5 9 5 12 3 12 L2.4 17 H-2.4 Z" fill="#f4ecd8" stroke="{INK}" stroke-width="0.5"/>'
            + shine(-7, 42, 2.4, 8, 0.3, 14))
    return at(392, 1, body, turn)


thing("ham", (360, 0, 68, 72), [ham(t) for t in (-5, -2.5, 0, 2.5, 5)], reads="ham")


def lantern(turn):
    body = (rod("M0 0 V10", 1, "#4a4036")
            + f'<circle cx="0" cy="12.4" r="2.6" fill="none" stroke="url(#brass)" stroke-width="1.4"/>'
            + f'<path d="M-9 22 C-9 16 9 16 9 22 Z" fill="url(#lanternRed)" stroke="{INK}" stroke-width="0.6"/>'
            + f'<rect x="-3" y="15" width="6" height="3" fill="url(#lanternRed)" stroke="{INK}" stroke-width="0.4"/>'
            + f'<path d="M-8 22 C-12 30 -12 40 -8 47 H8 C12 40 12 30 8 22 Z" fill="url(#lanternGlow)" stroke="{INK}" stroke-width="0.6"/>'
            + '<path d="M0 39 C-2.6 36 -1.6 32 0 29 C1.6 32 2.6 36 0 39 Z" fill="#fffef0"/>'
            + line("M-5 22 C-8 30 -8 40 -5 47 M5 22 C8 30 8 40 5 47 M0 22 V47", 0.8, "#5a1410")
            + f'<path d="M-10 47 H10 L9 56 C9 58 -9 58 -9 56 Z" fill="url(#lanternRed)" stroke="{INK}" stroke-width="0.6"/>'
            + line("M-9 51 H9", 0.6, "#e8cf8a"))
    return at(38, 4, body, turn)


thing("lantern", (8, 0, 64, 76), [lantern(t) for t in (-8, -4, 0, 4, 8)], reads="storm lantern, lantern")

if __name__ == "__main__":
    room.main(sys.argv[1:])
