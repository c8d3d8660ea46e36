#!/usr/bin/env python3
"""Draws the things of the library (content/rooms/library/images/) that this script owns, each in
the room picture's coordinates, in the library's light, with its soft shadow, cropped to what it
covers; and sets their places in the room's objects.ini. Run it again after changing it; the
pictures it writes say so at their top.

    python3 tools/content/library_art.py [name ...]

Without names it draws every thing. The peg the deck quoit hangs on is in background.jpg.svg.
"""
import math
import sys

from room_art import Room, f, kid_glove

LIGHT = ('<rect width="660" height="600" fill="url(#lb_warm)"/><circle cx="267" cy="290" r="170" fill="url(#lb_lampglow)"/>'
         '<circle cx="560" cy="300" r="140" fill="url(#lb_lamp2)"/><rect width="660" height="600" fill="url(#lb_vignette)"/>'
         '<rect width="660" height="600" fill="#000" opacity="0.3"/>')

room = Room("library", "tools/content/library_art.py", LIGHT)
lin, rad, paint, thing = room.lin, room.rad, room.paint, room.thing

# The background's light, as the older things of the library use it.
rad("lb_warm", [(0, "#ffcf80", 0.12), (1, "#ffcf80", 0)], cx=0.4, cy=0.45, r=0.8)
rad("lb_lampglow", [(0, "#ffe0a0", 0.5), (0.45, "#f0b060", 0.2), (1, "#f0b060", 0)], cx=0.5, cy=0.5, r=0.5)
rad("lb_lamp2", [(0, "#ffe0a0", 0.35), (1, "#ffe0a0", 0)], cx=0.5, cy=0.5, r=0.5)
rad("lb_vignette", [(0.5, "#000000", 0), (1, "#050302", 0.5)], cx=0.45, cy=0.45, r=0.78)
# The palette's paints, then the room's own (as the background and the older things use them) and a few more.
room.common("brass", "brassH", "brassBall", "walnut", "walnutH", "oak", "mahogany", "porcelain", "paper",
            "card", "silver", "silverH", "claret", "teal", "navy", "coral", "amber", "glassG", "pearl", "kid",
            lb_ivory="ivoryPale", lb_ebony="ebonyGrey")
lin("cedar", [(0, "#e0a070"), (0.5, "#b8683a"), (1, "#7a3a1c")], x2=0.3, y2=1)
lin("green", [(0, "#6aa07a"), (0.5, "#2f6a42"), (1, "#163a22")], x2=0.4, y2=1)
lin("pearlG", [(0, "#fffef8"), (0.5, "#efe4dc"), (1, "#b8a8a0")], x2=1, y2=1)
lin("ginger", [(0, "#f4b062"), (0.5, "#d07a32"), (1, "#8a4414")], x2=0.3, y2=1)
lin("rope", [(0, "#f2e2b4"), (0.5, "#cfb47a"), (1, "#8a6e3c")])
lin("lb_pen", [(0, "#5a5a6a"), (0.45, "#101014"), (1, "#3a3a44")])
lin("lb_wing", [(0, "#f0a040"), (0.5, "#c86020"), (1, "#6a2a10")], x2=1, y2=1)
lin("lb_globe", [(0, "#e8d8a8"), (0.5, "#c8a868"), (1, "#6a4a20")], x2=1, y2=1)
lin("tartan_base", [(0, "#3a7a76"), (1, "#1e4a48")], x2=0.5, y2=1)
paint("tartan", '<pattern id="tartan" patternUnits="userSpaceOnUse" width="14" height="14" patternTransform="rotate(-12)">'
                  '<rect width="14" height="14" fill="url(#tartan_base)"/>'
                  '<rect x="0" y="5" width="14" height="4" fill="#1b2638" opacity="0.55"/>'
                  '<rect x="5" y="0" width="4" height="14" fill="#1b2638" opacity="0.55"/>'
                  '<rect x="0" y="6.5" width="14" height="1" fill="#e2664f" opacity="0.85"/>'
                  '<rect x="6.5" y="0" width="1" height="14" fill="#e2664f" opacity="0.85"/>'
                  '<rect x="0" y="1" width="14" height="0.6" fill="#e8cf8a" opacity="0.6"/>'
                  '<rect x="1" y="0" width="0.6" height="14" fill="#e8cf8a" opacity="0.6"/></pattern>')
room.common("paperTex")
paint("furTex", '<filter id="furTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" '
                  'baseFrequency="0.9 0.25" numOctaves="2" seed="11" result="n"/><feColorMatrix in="n" type="matrix" '
                  'values="0 0 0 0 0.35  0 0 0 0 0.15  0 0 0 0 0.02  0 0 0 0.7 -0.25" result="s"/><feComposite '
                  'in="s" in2="SourceAlpha" operator="in" result="s2"/><feMerge><feMergeNode in="SourceGraphic"/>'
                  '<feMergeNode in="s2"/></feMerge></filter>')

# ================================================================== the drawings
# Coordinates are the room picture's. The key light comes from the upper left.

def g(transform, body):
    return f'<g transform="{transform}">{body}</g>'


def below_chair_left(body):
    """A drawing cut where the back of the left armchair stands in front of it."""
    paint("clip_chair_left", '<clipPath id="clip_chair_left" clipPathUnits="userSpaceOnUse">'
                               '<path d="M0 0 H660 V318 H70 C40 318 22 330 24 360 L0 360 Z"/></clipPath>')
    return f'<g clip-path="url(#clip_chair_left)">{body}</g>'


# ---------------------------------------------------------------- chessmen (found, and set on the board)

def knight(x, y, s=1.0):
    return g(f"translate({f(x)} {f(y)}) scale({s})",
             '<path d="M-8 0 H8 L7 -3 L5 -4 C7 -9 7 -14 4 -18 C3 -20 2 -21 1 -21 L1 -23.5 L-0.5 -21 L-2 -21 '
             'C-4 -20.5 -5.5 -18.5 -6.5 -15.5 L-8 -12.5 C-8.2 -11.3 -7.4 -10.6 -6.4 -10.8 L-3 -12 L-1.5 -11 '
             'C-2.5 -9 -4.5 -7.5 -5.5 -5 L-5 -4 L-7 -3 Z" fill="url(#lb_ivory)" stroke="#6a5a40" stroke-width="0.6"/>'
             '<circle cx="-2.2" cy="-16.6" r="0.8" fill="#3a2a1a"/>'
             '<path d="M2 -19.5 C4.5 -16 5 -11 3.5 -6" stroke="#a8987a" stroke-width="0.7" fill="none"/>'
             '<path d="M-7 -3 H7" stroke="#a8987a" stroke-width="0.6"/>')


def bishop(x, y, s=1.0):
    return g(f"translate({f(x)} {f(y)}) scale({s})",
             '<path d="M-8 0 H8 L7 -3 L4 -4 C6 -9 5 -14 3 -16.5 C5 -18.5 5 -22 2.2 -24 L2.4 -25.4 '
             'C2.4 -27.4 -2.4 -27.4 -2.4 -25.4 L-2.2 -24 C-5 -22 -5 -18.5 -3 -16.5 C-5 -14 -6 -9 -4 -4 L-7 -3 Z" '
             'fill="url(#lb_ivory)" stroke="#6a5a40" stroke-width="0.6"/>'
             '<path d="M-3.6 -15.6 H3.6" stroke="#6a5a40" stroke-width="1"/>'
             '<path d="M-0.5 -19.5 L2.2 -22.3" stroke="#6a5a40" stroke-width="0.8"/>'
             '<path d="M-7 -3 H7" stroke="#a8987a" stroke-width="0.6"/>')


def rook(x, y, s=1.0):
    return g(f"translate({f(x)} {f(y)}) scale({s})",
             '<path d="M-8 0 H8 L7 -3 L5 -4 L4.4 -15 L6 -16 L6 -21 L3.4 -21 L3.4 -19 L1.2 -19 L1.2 -21 '
             'L-1.2 -21 L-1.2 -19 L-3.4 -19 L-3.4 -21 L-6 -21 L-6 -16 L-4.4 -15 L-5 -4 L-7 -3 Z" '
             'fill="url(#lb_ivory)" stroke="#6a5a40" stroke-width="0.6"/>'
             '<path d="M-3.2 -14 V-5" stroke="#ffffff" stroke-width="1.1" opacity="0.7"/>'
             '<path d="M-4.6 -15.5 H4.6 M-6.4 -3 H6.4" stroke="#a8987a" stroke-width="0.6"/>')


thing("knight", (330, 220, 60, 60), knight(359, 261, 1.12), reads="chess piece, knight")
thing("bishop", (450, 115, 60, 65), bishop(478, 160, 1.12), reads="chess piece, bishop")
thing("rook", (115, 515, 60, 60), rook(141, 557, 1.12), reads="chess piece, rook, castle")

