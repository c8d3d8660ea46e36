#!/usr/bin/env python3
"""Draws the pictures of the rosary and the puzzle-box rounds (the string's path and the board under
it, the beads and the numbers turning across them, the fall strips, the box, its lid with the dial,
the hour plaques, the lens and the letter inside) and the pieces of evidence the rounds give, and
writes them as the SVG and path sources under content/bonus/ and content/images/clues/; it also
holds the box drawn whole and small, which B-14's script draws in the room. Run it again after
changing it; the sources it writes say so at their top.

    python3 tools/content/bonus_art.py

The geometry here follows game/core/names.h (the rosary's bead offset, the puzzle box's dial, tile
and lid); keep the two together.
"""
import math
import os
import re

from room_art import common, f, kid_glove

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "bonus")
NOTE = "<!-- Drawn by tools/content/bonus_art.py: change the script and run it again, not this file. -->\n"
BOARD_LEFT = 140  # the board's left edge on the screen


def write(path, text):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def svg(width, height, body, defs="", note=NOTE):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n{note}<defs>\n{defs}</defs>\n{body}</svg>\n')


def listed(id_, name=None, per_line=3):
    """A paint of the rooms' palette (name, by default id_) under id_, laid out as the defs here
    are: its stops on lines of their own below it, per_line to a line. The palette's one-line
    text would change these pictures' sources, so they keep their own layout."""
    (text,) = common(**{id_: name or id_}).values()
    stops = re.findall(r"<stop [^>]*/>", text)
    if not stops:
        return f"  {text}\n"
    head, tail = text[:text.index(">") + 1], text[text.rindex("</"):]
    rows = ["".join(stops[k:k + per_line]) for k in range(0, len(stops), per_line)]
    return f"  {head}\n" + "\n".join(f"    {row}" for row in rows) + f"{tail}\n"


# ---------------------------------------------------------------- the rosary

# The string, in screen pixels: four rows joined by half turns, a cross hanging at its start.
ROW_Y = [156, 260, 364, 468]
LEFT, RIGHT = 230, 710
START_X = 190
END_X = 250
SAG = 9


def rosary_segments():
    """The string as cubic segments ((p0, c1, c2, p3), ...) in screen pixels."""
    segments = []
    k = 0.5523
    x = START_X
    for row, y in enumerate(ROW_Y):
        going_right = row % 2 == 0
        to = RIGHT if going_right else (LEFT if row < len(ROW_Y) - 1 else END_X)
        third = (to - x) / 3.0
        segments.append(((x, y), (x + third, y + SAG), (to - third, y + SAG), (to, y)))
        x = to
        if row == len(ROW_Y) - 1:
            break
        r = (ROW_Y[row + 1] - y) / 2.0
        cy = y + r
        side = 1 if going_right else -1
        # Two quarter circles round (x, cy).
        segments.append(((x, y), (x + side * k * r, y), (x + side * r, cy - k * r), (x + side * r, cy)))
        segments.append(((x + side * r, cy), (x + side * r, cy + k * r), (x + side * k * r, y + 2 * r), (x, y + 2 * r)))
    return segments


def rosary_path_source():
    points = []
    for i, (p0, c1, c2, p3) in enumerate(rosary_segments()):
        if i == 0:
            points.append(p0)
        points += [c1, c2, p3]
    lines = ["# The string of Madame Ferrant's jet beads on the rosary round's board, in screen pixels:",
             "# four rows joined by half turns, from the cross at the top left. Written by",
             "# tools/content/bonus_art.py, which draws the board's chain along the same curve.",
             "type bezier", "closed 0"]
    lines += [f"point {int(round(x))} {int(round(y))}" for x, y in points]
    return "\n".join(lines) + "\n"


def flatten(segments, steps=64):
    """The curve as the path file gives it (whole pixels), as a fine polyline."""
    pts = []
    for segment in segments:
        p0, c1, c2, p3 = [(float(round(x)), float(round(y))) for x, y in segment]
        for s in range(steps):
            t = s / steps
            u = 1 - t
            pts.append((u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p3[0],
                        u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p3[1]))
    pts.append(tuple(float(round(v)) for v in segments[-1][3]))
    return pts


def bead_points(pts, step=90, count=26):
    """Beads a straight step apart along the polyline, as the game lays them."""
    cx, cy = pts[0]
    j = 1
    beads = []
    for _ in range(count):
        while j < len(pts) and math.hypot(pts[j][0] - cx, pts[j][1] - cy) < step:
            j += 1
        if j >= len(pts):
            break
        ax, ay = pts[j - 1]
        if math.hypot(ax - cx, ay - cy) > step:
            ax, ay = cx, cy
        bx, by = pts[j]
        for _ in range(60):
            mx, my = (ax + bx) / 2, (ay + by) / 2
            if math.hypot(mx - cx, my - cy) < step:
                ax, ay = mx, my
            else:
                bx, by = mx, my
        cx, cy = (ax + bx) / 2, (ay + by) / 2
        beads.append((cx, cy))
    return beads


VELVET_DEFS = listed("brass", per_line=2) + """  <linearGradient id="velvet" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#8e3236"/><stop offset="0.55" stop-color="#6a2024"/><stop offset="1" stop-color="#3c1014"/></linearGradient>
""" + listed("walnut") + """  <radialGradient id="lamp" cx="0.25" cy="0.2" r="0.95">
    <stop offset="0" stop-color="#ffd98a" stop-opacity="0.28"/><stop offset="0.5" stop-color="#ffd98a" stop-opacity="0.05"/>
    <stop offset="1" stop-color="#0f1724" stop-opacity="0.45"/></radialGradient>
  <filter id="velvetTex" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="4" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.05  0 0 0 0 0  0 0 0 0 0.02  0 0 0 0.9 -0.3" result="pile"/>
    <feTurbulence type="fractalNoise" baseFrequency="0.004 0.012" numOctaves="2" seed="9" result="f"/>
    <feColorMatrix in="f" type="matrix" values="0 0 0 0 1  0 0 0 0 0.7  0 0 0 0 0.7  0 0 0 0.22 -0.06" result="sheen"/>
    <feMerge result="both"><feMergeNode in="pile"/><feMergeNode in="sheen"/></feMerge>
    <feComposite in="both" in2="SourceAlpha" operator="in" result="t"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="t"/></feMerge></filter>
  <filter id="woodTex" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.006 0.16" numOctaves="4" seed="7" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.12  0 0 0 0 0.05  0 0 0 0 0.02  0 0 0 0.9 -0.25" result="grain"/>
    <feComposite in="grain" in2="SourceAlpha" operator="in" result="g2"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="g2"/></feMerge></filter>
  <filter id="softShadow" x="-30%" y="-30%" width="170%" height="170%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="6"/><feOffset dx="4" dy="7"/>
    <feComponentTransfer><feFuncA type="linear" slope="0.5"/></feComponentTransfer>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <filter id="chainShadow" x="-10%" y="-10%" width="120%" height="120%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="1.6"/><feOffset dx="2" dy="3"/>
    <feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <linearGradient id="silver" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="#b8bcc4"/><stop offset="1" stop-color="#4a4e56"/></linearGradient>
  <linearGradient id="jetBar" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#4a4a56"/><stop offset="0.4" stop-color="#14141a"/><stop offset="1" stop-color="#000"/></linearGradient>
"""


def rosary_board():
    segs = rosary_segments()
    d = "M {} {}".format(*(f(v - o) for v, o in zip(segs[0][0], (BOARD_LEFT, 0))))
    for (_, c1, c2, p3) in segs:
        d += " C " + " ".join(f"{f(x - BOARD_LEFT)} {f(y)}" for x, y in (c1, c2, p3))
    sx, sy = START_X - BOARD_LEFT, ROW_Y[0]
    body = []
    # The tray: walnut rim, claret velvet, brass beading; the desk's paper strip stays uncovered.
    body.append('<g filter="url(#softShadow)"><rect x="6" y="54" width="648" height="542" rx="10" fill="url(#walnut)" filter="url(#woodTex)"/></g>')
    body.append('<rect x="18" y="66" width="624" height="518" rx="6" fill="url(#velvet)" filter="url(#velvetTex)"/>')
    body.append('<rect x="18" y="66" width="624" height="518" rx="6" fill="none" stroke="#000" stroke-width="6" opacity="0.35"/>')
    body.append('<rect x="13" y="61" width="634" height="528" rx="8" fill="none" stroke="url(#brass)" stroke-width="2.2"/>')
    # Soft folds in the velvet.
    for y0, amp in ((150, 18), (300, 14), (440, 20)):
        body.append(f'<path d="M18 {y0} C 180 {y0 - amp} 420 {y0 + amp} 642 {y0 - amp // 2}" stroke="#c06066" stroke-width="16" opacity="0.10" fill="none"/>')
        body.append(f'<path d="M18 {y0 + 14} C 180 {y0 - amp + 14} 420 {y0 + amp + 14} 642 {y0 - amp // 2 + 14}" stroke="#1a0406" stroke-width="12" opacity="0.16" fill="none"/>')
    # The chain: a shadowed silver line with its links.
    body.append(f'<g filter="url(#chainShadow)"><path d="{d}" fill="none" stroke="#5a5e66" stroke-width="3.2" stroke-linecap="round"/></g>')
    body.append(f'<path d="{d}" fill="none" stroke="#d8dce4" stroke-width="1.6" stroke-dasharray="3.5 2.5" stroke-linecap="round"/>')
    # The cross hangs from the start by a ring: jet set in silver.
    cross = f"""<g transform="translate({sx} {sy})">
  <circle cx="0" cy="4" r="4" fill="none" stroke="url(#silver)" stroke-width="2"/>
  <g filter="url(#chainShadow)">
    <rect x="-5" y="8" width="10" height="70" rx="2" fill="url(#silver)"/>
    <rect x="-21" y="24" width="42" height="10" rx="2" fill="url(#silver)"/>
  </g>
  <rect x="-3" y="10" width="6" height="66" rx="1.5" fill="url(#jetBar)"/>
  <rect x="-19" y="26" width="38" height="6" rx="1.5" fill="url(#jetBar)"/>
  <circle cx="0" cy="29" r="3.2" fill="#e8cf8a" stroke="#7a5a2a" stroke-width="0.8"/>
  <path d="M-2 12 L-2 70" stroke="#ffffff" stroke-width="0.8" opacity="0.55"/>
</g>"""
    body.append(cross)
    body.append('<rect x="6" y="54" width="648" height="542" rx="10" fill="url(#lamp)"/>')
    return svg(660, 600, "\n".join(body) + "\n", VELVET_DEFS)


BEAD_DEFS = """  <radialGradient id="jet" cx="0.36" cy="0.32" r="0.75">
    <stop offset="0" stop-color="#5c5c6a"/><stop offset="0.28" stop-color="#202028"/><stop offset="0.8" stop-color="#060608"/>
    <stop offset="1" stop-color="#000"/></radialGradient>
  <radialGradient id="fill" cx="0.78" cy="0.8" r="0.45">
    <stop offset="0" stop-color="#5a7a9a" stop-opacity="0.45"/><stop offset="1" stop-color="#5a7a9a" stop-opacity="0"/></radialGradient>
""" + listed("blur3") + """  <filter id="blur1" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1"/></filter>
"""
BEAD_R = 34


def bead_body(cx, cy, opacity=1.0):
    return f"""<g opacity="{f(opacity)}">
<ellipse cx="{cx + 4}" cy="{cy + 7}" rx="{BEAD_R}" ry="{BEAD_R - 4}" fill="#000" opacity="0.5" filter="url(#blur3)"/>
<circle cx="{cx}" cy="{cy}" r="{BEAD_R}" fill="url(#jet)"/>
<circle cx="{cx}" cy="{cy}" r="{BEAD_R}" fill="url(#fill)"/>
<circle cx="{cx}" cy="{cy}" r="{BEAD_R - 0.6}" fill="none" stroke="#000" stroke-width="1.2"/>
<ellipse cx="{cx - 12}" cy="{cy - 14}" rx="9" ry="5.5" transform="rotate(-30 {cx - 12} {cy - 14})" fill="#fff" opacity="0.75" filter="url(#blur1)"/>
<circle cx="{cx - 15}" cy="{cy - 16}" r="2.2" fill="#fff" opacity="0.95"/>
</g>"""


def rosary_bead():
    return svg(100, 100, bead_body(50, 50) + "\n", BEAD_DEFS)


NUMBER_DEFS = """  <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff0b0"/><stop offset="0.45" stop-color="#e8cf8a"/><stop offset="1" stop-color="#a8802e"/></linearGradient>
"""


def rosary_numbers():
    """Row k: the number k + 1 going round the bead: frame 14 facing, 0 and 28 on the rim."""
    parts = []
    for k in range(26):
        for frame in range(30):
            theta = math.radians((frame - 14) * 90.0 / 14.0)
            c = math.cos(theta)
            if c <= 0.04:
                continue
            x0, y0 = frame * 100, k * 100
            shift = 0.82 * BEAD_R * math.sin(theta)
            opacity = min(1.0, c * 1.6)
            parts.append(f'<g clip-path="url(#c{frame})" transform="translate({x0} {y0})"><g opacity="{f(opacity)}" '
                         f'transform="translate({f(50 + shift)} 50) scale({f(c)} 1)">'
                         f'<use xlink:href="#n{k + 1}"/></g></g>')
    glyphs = []
    for n in range(1, 27):
        glyphs.append(f'  <g id="n{n}"><text x="0" y="11.5" text-anchor="middle" font-family="Liberation Serif" font-weight="bold" '
                      f'font-size="33" fill="#2a1a08" stroke="#2a1a08" stroke-width="3" stroke-linejoin="round">{n}</text>'
                      f'<text x="0" y="11.5" text-anchor="middle" font-family="Liberation Serif" font-weight="bold" '
                      f'font-size="33" fill="url(#gold)">{n}</text></g>\n')
    clips = "".join(f'  <clipPath id="c{frame}"><circle cx="50" cy="50" r="{BEAD_R - 2}"/></clipPath>\n' for frame in range(30))
    return svg(3000, 2600, "\n".join(parts) + "\n", NUMBER_DEFS + "".join(glyphs) + clips)