# The board: its top for the hit test (never shown) and the three pieces as they stand on it.
BOARD = '<path d="M266 458 L374 458 L380 476 L260 476 Z" fill="#808080"/>'
thing("chessboard", (240, 420, 160, 80),
      [BOARD, knight(290, 470, 0.8), bishop(300, 470, 0.8), rook(310, 470, 0.8)], shadow=False, reads="chess board, chessboard")

# ---------------------------------------------------------------- small things of the writing desk

thing("pawn_ticket", (455, 385, 70, 55), g("rotate(-10 490 414)",
      '<rect x="474" y="404" width="32" height="19" rx="1" fill="url(#card)" stroke="#6a5030" stroke-width="0.6"/>'
      '<circle cx="478.5" cy="413.5" r="1.7" fill="#3a2a1a"/>'
      '<path d="M478.5 413.5 C473 415 471 420 474 425" stroke="#e0d0a0" stroke-width="0.9" fill="none"/>'
      '<path d="M483 408.5 H503 M483 419.5 H498" stroke="#8a7a60" stroke-width="0.7"/>'
      '<text x="484" y="416" font-size="5" textLength="18.5" lengthAdjust="spacingAndGlyphs" font-family="DejaVu Serif" font-weight="bold" fill="#7d2a2e">No. 4471</text>'), reads="pawn ticket, ticket")

thing("monocle", (220, 445, 50, 65),
      '<path d="M236.5 470 C231 476 233 485 240 490 C244 493 249 493 252 498" stroke="#14100c" stroke-width="1.3" fill="none"/>'
      '<ellipse cx="245" cy="466" rx="8.6" ry="7.2" fill="url(#glassG)" stroke="url(#brass)" stroke-width="2.3"/>'
      '<path d="M240 462.5 C242 460.5 245 460 248 461" stroke="#ffffff" stroke-width="1.2" opacity="0.85" fill="none"/>'
      '<circle cx="236.8" cy="469.4" r="1.7" fill="url(#brassBall)"/>', reads="monocle")

PEN = ('<rect x="-19" y="-3.3" width="30" height="6.6" rx="3" fill="url(#lb_pen)"/>'
       '<path d="M11 -2.7 L20 0 L11 2.7 Z" fill="url(#brass)"/><path d="M13 0 H19" stroke="#3a2a10" stroke-width="0.5"/>'
       '<rect x="-19" y="-3.5" width="15.5" height="7" rx="3" fill="url(#brass)" stroke="#5a4018" stroke-width="0.4"/>'
       '<path d="M-17.5 -0.6 H-5.5 M-17.5 1.4 H-5.5" stroke="#8a6a28" stroke-width="0.4"/>'
       '<path d="M-15 -4.4 H-5" stroke="url(#brassH)" stroke-width="1.5" stroke-linecap="round"/>'
       '<path d="M-3.5 -1.6 H9" stroke="#c8c8dc" stroke-width="1.2" opacity="0.9"/>')
thing("fountain_pen", (300, 415, 65, 50), g("translate(334 441) rotate(-24) scale(1.12)", PEN), reads="black pen, fountain pen")

# The inkstand on the desk: a walnut tray with its pen groove, two ink bottles under brass lids (black
# and red ink) and the pen's holder between them; then the pen back in its holder (the nib down in
# it, the cap posted).
HOLDER = '<rect x="376" y="284" width="8" height="12" rx="2" fill="url(#brassH)"/>'


def ink_bottle(x, ink):
    return (f'<rect x="{x}" y="284" width="12" height="12.5" rx="1.6" fill="url(#glassG)" stroke="#2a1d14" stroke-width="0.5"/>'
            f'<rect x="{x + 1.4}" y="289" width="9.2" height="6.4" rx="1" fill="{ink}"/>'
            f'<path d="M{x + 2.5} 286 V294" stroke="#ffffff" stroke-width="0.9" opacity="0.6"/>'
            f'<path d="M{x + 0.4} 284.4 C{x + 0.4} 279.6 {x + 11.6} 279.6 {x + 11.6} 284.4 Z" fill="url(#brass)" stroke="#5a4018" stroke-width="0.4"/>'
            f'<circle cx="{x + 6}" cy="280.2" r="1.4" fill="url(#brassBall)"/>')


thing("inkstand", (330, 245, 90, 75),
      ['<path d="M344 306 L404 306 L399 296.5 L349 296.5 Z" fill="url(#walnut)" stroke="#1a0c06" stroke-width="0.5"/>'
       '<rect x="344" y="305.6" width="60" height="2.6" fill="#24120a"/>'
       '<path d="M350 302.6 H398" stroke="#120804" stroke-width="1.4" stroke-linecap="round"/>'
       '<path d="M350 301.4 H398" stroke="#8a5a3a" stroke-width="0.5" opacity="0.8"/>'
       + ink_bottle(353, "#10101a") + ink_bottle(387, "#7a1418") + HOLDER +
       '<ellipse cx="380" cy="284" rx="4" ry="1.5" fill="#2a1d14"/>',
       g("translate(380.5 292) rotate(108) scale(0.85) translate(-20 0)", PEN) + HOLDER],
      shadow=[True, False], reads="inkstand, pen stand")

lin("waxG", [(0, "#f06a5a"), (0.5, "#b82a2a"), (1, "#6a1010")])
thing("sealing_wax", (270, 280, 60, 45),
      g("translate(294 306.5) rotate(-20) scale(1.1 1.25)",
        '<rect x="-12" y="-2.7" width="24" height="5.4" rx="1" fill="url(#waxG)"/>'
        '<rect x="10.4" y="-2.7" width="1.6" height="5.4" fill="#3a0a08"/>'
        '<path d="M-11 -1.4 H9" stroke="#ffb0a0" stroke-width="0.8" opacity="0.7"/>'
        '<path d="M12 0 H14.2" stroke="#1a0a04" stroke-width="1"/>') +
      '<ellipse cx="301" cy="311.6" rx="2.6" ry="1.2" fill="#a82a2a"/>'
      '<path d="M306.5 309.5 H316.5 L315.5 306.5 H307.5 Z" fill="url(#brass)"/>'
      '<path d="M309 306.5 C308 301.5 310 298.5 311.5 296.5 C313 298.5 315 301.5 314 306.5 Z" fill="url(#lb_ebony)"/>'
      '<circle cx="311.5" cy="295" r="2.7" fill="url(#brassBall)"/>', reads="sealing wax, stick of wax")

thing("service_bell", (378, 436, 54, 50),
      '<ellipse cx="404" cy="472.5" rx="12.5" ry="3.6" fill="url(#lb_ebony)" stroke="#000" stroke-width="0.4"/>'
      '<path d="M394 470.5 C394 457.5 414 457.5 414 470.5 Z" fill="url(#silver)" stroke="#4a5058" stroke-width="0.5"/>'
      '<ellipse cx="404" cy="470.5" rx="10" ry="1.9" fill="#8a9098"/>'
      '<rect x="402.7" y="454.5" width="2.6" height="5" fill="url(#silverH)"/>'
      '<ellipse cx="404" cy="454.3" rx="3.2" ry="1.5" fill="url(#brassBall)"/>'
      '<path d="M397.2 466.5 C397.6 462 400.5 460.4 403 460" stroke="#ffffff" stroke-width="1.3" opacity="0.9" fill="none"/>', reads="service bell, bell")

thing("blotter", (385, 280, 50, 45),
      '<path d="M396 306.5 C402 312.5 416 312.5 422 306.5 L420 303 L398 303 Z" fill="#eab4b0" stroke="#8a5a5a" stroke-width="0.5"/>'
      '<path d="M398.5 308.5 C404 311 414 311 419.5 308.5" stroke="#c88a88" stroke-width="0.6" fill="none"/>'
      '<path d="M397 303.5 L421 303.5 L419 299.5 L399 299.5 Z" fill="url(#oak)" stroke="#4a2a14" stroke-width="0.5"/>'
      '<rect x="407.6" y="293.5" width="2.8" height="6.5" fill="url(#brassH)"/>'
      '<circle cx="409" cy="292.4" r="3.1" fill="url(#brassBall)"/>', reads="blotter")

thing("bristol_letter", (250, 405, 65, 50), g("translate(281 433) rotate(-12) scale(1 0.8)",
      '<rect x="-15.5" y="-9.5" width="31" height="19" fill="url(#paper)" stroke="#8a7a5a" stroke-width="0.7"/>'
      '<rect x="7" y="-7.5" width="6" height="7" fill="#c8402a" stroke="#f4ecd8" stroke-width="0.7"/>'
      '<path d="M-11 -2.4 C-8.5 -3.2 -5 -2 -0.5 -2.8" stroke="#2a3a6a" stroke-width="0.9" fill="none"/>'
      '<text x="-12" y="4.6" font-size="6.4" font-family="DejaVu Serif" font-style="italic" font-weight="bold" fill="#1e2c5a">Bristol</text>'
      '<path d="M-12 6.6 H11" stroke="#1e2c5a" stroke-width="0.6"/>'), reads="letter to Bristol, stamped letter")

thing("teacup", (305, 272, 55, 48),
      '<ellipse cx="331" cy="305" rx="12.5" ry="3.4" fill="url(#porcelain)" stroke="#8a8070" stroke-width="0.5"/>'
      '<ellipse cx="331" cy="304.4" rx="6" ry="1.5" fill="#c8c0b0"/>'
      '<path d="M322.5 290.5 H339.5 L337.5 302 C335 304.4 327 304.4 324.5 302 Z" fill="url(#porcelain)" stroke="#8a8070" stroke-width="0.5"/>'
      '<path d="M339 293 C345.5 292.5 345.5 300.5 337.6 300" stroke="url(#porcelain)" stroke-width="2.2" fill="none"/>'
      '<ellipse cx="331" cy="290.5" rx="8.5" ry="2.2" fill="#7a4a22" stroke="#c8c0b0" stroke-width="0.6"/>'
      '<path d="M324.5 296 H338" stroke="#2f5d62" stroke-width="1.1"/>'
      '<path d="M325 293.5 C325.5 297 326 299.5 327 301" stroke="#ffffff" stroke-width="1" opacity="0.8" fill="none"/>', reads="teacup")

lin("briar", [(0, "#e8a060"), (0.5, "#b8682e"), (1, "#6a3414")], x2=1, y2=0)
thing("pipe", (165, 350, 52, 45),
      '<path d="M177.5 381 C183 379 188 376.5 193.5 373.5" stroke="#2a1a10" stroke-width="3.4" stroke-linecap="round" fill="none"/>'
      '<path d="M177.5 381 L181.5 379.4" stroke="#e0c070" stroke-width="3.6" stroke-linecap="round"/>'
      '<path d="M190 363.5 H206 L204 380.5 C202 384.5 194.8 384.5 192.6 380.5 Z" fill="url(#briar)" stroke="#2a1004" stroke-width="0.5"/>'
      '<rect x="190" y="363.5" width="16" height="2.2" fill="url(#silverH)"/>'
      '<ellipse cx="198" cy="363.6" rx="8" ry="2" fill="#1a0a04"/>'
      '<path d="M192.8 367 C193.5 372 194.5 376.5 196.2 380" stroke="#ffd8a8" stroke-width="1.2" opacity="0.7" fill="none"/>'
      '<path d="M196 363.6 h2 M200 363.2 h1.5" stroke="#e85a1a" stroke-width="0.9"/>', reads="briar pipe, pipe")

# A man's grey kid glove on the floorboards by the armchair's arm, a red stain on its forefinger,
# lying palm down with its fingers towards the chair.
thing("stained_glove", (195, 380, 80, 70), g("translate(233 416) rotate(-68) scale(0.44 0.38) translate(-50 -48)",
                                             kid_glove(stained=True)), reads="stained glove, grey glove")

lin("lb_book", [(0, "#5a7a48"), (1, "#223a18")], x2=1, y2=0)
thing("hollow_book", (140, 160, 45, 75),
      '<rect x="151" y="175.5" width="18" height="49" fill="url(#lb_book)" stroke="#0e1a0a" stroke-width="0.4"/>'
      '<path d="M151 181.5 h18 M151 216.5 h18" stroke="#c9a34e" stroke-width="1.2"/>'
      '<rect x="155.5" y="191.5" width="9" height="14" fill="#c9a34e" opacity="0.75"/>'
      '<rect x="151" y="175.5" width="2.2" height="49" fill="#ffffff" opacity="0.14"/>', reads="green book")

# ---------------------------------------------------------------- the left bookcase

thing("quill", (212, 38, 45, 72),
      '<rect x="224" y="84" width="15" height="13.5" rx="2.5" fill="url(#porcelain)" stroke="#8a8070" stroke-width="0.5"/>'
      '<ellipse cx="231.5" cy="84.6" rx="5" ry="1.6" fill="#1a1414"/>'
      '<path d="M231 86 C229 74 232 62 242.5 49.5 C244.5 54 243.5 62 240 68 C238 74 235 80 232.2 86 Z" fill="#f7f0e0" stroke="#a89a80" stroke-width="0.6"/>'
      '<path d="M231.6 86.5 C232 74 236 62 242.5 49.5" stroke="#c0ae8a" stroke-width="0.8" fill="none"/>'
      '<path d="M236.5 63.5 l4 -2.2 M235 69.5 l4 -1.6 M233.8 75.5 l3.4 -1.1" stroke="#c8b898" stroke-width="0.5"/>', reads="quill pen, quill, ink pot")

thing("shorthand_pad", (75, 52, 52, 58), g("rotate(8 100 96)",
      '<rect x="89" y="68.5" width="21" height="27.5" fill="url(#paper)" stroke="#7a6a50" stroke-width="0.5"/>'
      '<rect x="88.5" y="65.5" width="22" height="4.2" fill="url(#oak)" stroke="#5a3a1a" stroke-width="0.4"/>'
      + "".join(f'<path d="M91 {f(74 + 3.5 * k)} H108" stroke="#9ab0c8" stroke-width="0.45"/>' for k in range(6)) +
      '<path d="M92 76.2 c2 -2 3 1 5 -1 s2 2 4 0 M92 79.7 c1 -2 3 0 4 -1 c1 1 3 -1 5 1 M92 83.2 c2 -1 2 2 5 0 s3 -1 4 1 '
      'M92 86.7 c1 -1 4 1 6 -1 M92 90.2 c2 -2 2 1 4 0" stroke="#1a1a2a" stroke-width="0.65" fill="none"/>'), reads="shorthand pad, notebook")

lin("gold", [(0, "#fff0b0"), (0.4, "#e0b84a"), (0.8, "#8a6418"), (1, "#c89a30")], x2=0.6, y2=1)
thing("locket", (196, 126, 50, 48),
      '<path d="M206 160.5 C207 150 214 140.5 222 140.5 C230 140.5 237 150 238 160.5" stroke="#e8c860" stroke-width="1" stroke-dasharray="1.2 0.8" fill="none"/>'
      '<circle cx="222" cy="140.6" r="1.6" fill="none" stroke="url(#brass)" stroke-width="1"/>'
      '<ellipse cx="222" cy="152" rx="9" ry="10.8" fill="url(#gold)" stroke="#5a4010" stroke-width="0.6"/>'
      '<ellipse cx="222" cy="152" rx="6.4" ry="8" fill="none" stroke="#8a6418" stroke-width="0.7"/>'
      '<path d="M222 146.5 C224 149 224 152 222 154.5 C220 152 220 149 222 146.5 Z M217.8 151.5 H226.2" stroke="#7a5410" stroke-width="0.6" fill="none"/>'
      '<path d="M217 147 C218.5 144.5 221 143.4 223 143.6" stroke="#ffffff" stroke-width="1" opacity="0.8" fill="none"/>', reads="locket")

lin("prayer", [(0, "#5a5a64"), (0.45, "#222228"), (1, "#0a0a0c")], x2=1, y2=0.3)
thing("prayer_book", (192, 186, 48, 52), g("rotate(-10 214 225)",
      '<rect x="206" y="200.5" width="15" height="24" rx="1.2" fill="url(#prayer)" stroke="#050505" stroke-width="0.5"/>'
      '<rect x="220.6" y="201.5" width="3" height="22" fill="url(#brassH)"/>'
      '<rect x="207.6" y="202" width="11.8" height="21" fill="none" stroke="#c9a34e" stroke-width="0.5" opacity="0.8"/>'
      '<path d="M213.5 205.5 V216.5 M209.8 209.3 H217.2" stroke="url(#brass)" stroke-width="1.7"/>'
      '<path d="M210 224.5 V229 L211.5 227.8 L213 229 V224.5 Z" fill="#c02a2a"/>'), reads="prayer book, book with a cross")

# The matching set on the fourth shelf, one volume gone, and the volume back in its place.
lin("volume", [(0, "#b8504a"), (0.5, "#8a2e2a"), (1, "#4a1412")], x2=1, y2=0)


def volume_spine(x, numeral):
    return (f'<rect x="{f(x)}" y="236.5" width="10.2" height="51.5" fill="url(#volume)" stroke="#2a0a08" stroke-width="0.4"/>'
            f'<path d="M{f(x)} 242 h10.2 M{f(x)} 244 h10.2 M{f(x)} 280 h10.2 M{f(x)} 282 h10.2" stroke="#e0bf6a" stroke-width="0.9"/>'
            f'<rect x="{f(x + 2.2)}" y="249" width="5.8" height="7" fill="#1a0a08" opacity="0.5"/>'
            + "".join(f'<path d="M{f(x + 3.1 + 1.6 * k)} 250.2 v4.6" stroke="#e8cf8a" stroke-width="0.8"/>' for k in range(numeral))
            + f'<rect x="{f(x)}" y="236.5" width="1.8" height="51.5" fill="#ffffff" opacity="0.14"/>')