GLOW_DEFS = """  <radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#ffd98a" stop-opacity="0"/><stop offset="0.6" stop-color="#ffd98a" stop-opacity="0"/>
    <stop offset="0.72" stop-color="#ffe6a8" stop-opacity="0.9"/><stop offset="0.86" stop-color="#e8b050" stop-opacity="0.35"/>
    <stop offset="1" stop-color="#e8b050" stop-opacity="0"/></radialGradient>
  <radialGradient id="sheen" cx="0.38" cy="0.34" r="0.5">
    <stop offset="0" stop-color="#ffe6a8" stop-opacity="0.55"/><stop offset="1" stop-color="#ffe6a8" stop-opacity="0"/></radialGradient>
  <radialGradient id="ring" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#fff0c0" stop-opacity="0"/><stop offset="0.74" stop-color="#fff0c0" stop-opacity="0"/>
    <stop offset="0.8" stop-color="#fff0c0" stop-opacity="0.85"/><stop offset="0.9" stop-color="#c9a34e" stop-opacity="0.5"/>
    <stop offset="1" stop-color="#c9a34e" stop-opacity="0"/></radialGradient>
"""


def rosary_glow():
    return svg(100, 100, '<circle cx="50" cy="50" r="50" fill="url(#halo)"/>\n<circle cx="50" cy="50" r="34" fill="url(#sheen)"/>\n', GLOW_DEFS)


def rosary_hover():
    return svg(100, 100, '<circle cx="50" cy="50" r="48" fill="url(#ring)"/>\n'
               '<circle cx="50" cy="50" r="38.5" fill="none" stroke="#e8cf8a" stroke-width="1.6" opacity="0.9"/>\n', GLOW_DEFS)


FALL_DEFS = """  <radialGradient id="light" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#fffbe8" stop-opacity="0.95"/><stop offset="0.35" stop-color="#ffe6a8" stop-opacity="0.7"/>
    <stop offset="1" stop-color="#e8b050" stop-opacity="0"/></radialGradient>
  <radialGradient id="burst" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#ffe6a8" stop-opacity="0"/><stop offset="0.78" stop-color="#ffe6a8" stop-opacity="0"/>
    <stop offset="0.88" stop-color="#fff8e0" stop-opacity="0.9"/><stop offset="1" stop-color="#e8b050" stop-opacity="0"/></radialGradient>
  <filter id="blur1" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1"/></filter>
"""