GAP = ('<rect x="154" y="234" width="54" height="54" fill="#140b06"/>'
       + volume_spine(154.5, 1) + volume_spine(164.8, 2) + volume_spine(185.4, 4) + volume_spine(195.7, 5)
       + '<rect x="175.1" y="234" width="10.3" height="54" fill="#0c0604"/>'
       '<path d="M175.1 234 h2 v54 h-2 Z" fill="#000000" opacity="0.5"/>')
thing("shelf_gap", (140, 222, 80, 80), [GAP, volume_spine(175.1, 3)], shadow=False, reads="gap in the set, set of red volumes")
thing("missing_volume", (212, 550, 65, 50), g("translate(244 578) rotate(-16)",
      '<path d="M-16 -6 L14 -10 L18 4 L-12 9 Z" fill="#e8dcc0" stroke="#8a7a5a" stroke-width="0.4"/>'
      '<path d="M-17 -8.5 L13 -12.5 L17 1.5 L-13 6.5 Z" fill="url(#volume)" stroke="#2a0a08" stroke-width="0.5"/>'
      '<path d="M-17 -8.5 L-13 6.5 L-12 9 L-16 -6 Z" fill="#5a1a16"/>'
      '<path d="M-12.5 -8 L-9 5.6 M-10.4 -8.3 L-7 5.3" stroke="#e0bf6a" stroke-width="0.9"/>'
      '<path d="M2 -5.5 l5.6 -0.8 M2.8 -2.4 l5.6 -0.8" stroke="#e8cf8a" stroke-width="0.8"/>'), reads="volume, red book")

thing("bookmark", (108, 240, 42, 60), g("rotate(10 128 288)",
      '<path d="M121.5 256 H133.5 V285 L127.5 281 L121.5 285 Z" fill="url(#card)" stroke="#7d2a2e" stroke-width="0.8"/>'
      '<path d="M123.8 259 H131.2 V279.5 L127.5 277 L123.8 279.5 Z" fill="none" stroke="#c9a34e" stroke-width="0.6"/>'
      '<path d="M127.5 262 C125.5 265 125.5 268 127.5 270.5 C129.5 268 129.5 265 127.5 262 Z" fill="#7d2a2e"/>'
      '<circle cx="127.5" cy="258.8" r="1" fill="#3a2a1a"/>'
      '<path d="M127.5 258.8 C134 258 137 262 136 268" stroke="#c02a2a" stroke-width="1" fill="none"/>'
      '<path d="M134.4 268 h3.4 l0.8 7 h-5 Z" fill="#c02a2a"/><path d="M135 270 v5.4 M136.2 270 v5.4 M137.4 270 v5.4" stroke="#7a1010" stroke-width="0.4"/>'), reads="bookmark")

# ---------------------------------------------------------------- the armchair on the left

thing("playing_card", (138, 402, 48, 56), g("rotate(16 162 430)",
      '<rect x="153" y="417" width="18.5" height="26.5" rx="1.6" fill="#fbf8f0" stroke="#8a8070" stroke-width="0.6"/>'
      '<path d="M162.2 423.5 L167 430.2 L162.2 437 L157.4 430.2 Z" fill="#c0202a"/>'
      '<path d="M155.7 419.3 l1.5 2 l-1.5 2 l-1.5 -2 Z M168.7 436.7 l1.5 2 l-1.5 2 l-1.5 -2 Z" fill="#c0202a"/>'), reads="playing card, card")

lin("mustard", [(0, "#ffe07a"), (0.5, "#e0b030"), (1, "#9a7010")], x2=1, y2=0.4)
thing("tobacco_tin", (5, 348, 55, 42),
      '<path d="M17 366 L39 360 L47 364 L25 370 Z" fill="url(#mustard)" stroke="#5a4008" stroke-width="0.5"/>'
      '<path d="M25 370 L47 364 L47 372 L25 378 Z" fill="#c89420" stroke="#5a4008" stroke-width="0.5"/>'
      '<path d="M17 366 L25 370 L25 378 L17 374 Z" fill="#8a6410" stroke="#5a4008" stroke-width="0.5"/>'
      '<path d="M21.5 365.8 L41.5 360.4" stroke="#a8202a" stroke-width="2.2"/>'
      '<path d="M25 374 L47 368" stroke="#a8202a" stroke-width="1.6"/>'
      '<path d="M25 370 L47 364" stroke="#fff2b0" stroke-width="0.6" opacity="0.9"/>', reads="tobacco tin")

lin("domino_face", [(0, "#fffaf0"), (1, "#d8ccb0")], x2=1, y2=1)


def domino(x, y, angle, top, bottom, s=1.0):
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    pips = "".join(f'<circle cx="{f(2.6 * dx)}" cy="{f(cy + 2.6 * dy)}" r="1.05" fill="#141414"/>'
                   for n, cy in ((top, -5.5), (bottom, 5.5)) for dx, dy in spots[n])
    return g(f"translate({f(x)} {f(y)}) rotate({angle}) scale({s})",
             '<rect x="-4.2" y="-9.6" width="11" height="22" rx="1.6" fill="#1a120c"/>'
             '<rect x="-5.5" y="-11" width="11" height="22" rx="1.6" fill="url(#domino_face)" stroke="#5a4a30" stroke-width="0.5"/>'
             '<path d="M-4 0 H4" stroke="#3a3028" stroke-width="0.7"/><circle cx="0" cy="0" r="0.8" fill="url(#brassBall)"/>' + pips)


thing("domino1", (115, 118, 45, 56), domino(137, 148, 20, 5, 3), reads="domino")
thing("domino2", (330, 495, 50, 55), domino(355, 521, -28, 6, 2), reads="domino")
thing("domino3", (88, 410, 42, 52), domino(107, 434, 22, 4, 4), reads="domino")

# The box on the floor, and the three dominoes lying in it as they are put back.
BOX = ('<path d="M68 557 L112 549 L122 563 L78 572 Z" fill="url(#oak)" stroke="#3a200e" stroke-width="0.6"/>'
       '<path d="M71.5 557.8 L110.5 550.7 L118.2 561.9 L79 569.8 Z" fill="#1e3a2a"/>'
       '<path d="M71.5 557.8 L110.5 550.7 L111.6 552.4 L72.9 559.4 Z" fill="#0c1a12"/>'
       '<path d="M78 572 L122 563 L122 572 L78 581 Z" fill="url(#cedar)" stroke="#3a200e" stroke-width="0.6"/>'
       '<path d="M68 557 L78 572 L78 581 L68 566 Z" fill="#6a3a1a" stroke="#3a200e" stroke-width="0.6"/>'
       '<path d="M80 576.5 L120 568.3" stroke="#e0bf6a" stroke-width="0.8" opacity="0.8"/>')


def boxed_domino(t, pips):
    """A domino lying across the box, seen from above, at t along the box's length."""
    bl, along, across = (71.5, 557.8), (39.0, -7.1), (7.5, 12.0)

    def at(u, v):
        return (bl[0] + along[0] * u + across[0] * v, bl[1] + along[1] * u + across[1] * v)

    corners = [at(t, 0.1), at(t + 0.2, 0.1), at(t + 0.2, 0.9), at(t, 0.9)]
    face = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in corners) + " Z"
    (ax, ay), (bx, by) = at(t, 0.5), at(t + 0.2, 0.5)
    dots = "".join(f'<circle cx="{f(at(t + 0.1 + 0.05 * du, v)[0])}" cy="{f(at(t + 0.1 + 0.05 * du, v)[1])}" r="0.85" fill="#141414"/>'
                   for du, v in pips)
    return (f'<path d="{face}" fill="url(#domino_face)" stroke="#3a3028" stroke-width="0.5"/>'
            f'<path d="M{f(ax)} {f(ay)} L{f(bx)} {f(by)}" stroke="#3a3028" stroke-width="0.6"/>' + dots)


thing("domino_box", (50, 535, 90, 60),
      [BOX, boxed_domino(0.14, [(-1, 0.22), (1, 0.38), (0, 0.7)]), boxed_domino(0.42, [(-1, 0.25), (1, 0.25), (-1, 0.62), (1, 0.78)]),
       boxed_domino(0.7, [(0, 0.3), (-1, 0.65), (1, 0.78)])], shadow=[True, False, False, False], reads="domino box")

# ---------------------------------------------------------------- the floor

thing("compass", (176, 545, 50, 50),
      '<ellipse cx="200" cy="566" rx="10" ry="8.5" fill="url(#brass)" stroke="#5a4018" stroke-width="0.6"/>'
      '<ellipse cx="200" cy="566" rx="7.4" ry="6.2" fill="#3a3428"/>'
      '<path d="M195 563 C197 561 201 560.5 204 562" stroke="#c8d8e0" stroke-width="1" opacity="0.7" fill="none"/>'
      '<rect x="197" y="573" width="6" height="2.2" fill="url(#brassH)"/>'
      '<ellipse cx="200" cy="578" rx="11.5" ry="6.2" fill="url(#brass)" stroke="#5a4018" stroke-width="0.6"/>'
      '<ellipse cx="200" cy="577.6" rx="8.8" ry="4.5" fill="#f4ecd8"/>'
      '<path d="M200 573.6 V575 M200 580.2 V581.6 M192 577.6 H193.6 M206.4 577.6 H208" stroke="#2a1d14" stroke-width="0.6"/>'
      '<path d="M200 577.2 L206.6 575.2 L200 578.4 Z" fill="#b0202a"/><path d="M200 577.2 L193.4 579.8 L200 578.4 Z" fill="#1b2638"/>'
      '<circle cx="200" cy="577.8" r="0.9" fill="url(#brassBall)"/>', reads="pocket compass, compass")

thing("opera_programme", (4, 535, 70, 65),
      '<path d="M16 562 L46 551 L60 578 L28 590 Z" fill="url(#card)" stroke="#6a5030" stroke-width="0.6" filter="url(#paperTex)"/>'
      '<path d="M20 562.8 L44.6 553.8 L56.2 576.2 L30 586.2 Z" fill="none" stroke="#7d2a2e" stroke-width="1.5"/>'
      '<path d="M26.5 565.5 L42 559.8" stroke="#7d2a2e" stroke-width="2"/>'
      '<path d="M34.5 574.5 C31.5 569 35.5 565.5 38.2 568 C40 565 45 567.5 42.8 573 Z" fill="none" stroke="#b8903f" stroke-width="1.1"/>'
      '<path d="M36 571.8 L37.6 575.5 M38.4 570.8 L40 574.6 M40.6 569.9 L42 573.6" stroke="#b8903f" stroke-width="0.5"/>'
      '<path d="M36.5 580 L50 575 M38.5 583.3 L51 578.7" stroke="#5a4a3a" stroke-width="0.75"/>'
      '<path d="M46 551 C50.5 547.5 55 551.5 52.5 556.5 C51.5 558.5 53 560 55 559.5" stroke="#c9a34e" stroke-width="1" fill="none"/>', reads="opera programme, programme")

thing("pearl_earring", (405, 525, 45, 50),
      '<path d="M427.5 541 C424.2 543.5 424.4 546.5 427.4 548.5" stroke="url(#brass)" stroke-width="1.7" fill="none"/>'
      '<circle cx="427.5" cy="540" r="2.4" fill="url(#brassBall)"/>'
      '<circle cx="423.4" cy="551.2" r="4.7" fill="url(#pearl)"/>'
      '<circle cx="431.6" cy="551.2" r="4.7" fill="url(#pearl)"/>'
      '<circle cx="427.5" cy="557.8" r="4.9" fill="url(#pearl)"/>'
      '<rect x="424.8" y="546.4" width="5.4" height="2.2" rx="0.8" fill="url(#brass)"/>', reads="pearl earring, earring")

lin("tile_back", [(0, "#7ac07a"), (0.5, "#3a8a4a"), (1, "#1a4a22")], x2=1, y2=0)
thing("mahjong_tile", (248, 498, 48, 50),
      '<path d="M263 514 L278 512 L278 533 L263 535 Z" fill="url(#domino_face)" stroke="#6a5a40" stroke-width="0.5"/>'
      '<path d="M278 512 L282 514.5 L282 535.5 L278 533 Z" fill="url(#tile_back)"/>'
      '<path d="M263 514 L267 516.5 L282 514.5 L278 512 Z" fill="#f4ecd8"/>'
      '<ellipse cx="270.5" cy="523.5" rx="5.8" ry="6.6" fill="none" stroke="#2a7a4a" stroke-width="1.4"/>'
      '<ellipse cx="270.5" cy="523.5" rx="3.6" ry="4.2" fill="none" stroke="#1b3a8a" stroke-width="1.1"/>'
      '<ellipse cx="270.5" cy="523.5" rx="1.7" ry="2" fill="#c02a2a"/>'
      '<path d="M270.5 516.4 v1.6 M270.5 529 v1.6 M264.2 523.5 h1.6 M275.2 523.5 h1.6" stroke="#c02a2a" stroke-width="0.8"/>', reads="mah-jong tile, tile")

thing("clock_catalogue", (535, 468, 70, 58),
      '<path d="M561 513 L594 501 L594 503.5 L561 515.5 Z" fill="#e8dcc0" stroke="#8a7a5a" stroke-width="0.4"/>'
      '<path d="M547 492 L580 481 L594 501 L561 513 Z" fill="url(#card)" stroke="#5a4020" stroke-width="0.6" filter="url(#paperTex)"/>'
      '<path d="M551.5 494.6 L581.5 484.6" stroke="#7d2a2e" stroke-width="3"/>'
      '<path d="M553.5 494 L578 485.8" stroke="#e8cf8a" stroke-width="0.6"/>'
      '<ellipse cx="574" cy="499.5" rx="7.4" ry="4.8" transform="rotate(-18 574 499.5)" fill="#fbf6e8" stroke="#2a1d14" stroke-width="0.9"/>'
      '<path d="M574 499.5 l3.4 -2.6 M574 499.5 l-1.2 -3.2" stroke="#2a1d14" stroke-width="0.8"/>'
      '<path d="M559 507.5 L566 505.2 M585.5 498.6 L588.5 497.6" stroke="#5a4a3a" stroke-width="0.7"/>', reads="clock catalogue, catalogue")

lin("catFace", [(0, "#ffc27a"), (1, "#c06a2a")], x2=0.3, y2=1)


def cat(tail):
    tx, ty = tail
    return ('<g filter="url(#furTex)">'
            f'<path d="M594 578 C606 576 612 584 {f(tx - 6)} {f(ty + 6)} C{f(tx - 3)} {f(ty + 4)} {f(tx + 2)} {f(ty + 2)} {f(tx)} {f(ty)} '
            f'C{f(tx - 4)} {f(ty - 2)} {f(tx - 10)} {f(ty + 3)} 604 584 C600 582 597 582 594 583 Z" fill="url(#ginger)" stroke="#6a3010" stroke-width="0.6"/>'
            '<path d="M524 585 C520 566 538 550 562 549 C586 548 602 560 602 578 C602 592 584 597 562 597 C540 597 526 594 524 585 Z" '
            'fill="url(#ginger)" stroke="#6a3010" stroke-width="0.7"/>'
            '<path d="M528 579 C530 567 544 560 552 560 C560 560 566 568 564 580 C562 590 548 593 538 592 C530 590 527 586 528 579 Z" fill="url(#catFace)" stroke="#6a3010" stroke-width="0.6"/>'
            '<path d="M531 568 L529 556 L539 562 Z M553 563 L558 552 L561 565 Z" fill="url(#ginger)" stroke="#6a3010" stroke-width="0.6"/>'
            '<path d="M531.5 565 L531 559 L535.5 562.5 Z M555 563 L557.6 556.6 L558.6 564 Z" fill="#e89a8a"/>'
            '</g>'
            '<path d="M536 576 C538 578 541 578 543 576 M549 576 C551 578 554 578 556 576" stroke="#3a1a08" stroke-width="0.9" fill="none"/>'
            '<path d="M544.5 581 L547.5 581 L546 583 Z" fill="#c0606a"/>'
            '<path d="M546 583 V585 M546 585 C544 587 542 586 541 585 M546 585 C548 587 550 586 551 585" stroke="#3a1a08" stroke-width="0.6" fill="none"/>'
            '<path d="M570 552 C572 558 572 563 569 568 M580 553 C583 560 583 566 580 571 M590 558 C593 564 593 570 590 575" '
            'stroke="#9a4a18" stroke-width="2" fill="none" opacity="0.75"/>'
            '<path d="M530 590 C536 594 546 595 556 593" stroke="#ffe0b0" stroke-width="1.4" fill="none" opacity="0.6"/>')


thing("ship_cat", (505, 525, 150, 75), [cat(t) for t in [(630, 586), (632, 580), (631, 573), (627, 567), (621, 563)]], reads="ship's cat, cat")

# ---------------------------------------------------------------- the right bookcase