def rosary_fall():
    """Over the falling bead: a ring of light opening out, sparks, then a glow that is left to fade."""
    parts = []
    for frame in range(30):
        t = frame / 29.0
        x0, y0 = (frame % 10) * 100, (frame // 10) * 100
        cx, cy = x0 + 50, y0 + 50
        glow_r = 18 + 22 * min(1.0, t * 1.6)
        glow_o = min(1.0, t * 3.0) * (0.9 - 0.4 * t)
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="{f(glow_r)}" fill="url(#light)" opacity="{f(glow_o)}"/>')
        if t < 0.85:
            ring_r = 20 + 29 * t / 0.85
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="{f(ring_r)}" fill="url(#burst)" opacity="{f(1.0 - t / 0.85)}"/>')
        for s in range(8):
            a = math.radians(s * 45 + 22.5 * (s % 2))
            dist = 24 + 24 * t
            size = 2.2 * (1.0 - t) + 0.6
            if dist > 47 or t < 0.08:
                continue
            sx, sy = cx + dist * math.cos(a), cy + dist * math.sin(a)
            parts.append(f'<path d="M{f(sx - size * 2)} {f(sy)} L{f(sx)} {f(sy - size * 0.6)} L{f(sx + size * 2)} {f(sy)} '
                         f'L{f(sx)} {f(sy + size * 0.6)} Z M{f(sx)} {f(sy - size * 2)} L{f(sx + size * 0.6)} {f(sy)} '
                         f'L{f(sx)} {f(sy + size * 2)} L{f(sx - size * 0.6)} {f(sy)} Z" fill="#fff8e0" opacity="{f(min(1.0, t * 5.0) * (1.0 - t * 0.7))}"/>')
    return svg(1000, 300, "\n".join(parts) + "\n", FALL_DEFS)


FLASH_DEFS = BEAD_DEFS + """  <linearGradient id="streak" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#fff8e0" stop-opacity="0"/><stop offset="0.5" stop-color="#fff8e0" stop-opacity="0.95"/>
    <stop offset="1" stop-color="#fff8e0" stop-opacity="0"/></linearGradient>
  <radialGradient id="goldBead" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="#fffbe8"/><stop offset="0.5" stop-color="#e8cf8a"/><stop offset="1" stop-color="#a8802e" stop-opacity="0.6"/></radialGradient>
"""
FLASH_W = 151


def rosary_flash():
    """In the falling bead's place: a glint runs across the jet, the bead turns to gold light and is gone."""
    parts = []
    for frame in range(30):
        t = frame / 29.0
        x0, y0 = (frame % 6) * FLASH_W, (frame // 6) * 100
        cx, cy = x0 + FLASH_W / 2.0, y0 + 50
        body_o = max(0.0, 1.0 - t * 1.7)
        if body_o > 0:
            parts.append(bead_body(cx, cy, body_o))
        gold_o = math.sin(min(1.0, t * 1.4) * math.pi) * 0.9
        scale = 1.0 - 0.55 * t
        if gold_o > 0.01:
            parts.append(f'<circle cx="{f(cx)}" cy="{cy}" r="{f(BEAD_R * scale)}" fill="url(#goldBead)" opacity="{f(gold_o)}"/>')
        streak_o = math.sin(min(1.0, t * 2.2) * math.pi)
        if streak_o > 0.01:
            parts.append(f'<rect x="{f(x0 + 2)}" y="{f(cy - 3 - 3 * t)}" width="{FLASH_W - 4}" height="{f(6 + 6 * t)}" rx="4" '
                         f'fill="url(#streak)" opacity="{f(streak_o * 0.85)}" transform="rotate(-18 {f(cx)} {cy})"/>')
    return svg(FLASH_W * 6, 500, "\n".join(parts) + "\n", FLASH_DEFS)


def rosary():
    write("rosary/string.trj.path", rosary_path_source())
    write("rosary/rosary_board.png.svg", rosary_board())
    write("rosary/rosary_bead.png.svg", rosary_bead())
    write("rosary/rosary_numbers.png.svg", rosary_numbers())
    write("rosary/rosary_glow.png.svg", rosary_glow())
    write("rosary/rosary_hover.png.svg", rosary_hover())
    write("rosary/rosary_fall.png.svg", rosary_fall())
    write("rosary/rosary_flash.png.svg", rosary_flash())
    pts = flatten(rosary_segments())
    beads = bead_points(pts, count=40)
    print(f"rosary: {len(beads)} beads would fit (26 needed); bead 26 at ({beads[25][0]:.0f}, {beads[25][1]:.0f})")


# ---------------------------------------------------------------- the puzzle box

BOX_X, BOX_Y = 280, 110          # the box's picture on the screen
LID_X, LID_TOP = 290, 120        # the lid's corner while closed
DIAL_X, DIAL_Y, DIAL_R = 470, 300, 140
TILE = 44
LENS_X, LENS_Y = 352, 168        # the lens lies in the box with its corner here
GLASS = 56                       # the glass's centre from the lens's corner
NUMERALS = ["I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]
# The letter's details, in the board's pixels (the large letter has twice as many).
SHEET = (150, 58, 440, 442)
# The letter lies this much lower on the board, so that a strip across the top (the verdict's) leaves
# its letterhead and every line below it to read, while its foot stays above the round's Skip and on
# the board; names.h's details of the letter, its written part and the glass laid beside it are where
# this puts them.
LETTER_DROP = 48

WOOD_DEFS = listed("brass", per_line=2) + listed("brassKnob", "brassBall") + """  <linearGradient id="walnut" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#6a3e28"/><stop offset="1" stop-color="#2c170f"/></linearGradient>
  <linearGradient id="mahogany" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#8a4a32"/><stop offset="1" stop-color="#4a2418"/></linearGradient>
  <radialGradient id="maple" cx="0.4" cy="0.35" r="0.75">
    <stop offset="0" stop-color="#e8c890"/><stop offset="0.7" stop-color="#c89a5a"/><stop offset="1" stop-color="#9a6a34"/></radialGradient>
  <linearGradient id="velvetGreen" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#0e2a1e"/><stop offset="1" stop-color="#1f4a34"/></linearGradient>
  <linearGradient id="ivory" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#fffaf0"/><stop offset="0.5" stop-color="#efe3c8"/><stop offset="1" stop-color="#cdbb94"/></linearGradient>
""" + listed("paperGrad") + """  <linearGradient id="ebony" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#5a4a44"/><stop offset="0.4" stop-color="#1a1210"/><stop offset="1" stop-color="#000"/></linearGradient>
  <radialGradient id="glass" cx="0.35" cy="0.3" r="0.8">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/><stop offset="0.5" stop-color="#cfe2ea" stop-opacity="0.08"/>
    <stop offset="1" stop-color="#6a8a9a" stop-opacity="0.22"/></radialGradient>
  <filter id="woodTex" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.006 0.16" numOctaves="4" seed="7" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.12  0 0 0 0 0.05  0 0 0 0 0.02  0 0 0 0.9 -0.25" result="grain"/>
    <feComposite in="grain" in2="SourceAlpha" operator="in" result="g2"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="g2"/></feMerge></filter>
  <filter id="burrTex" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.05" numOctaves="4" seed="12" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.35  0 0 0 0 0.2  0 0 0 0 0.08  0 0 0 0.8 -0.3" result="grain"/>
    <feComposite in="grain" in2="SourceAlpha" operator="in" result="g2"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="g2"/></feMerge></filter>
  <filter id="velvetTex" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="4" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0.05  0 0 0 0 0.02  0 0 0 0.9 -0.3" result="pile"/>
    <feComposite in="pile" in2="SourceAlpha" operator="in" result="t"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="t"/></feMerge></filter>
  <filter id="paperTex" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="4" seed="3" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.45  0 0 0 0 0.33  0 0 0 0 0.18  0 0 0 0.45 -0.16" result="stain"/>
    <feComposite in="stain" in2="SourceAlpha" operator="in" result="s2"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="s2"/></feMerge></filter>
  <filter id="shadow" x="-20%" y="-20%" width="150%" height="150%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="3" dy="4"/>
    <feComponentTransfer><feFuncA type="linear" slope="0.5"/></feComponentTransfer>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <filter id="softShadow" x="-30%" y="-30%" width="170%" height="170%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="5"/><feOffset dx="5" dy="7"/>
    <feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <filter id="inset" x="-10%" y="-10%" width="120%" height="120%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="2.5" result="b"/><feOffset in="b" dx="2" dy="3" result="o"/>
    <feComposite in="SourceAlpha" in2="o" operator="out" result="rim"/>
    <feFlood flood-color="#000" flood-opacity="0.75"/><feComposite in2="rim" operator="in" result="dark"/>
    <feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="dark"/></feMerge></filter>
  <filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <filter id="glowBlur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2"/></filter>
"""


def hour_centre(hour):
    """Hour h of the dial, in the lid's pixels."""
    a = math.radians(hour * 30)
    return (DIAL_X - LID_X + round(DIAL_R * math.sin(a)), DIAL_Y - LID_TOP - round(DIAL_R * math.cos(a)))


def numeral(text, x, y, size, fill):
    squeeze = ' textLength="34" lengthAdjust="spacingAndGlyphs"' if len(text) >= 4 else ""
    return (f'<text x="{f(x)}" y="{f(y)}" text-anchor="middle" font-family="Liberation Serif" font-weight="bold" '
            f'font-size="{size}" fill="{fill}"{squeeze}>{text}</text>')


def arc_text(text, cx, cy, radius, size, step_degrees, top, style):
    """Letters set round a circle: over the top reading left to right, or under the bottom."""
    out = []
    count = len(text)
    for i, letter in enumerate(text):
        if letter == " ":
            continue
        offset = (i - (count - 1) / 2.0) * step_degrees
        a = math.radians(offset if top else 180 - offset)
        x, y = cx + radius * math.sin(a), cy - radius * math.cos(a)
        turn = offset if top else -offset
        baseline = size * 0.35 if top else size * 0.35
        glyph = "&amp;" if letter == "&" else letter
        out.append(f'<text x="{f(x)}" y="{f(y + baseline)}" text-anchor="middle" font-family="Liberation Serif" font-size="{size}" '
                   f'{style} transform="rotate({f(turn)} {f(x)} {f(y)})">{glyph}</text>')
    return out


def pbox_plaques():
    parts = []
    for i, text in enumerate(NUMERALS):
        x = i * TILE
        parts.append(f'<rect x="{x + 0.5}" y="0.5" width="{TILE - 1}" height="{TILE - 1}" rx="4" fill="url(#ivory)" stroke="#7a5a2a" stroke-width="1"/>')
        parts.append(f'<rect x="{x + 3}" y="3" width="{TILE - 6}" height="{TILE - 6}" rx="2.5" fill="none" stroke="#c9a34e" stroke-width="1"/>')
        parts.append(f'<path d="M{x + 2} {TILE - 3} L{x + TILE - 3} {TILE - 3} L{x + TILE - 3} 2" fill="none" stroke="#8a7454" stroke-width="1.2" opacity="0.6"/>')
        parts.append(numeral(text, x + TILE / 2, 28.5, 17, "#1a120c"))
    return svg(TILE * 12, TILE, "\n".join(parts) + "\n", WOOD_DEFS)


def pbox_shadow():
    return svg(TILE + 14, TILE + 14, f'<rect x="7" y="8" width="{TILE}" height="{TILE}" rx="4" fill="#000" opacity="0.55" filter="url(#blur)"/>\n', WOOD_DEFS)


def pbox_highlight():
    size = TILE + 12
    return svg(size, size, f'<rect x="4" y="4" width="{size - 8}" height="{size - 8}" rx="6" fill="none" stroke="#ffe6a8" stroke-width="4" filter="url(#glowBlur)"/>\n'
               f'<rect x="5.5" y="5.5" width="{size - 11}" height="{size - 11}" rx="5" fill="none" stroke="#e8cf8a" stroke-width="1.6"/>\n', WOOD_DEFS)


def pbox_rest():
    return svg(TILE, TILE, f'<path d="M1.5 {TILE - 1.5} L{TILE - 1.5} {TILE - 1.5} L{TILE - 1.5} 1.5" fill="none" stroke="#3a2a18" stroke-width="2" opacity="0.45"/>\n'
               f'<path d="M1.5 {TILE - 2.5} L1.5 1.5 L{TILE - 2.5} 1.5" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.6"/>\n', WOOD_DEFS)


def pbox_lid():
    cx, cy = DIAL_X - LID_X, DIAL_Y - LID_TOP
    parts = [
        '<g filter="url(#softShadow)"><rect x="0" y="0" width="360" height="360" rx="6" fill="url(#walnut)" filter="url(#woodTex)"/></g>',
        '<rect x="10" y="10" width="340" height="340" rx="3" fill="none" stroke="url(#brass)" stroke-width="1.6"/>',
        '<rect x="15" y="15" width="330" height="330" rx="2" fill="none" stroke="#e8cf8a" stroke-width="0.6" opacity="0.7"/>',
        f'<circle cx="{cx}" cy="{cy}" r="174" fill="url(#maple)" filter="url(#burrTex)"/>',
        f'<circle cx="{cx}" cy="{cy}" r="174" fill="none" stroke="url(#brass)" stroke-width="2.4"/>',
        f'<circle cx="{cx}" cy="{cy}" r="104" fill="none" stroke="#5a3a1c" stroke-width="1.2"/>',
        f'<circle cx="{cx}" cy="{cy}" r="98" fill="none" stroke="#5a3a1c" stroke-width="0.6"/>',
    ]
    # Minute marks between the hours.
    for m in range(60):
        if m % 5 == 0:
            continue
        a = math.radians(m * 6)
        r0, r1 = 100, 104 if m % 5 else 108
        parts.append(f'<line x1="{f(cx + r0 * math.sin(a))}" y1="{f(cy - r0 * math.cos(a))}" x2="{f(cx + r1 * math.sin(a))}" '
                     f'y2="{f(cy - r1 * math.cos(a))}" stroke="#5a3a1c" stroke-width="1"/>')
    # The makers' names round the centre (letter by letter: the renderer has no text on paths), and the
    # hands at ten past ten.
    parts += arc_text("KESTWELL & ASHCOMBE", cx, cy, 76, 10.5, 8.2, top=True, style='fill="#4a2a14"')
    parts += arc_text("BOND STREET · LONDON", cx, cy, 76, 8.5, 6.6, top=False, style='font-style="italic" fill="#4a2a14"')
    for hour, length, width in ((10, 44, 4.5), (2, 62, 3)):
        a = math.radians(hour * 30)
        tx, ty = cx + length * math.sin(a), cy - length * math.cos(a)
        parts.append(f'<g filter="url(#shadow)"><line x1="{cx}" y1="{cy}" x2="{f(tx)}" y2="{f(ty)}" stroke="url(#brass)" '
                     f'stroke-width="{width}" stroke-linecap="round"/></g>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="7" fill="url(#brassKnob)" filter="url(#shadow)"/>')
    # The twelve recesses the plaques fit.
    for hour in range(1, 13):
        hx, hy = hour_centre(hour)
        parts.append(f'<g filter="url(#inset)"><rect x="{hx - TILE // 2}" y="{hy - TILE // 2}" width="{TILE}" height="{TILE}" rx="4" '
                     f'fill="#2a160c"/></g>')
        parts.append(f'<rect x="{hx - TILE // 2 - 1}" y="{hy - TILE // 2 - 1}" width="{TILE + 2}" height="{TILE + 2}" rx="5" '
                     f'fill="none" stroke="#c9a34e" stroke-width="1" opacity="0.8"/>')
    # A brass pull at the lid's lower edge, the way it slides.
    parts.append('<rect x="160" y="342" width="40" height="9" rx="4" fill="url(#brass)" filter="url(#shadow)"/>')
    return svg(372, 374, "\n".join(parts) + "\n", WOOD_DEFS)


def folded_letter(x, y, w, h, angle):
    return (f'<g transform="rotate({angle} {x + w / 2} {y + h / 2})"><g filter="url(#shadow)">'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#paperGrad)" stroke="#a89870" stroke-width="0.8"/></g>'
            f'<g filter="url(#paperTex)"><rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#f3e8cc" opacity="0.2"/></g>'
            f'<line x1="{x + w / 2}" y1="{y}" x2="{x + w / 2}" y2="{y + h}" stroke="#b8a478" stroke-width="1"/>'
            f'<line x1="{x + 4}" y1="{y + 8}" x2="{x + w / 2 - 6}" y2="{y + 8}" stroke="#6a5a48" stroke-width="0.7" opacity="0.5"/>'
            f'<circle cx="{x + w - 18}" cy="{y + h - 16}" r="8" fill="#8a1e22" stroke="#5a0e10" stroke-width="1"/>'
            f'<text x="{x + w - 18}" y="{y + h - 12.5}" text-anchor="middle" font-family="Liberation Serif" font-size="10" '
            f'font-weight="bold" fill="#4a0a0c">M</text></g>')


def pbox_box():
    # The box (its body under the lid) and the compartment the sliding lid uncovers.
    x0, y0 = LID_X - BOX_X, LID_TOP - BOX_Y
    parts = [
        f'<g filter="url(#softShadow)"><rect x="{x0}" y="{y0}" width="360" height="360" rx="6" fill="url(#mahogany)" filter="url(#woodTex)"/></g>',
        f'<rect x="{x0 + 16}" y="{y0 + 16}" width="328" height="328" rx="2" fill="url(#velvetGreen)" filter="url(#velvetTex)"/>',
        f'<rect x="{x0 + 16}" y="{y0 + 16}" width="328" height="328" rx="2" fill="none" stroke="#000" stroke-width="5" opacity="0.5"/>',
        f'<rect x="{x0 + 13}" y="{y0 + 13}" width="334" height="334" rx="3" fill="none" stroke="url(#brass)" stroke-width="1.4"/>',
        # The hollow the glass lies in.
        f'<ellipse cx="{LENS_X - BOX_X + GLASS}" cy="{LENS_Y - BOX_Y + GLASS}" rx="54" ry="54" fill="#081a12" opacity="0.6"/>',
        folded_letter(x0 + 210, y0 + 36, 110, 150, 4),
    ]
    return svg(380, 390, "\n".join(parts) + "\n", WOOD_DEFS)


def pbox_lens():
    ux, uy = 133 / math.hypot(133, 57), 57 / math.hypot(133, 57)
    g = GLASS

    def along(r):
        return g + ux * r, g + uy * r
    fx0, fy0 = along(49)
    fx1, fy1 = along(68)
    hx1, hy1 = along(170)
    angle = math.degrees(math.atan2(uy, ux))
    parts = [
        f'<g filter="url(#shadow)"><line x1="{f(fx1)}" y1="{f(fy1)}" x2="{f(hx1)}" y2="{f(hy1)}" stroke="url(#ebony)" stroke-width="14" stroke-linecap="round"/>'
        f'<line x1="{f(fx0)}" y1="{f(fy0)}" x2="{f(fx1)}" y2="{f(fy1)}" stroke="url(#brass)" stroke-width="16"/>'
        f'<circle cx="{g}" cy="{g}" r="47.5" fill="none" stroke="url(#brass)" stroke-width="7"/></g>',
        f'<circle cx="{g}" cy="{g}" r="44" fill="url(#glass)"/>',
        f'<path d="M {g - 30} {g - 14} A 33 33 0 0 1 {g - 8} {g - 33}" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>',
        f'<circle cx="{g}" cy="{g}" r="44" fill="none" stroke="#5a4018" stroke-width="1"/>',
        f'<line x1="{f(fx1 + ux * 8)}" y1="{f(fy1 + uy * 8 - 3)}" x2="{f(hx1 - ux * 8)}" y2="{f(hy1 - uy * 8 - 3)}" stroke="#fff" stroke-width="1.4" opacity="0.35" stroke-linecap="round"/>',
    ]
    del angle
    return svg(230, 140, "\n".join(parts) + "\n", WOOD_DEFS)


def pbox_mark():
    return svg(124, 88, '<ellipse cx="62" cy="44" rx="56" ry="36" fill="none" stroke="#3a3a40" stroke-width="3" opacity="0.8" transform="rotate(-4 62 44)"/>\n'
               '<ellipse cx="63" cy="45" rx="53" ry="38" fill="none" stroke="#4a4a52" stroke-width="2" opacity="0.6" transform="rotate(5 62 44)"/>\n', WOOD_DEFS)


LETTER_LINES = [
    "As you asked, the stone you left with us has been copied in",
    None,  # "paste, ..." with the word marked
    "man in a hundred would know the difference without a glass,",
    "and Sir Aubrey need never be troubled with it.",
    "",
    "The original goes back to you by hand, as agreed, and no",
    "name given. Our fee, three thousand francs, may be settled",
    "at your convenience.",
    "",
    "I send the copy herewith, in its case, and trust that it",
    "will serve.",
]


def pbox_letter():
    sx, sy, sw, sh = SHEET
    ink = "#2a2440"
    hand = 'font-family="Liberation Serif" font-style="italic"'
    parts = [
        f'<g filter="url(#softShadow)"><rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" fill="url(#paperGrad)"/></g>',
        f'<g filter="url(#paperTex)"><rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" fill="#f3e8cc" opacity="0.25"/></g>',
        # Where it was folded in four.
        f'<line x1="{sx + sw / 2}" y1="{sy}" x2="{sx + sw / 2}" y2="{sy + sh}" stroke="#b8a478" stroke-width="1.2" opacity="0.7"/>',
        f'<line x1="{sx + sw / 2 + 1.5}" y1="{sy}" x2="{sx + sw / 2 + 1.5}" y2="{sy + sh}" stroke="#fff8e8" stroke-width="1" opacity="0.6"/>',
        f'<line x1="{sx}" y1="{sy + sh / 2}" x2="{sx + sw}" y2="{sy + sh / 2}" stroke="#b8a478" stroke-width="1.2" opacity="0.7"/>',
        f'<line x1="{sx}" y1="{sy + sh / 2 + 1.5}" x2="{sx + sw}" y2="{sy + sh / 2 + 1.5}" stroke="#fff8e8" stroke-width="1" opacity="0.6"/>',
        # The letterhead, and the paste-maker's stamp beside it.
        f'<text x="385" y="92" text-anchor="middle" font-family="Liberation Serif" font-size="14" letter-spacing="3" fill="#3a2a1a">A. BROCARD</text>',
        f'<text x="385" y="104" text-anchor="middle" font-family="Liberation Serif" font-size="6.5" fill="#5a4a3a">Pierres d\u2019imitation · 9 Rue de la Paix · Paris</text>',
        f'<line x1="190" y1="112" x2="580" y2="112" stroke="#5a4a3a" stroke-width="0.6"/>',
        '<g transform="translate(205 92)"><ellipse cx="0" cy="0" rx="11" ry="9" fill="none" stroke="#3a2a1a" stroke-width="1.2"/>'
        '<ellipse cx="0" cy="0" rx="8.5" ry="6.5" fill="none" stroke="#3a2a1a" stroke-width="0.5"/>'
        '<text x="0" y="3" text-anchor="middle" font-family="Liberation Serif" font-size="7.5" font-weight="bold" fill="#3a2a1a">AB</text></g>',
        f'<text x="556" y="139" text-anchor="end" {hand} font-size="9.5" fill="{ink}">2nd June, 1922</text>',
        f'<path d="M 494 143 Q 525 146 556 142" fill="none" stroke="{ink}" stroke-width="0.7"/>',
        f'<text x="180" y="170" {hand} font-size="10.5" fill="{ink}">Dear Mr Ashcombe,</text>',
    ]
    y = 196
    for line in LETTER_LINES:
        if line is None:
            parts.append(f'<text x="180" y="{y}" {hand} font-size="10" fill="{ink}">paste, cut to match the original facet for facet. Not one</text>')
            # Underlined in pencil, twice.
            parts.append(f'<path d="M 179 {y + 3} Q 195 {y + 5} 210 {y + 2.5} M 180 {y + 5} Q 196 {y + 6.5} 209 {y + 4.5}" '
                         'fill="none" stroke="#55555c" stroke-width="0.9"/>')
        elif line:
            parts.append(f'<text x="180" y="{y}" {hand} font-size="10" fill="{ink}">{line}</text>')
        y += 16
    y += 10
    parts.append(f'<text x="330" y="{y}" {hand} font-size="9.5" fill="{ink}">Yours faithfully,</text>')
    parts.append(f'<text x="345" y="{y + 28}" {hand} font-size="17" fill="{ink}">A. Brocard</text>')
    parts.append(f'<path d="M 345 {y + 33} C 390 {y + 40} 430 {y + 30} 455 {y + 36}" fill="none" stroke="{ink}" stroke-width="0.9"/>')
    # In pencil at the foot, another hand: the bill paid.
    parts.append('<g transform="rotate(-6 265 442)"><text x="265" y="444" text-anchor="middle" font-family="Liberation Sans" '
                 'font-style="italic" font-size="8" fill="#5a5a62">Paid, 3 000 fr. \u2014 L.A.</text>'
                 '<path d="M 232 448 L 298 448" stroke="#5a5a62" stroke-width="0.6"/></g>')
    # A sketch of the stone, its size noted.
    parts.append('<g transform="translate(470 472)" fill="none" stroke="#4a4a56" stroke-width="0.8">'
                 '<path d="M-12 -7 L12 -7 L15 -2 L0 12 L-15 -2 Z M-15 -2 L15 -2 M-6 -7 L-4 -2 L0 12 M6 -7 L4 -2 L0 12"/>'
                 '<path d="M-15 -12 L15 -12 M-15 -14 L-15 -10 M15 -14 L15 -10"/></g>')
    parts.append('<text x="470" y="451" text-anchor="middle" font-family="Liberation Sans" font-style="italic" font-size="6.5" fill="#4a4a56">31\u00bd ct.</text>')
    return svg(660, 600, f'<g transform="translate(0 {LETTER_DROP})">\n' + "\n".join(parts) + "\n</g>\n", WOOD_DEFS)


def pbox_scene():
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1320" height="1200" viewBox="0 0 1320 1200">\n'
            f'{NOTE}<!-- The letter at twice its size: what the jeweller\'s glass shows. -->\n'
            '<image x="0" y="0" width="1320" height="1200" xlink:href="pbox_letter.png.svg"/>\n</svg>\n')


def puzzle_box():
    write("puzzlebox/pbox_plaques.png.svg", pbox_plaques())
    write("puzzlebox/pbox_shadow.png.svg", pbox_shadow())
    write("puzzlebox/pbox_highlight.png.svg", pbox_highlight())
    write("puzzlebox/pbox_rest.png.svg", pbox_rest())
    write("puzzlebox/pbox_lid.png.svg", pbox_lid())
    write("puzzlebox/pbox_box.png.svg", pbox_box())
    write("puzzlebox/pbox_lens.png.svg", pbox_lens())
    write("puzzlebox/pbox_mark.png.svg", pbox_mark())
    write("puzzlebox/pbox_letter.png.svg", pbox_letter())
    write("puzzlebox/pbox_scene.png.svg", pbox_scene())


def round_paint(id_, new_id):
    """A paint of the round's woods (WOOD_DEFS) under another id, for the rooms' pictures, whose
    palette has woods of the same names in other shades."""
    text = re.search(rf'<(linear|radial)Gradient id="{id_}".*?</\1Gradient>', WOOD_DEFS, re.S).group(0)
    return text.replace(f'id="{id_}"', f'id="{new_id}"', 1)


# The paints of the small box, by id; a room that draws it declares them.
PBOX_PAINTS = {new: round_paint(old, new) for old, new in (("walnut", "pbWalnut"), ("maple", "pbMaple"), ("mahogany", "pbMahogany"))}


def puzzle_box_small(tilt=0.55):
    """The round's box whole, seen from the front and above, on a square of 100: its walnut lid with
    the maple dial in a brass ring, the twelve recesses empty, the hands at ten past ten and the brass
    pull; the mahogany sides, Sir Aubrey's initials on a brass plate in front. Its twelve ivory plaques, prised out, stand stacked beside it. The
    palette's brass and brassBall, and PBOX_PAINTS."""
    top, depth, side = 22, 80 * tilt, 16
    cx, cy = 46, top + depth / 2

    def dial(r, angle):
        return cx + r * math.sin(angle), cy - r * tilt * math.cos(angle)
    out = [f'<path d="M6 {f(top + depth)} H86 V{f(top + depth + side)} H6 Z" fill="url(#pbMahogany)" stroke="#1e0e08" stroke-width="0.9"/>',
           f'<path d="M6 {f(top + depth + 3)} H86" stroke="#1e0e08" stroke-width="0.7" opacity="0.8"/>',
           # Sir Aubrey's initials on a little brass plate in the middle of the front.
           f'<rect x="38" y="{f(top + depth + 6)}" width="16" height="7" rx="1" fill="url(#brass)" stroke="#5a4018" stroke-width="0.5"/>',
           f'<text x="46" y="{f(top + depth + 11.4)}" text-anchor="middle" font-family="Liberation Serif" font-size="5" '
           'font-weight="bold" fill="#3a2810">A. K.</text>',
           f'<rect x="6" y="{top}" width="80" height="{f(depth)}" fill="url(#pbWalnut)" stroke="#1e0e08" stroke-width="0.9"/>',
           f'<rect x="9" y="{f(top + 2)}" width="74" height="{f(depth - 4)}" fill="none" stroke="url(#brass)" stroke-width="0.8"/>',
           f'<ellipse cx="{cx}" cy="{f(cy)}" rx="34" ry="{f(34 * tilt)}" fill="url(#pbMaple)" stroke="url(#brass)" stroke-width="1.6"/>',
           f'<ellipse cx="{cx}" cy="{f(cy)}" rx="19" ry="{f(19 * tilt)}" fill="none" stroke="#5a3a1c" stroke-width="0.6"/>']
    for hour in range(1, 13):
        x, y = dial(27, math.radians(hour * 30))
        out.append(f'<rect x="{f(x - 3)}" y="{f(y - 2)}" width="6" height="4" rx="0.8" fill="#2a160c" stroke="#c9a34e" stroke-width="0.4"/>')
    for hour, length, width in ((10, 12, 1.8), (2, 17, 1.2)):
        x, y = dial(length, math.radians(hour * 30))
        out.append(f'<path d="M{cx} {f(cy)} L{f(x)} {f(y)}" stroke="url(#brass)" stroke-width="{width}" stroke-linecap="round"/>')
    out.append(f'<circle cx="{cx}" cy="{f(cy)}" r="1.8" fill="url(#brassBall)"/>'
               f'<rect x="{cx - 6}" y="{f(top + depth - 3.4)}" width="12" height="2.6" rx="1.2" fill="url(#brass)"/>')
    # The plaques stacked at its right-hand corner, twelve thin squares of ivory, XII on top.
    base = top + depth + side
    out.append(f'<path d="M88 {f(base - 20)} h10 l2 -3 h-10 Z" fill="#fffaf0" stroke="#7a5a2a" stroke-width="0.45"/>'
               f'<rect x="88" y="{f(base - 20)}" width="10" height="20" fill="#e4d6b4" stroke="#7a5a2a" stroke-width="0.45"/>'
               f'<path d="M98 {f(base - 20)} l2 -3 v20 l-2 3 Z" fill="#c8b48a" stroke="#7a5a2a" stroke-width="0.45"/>'
               + "".join(f'<path d="M88 {f(base - 20 + 1.66 * k)} h10 l2 -3" fill="none" stroke="#a8946a" stroke-width="0.35"/>'
                         for k in range(1, 12))
               + f'<path d="M91 {f(base - 22.6)} l1.2 1.4 m0 -1.4 l-1.2 1.4 M93.6 {f(base - 22.6)} v1.4 M95 {f(base - 22.6)} v1.4" '
               'stroke="#1a120c" stroke-width="0.4"/>')
    return "".join(out)


# ---------------------------------------------------------------- the evidence the rounds give

CLUES = os.path.join(ROOT, "..", "images", "clues")


def clue_defs():
    """The defs every evidence picture shares, taken from one of them."""
    with open(os.path.join(CLUES, "ev_magnifier.png.svg"), encoding="utf-8") as source:
        text = source.read()
    return text[text.index("<defs>") + len("<defs>\n"):text.index("</defs>")]


def evidence(name, drawing, angle, note=NOTE, paints=()):
    """The piece on the board (its two looks side by side, the second lit) and its larger picture,
    drawn in a box of about 100 x 100; note names the script that drew it, paints the palette's
    paints it needs besides the evidence pictures' own."""
    card = (f'<g transform="rotate({angle} 56 49)"><g filter="url(#shadow)"><rect x="10" y="8" width="92" height="82" '
            f'fill="url(#paperGrad)" stroke="#a89870" stroke-width="0.8"/></g>\n<g transform="translate(17 10) scale(0.78)">{drawing}</g>')
    pin = '<circle cx="56" cy="11" r="4.2" fill="url(#redPin)" filter="url(#smallShadow)"/>'
    small = (f'<g>{card}\n{pin}</g></g><g transform="translate(112 0)"><rect x="6" y="4" width="100" height="90" rx="6" fill="#ffe08a" '
             f'filter="url(#blur6)" transform="rotate({angle} 56 49)"/>{card}<rect x="10" y="8" width="92" height="82" fill="#fff3c8" '
             f'opacity="0.28"/>\n{pin}</g></g>\n')
    large = ('<g filter="url(#shadow)"><rect x="4" y="4" width="140" height="130" fill="url(#paperGrad)" stroke="#a89870"/></g>\n'
             f'<g transform="translate(14 12) scale(1.2 1.14)">{drawing}</g>\n')
    defs = clue_defs() + "".join(common(*paints).values())
    with open(os.path.join(CLUES, f"ev_{name}.png.svg"), "w", encoding="utf-8") as out:
        out.write(svg(224, 96, small, defs, note))
    with open(os.path.join(CLUES, f"ev_{name}_large.png.svg"), "w", encoding="utf-8") as out:
        out.write(svg(150, 140, large, defs, note))


def beads_told_drawing():
    """Madame Ferrant's rosary as the round leaves it: the string laid in its four rows on the claret
    velvet of the desk's tray, every bead showing its own number in gold (the first and the last
    large enough to read), the cross at the start; Dolbrec's tag says how many were told."""
    out = ['<rect x="4" y="10" width="92" height="70" rx="3" fill="#6a2024" stroke="#c9a34e" stroke-width="1.2"/>',
           '<rect x="7" y="13" width="86" height="64" rx="2" fill="none" stroke="#000" stroke-width="1.6" opacity="0.3"/>']
    beads = []
    for row, y in enumerate((24, 38, 52, 66)):
        xs = [22 + 10 * k for k in range(7 if row % 2 == 0 else 6)]
        if row % 2:
            xs = [x + 5 for x in reversed(xs)]
        beads += [(x, y) for x in xs]
    beads = beads[:26]
    chain = "M14 24 L" + " L".join(f"{x} {y}" for x, y in beads)
    out.append(f'<path d="{chain}" fill="none" stroke="#d8dce4" stroke-width="0.8" stroke-dasharray="1.6 1"/>')
    for k, (x, y) in enumerate(beads):
        out.append(f'<circle cx="{x}" cy="{y}" r="4" fill="#101014" stroke="#000" stroke-width="0.5"/>'
                   f'<circle cx="{f(x - 1.3)}" cy="{f(y - 1.4)}" r="1" fill="#fff" opacity="0.75"/>')
        if k in (0, 25):
            out.append(f'<text x="{x}" y="{y + 1.8}" text-anchor="middle" font-family="Liberation Serif" font-weight="bold" '
                       f'font-size="{5 if k else 5.5}" fill="#e8cf8a">{k + 1}</text>')
        else:
            out.append(f'<circle cx="{f(x + 0.6)}" cy="{f(y + 0.6)}" r="1" fill="#c9a34e"/>')
    out.append('<rect x="12.2" y="26" width="3.6" height="13" rx="0.8" fill="#101014" stroke="#b8bcc4" stroke-width="0.6"/>'
               '<rect x="9" y="29" width="10" height="3.2" rx="0.8" fill="#101014" stroke="#b8bcc4" stroke-width="0.6"/>')
    out.append('<g transform="rotate(-5 76 86)"><rect x="58" y="80" width="38" height="14" fill="#f6ecd2" stroke="#8a7a5a" stroke-width="0.6"/>'
               '<circle cx="62" cy="87" r="1.6" fill="none" stroke="#8a7a5a" stroke-width="0.6"/>'
               '<text x="79" y="90" text-anchor="middle" font-family="Liberation Serif" font-style="italic" font-size="7.5" '
               'fill="#2a2440">26 of 26</text></g>')
    return "".join(out)


def jeweller_letter_drawing():
    """Brocard's letter, unfolded, with the stone sketched at its foot."""
    return ('<rect x="14" y="12" width="72" height="80" fill="#f6ecd2" stroke="#a89870" stroke-width="0.8" transform="rotate(3 50 52)"/>'
            '<g transform="rotate(3 50 52)">'
            '<line x1="50" y1="12" x2="50" y2="92" stroke="#c8b488" stroke-width="0.7"/>'
            '<line x1="14" y1="52" x2="86" y2="52" stroke="#c8b488" stroke-width="0.7"/>'
            '<text x="50" y="22" text-anchor="middle" font-family="Liberation Serif" font-size="4.6" letter-spacing="0.3" '
            'fill="#3a2a1a">A. BROCARD</text>'
            '<line x1="20" y1="25" x2="80" y2="25" stroke="#5a4a3a" stroke-width="0.4"/>'
            '<path d="M20 33 Q 44 31 78 33 M20 39 Q 50 37 80 39 M20 45 Q 40 43 74 45 M20 57 Q 46 55 78 57 M20 63 Q 36 61 60 63" '
            'stroke="#2a2440" stroke-width="0.8" fill="none"/>'
            '<path d="M20 41 Q 26 42 32 41" stroke="#55555c" stroke-width="0.7" fill="none"/>'
            '<text x="62" y="74" font-family="Liberation Serif" font-style="italic" font-size="6.5" fill="#2a2440">A. Brocard</text>'
            '<g transform="translate(30 80)" fill="none" stroke="#4a4a56" stroke-width="0.6">'
            '<path d="M-6 -3.5 L6 -3.5 L7.5 -1 L0 6 L-7.5 -1 Z M-7.5 -1 L7.5 -1"/></g></g>')


def glove_test_drawing():
    """The glove from the library above the four dishes of its test, each with a scraping of the
    stain: water and acetone leave it as it was, spirit melts it to an amber red, ammonia turns it
    violet; Dolbrec's tag says what that makes it."""
    out = [f'<g transform="translate(12 0) rotate(-10 25 24) scale(0.5)">{kid_glove(stained=True)}</g>',
           '<g transform="rotate(6 76 26)"><rect x="58" y="18" width="38" height="16" fill="#f6ecd2" stroke="#8a7a5a" stroke-width="0.6"/>'
           '<circle cx="62" cy="26" r="1.6" fill="none" stroke="#8a7a5a" stroke-width="0.6"/>'
           '<text x="79" y="29" text-anchor="middle" font-family="Liberation Serif" font-style="italic" font-size="8" '
           'fill="#2a2440">Shellac</text></g>']
    wells = (("#bcd8ec", "scrap"), ("#e0d4ec", "scrap"), ("#e8905a", "melt"), ("#8a4ab0", "violet"))
    for k, (liquid, look) in enumerate(wells):
        x = 14 + 24 * k
        out.append(f'<ellipse cx="{x}" cy="76" rx="11" ry="7" fill="#f8f4ec" stroke="#8a8478" stroke-width="0.7"/>'
                   f'<ellipse cx="{x}" cy="75.6" rx="8" ry="4.6" fill="{liquid}" opacity="0.9"/>')
        if look == "scrap":
            out.append(f'<path d="M{x - 3} 75 L{x + 1} 73.2 L{x + 3.4} 75.4 L{x} 77.4 Z" fill="#a8321e" stroke="#5a160c" stroke-width="0.4"/>')
        out.append(f'<ellipse cx="{x - 3}" cy="73.8" rx="2.4" ry="0.9" fill="#ffffff" opacity="0.7"/>'
                   f'<text x="{x}" y="93" text-anchor="middle" font-family="Liberation Serif" font-size="6.5" '
                   f'fill="#3a2a1a">{"I" * (k + 1) if k < 3 else "IV"}</text>')
    return "".join(out)


def evidence_pieces():
    evidence("beads_told", beads_told_drawing(), -3)
    evidence("jeweller_letter", jeweller_letter_drawing(), 2)
    evidence("glove_test", glove_test_drawing(), -2, paints=("kid", "brassBall"))


if __name__ == "__main__":
    rosary()
    puzzle_box()
    evidence_pieces()