lin("coralGlass", [(0, "#ffb09a"), (0.45, "#e2664f"), (1, "#8a2a1a")], x2=1, y2=0)
thing("nail_lacquer", (424, 55, 45, 52), g("translate(-121 0)",
      '<rect x="558" y="80.5" width="16.5" height="15.5" rx="2.6" fill="url(#coralGlass)" stroke="#6a2014" stroke-width="0.5"/>'
      '<rect x="563" y="78.6" width="6.5" height="2.4" fill="#e0d8c8"/>'
      '<rect x="562.6" y="66.5" width="7.3" height="12.6" rx="1.1" fill="url(#lb_ebony)"/>'
      '<path d="M564.2 67.8 V77.8" stroke="#9a9a9a" stroke-width="0.9" opacity="0.7"/>'
      '<rect x="561" y="86.5" width="10.5" height="5.2" fill="#f4ecd8"/><path d="M562.6 89 h7.2" stroke="#7d2a2e" stroke-width="0.9"/>'
      '<rect x="559.6" y="82" width="2.4" height="12" rx="1" fill="#ffffff" opacity="0.5"/>'), reads="nail lacquer, bottle of lacquer")

thing("clock_hand", (392, 112, 62, 64), g("translate(423 146) rotate(38) scale(1.25)",
      '<path d="M-1.4 -8 L-1.6 -17 C-5 -17.5 -5.5 -21.5 -2.6 -23 C-2 -25.5 -0.8 -27 0 -29 C0.8 -27 2 -25.5 2.6 -23 C5.5 -21.5 5 -17.5 1.6 -17 L1.4 -8 Z" '
      'fill="url(#brassH)" stroke="#4a3010" stroke-width="0.5"/>'
      '<path d="M-1.8 -8 H1.8 L2.4 12 H-2.4 Z" fill="url(#brassH)" stroke="#4a3010" stroke-width="0.5"/>'
      '<circle cx="0" cy="0" r="4.2" fill="url(#brassBall)" stroke="#4a3010" stroke-width="0.5"/><circle cx="0" cy="0" r="1.4" fill="#1a0e06"/>'
      '<path d="M-3.4 12 C-3.4 17 3.4 17 3.4 12 Z" fill="url(#brassH)" stroke="#4a3010" stroke-width="0.5"/>'
      '<circle cx="0" cy="-22" r="1.2" fill="#1a0e06"/>'), reads="clock hand")

thing("tweezers", (455, 182, 56, 56), g("translate(481 210) rotate(-35) scale(1.15 1.05)",
      '<path d="M-1.8 -16 L1.8 -16 L6.8 8 L5.2 16 L4.2 16 L3.6 8 Z" fill="url(#silverH)" stroke="#30363e" stroke-width="0.45"/>'
      '<path d="M-1.8 -16 L1.8 -16 L-3.6 8 L-4.2 16 L-5.2 16 L-6.8 8 Z" fill="url(#silverH)" stroke="#30363e" stroke-width="0.45"/>'
      '<rect x="-2.2" y="-17.5" width="4.4" height="4.5" rx="1.2" fill="url(#silver)" stroke="#30363e" stroke-width="0.4"/>'
      '<path d="M3.2 -1 l2.4 0.4 M3.6 1.2 l2.4 0.4 M4 3.4 l2.4 0.4 M-5.6 -0.6 l2.4 -0.4 M-6 1.6 l2.4 -0.4 M-6.4 3.8 l2.4 -0.4" stroke="#4a5058" stroke-width="0.45"/>'), reads="tweezers")

thing("letter_scales", (455, 235, 60, 65),
      '<rect x="470" y="280" width="30" height="7" rx="1" fill="url(#mahogany)" stroke="#2a140c" stroke-width="0.5"/>'
      '<rect x="483.5" y="259" width="3" height="22" fill="url(#brassH)"/>'
      '<circle cx="485" cy="270" r="7.8" fill="#f4ecd8" stroke="url(#brass)" stroke-width="2.2"/>'
      '<path d="M485 263.6 v1.6 M479.5 266.8 l1.3 0.8 M490.5 266.8 l-1.3 0.8 M478.6 270 h1.6 M491.4 270 h-1.6" stroke="#2a1d14" stroke-width="0.6"/>'
      '<path d="M485 270.5 L488.6 265.6" stroke="#b0202a" stroke-width="0.9"/><circle cx="485" cy="270.5" r="0.9" fill="#2a1d14"/>'
      '<ellipse cx="485" cy="258" rx="12.5" ry="3.2" fill="url(#brass)" stroke="#5a4018" stroke-width="0.5"/>'
      '<ellipse cx="485" cy="257.4" rx="9.5" ry="1.9" fill="#f3dc97"/>', reads="letter scales")

# The cigarette box on the fifth shelf, its lid lifting (seen from a little above), and the holder in it.
paint("boxLabel", '<linearGradient id="boxLabel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f4e2b0"/>'
                      '<stop offset="1" stop-color="#d8c088"/></linearGradient>')


def cigarette_box(angle):
    """The box with its lid lifted by angle degrees about the back edge: the lid's outside shows
    from above until it passes about 19 degrees, its lining after."""
    left, right, back, front, depth = 470.0, 512.0, 335.5, 340.0, 14.0
    a = math.radians(angle)
    lift = depth * math.sin(a)
    fy = back - lift + (front - back) * math.cos(a)
    inside = 0.35 * math.cos(a) - math.sin(a) < 0
    parts = ['<path d="M470 340 H512 V352 H470 Z" fill="url(#cedar)" stroke="#3a1a0a" stroke-width="0.6"/>',
             '<path d="M472 345.5 H510" stroke="#e0bf6a" stroke-width="0.8" opacity="0.8"/>',
             '<rect x="470" y="340" width="2.5" height="12" fill="url(#brassH)"/><rect x="509.5" y="340" width="2.5" height="12" fill="url(#brassH)"/>']
    if angle > 0:
        parts.append(f'<path d="M{left} {back} H{right} L{right} {front} H{left} Z" fill="#2a1208"/>')
        parts.append('<path d="M473 338.4 H509 M473 339.6 H509" stroke="#7a4a22" stroke-width="1.1"/>')
    lid_fill = "url(#boxLabel)" if inside else "url(#cedar)"
    edge = 2.6
    parts.append(f'<path d="M{left} {f(back)} H{right} L{right} {f(fy)} H{left} Z" fill="{lid_fill}" stroke="#3a1a0a" stroke-width="0.6"/>')
    if inside and angle > 30:
        parts.append(f'<path d="M{left + 4} {f(back - 2)} H{right - 4} L{right - 4} {f(fy + 2)} H{left + 4} Z" fill="none" stroke="#b02a2a" stroke-width="1.1"/>'
                     f'<ellipse cx="491" cy="{f((back + fy) / 2)}" rx="6" ry="{f(max(1.0, (back - fy) / 5))}" fill="#c9a34e"/>')
    if not inside:
        parts.append(f'<path d="M{left} {f(fy)} H{right} V{f(fy + edge)} H{left} Z" fill="#7a3a1c" stroke="#3a1a0a" stroke-width="0.5"/>')
        parts.append(f'<circle cx="491" cy="{f(fy + edge / 2)}" r="1.2" fill="url(#brassBall)"/>')
    return "".join(parts)


thing("cigarette_box", (443, 300, 72, 62), [g("translate(-12 0)", cigarette_box(a)) for a in (0, 18, 40, 62, 84, 100)], reads="cigarette box, wooden box")
thing("cigarette_holder", (448, 310, 70, 45), g("translate(480 333) rotate(-18) scale(1 1.3)",
      '<path d="M-21 -1.4 L4 -2.2 L4 2.2 L-21 1.4 Z" fill="url(#lb_pen)" stroke="#000" stroke-width="0.3"/>'
      '<path d="M-23.5 -1.2 C-24.6 -1.2 -24.6 1.2 -23.5 1.2 L-21 1.6 V-1.6 Z" fill="#2a2a30"/>'
      '<rect x="4" y="-2.8" width="4" height="5.6" fill="url(#brass)"/>'
      '<path d="M8 -2.5 H11.5 V2.5 H8 Z" fill="url(#lb_pen)"/>'
      '<rect x="11.5" y="-2.3" width="12" height="4.6" fill="#f8f4ec" stroke="#a09a90" stroke-width="0.4"/>'
      '<rect x="21.5" y="-2.3" width="2" height="4.6" fill="#6a6460"/><circle cx="24.3" cy="0" r="1.1" fill="#e2664f"/>'
      '<path d="M-20 -0.9 H3" stroke="#9090a4" stroke-width="0.7" opacity="0.8"/>'), reads="cigarette holder")

# ---------------------------------------------------------------- the tops of the bookcases and the right wall

lin("metronomeWood", [(0, "#e8a870"), (0.5, "#b8703a"), (1, "#6a3a18")], x2=1, y2=0)


def metronome(angle):
    return ('<path d="M537 36 H561 L554 6.5 H544 Z" fill="url(#metronomeWood)" stroke="#3a1a0a" stroke-width="0.6"/>'
            '<path d="M545.5 9 H552.5 L556 31 H542 Z" fill="#f4ecd8" stroke="#6a4a2a" stroke-width="0.4"/>'
            + "".join(f'<path d="M{f(546 - 0.16 * k)} {f(11 + 2.2 * k)} h{f(2 + 0.3 * k)}" stroke="#2a1d14" stroke-width="0.45"/>' for k in range(9))
            + '<rect x="536" y="31" width="26" height="5" fill="url(#walnut)" stroke="#2a140c" stroke-width="0.4"/>'
            + g(f"rotate({angle} 549 31)",
                '<path d="M548.4 31 V4 H549.6 V31 Z" fill="url(#silverH)"/>'
                '<path d="M545.6 14 H552.4 L551.4 19 H546.6 Z" fill="url(#brass)" stroke="#5a4018" stroke-width="0.4"/>')
            + '<circle cx="549" cy="31" r="1.3" fill="url(#brassBall)"/>')


thing("metronome", (165, -2, 56, 52), [g("translate(-357 0)", metronome(a)) for a in (-22, -13, -4, 4, 13, 22)], reads="metronome")

WEB = ('<g stroke="#d8dce0" stroke-width="0.5" fill="none" opacity="0.45">'
       '<path d="M626 30 L660 2 M626 30 L660 26 M626 30 L648 64 M626 30 L603 60 M626 30 L596 22 M626 30 L610 0 M626 30 L640 0"/>'
       + "".join(f'<path d="M{f(626 + r * 0.9)} {f(30 - r * 0.7)} L{f(626 + r)} {f(30 - r * 0.05)} L{f(626 + r * 0.52)} {f(30 + r * 0.86)} '
                 f'L{f(626 - r * 0.62)} {f(30 + r * 0.78)} L{f(626 - r * 0.94)} {f(30 - r * 0.26)} L{f(626 - r * 0.38)} {f(30 - r * 0.92)} '
                 f'L{f(626 + r * 0.34)} {f(30 - r * 0.94)} Z"/>' for r in (6, 11, 16, 22, 28))
       + '</g>')
thing("spider_web", (-2, -2, 76, 75), g("translate(660 0) scale(-1 1)", WEB), shadow=False, reads="spider's web, cobweb")


def spider(drop):
    y = 58 + drop
    legs = "".join(f'<path d="M626 {f(y)} C{f(626 + sx * 6)} {f(y + dy - 4)} {f(626 + sx * 9)} {f(y + dy - 3)} {f(626 + sx * 11)} {f(y + dy + 3)}" '
                   f'stroke="#8a6a4a" stroke-width="1.35" fill="none" stroke-linecap="round"/>'
                   for sx in (-1, 1) for dy in (-5, -1.5, 2, 5.5))
    return (f'<path d="M626 30 V{f(y - 2)}" stroke="#e8ecf0" stroke-width="0.8"/>' + legs +
            f'<circle cx="626" cy="{f(y - 1)}" r="3.3" fill="#a8865e" stroke="#4a3220" stroke-width="0.5"/>'
            f'<ellipse cx="626" cy="{f(y + 6)}" rx="5" ry="6.2" fill="#c8a276" stroke="#4a3220" stroke-width="0.5"/>'
            f'<path d="M626 {f(y + 2)} V{f(y + 10)} M623.6 {f(y + 4)} h4.8 M624 {f(y + 7)} h4" stroke="#6a4a2a" stroke-width="0.7"/>'
            f'<circle cx="624.4" cy="{f(y + 3.5)}" r="1" fill="#f4e4c8" opacity="0.8"/>')


thing("spider", (13, 20, 45, 110), [g("translate(-592 0)", spider(d)) for d in (0, 7, 14, 21, 28, 35)], reads="spider")

lin("chartRoll", [(0, "#fbf4e0"), (0.55, "#e0d2ac"), (1, "#9a8a64")], x2=1, y2=0)
thing("rolled_chart", (565, 370, 50, 185),
      '<path d="M595 396 L605.5 397.2 L594 540 L583.5 538.8 Z" fill="url(#chartRoll)" stroke="#6a5a3a" stroke-width="0.6"/>'
      '<ellipse cx="600.2" cy="396.6" rx="5.3" ry="2.2" transform="rotate(5 600.2 396.6)" fill="#efe4c4" stroke="#6a5a3a" stroke-width="0.6"/>'
      '<path d="M600.2 396.6 m-1.2 0 a1.2 0.6 5 1 1 2.4 0.2 a2.4 1.1 5 1 1 -4.8 -0.3 a3.8 1.7 5 1 1 7.6 0.4" stroke="#8a7a5a" stroke-width="0.45" fill="none"/>'
      '<path d="M596 422 L606 423.2 M587 500 L597 501.2" stroke="#b02a2a" stroke-width="2.6"/>'
      '<path d="M600 424 C596 428 594 432 595 436 M600 424 C603 429 605 431 607 434" stroke="#b02a2a" stroke-width="1.1" fill="none"/>'
      '<path d="M598.5 440 L588.5 532" stroke="#6a8aa8" stroke-width="0.6" opacity="0.55"/>'
      '<path d="M596.6 404 L585.8 534" stroke="#ffffff" stroke-width="1.2" opacity="0.45"/>', reads="rolled chart, chart")

thing("harmonica", (122, 558, 62, 42), g("translate(-478 222)",
      '<path d="M615 353 L645 348 L650 352.5 L620 357.5 Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.4"/>'
      '<path d="M620 357.5 L650 352.5 L650 356 L620 361 Z" fill="url(#silverH)" stroke="#3a4048" stroke-width="0.4"/>'
      '<path d="M620 361 L650 356 L650 359.2 L620 364.2 Z" fill="#d0964e"/>'
      + "".join(f'<rect x="{f(621.6 + 2.85 * k)}" y="{f(361.6 - 0.5 * k)}" width="1.5" height="2" fill="#2a1a10"/>' for k in range(10)) +
      '<path d="M620 364.2 L650 359.2 L650 361.6 L620 366.6 Z" fill="url(#silverH)" stroke="#3a4048" stroke-width="0.4"/>'
      '<path d="M615 353 L620 357.5 L620 366.6 L615 362 Z" fill="#8a9098" stroke="#3a4048" stroke-width="0.4"/>'
      '<path d="M618 353.2 L643 349" stroke="#ffffff" stroke-width="0.8" opacity="0.8"/>'), reads="mouth organ, harmonica")

RUG = ('<path d="M604 380 C606 368 624 361 660 363 L660 470 C652 476 642 468 633 473 C625 478 617 471 610 475 '
       'C608 440 602 410 604 380 Z" fill="url(#tartan)" stroke="#0e2420" stroke-width="0.8"/>'
       '<path d="M612 372 C618 400 616 440 618 470 M628 366 C632 400 630 440 634 468 M646 364 C648 400 646 440 650 468" '
       'stroke="#0a1a18" stroke-width="4" fill="none" opacity="0.3"/>'
       '<path d="M607 384 C610 370 626 365 658 366" stroke="#9ad0c8" stroke-width="1.4" fill="none" opacity="0.5"/>'
       + "".join(f'<path d="M{f(611 + 4.4 * k)} {f(472 + (2 if k % 2 else -1))} v6" stroke="#c8b890" stroke-width="0.9"/>' for k in range(11)))
thing("lap_rug", (590, 350, 71, 145), RUG, reads="tartan rug, lap rug")
lin("wool", [(0, "#f0a090"), (0.5, "#c8584a"), (1, "#6a2018")], x2=0.6, y2=1)
thing("knitting", (596, 405, 64, 55),
      '<path d="M606 418 L650 446" stroke="url(#silverH)" stroke-width="1.6" stroke-linecap="round"/><circle cx="605.5" cy="417.6" r="2" fill="url(#brassBall)"/>'
      '<path d="M613 447 L645 417" stroke="url(#silverH)" stroke-width="1.6" stroke-linecap="round"/><circle cx="645.6" cy="416.4" r="2" fill="url(#brassBall)"/>'
      '<path d="M612 436 L632 430 L636 444 L616 450 Z" fill="#c8584a" stroke="#6a2018" stroke-width="0.5"/>'
      + "".join(f'<path d="M{f(613 + 4.2 * k)} {f(436.5 - 1.2 * k)} l0.8 2.6 l0.8 -2.6 M{f(614 + 4.2 * k)} {f(441 - 1.2 * k)} l0.8 2.6 l0.8 -2.6" stroke="#8a3024" stroke-width="0.5" fill="none"/>' for k in range(5)) +
      '<circle cx="636" cy="428" r="9.5" fill="url(#wool)" stroke="#5a1a10" stroke-width="0.5"/>'
      '<path d="M628 424 C632 420 640 420 644 426 M627.5 429 C632 424 641 425 645 431 M629 434 C633 430 640 431 643 436" stroke="#f8c0b0" stroke-width="0.7" fill="none" opacity="0.8"/>'
      '<path d="M630 423 C634 428 636 432 635 437.5 M635 419 C639 424 642 430 641 435" stroke="#8a3024" stroke-width="0.6" fill="none"/>', reads="knitting, ball of wool")

# ---------------------------------------------------------------- the left wall and the window sill

lin("leatherTube", [(0, "#8a4a3a"), (0.5, "#5a2418"), (1, "#2a0c08")])
thing("spyglass", (40, 235, 55, 100), below_chair_left(g("translate(70 292) rotate(-74)",
      '<rect x="-34" y="-5.6" width="26" height="11.2" rx="1" fill="url(#leatherTube)"/>'
      '<rect x="-9" y="-5.9" width="2.6" height="11.8" fill="url(#brass)"/>'
      '<rect x="-6.4" y="-4.6" width="14" height="9.2" fill="url(#brass)"/>'
      '<rect x="7.6" y="-3.7" width="11" height="7.4" fill="url(#brass)"/>'
      '<rect x="18.6" y="-4.3" width="2.2" height="8.6" fill="url(#brassH)"/>'
      '<rect x="20.8" y="-2.9" width="8" height="5.8" rx="1.2" fill="url(#brass)"/>'
      '<path d="M-6 -3 H18" stroke="#fff4c8" stroke-width="0.9" opacity="0.7"/>')), reads="spyglass, telescope")

thing("deck_quoit", (8, 130, 55, 65),
      '<ellipse cx="36" cy="163" rx="11" ry="14.5" fill="none" stroke="url(#rope)" stroke-width="5.6"/>'
      '<ellipse cx="36" cy="163" rx="11" ry="14.5" fill="none" stroke="#6a4a1a" stroke-width="5.6" stroke-dasharray="1.1 2.3" opacity="0.5"/>'
      '<path d="M27 155 C28 151 31 149 34 148.5" stroke="#fff4d0" stroke-width="1.2" fill="none" opacity="0.6"/>', reads="deck quoit, quoit")


def die(x, y, s, front, top, side):
    d = s * 0.32
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    q = s * 0.27
    pips = "".join(f'<circle cx="{f(x + s / 2 + q * dx)}" cy="{f(y + s / 2 + q * dy)}" r="{f(s * 0.085)}" fill="#141414"/>' for dx, dy in spots[front])
    pips += "".join(f'<ellipse cx="{f(x + s / 2 + d / 2 + q * dx + q * dy * 0.3)}" cy="{f(y - d / 2 + q * dy * 0.3)}" rx="{f(s * 0.08)}" ry="{f(s * 0.04)}" fill="#141414"/>' for dx, dy in spots[top])
    pips += "".join(f'<ellipse cx="{f(x + s + d / 2 + q * dy * 0.3)}" cy="{f(y + s / 2 - d / 2 + q * dx)}" rx="{f(s * 0.035)}" ry="{f(s * 0.08)}" fill="#141414"/>' for dx, dy in spots[side])
    return (f'<path d="M{f(x)} {f(y)} L{f(x + d)} {f(y - d)} H{f(x + s + d)} L{f(x + s)} {f(y)} Z" fill="#fffaf0" stroke="#6a5a40" stroke-width="0.5"/>'
            f'<path d="M{f(x + s)} {f(y)} L{f(x + s + d)} {f(y - d)} V{f(y + s - d)} L{f(x + s)} {f(y + s)} Z" fill="#c8b898" stroke="#6a5a40" stroke-width="0.5"/>'
            f'<rect x="{f(x)}" y="{f(y)}" width="{f(s)}" height="{f(s)}" rx="0.8" fill="url(#domino_face)" stroke="#6a5a40" stroke-width="0.5"/>' + pips)


thing("dice", (284, 228, 58, 48), die(296, 247, 13, 5, 1, 3) + die(313.5, 250, 11, 2, 6, 4), reads="pair of dice, dice")

# ---------------------------------------------------------------- the desk drawer and what it keeps


def drawer(t):
    grow = 2 * t
    top = 322 + 14 * t
    left, right = 300 - grow, 360 + grow
    parts = []
    if t > 0:
        parts.append('<rect x="300" y="322" width="60" height="22" fill="#100604"/>')
        parts.append(f'<path d="M302 323.5 H358 L{f(right - 1.5)} {f(top)} H{f(left + 1.5)} Z" fill="url(#oak)"/>')
        parts.append(f'<path d="M300 322 L{f(left)} {f(top)} H{f(left + 2.5)} L302.5 322 Z M360 322 L{f(right)} {f(top)} H{f(right - 2.5)} L357.5 322 Z" fill="#5a3020"/>')
    parts.append(f'<rect x="{f(left)}" y="{f(top)}" width="{f(right - left)}" height="{f(22 + grow)}" fill="url(#mahogany)" stroke="#2a140c" stroke-width="1.5"/>')
    parts.append(f'<path d="M{f(left + 1.5)} {f(top + 1.6)} H{f(right - 1.5)}" stroke="#c0785a" stroke-width="0.9" opacity="0.6"/>')
    parts.append(f'<circle cx="330" cy="{f(top + 11 + grow / 2)}" r="{f(2.6 + 0.3 * t)}" fill="url(#brassBall)"/>')
    return "".join(parts)


thing("desk_drawer", (285, 310, 90, 70), [drawer(k / 5) for k in range(6)], shadow=[False, True, True, True, True, True], reads="desk drawer, drawer")
thing("notepaper", (295, 315, 72, 50),
      '<path d="M306 327 L350 324.5 L352.5 336 L350.5 340.5 L309 343.5 L306.5 336.5 Z" fill="url(#paper)" stroke="#6a7a8a" stroke-width="0.5"/>'
      '<path d="M309 343.5 L350.5 340.5 L350 348 L309.5 350.5 Z" fill="#dce4ec" stroke="#6a7a8a" stroke-width="0.5"/>'
      '<path d="M309.5 328.8 L348 326.4" stroke="#1b3a7a" stroke-width="2.2"/>'
      '<path d="M310 332.4 L348.6 330 M310.4 335.4 L349 333 M311 345.6 L348.6 343.2" stroke="#5a7a9a" stroke-width="0.55"/>'
      '<path d="M313 338.6 C318 336.6 322 339.4 327 337.4" stroke="#2a2a3a" stroke-width="0.7" fill="none"/>', reads="headed notepaper, notepaper")

# ---------------------------------------------------------------- the butterfly on the window


def butterfly(s):
    wing = ('<path d="M0 -2 C4 -13 14 -15 17.5 -9.5 C19 -5 12.5 0 0 1 Z" fill="url(#lb_wing)" stroke="#3a1808" stroke-width="0.5"/>'
            '<path d="M0 1 C8 1 13.5 4.5 12.5 9.5 C10.5 13.5 4 11 0 5 Z" fill="#b85420" stroke="#3a1808" stroke-width="0.5"/>'
            '<circle cx="11" cy="-8.6" r="1.9" fill="#1b2638"/><circle cx="15.2" cy="-8.2" r="1" fill="#f4ecd8"/>'
            '<path d="M4 -5 C8 -6 11 -4 13 -2" stroke="#3a1808" stroke-width="1.2" fill="none"/>'
            '<circle cx="8.5" cy="7.5" r="1.1" fill="#2f5d62"/>')
    return g("translate(304 236)",
             g(f"scale({f(s)} 1)", wing) + g(f"scale({f(-s)} 1)", wing) +
             '<ellipse cx="0" cy="0.5" rx="1.5" ry="8" fill="#2a140a"/><circle cx="0" cy="-7.8" r="1.6" fill="#2a140a"/>'
             '<path d="M-0.6 -9 C-2 -12 -3.5 -13.5 -5 -14 M0.6 -9 C2 -12 3.5 -13.5 5 -14" stroke="#2a140a" stroke-width="0.6" fill="none"/>')


thing("butterfly", (278, 212, 55, 52), [butterfly(s) for s in (1, 0.9, 0.78, 0.67, 0.57, 0.48)], shadow=False, reads="butterfly")

thing("brass_key", (550, 425, 45, 50), g("translate(573 447) rotate(40)",
      '<circle cx="-9.5" cy="0" r="5.6" fill="none" stroke="url(#brass)" stroke-width="3.6"/>'
      '<circle cx="-9.5" cy="0" r="5.6" fill="none" stroke="#5a4018" stroke-width="0.4"/>'
      '<rect x="-4.5" y="-2" width="17.5" height="4" fill="url(#brass)" stroke="#5a4018" stroke-width="0.35"/>'
      '<rect x="-4.8" y="-2.7" width="1.8" height="5.4" fill="url(#brassH)"/>'
      '<path d="M8.8 1.6 H13 V7.4 H11.3 V5.2 H10.3 V7.8 H8.8 Z" fill="url(#brass)" stroke="#5a4018" stroke-width="0.35"/>'), reads="brass key, key")


if __name__ == "__main__":
    room.main(sys.argv[1:])
