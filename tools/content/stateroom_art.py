#!/usr/bin/env python3
"""Draws the things of Sir Aubrey's stateroom that this script owns (the list THINGS at the bottom)
and writes them as SVG sources under content/rooms/stateroom/images/. Every thing is drawn in the
room picture's own coordinates (660 x 600), so its viewBox is its place in the room and the X and Y of
objects.ini are the viewBox's corner. Each gets the room's soft shadow and, through a mask of its own
shape, the same lamplight, vignette and dimming as the background, so it sits in the scene's light.
Run it again after changing it; the sources it writes say so at their top.

    python3 tools/content/stateroom_art.py
"""
import math
import os
import re

from room_art import CUE_KEY, INK, PALETTE, SHADOW, TO_WHITE, common, edit_objects, f, turned_corner, write_cue, write_reads

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "rooms", "stateroom", "images")
NOTE = "<!-- Drawn by tools/content/stateroom_art.py: change the script and run it again, not this file. -->"

# Gradients and filters a drawing may name (the palette's and the room's own); each file gets the
# ones it uses.
DEFS = {
    "shadow": SHADOW,
    "toWhite": TO_WHITE,
    **common("brass", "brassH", "brassBall", "ivory", "linen", "ebony", "woodTex", lens="glassG"),
    "sr_warm": '<radialGradient id="sr_warm" cx="0.15" cy="0.2" r="0.9"><stop offset="0" stop-color="#ffcf80" stop-opacity="0.16"/><stop offset="1" stop-color="#ffcf80" stop-opacity="0"/></radialGradient>',
    "sr_lampglow": '<radialGradient id="sr_lampglow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd890" stop-opacity="0.55"/><stop offset="0.4" stop-color="#f0a850" stop-opacity="0.22"/><stop offset="1" stop-color="#f0a850" stop-opacity="0"/></radialGradient>',
    "sr_ceilglow": '<radialGradient id="sr_ceilglow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe2a8" stop-opacity="0.35"/><stop offset="1" stop-color="#ffe2a8" stop-opacity="0"/></radialGradient>',
    "sr_vignette": '<radialGradient id="sr_vignette" cx="0.45" cy="0.42" r="0.78"><stop offset="0.5" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#05080c" stop-opacity="0.5"/></radialGradient>',
    "gold": '<radialGradient id="gold" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#fff6cc"/><stop offset="0.4" stop-color="#e8c25a"/><stop offset="1" stop-color="#8a6418"/></radialGradient>',
    "silver": '<linearGradient id="silver" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="0.3" stop-color="#d8dde2"/><stop offset="0.7" stop-color="#8a939c"/><stop offset="1" stop-color="#c4cad0"/></linearGradient>',
    "steel": '<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f0f4f8"/><stop offset="0.5" stop-color="#9aa4ae"/><stop offset="1" stop-color="#5a646e"/></linearGradient>',
    "paper": '<linearGradient id="paper" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="#f6ecd2"/><stop offset="1" stop-color="#cdbb92"/></linearGradient>',
    "kraft": '<linearGradient id="kraft" x1="0" y1="0" x2="0.6" y2="1"><stop offset="0" stop-color="#e0b878"/><stop offset="0.6" stop-color="#b88a4a"/><stop offset="1" stop-color="#7a5428"/></linearGradient>',
    "walnut": '<linearGradient id="walnut" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8a5234"/><stop offset="0.5" stop-color="#5a3422"/><stop offset="1" stop-color="#2c170f"/></linearGradient>',
    "cedar": '<linearGradient id="cedar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d08a58"/><stop offset="1" stop-color="#8a4a28"/></linearGradient>',
    "navy": '<linearGradient id="navy" x1="0" y1="0" x2="0.6" y2="1"><stop offset="0" stop-color="#3a4e72"/><stop offset="0.6" stop-color="#1b2638"/><stop offset="1" stop-color="#0f1724"/></linearGradient>',
    "claret": '<linearGradient id="claret" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#c8505a"/><stop offset="0.6" stop-color="#9a2e34"/><stop offset="1" stop-color="#5a161a"/></linearGradient>',
    "red": '<radialGradient id="red" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ff8a78"/><stop offset="0.45" stop-color="#d8323a"/><stop offset="1" stop-color="#7a1018"/></radialGradient>',
    "enamel": '<linearGradient id="enamel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#5a5a64"/><stop offset="0.35" stop-color="#22222a"/><stop offset="1" stop-color="#08080c"/></linearGradient>',
    "pearl": '<linearGradient id="pearl" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="0.4" stop-color="#e6e8f4"/><stop offset="0.7" stop-color="#f4e4ea"/><stop offset="1" stop-color="#b8c4d0"/></linearGradient>',
    "malacca": '<linearGradient id="malacca" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f0c888"/><stop offset="0.5" stop-color="#c88a48"/><stop offset="1" stop-color="#7a4a20"/></linearGradient>',
    "horn": '<linearGradient id="horn" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f0c070"/><stop offset="0.5" stop-color="#b8742c"/><stop offset="1" stop-color="#6a3a14"/></linearGradient>',
    "tobacco": '<linearGradient id="tobacco" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d8a068"/><stop offset="0.5" stop-color="#a0683a"/><stop offset="1" stop-color="#5a3418"/></linearGradient>',
    "badger": '<linearGradient id="badger" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4efe4"/><stop offset="0.35" stop-color="#8a8078"/><stop offset="0.6" stop-color="#2e2a28"/><stop offset="1" stop-color="#c8c0b0"/></linearGradient>',
    "amber": '<linearGradient id="amber" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffd88a"/><stop offset="0.4" stop-color="#d08a20"/><stop offset="1" stop-color="#6a3a08"/></linearGradient>',
    "velvet": '<radialGradient id="velvet" cx="0.35" cy="0.35" r="0.8"><stop offset="0" stop-color="#6a8ae8"/><stop offset="0.5" stop-color="#2a44a8"/><stop offset="1" stop-color="#101c50"/></radialGradient>',
    "stoneware": '<linearGradient id="stoneware" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbf2dc"/><stop offset="0.45" stop-color="#e4d2a8"/><stop offset="0.55" stop-color="#b07a3c"/><stop offset="1" stop-color="#6a4018"/></linearGradient>',
    "baize": '<radialGradient id="baize" cx="0.4" cy="0.4" r="0.7"><stop offset="0" stop-color="#4a8a5a"/><stop offset="1" stop-color="#1a4028"/></radialGradient>',
    "leatherette": '<linearGradient id="leatherette" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#46597e"/><stop offset="0.5" stop-color="#263450"/><stop offset="1" stop-color="#121a2c"/></linearGradient>',
    "disc": '<radialGradient id="disc" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#4a4a50"/><stop offset="0.5" stop-color="#18181c"/><stop offset="1" stop-color="#050506"/></radialGradient>',
    "biscuit": '<radialGradient id="biscuit" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#f0c884"/><stop offset="0.7" stop-color="#c8904a"/><stop offset="1" stop-color="#8a5a28"/></radialGradient>',
    "lifering": '<linearGradient id="lifering" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#ece4d0"/><stop offset="1" stop-color="#a89c84"/></linearGradient>',
    "sr_drawer": '<linearGradient id="sr_drawer" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a4a30"/><stop offset="1" stop-color="#4a2418"/></linearGradient>',
    "silk": '<linearGradient id="silk" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8a8a98"/><stop offset="0.25" stop-color="#4a4a56"/><stop offset="0.6" stop-color="#1c1c24"/><stop offset="1" stop-color="#0a0a10"/></linearGradient>',
    "canopy": '<linearGradient id="canopy" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#5a6478"/><stop offset="0.5" stop-color="#22283a"/><stop offset="1" stop-color="#3a4256"/></linearGradient>',
    "pigskin": '<linearGradient id="pigskin" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#e0a868"/><stop offset="0.6" stop-color="#a86a30"/><stop offset="1" stop-color="#6a3a14"/></linearGradient>',
    "slipper": '<linearGradient id="slipper" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#d8505a"/><stop offset="0.6" stop-color="#9a2a32"/><stop offset="1" stop-color="#5a1418"/></linearGradient>',
    "blur1": PALETTE["blur1"],
    "sr_coat": '<linearGradient id="sr_coat" x1="0" y1="0" x2="0.6" y2="1"><stop offset="0" stop-color="#4a4a54"/><stop offset="0.5" stop-color="#2c2c34"/><stop offset="1" stop-color="#121218"/></linearGradient>',
    "sr_clothTex": '<filter id="sr_clothTex" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.6" numOctaves="2" seed="3" result="n"/><feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0.5 -0.12" result="g"/><feComposite in="g" in2="SourceAlpha" operator="in" result="g2"/><feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="g2"/></feMerge></filter>',
    "sr_clockcase": '<linearGradient id="sr_clockcase" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#6a3a22"/><stop offset="1" stop-color="#2a140c"/></linearGradient>',
}

# The background's light over the room, laid on each thing through its own shape.
LIGHT = ('<rect width="660" height="600" fill="url(#sr_warm)"/><circle cx="108" cy="250" r="150" fill="url(#sr_lampglow)"/>'
         '<circle cx="330" cy="30" r="220" fill="url(#sr_ceilglow)"/><rect width="660" height="600" fill="url(#sr_vignette)"/>'
         '<rect width="660" height="600" fill="#000" opacity="0.35"/>')


# The room keeps its own lit, layer and write rather than room_art's Room: its masks reach only a
# little past each thing, and a thing may be cut behind the furniture, so Room's would change its pictures.
def defs_for(markup):
    wanted, todo = [], re.findall(r"url\(#([\w-]+)\)", markup)
    while todo:
        name = todo.pop(0)
        if name in wanted or name not in DEFS:
            continue
        wanted.append(name)
        todo += re.findall(r"url\(#([\w-]+)\)", DEFS[name])
    return "".join(DEFS[name] for name in sorted(wanted))


def lit(tag, box, body):
    x, y, w, h = box
    return (f'<mask id="lit_{tag}" maskUnits="userSpaceOnUse" x="{x - 60}" y="{y - 60}" width="{w + 120}" height="{h + 120}">'
            f'<g filter="url(#toWhite)">{body}</g></mask>{body}<g mask="url(#lit_{tag})">{LIGHT}</g>')


def layer(tag, box, body, shadow=True, hide=None):
    """One picture of a thing: its body lit as the room is, with a soft shadow; hide lists outlines
    (path data) of furniture in front of it, cut out of the picture."""
    inner = lit(tag, box, body)
    if shadow:
        inner = f'<g filter="url(#shadow)">{inner}</g>'
    if hide:
        x, y, w, h = box
        cut = "".join(" " + d for d in hide)
        inner = (f'<clipPath id="hide_{tag}"><path d="M{x - 60} {y - 60} H{x + w + 60} V{y + h + 60} H{x - 60} Z{cut}" clip-rule="evenodd"/></clipPath>'
                 f'<g clip-path="url(#hide_{tag})">{inner}</g>')
    return inner


def document(width, height, view, content):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">{NOTE}'
            f'<defs>{defs_for(content + DEFS["shadow"] + DEFS["toWhite"])}</defs>{content}</svg>\n')


def write(name, width, height, view, content):
    with open(os.path.join(ROOT, name + ".png.svg"), "w", encoding="utf-8") as out:
        out.write(document(width, height, view, content))


def cue(name, box, words, first, shut, shadow=True):
    """A thing that shuts another in shows it opens: its first frame (the body `first`) against the
    same drawn shut (`shut`), which goes to the room's _work folder, and its Cue in objects.ini."""
    x, y, w, h = box
    view = f"{x} {y} {w} {h}"
    write_cue(os.path.dirname(ROOT), name, words, document(w, h, view, layer(f"{name}_first", box, first, shadow)),
              document(w, h, view, layer(f"{name}_shut", box, shut, shadow)))
    edit_objects(os.path.dirname(ROOT), {name: {CUE_KEY: words}})


# What each thing drawn here reads as (the reads= beside its drawing), written to objects.ini.
READS = {}


def single(name, box, body, shadow=True, hide=None, reads=None):
    x, y, w, h = box
    READS[name] = reads
    write(name, w, h, f"{x} {y} {w} {h}", layer(name, box, body, shadow, hide))


def strip(name, box, bodies, shadow=True, reads=None):
    """Cells or frames of one size side by side, each drawn at the same place of the room."""
    READS[name] = reads
    x, y, w, h = box
    cells = "".join(f'<svg x="{k * w}" y="0" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}" overflow="hidden">'
                    f'{layer(f"{name}{k}", box, body, shadow)}</svg>' for k, body in enumerate(bodies))
    write(name, w * len(bodies), h, f"0 0 {w * len(bodies)} {h}", cells)


def rot(cx, cy, deg):
    return f'transform="rotate({f(deg)} {f(cx)} {f(cy)})"'


# ---------------------------------------------------------------- the things


def lifebelt():
    cx, cy = 36, 80
    rope = []
    for k in range(4):
        a0, a1 = math.radians(45 + 90 * k), math.radians(135 + 90 * k)
        am = (a0 + a1) / 2
        p0 = (35 * math.cos(a0), 35 * math.sin(a0))
        p1 = (35 * math.cos(a1), 35 * math.sin(a1))
        pm = (46 * math.cos(am), 46 * math.sin(am) + 3)
        rope.append(f"M{f(p0[0])} {f(p0[1])} Q{f(pm[0])} {f(pm[1])} {f(p1[0])} {f(p1[1])}")
    seizings = "".join(
        f'<line x1="{f(19 * math.cos(math.radians(a)))}" y1="{f(19 * math.sin(math.radians(a)))}" '
        f'x2="{f(37 * math.cos(math.radians(a)))}" y2="{f(37 * math.sin(math.radians(a)))}" stroke="#8a7850" stroke-width="2.4"/>'
        for a in (45, 135, 225, 315))
    ring = (f'<path d="{" ".join(rope)}" fill="none" stroke="#5a4a2a" stroke-width="3.2"/>'
            f'<path d="{" ".join(rope)}" fill="none" stroke="#e0d0a4" stroke-width="1.8" stroke-dasharray="2.5 1"/>'
            f'<circle cx="0" cy="0" r="28" fill="none" stroke="{INK}" stroke-width="18.6"/>'
            f'<circle cx="0" cy="0" r="28" fill="none" stroke="url(#lifering)" stroke-width="16.6"/>'
            f'<circle cx="0" cy="0" r="28" fill="none" stroke="url(#claret)" stroke-width="16.6" '
            f'stroke-dasharray="21.99 21.99" stroke-dashoffset="11"/>'
            f'<circle cx="0" cy="0" r="21" fill="none" stroke="#000" stroke-width="3" opacity="0.28"/>'
            f'<path d="M26 22 A35 35 0 0 1 -22 28" fill="none" stroke="#000" stroke-width="3" opacity="0.25"/>'
            f'<path d="M-30 -14 A33 33 0 0 1 -8 -33" fill="none" stroke="#fff" stroke-width="2.6" opacity="0.7" stroke-linecap="round"/>'
            f'{seizings}')
    # The side wall runs away to the right: the ring is narrowed and its far side lifted a little.
    body = (f'<rect x="{cx + 2}" y="{cy - 43}" width="5" height="8" rx="1.5" fill="url(#brass)" stroke="{INK}" stroke-width="0.6"/>'
            f'<g transform="matrix(0.62 0.1 0 1 {cx} {cy})">{ring}</g>')
    single("lifebelt", (2, 28, 70, 106), body, reads="lifebelt")


def fan_frame(k):
    cx, cy = 40, 156
    blades = "".join(
        f'<path d="M0 -3 C8 -6 18 -10 19 -3 C20 3 12 4 0 3 Z" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.6" '
        f'transform="rotate({a + 30 * k})"/>' for a in (0, 120, 240))
    cage = "".join(f'<ellipse cx="{cx}" cy="{cy}" rx="{f(r * 0.7)}" ry="{r}" fill="none" stroke="url(#brass)" stroke-width="1.1"/>'
                   for r in (22, 15, 8))
    spokes = "".join(
        f'<line x1="{cx}" y1="{cy}" x2="{f(cx + 22 * 0.7 * math.cos(math.radians(a)))}" y2="{f(cy + 22 * math.sin(math.radians(a)))}" '
        f'stroke="#b8903f" stroke-width="0.8"/>' for a in range(0, 360, 45))
    return (f'<rect x="5" y="{cy - 14}" width="6" height="30" rx="2" fill="url(#walnut)" stroke="{INK}" stroke-width="0.8"/>'
            f'<path d="M10 {cy + 8} C18 {cy + 8} 20 {cy + 2} 26 {cy + 2}" fill="none" stroke="{INK}" stroke-width="4.6"/>'
            f'<path d="M10 {cy + 8} C18 {cy + 8} 20 {cy + 2} 26 {cy + 2}" fill="none" stroke="url(#brass)" stroke-width="3"/>'
            f'<ellipse cx="{cx - 13}" cy="{cy}" rx="9" ry="10" fill="#1e3428" stroke="{INK}" stroke-width="0.8"/>'
            f'<ellipse cx="{cx - 15}" cy="{cy - 3}" rx="3.5" ry="4" fill="#6a9a7a" opacity="0.6"/>'
            f'<ellipse cx="{cx - 6}" cy="{cy}" rx="3" ry="8" fill="url(#brass)"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{f(22 * 0.7)}" ry="22" fill="#0c1410" opacity="0.25"/>'
            f'<g transform="translate({cx} {cy}) scale(0.7 1)">{blades}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="3.2" fill="url(#brassBall)"/>'
            f'{spokes}{cage}'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{f(22 * 0.7)}" ry="22" fill="none" stroke="{INK}" stroke-width="0.7" opacity="0.7"/>')


def electric_fan():
    strip("electric_fan", (0, 128, 64, 62), [fan_frame(k) for k in range(4)], reads="electric fan, fan")


def barometer():
    cx, cy = 224, 146
    ticks = "".join(
        f'<line x1="{f(cx + 10.5 * math.cos(math.radians(a)))}" y1="{f(cy + 10.5 * math.sin(math.radians(a)))}" '
        f'x2="{f(cx + 12.5 * math.cos(math.radians(a)))}" y2="{f(cy + 12.5 * math.sin(math.radians(a)))}" stroke="{INK}" stroke-width="0.8"/>'
        for a in range(150, 391, 24))
    case = (f"M217 80 L215 126 A22 22 0 1 0 233 126 L231 80 Q224 66 217 80 Z")
    body = (f'<path d="{case}" fill="url(#walnut)" stroke="#1c0e08" stroke-width="1.2"/>'
            f'<path d="M219 84 L218 124" stroke="#a86a44" stroke-width="1.2" opacity="0.7"/>'
            f'<circle cx="{cx}" cy="69" r="3.4" fill="url(#brassBall)"/>'
            f'<rect x="220.5" y="88" width="7" height="30" rx="3.5" fill="url(#brass)"/>'
            f'<rect x="222" y="90" width="4" height="26" rx="2" fill="#f4ecd6"/>'
            f'<rect x="223.4" y="96" width="1.3" height="18" fill="#a02828"/>'
            f'<circle cx="224" cy="115" r="2" fill="#a02828"/>'
            f'<circle cx="{cx}" cy="{cy}" r="16.5" fill="url(#brass)" stroke="#5a4018" stroke-width="0.6"/>'
            f'<circle cx="{cx}" cy="{cy}" r="13.5" fill="#f4ecd6"/>'
            f'<path d="M{cx - 12} {cy + 3} A12.4 12.4 0 0 1 {cx + 12} {cy + 3}" fill="none" stroke="#7a5a2a" stroke-width="0.6"/>'
            f'{ticks}'
            f'<line x1="{cx}" y1="{cy}" x2="{cx + 6}" y2="{cy - 9}" stroke="{INK}" stroke-width="1.3" stroke-linecap="round"/>'
            f'<line x1="{cx}" y1="{cy}" x2="{cx - 8}" y2="{cy - 7}" stroke="#c9a34e" stroke-width="1" stroke-linecap="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="1.8" fill="url(#brassBall)"/>'
            f'<path d="M{cx - 11} {cy - 6} A12 12 0 0 1 {cx - 2} {cy - 12}" fill="none" stroke="#fff" stroke-width="1.4" opacity="0.8"/>')
    single("barometer", (200, 60, 46, 118), body, reads="barometer")


def walking_stick():
    shaft = "M325 268 L318 404"
    crook = "M325 272 C326 256 312 254 309 264 C308 268 309 271 311 273"
    body = (f'<path d="{crook} M325 270 L318 404" fill="none" stroke="{INK}" stroke-width="7.4" stroke-linecap="round"/>'
            f'<path d="{crook} M325 270 L318 404" fill="none" stroke="url(#malacca)" stroke-width="5.6" stroke-linecap="round"/>'
            f'<path d="{shaft}" fill="none" stroke="#7a4a20" stroke-width="3" stroke-dasharray="1.6 10" opacity="0.8"/>'
            f'<path d="M323 260 C318 257 313 258 311 263" fill="none" stroke="#fff4d8" stroke-width="1.4" opacity="0.8" stroke-linecap="round"/>'
            f'<path d="M322.2 281 L327.8 281.6 L327.3 287.6 L321.7 287 Z" fill="url(#silver)" stroke="{INK}" stroke-width="0.6"/>'
            f'<path d="M315.2 398 L321.2 398.4 L320.8 407 L315.4 406.6 Z" fill="url(#brassH)" stroke="{INK}" stroke-width="0.6"/>')
    single("walking_stick", (302, 250, 32, 166), body, reads="walking stick, cane")


def opera_glasses():
    def barrel(x):
        return (f'<path d="M{x + 2} 331 L{x + 13} 331 L{x + 15.5} 348 L{x - 0.5} 348 Z" fill="url(#enamel)" stroke="{INK}" stroke-width="0.7"/>'
                f'<rect x="{x + 4}" y="335" width="7.4" height="9" rx="1" fill="url(#pearl)"/>'
                f'<ellipse cx="{x + 7.5}" cy="348" rx="8.4" ry="3" fill="url(#gold)" stroke="#5a4018" stroke-width="0.5"/>'
                f'<ellipse cx="{x + 7.5}" cy="348.4" rx="6.2" ry="2" fill="#1c2c40"/>'
                f'<ellipse cx="{x + 6}" cy="347.8" rx="2.4" ry="0.8" fill="#dfe8f4" opacity="0.8"/>'
                f'<ellipse cx="{x + 7.5}" cy="331" rx="5.8" ry="2" fill="url(#gold)" stroke="#5a4018" stroke-width="0.5"/>'
                f'<ellipse cx="{x + 7.5}" cy="331" rx="3.6" ry="1.2" fill="#0a0a0e"/>'
                f'<line x1="{x + 1.2}" y1="340" x2="{x + 14}" y2="340" stroke="#e8c25a" stroke-width="1"/>')
    body = (f'<g transform="translate(36 70)">' + barrel(501) + barrel(521) +
            f'<rect x="513" y="333" width="10" height="3.2" rx="1.4" fill="url(#brass)" stroke="#5a4018" stroke-width="0.4"/>'
            f'<circle cx="518" cy="334.6" r="3" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.4"/></g>')
    single("opera_glasses", (532, 396, 46, 30), body, reads="opera glasses")


GRAM = (0, 486, 124, 114)


def gramophone():
    base = ('<path d="M24 496 L112 496 L110 532 L20 532 Z" fill="url(#leatherette)" stroke="#0a0f1a" stroke-width="1"/>'
            '<path d="M28 500 L108 500 L106 529 L25 529 Z" fill="url(#claret)"/>'
            '<ellipse cx="66" cy="514" rx="14" ry="6" fill="url(#paper)" opacity="0.9"/>'
            '<ellipse cx="66" cy="514" rx="10" ry="4" fill="none" stroke="#7d2a2e" stroke-width="0.8"/>'
            '<path d="M20 532 L110 532 L104 556 L14 556 Z" fill="#1c1410" stroke="#0a0604" stroke-width="1"/>'
            '<rect x="14" y="556" width="90" height="34" fill="url(#leatherette)" stroke="#0a0f1a" stroke-width="1"/>'
            '<path d="M104 556 L110 532 L110 566 L104 590 Z" fill="#111a2c" stroke="#0a0f1a" stroke-width="1"/>'
            '<path d="M16 560 H102" stroke="#6a86b8" stroke-width="0.8" opacity="0.6"/>'
            '<rect x="52" y="564" width="14" height="6" rx="1.5" fill="url(#silver)" stroke="#3a4048" stroke-width="0.5"/>'
            + "".join(f'<path d="M{x} {y} h{6 * sx} l{-6 * sx} {6 * sy} Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.4"/>'
                      for x, y, sx, sy in ((14, 590, 1, -1), (104, 590, -1, -1), (14, 556, 1, 1), (104, 556, -1, 1))) +
            '<ellipse cx="56" cy="544" rx="30" ry="8.5" fill="url(#silver)" stroke="#2a3038" stroke-width="0.6"/>'
            '<ellipse cx="56" cy="543.4" rx="28" ry="7.6" fill="url(#baize)"/>'
            '<circle cx="56" cy="543" r="1.4" fill="url(#silver)"/>'
            '<path d="M98 538 C96 546 92 550 88 552" fill="none" stroke="#2a3038" stroke-width="3.6" stroke-linecap="round"/>'
            '<path d="M98 538 C96 546 92 550 88 552" fill="none" stroke="url(#silver)" stroke-width="2.4" stroke-linecap="round"/>'
            '<circle cx="98" cy="538" r="3" fill="url(#silver)" stroke="#2a3038" stroke-width="0.5"/>'
            '<ellipse cx="86" cy="553" rx="4" ry="2.6" fill="url(#silver)" stroke="#2a3038" stroke-width="0.5"/>'
            '<path d="M110 552 L118 552 L118 560" fill="none" stroke="#2a3038" stroke-width="3.4" stroke-linecap="round"/>'
            '<path d="M110 552 L118 552 L118 560" fill="none" stroke="url(#brass)" stroke-width="2" stroke-linecap="round"/>'
            '<circle cx="118" cy="561" r="2.2" fill="#3a1c10"/>')
    record = ('<ellipse cx="56" cy="543" rx="27" ry="7.4" fill="url(#disc)" stroke="#000" stroke-width="0.5"/>'
              '<ellipse cx="56" cy="543" rx="21" ry="5.6" fill="none" stroke="#3a3a42" stroke-width="0.5"/>'
              '<ellipse cx="56" cy="543" rx="15" ry="4" fill="none" stroke="#3a3a42" stroke-width="0.5"/>'
              '<ellipse cx="56" cy="543" rx="8" ry="2.4" fill="#b8302a"/>'
              '<path d="M36 540 Q48 537 60 537.6" fill="none" stroke="#9aa0b0" stroke-width="1" opacity="0.6"/>'
              '<circle cx="56" cy="543" r="1" fill="url(#silver)"/>')
    strip("gramophone", GRAM, [base, record], reads="gramophone")


def opera_record():
    body = ('<path d="M592 426 L640 419 L647 446 L597 453 Z" fill="url(#kraft)" stroke="#4a2e14" stroke-width="0.9"/>'
            '<path d="M640 419 C646 424 649 432 647 446" fill="none" stroke="#0a0a0c" stroke-width="2.6"/>'
            '<ellipse cx="619" cy="436" rx="12.4" ry="6" fill="url(#disc)" transform="rotate(-8 619 436)"/>'
            '<ellipse cx="619" cy="436" rx="7.4" ry="3.6" fill="#b8302a" transform="rotate(-8 619 436)"/>'
            '<path d="M614 435.6 L623 434.4" stroke="#f0d8a0" stroke-width="0.8"/>'
            '<circle cx="619" cy="436" r="0.9" fill="#e8e0d0"/>'
            '<path d="M594 428 L598 450" stroke="#f6dca8" stroke-width="1" opacity="0.7"/>')
    single("opera_record", (588, 414, 66, 46), body, reads="gramophone record, record, disc")


CIGAR_BOX = (336, 412, 62, 58)


def cigar_shape(cx, cy, deg, length=32.0, girth=7.0):
    h = length / 2
    r = girth / 2
    return (f'<g {rot(cx, cy, deg)}>'
            f'<rect x="{f(cx - h)}" y="{f(cy - r)}" width="{f(length)}" height="{f(girth)}" rx="{f(r)}" fill="url(#tobacco)" stroke="#3a200c" stroke-width="0.7"/>'
            f'<path d="M{f(cx - h + 3)} {f(cy - r + 1.4)} H{f(cx + h - 4)}" stroke="#f4d0a0" stroke-width="1" opacity="0.7"/>'
            f'<path d="M{f(cx - h + 8)} {f(cy - r)} l-1.5 {f(girth)} M{f(cx - h + 16)} {f(cy - r)} l-1.5 {f(girth)}" stroke="#6a3e1c" stroke-width="0.5" opacity="0.7"/>'
            f'<rect x="{f(cx + h - 10)}" y="{f(cy - r - 0.2)}" width="4.4" height="{f(girth + 0.4)}" fill="url(#claret)"/>'
            f'<rect x="{f(cx + h - 9)}" y="{f(cy - r - 0.2)}" width="1.4" height="{f(girth + 0.4)}" fill="#e8c25a"/>'
            f'<rect x="{f(cx - h)}" y="{f(cy - r)}" width="4" height="{f(girth)}" rx="1.6" fill="#b8b4ac"/>'
            f'<rect x="{f(cx - h)}" y="{f(cy - r + 1)}" width="1.4" height="{f(girth - 2)}" fill="#605850"/>'
            f'</g>')


def cigar_box():
    base = ('<path d="M346 440 L388 440 L386 416 L348 416 Z" fill="url(#cedar)" stroke="#3a1c0c" stroke-width="0.8"/>'
            '<path d="M350 419 L384 419 L386 437 L348 437 Z" fill="#efe3c8"/>'
            '<ellipse cx="367" cy="428" rx="11" ry="6" fill="url(#claret)" stroke="#e8c25a" stroke-width="1"/>'
            '<ellipse cx="367" cy="428" rx="5" ry="2.6" fill="#e8c25a"/>'
            '<path d="M344 440 L390 440 L392 452 L342 452 Z" fill="#5a2e16" stroke="#3a1c0c" stroke-width="0.8"/>'
            '<path d="M346 441.5 L388 441.5 L389 450 L345 450 Z" fill="#f2e6ca" opacity="0.9"/>'
            '<rect x="342" y="452" width="50" height="12" fill="url(#cedar)" stroke="#3a1c0c" stroke-width="0.8"/>'
            '<rect x="356" y="455" width="22" height="6" fill="#efe3c8"/>'
            '<rect x="360" y="456.6" width="14" height="2.6" fill="#7d2a2e"/>')
    cigar = cigar_shape(364, 446, 0, 26, 5.4)
    strip("cigar_box", CIGAR_BOX, [base, cigar], reads="cigar box, box")


def cigar(name, cx, cy, deg):
    single(name, (int(cx - 22), int(cy - 16), 46, 36), cigar_shape(cx, cy, deg), reads="cigar")


def carnation():
    petals = []
    for k in range(14):
        a = math.radians(k * 360 / 14)
        r = 9 if k % 2 == 0 else 6.4
        petals.append(f"{f(529 + r * math.cos(a))} {f(402 + r * 0.8 * math.sin(a))}")
    body = ('<path d="M533 406 C540 410 548 411 556 413" fill="none" stroke="#2e5a2a" stroke-width="1.8" stroke-linecap="round"/>'
            '<path d="M543 410 C546 404 552 403 555 404 C552 408 548 410 543 410 Z" fill="#4a7a3a" stroke="#1e3a1a" stroke-width="0.5"/>'
            '<path d="M531 404 L538 409 L535 402 Z" fill="#3a6a32"/>'
            f'<path d="M{" L".join(petals)} Z" fill="url(#red)" stroke="#5a0c12" stroke-width="0.7"/>'
            '<path d="M523 401 C526 396 532 396 535 400 M525 405 C528 402 532 403 534 405" fill="none" stroke="#8a1620" stroke-width="0.8"/>'
            '<path d="M524 399 C526 396 529 395 531 396" fill="none" stroke="#ffc0b8" stroke-width="1" opacity="0.8"/>')
    single("carnation", (78, 472, 52, 34), f'<g transform="translate(93 488) scale(1.3) translate(-529 -402)">{body}</g>', reads="carnation, red flower")


def bow_tie():
    body = ('<path d="M389 254 C384 246 387 239 392 238.5 C397 239 400 246 395 254" fill="none" stroke="#8a8070" stroke-width="3"/>'
            '<path d="M389 254 C384 246 387 239 392 238.5 C397 239 400 246 395 254" fill="none" stroke="#fbf5e6" stroke-width="2"/>'
            '<path d="M392 257 L377 249 C373 254 373 261 377 266 Z" fill="url(#linen)" stroke="#7a7060" stroke-width="0.8"/>'
            '<path d="M392 257 L407 249 C411 254 411 261 407 266 Z" fill="url(#linen)" stroke="#7a7060" stroke-width="0.8"/>'
            '<path d="M380 253 L389 257 M380 262 L389 258 M404 253 L395 257 M404 262 L395 258" stroke="#b8a888" stroke-width="0.7"/>'
            '<rect x="388.5" y="252.5" width="7" height="9" rx="2" fill="url(#linen)" stroke="#7a7060" stroke-width="0.8"/>')
    single("bow_tie", (370, 234, 44, 38), body, reads="white bow tie, bow tie")


def handkerchief():
    outline = "M198 566 C206 558 220 560 230 557 C238 561 242 571 236 579 C226 585 212 588 202 582 C196 578 194 571 198 566 Z"
    body = (f'<path d="{outline}" fill="url(#linen)" stroke="#8a7a5a" stroke-width="0.8"/>'
            '<path d="M202 567 C209 561 220 563 229 560.5 C235 564 238 571 233 577 C224 582 213 584 205 579 C200 576 199 571 202 567 Z" '
            'fill="none" stroke="#7d2a2e" stroke-width="1.4"/>'
            '<path d="M230 557 L238 552 L236 562 Z" fill="url(#linen)" stroke="#8a7a5a" stroke-width="0.6"/>'
            '<path d="M208 570 C214 574 222 572 228 568 M212 578 C218 576 224 578 230 575" fill="none" stroke="#b8a888" stroke-width="0.9"/>'
            '<path d="M216 566 l2 -3 l2 3 l-2 2 Z" fill="#7d2a2e"/>')
    single("handkerchief", (192, 548, 52, 42), body, reads="handkerchief")


def alarm_clock():
    cx, cy = 466, 33
    ticks = "".join(
        f'<line x1="{f(cx + 6.4 * math.cos(math.radians(a)))}" y1="{f(cy + 6.4 * math.sin(math.radians(a)))}" '
        f'x2="{f(cx + 7.6 * math.cos(math.radians(a)))}" y2="{f(cy + 7.6 * math.sin(math.radians(a)))}" stroke="{INK}" stroke-width="0.8"/>'
        for a in range(0, 360, 30))
    body = (f'<path d="M458 42 L454 50 M474 42 L478 50" stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/>'
            f'<path d="M458 42 L454 50 M474 42 L478 50" stroke="url(#brass)" stroke-width="1.4" stroke-linecap="round"/>'
            f'<path d="M455 20 A6 6 0 0 1 466 18 L462 24 Z" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.6"/>'
            f'<path d="M477 20 A6 6 0 0 0 466 18 L470 24 Z" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.6"/>'
            f'<path d="M466 18 V22" stroke="{INK}" stroke-width="1.4"/>'
            f'<circle cx="{cx}" cy="{cy}" r="11.4" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.8"/>'
            f'<circle cx="{cx}" cy="{cy}" r="8.6" fill="#f6efdc" stroke="#7a5a2a" stroke-width="0.6"/>'
            f'{ticks}'
            f'<path d="M{cx} {cy} L{cx} {cy - 5.4} M{cx} {cy} L{cx + 4} {cy + 1.6}" stroke="{INK}" stroke-width="1.1" stroke-linecap="round"/>'
            f'<path d="M{cx} {cy} L{cx - 3} {cy - 5}" stroke="#a02828" stroke-width="0.7"/>'
            f'<path d="M{cx - 7} {cy - 4} A8 8 0 0 1 {cx - 2} {cy - 8}" fill="none" stroke="#fff" stroke-width="1" opacity="0.8"/>')
    single("alarm_clock", (448, 12, 36, 44), body, reads="alarm clock")


def hip_flask():
    outline = "M486 28 C486 25 490 24 497 24 C504 24 508 25 508 28 L509 50 C509 53 485 53 485 50 Z"
    body = (f'<path d="{outline}" fill="url(#silver)" stroke="#3a4048" stroke-width="0.9"/>'
            '<path d="M485.6 38 L508.4 38 L509 50 C509 53 485 53 485 50 Z" fill="url(#pigskin)" stroke="#3a1c08" stroke-width="0.7"/>'
            '<path d="M487 39.6 L507 39.6" stroke="#3a1c08" stroke-width="0.5" stroke-dasharray="1 0.8"/>'
            '<path d="M488.4 27.6 L488 36" stroke="#fff" stroke-width="1.8" opacity="0.9"/>'
            '<path d="M489.6 28 C493 26.4 501 26.4 505 28" fill="none" stroke="#8a939c" stroke-width="0.7"/>'
            '<rect x="492.6" y="19.4" width="7" height="4.8" rx="1" fill="url(#silver)" stroke="#3a4048" stroke-width="0.6"/>'
            '<path d="M492 19.6 L500 19.6 L503 17 L494 16.6 Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.6"/>')
    single("hip_flask", (369, 12, 32, 46), f'<g transform="translate(-112 0)">{body}</g>', reads="hip flask, flask")


def passport():
    body = ('<path d="M596 368 L624 363.6 L629.6 389 L601.6 393.4 Z" fill="#efe3c8" stroke="#8a7a5a" stroke-width="0.6"/>'
            '<path d="M594 366 L622 361.6 L627.6 387 L599.6 391.4 Z" fill="url(#navy)" stroke="#0a0f1a" stroke-width="0.8"/>'
            '<circle cx="610.6" cy="374" r="5" fill="none" stroke="#e8c25a" stroke-width="1.1"/>'
            '<path d="M608 372 l2.6 -2.4 l2.6 2.4 l-1 3.6 h-3.2 Z" fill="#e8c25a"/>'
            '<path d="M602 384.6 L619 382 M603 387.4 L617 385.2" stroke="#e8c25a" stroke-width="0.9"/>'
            '<path d="M596 367.6 L622.4 363.4" stroke="#6a82b0" stroke-width="0.8" opacity="0.8"/>')
    single("passport", (590, 366, 44, 40), f'<g transform="translate(0 8)">{body}</g>', reads="passport")


def golf_club():
    body = (f'<path d="M470 593 L552 566" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M470 593 L552 566" stroke="url(#malacca)" stroke-width="2.8" stroke-linecap="round"/>'
            '<path d="M530 573.2 L553 565.6" stroke="#3a2010" stroke-width="4.4" stroke-linecap="round"/>'
            '<path d="M530 573.2 L553 565.6" stroke="#6a3a1c" stroke-width="3.4" stroke-linecap="round" stroke-dasharray="1.4 1"/>'
            '<path d="M470.6 592.8 L464 590 C460 589 458 592 459 595 C460 598 468 598.6 474 597 L475 593.6 Z" fill="url(#steel)" stroke="#2a3038" stroke-width="0.8"/>'
            '<path d="M462 591.6 C466 592.4 470 593 473 594" stroke="#fff" stroke-width="0.9" opacity="0.9"/>'
            '<path d="M468.6 590.6 L476 588.2" stroke="#1e1e22" stroke-width="2.6" stroke-linecap="round"/>')
    single("golf_club", (454, 558, 104, 42), body, reads="golf club")


def luggage_label():
    body = ('<path d="M391 505 C394 510 396 514 399 518" fill="none" stroke="#e8dcc0" stroke-width="0.9"/>'
            '<path d="M396 515 L414 519 L409 541 L391 537 Z" fill="#f6efdc" stroke="#6a5e44" stroke-width="0.7"/>'
            '<path d="M397.4 517 L412.4 520.2 L411.6 524 L396.6 520.8 Z" fill="#b8302a"/>'
            '<path d="M392.6 533.6 L407.6 536.8 L406.8 540.6 L391.8 537.4 Z" fill="#b8302a"/>'
            '<circle cx="400" cy="518.6" r="1.3" fill="#6a5e44"/>'
            '<path d="M396 527 L408 529.6 M395.6 530 L405 532" stroke="#1b2638" stroke-width="1.2"/>')
    single("luggage_label", (388, 500, 32, 46), body, reads="luggage label, label")


def breakfast_card():
    body = ('<path d="M413 101 L435 98 L439 131 L417 134 Z" fill="url(#paper)" stroke="#6a5e44" stroke-width="0.7"/>'
            '<path d="M419 103.6 L419.6 109 L428 106.4 Z" fill="#7d2a2e"/>'
            '<path d="M418.4 102.4 L419.8 112" stroke="#3a2a1a" stroke-width="0.6"/>'
            + "".join(f'<path d="M{f(418.6 + 0.12 * k)} {f(114 + 4 * k)} L{f(433 + 0.12 * k)} {f(112 + 4 * k)}" stroke="#8a8068" stroke-width="1"/>'
                      f'<rect x="{f(416.6 + 0.5 * k)}" y="{f(112.2 + 4 * k)}" width="2" height="2" fill="none" stroke="#3a2a1a" stroke-width="0.5"/>'
                      for k in range(4))
            + '<path d="M417 116 l1 1 l2 -2.6" fill="none" stroke="#1b2638" stroke-width="0.8"/>')
    single("breakfast_card", (408, 94, 36, 46), body, reads="breakfast card, menu card")


def biscuit():
    holes = "".join(f'<circle cx="{f(272 + dx)}" cy="{f(430 + dy)}" r="0.8" fill="#8a5a28"/>'
                    for dx, dy in ((-6, -2), (-2, -4), (3, -3), (7, -1), (-4, 2), (1, 1), (5, 3), (-1, 4)))
    body = ('<ellipse cx="272" cy="433" rx="12.6" ry="7.8" fill="#8a5a28" stroke="#4a2a10" stroke-width="0.6"/>'
            '<ellipse cx="272" cy="430" rx="12.6" ry="7.8" fill="url(#biscuit)" stroke="#6a4018" stroke-width="0.7"/>'
            f'{holes}'
            '<path d="M262 427 C265 424 270 423 274 423.4" fill="none" stroke="#fff0c8" stroke-width="1" opacity="0.8"/>')
    single("biscuit", (252, 414, 42, 34), f'<g transform="translate(272 431) scale(1.2) translate(-272 -431)">{body}</g>', reads="biscuit")


def typing_ribbon():
    body = ('<path d="M98 415 L98 423 A12 5 0 0 0 122 423 L122 415 Z" fill="#15151a" stroke="#000" stroke-width="0.6"/>'
            '<path d="M99 419 H121" stroke="#e8c25a" stroke-width="1.2"/>'
            '<ellipse cx="110" cy="415" rx="12.4" ry="5.2" fill="url(#red)" stroke="#5a0c12" stroke-width="0.7"/>'
            '<ellipse cx="110" cy="415" rx="9" ry="3.4" fill="none" stroke="#e8c25a" stroke-width="0.9"/>'
            '<path d="M103 413.6 C106 411.8 111 411.4 114 412" fill="none" stroke="#ffd0c0" stroke-width="0.9" opacity="0.8"/>')
    single("typing_ribbon", (94, 406, 34, 26), body, reads="typing ribbon, ribbon tin")


def jeweller_card():
    body = ('<path d="M275 567 L305 562 L309 581 L279 586 Z" fill="url(#ivory)" stroke="#6a5e44" stroke-width="0.7"/>'
            '<path d="M277.6 568.6 L303.4 564.4 L306.4 579.6 L280.6 583.8 Z" fill="none" stroke="#c9a34e" stroke-width="0.8"/>'
            '<path d="M287 572 l3 -2.4 l3 2.4 l-3 4 Z" fill="#3a5ec8" stroke="#1b2638" stroke-width="0.4"/>'
            '<path d="M283 579.6 L300 577" stroke="#3a2a1a" stroke-width="0.9"/>')
    single("jeweller_card", (272, 558, 42, 32), body, reads="jeweller's card, trade card")


def screwdriver():
    body = (f'<path d="M339 413 L353 405.4" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>'
            '<path d="M339 413 L353 405.4" stroke="url(#steel)" stroke-width="2.2" stroke-linecap="round"/>'
            f'<path d="M352 406 L371 395" stroke="{INK}" stroke-width="8.6" stroke-linecap="round"/>'
            '<path d="M352 406 L371 395" stroke="url(#brassH)" stroke-width="7.2" stroke-linecap="round"/>'
            '<path d="M352 406 L371 395" stroke="#5a4018" stroke-width="7.2" stroke-dasharray="0.6 1.6" opacity="0.5"/>'
            '<circle cx="373" cy="393.6" r="3.4" fill="#2a3a6a" stroke="#0a0f1a" stroke-width="0.7"/>'
            '<circle cx="372.2" cy="392.8" r="1.2" fill="#9ab0e8"/>')
    single("screwdriver", (334, 386, 46, 32), body, reads="screwdriver")


def clock_oil():
    body = ('<path d="M288 47 C288 44 292 43 294 43 L298 43 C300 43 304 44 304 47 L304.6 61 C304.6 62.6 287.4 62.6 287.4 61 Z" '
            'fill="url(#amber)" stroke="#4a2a08" stroke-width="0.8" opacity="0.95"/>'
            '<rect x="289.4" y="50" width="13.4" height="7" fill="#f6efdc"/>'
            '<path d="M291 53 H301" stroke="#3a2a1a" stroke-width="0.9"/>'
            '<rect x="293" y="37" width="6" height="6.6" rx="1" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.5"/>'
            '<path d="M296 37 L296 29" stroke="#c9a34e" stroke-width="1.2" stroke-linecap="round"/>'
            '<path d="M289.6 46 L289.4 59" stroke="#fff0c0" stroke-width="1.2" opacity="0.8"/>')
    single("clock_oil", (284, 26, 26, 40), body, reads="clock oil, bottle of oil")


COAT = (136, 346, 112, 86)


def coat():
    """The dinner jacket thrown over the desk chair, its front corner turned back on its lining: the
    wallet and the gloves are under it."""
    body = ('<path d="M146 360 C160 346 224 346 238 360 L242 398 C226 412 218 420 214 430 L170 430 C166 418 156 410 142 398 Z" '
            'fill="url(#sr_coat)" filter="url(#sr_clothTex)"/>'
            '<path d="M170 360 C176 380 174 404 170 428 M214 360 C210 382 212 404 214 428" stroke="#0a0a0e" stroke-width="1.5" fill="none" opacity="0.6"/>'
            '<path d="M186 352 L192 378 L198 352" fill="#5a5a64"/><circle cx="180" cy="392" r="1.8" fill="#0a0a0e"/>'
            '<circle cx="204" cy="392" r="1.8" fill="#0a0a0e"/>')
    turned = turned_corner("coat", body, (142, 398), (144.6, 376), (158, 412.4), "#8a3a44", ink="#1a0a0e")
    single("coat", COAT, turned, reads="dinner jacket, jacket")
    cue("coat", COAT, "corner turned", turned, body)


def desk_drawer(name, box, left, right, front_top, front_height, inset, handle):
    """One of the desk's drawers pulled out, frame by frame, between x = left and right; the first
    stands a little open, the dark inside above its front (shut, it is flush with the desk). handle(d)
    draws its pull with the front moved down by d."""
    frames = []
    for k in [0.7, 1, 2, 3, 4, 5, 0]:
        d = 3.6 * k
        spread = 0.8 * k
        parts = []
        if k:
            parts.append(f'<path d="M{left} 311 L{right} 311 L{f(right + spread)} {f(311 + d)} L{f(left - spread)} {f(311 + d)} Z" fill="#1c0c06"/>'
                         f'<path d="M{left} 311 L{f(left - spread)} {f(311 + d)} M{right} 311 L{f(right + spread)} {f(311 + d)}" stroke="#6a3a22" stroke-width="2"/>')
        width = right - left
        parts.append(f'<rect x="{f(left - spread)}" y="{f(front_top + d)}" width="{f(width + 2 * spread)}" height="{front_height}" fill="url(#sr_drawer)" stroke="#2a140c" stroke-width="1"/>'
                     f'<rect x="{f(left + inset - spread)}" y="{f(316 + d)}" width="{f(width - 2 * inset + 2 * spread)}" height="18" fill="none" stroke="#3a1c10" stroke-width="1"/>'
                     + handle(d))
        frames.append("".join(parts))
    shut = frames.pop()
    strip(name, box, frames, shadow=False, reads="drawer")
    cue(name, box, "drawer ajar", frames[0], shut, shadow=False)


def drawer():
    """The desk's left-hand drawer, its pull a brass bar."""
    desk_drawer("drawer", (146, 309, 96, 50), 152, 236, 311, 28, 6,
                lambda d: f'<rect x="185" y="{f(323 + d)}" width="18" height="4" rx="2" fill="url(#brass)"/>')


def drawer_right():
    """The desk's right-hand drawer, its pull a brass knob."""
    desk_drawer("drawer_right", (240, 309, 70, 50), 244, 304, 312, 26, 5,
                lambda d: f'<circle cx="274" cy="{f(325 + d)}" r="3" fill="url(#brassBall)"/>')


def velvet_pouch():
    body = ('<path d="M262 326 C258 322 262 316 268 318 C274 315 282 315 288 318 C294 318 296 324 292 328 C290 333 282 335 276 334 C268 335 263 332 262 326 Z" '
            'fill="url(#velvet)" stroke="#0a1030" stroke-width="0.8"/>'
            '<path d="M262 322 C270 324 282 324 291 321" fill="none" stroke="#e8c25a" stroke-width="1.3"/>'
            '<path d="M291 321 C296 324 298 330 296 334 M291 321 C299 321 302 326 303 330" fill="none" stroke="#e8c25a" stroke-width="1.1" stroke-linecap="round"/>'
            '<circle cx="296" cy="334.6" r="1.6" fill="url(#gold)"/><circle cx="303" cy="330.6" r="1.6" fill="url(#gold)"/>'
            '<path d="M266 320 C270 318 276 317.4 280 318" fill="none" stroke="#a8b8f8" stroke-width="1" opacity="0.7"/>'
            '<path d="M268 326 C272 330 278 331 284 330" fill="none" stroke="#0a1030" stroke-width="0.8" opacity="0.6"/>')
    single("velvet_pouch", (256, 312, 52, 28), body, reads="velvet pouch, pouch")


def shaving_brush():
    hairs = "".join(f'<path d="M{f(83 + 0.5 * k)} 275 Q{f(83 + 1.1 * k)} 266 {f(83 + 1.9 * k)} 257" fill="none" stroke="#1e1a18" stroke-width="0.6" opacity="0.55"/>'
                    for k in range(-5, 6, 2))
    body = ('<path d="M77 293 C75.6 287 79 283 78.4 278 L87.6 278 C87 283 90.4 287 89 293 Z" fill="url(#ivory)" stroke="#6a5e44" stroke-width="0.8"/>'
            '<path d="M76.6 293 H89.4" stroke="#6a5e44" stroke-width="1.4"/>'
            '<path d="M79.4 280 C80 284 78.8 287.4 79.4 291" stroke="#fff" stroke-width="1.1" opacity="0.85"/>'
            '<rect x="77.4" y="275.4" width="11.2" height="3" rx="1" fill="url(#silver)" stroke="#3a4048" stroke-width="0.4"/>'
            '<path d="M78.4 276 C74 270 71.6 262 73.4 257 C76 253.4 90 253.4 92.6 257 C94.4 262 92 270 87.6 276 Z" fill="url(#badger)" stroke="#2a2420" stroke-width="0.7"/>'
            f'{hairs}'
            '<path d="M75 257.6 C78 255 86 254.6 90 256.4" fill="none" stroke="#fff" stroke-width="1.1" opacity="0.7"/>')
    single("shaving_brush", (66, 250, 32, 48), body, reads="shaving brush")


def razor():
    body = ('<g transform="rotate(-18 282 455)">'
            '<path d="M266 452.6 C270 450 294 450 298 452 C300 454 300 457 298 458.6 C294 460 270 460 266 457.6 C264 456 264 454 266 452.6 Z" '
            'fill="url(#ivory)" stroke="#6a5e44" stroke-width="0.8"/>'
            '<path d="M268 452.8 C276 451.6 290 451.6 296 452.6" fill="none" stroke="#fff" stroke-width="1" opacity="0.9"/>'
            '<path d="M298 454 L305 452.6 L306 455.6 L299 457 Z" fill="url(#steel)" stroke="#3a4048" stroke-width="0.6"/>'
            '<circle cx="294.6" cy="455" r="1.2" fill="url(#silver)" stroke="#3a4048" stroke-width="0.3"/>'
            '<circle cx="268.6" cy="455" r="1" fill="url(#silver)"/>'
            '<path d="M272 457.2 L292 457.2" stroke="#5a646e" stroke-width="0.9"/>'
            '</g>')
    single("razor", (260, 440, 50, 34), body, reads="razor")


def shoehorn():
    body = ('<path d="M491 150 C489 152 489 155 491 157" fill="none" stroke="#6a5a3a" stroke-width="1"/>'
            '<circle cx="491" cy="149" r="1.6" fill="url(#brassBall)"/>'
            '<path d="M486 156 C486 154 496 154 496 156 L497.6 186 C498.6 196 500 200 500 204 C500 208 482 208 482 204 C482 200 483.4 196 484.4 186 Z" '
            'fill="url(#horn)" stroke="#4a2a10" stroke-width="0.8"/>'
            '<circle cx="491" cy="160" r="1.6" fill="#2a160a"/>'
            '<path d="M487.4 164 C487 176 486.4 190 485 202" fill="none" stroke="#fff0c8" stroke-width="1.3" opacity="0.8"/>'
            '<path d="M494.6 170 C495 182 496 194 497.4 202" fill="none" stroke="#6a3a14" stroke-width="0.8" opacity="0.7"/>')
    single("shoehorn", (478, 144, 28, 68), body, reads="shoehorn")


def hot_water_bottle():
    body = ('<path d="M524 440 C524 432 530 430 540 430 L556 430 C566 430 570 436 570 444 C570 452 566 458 556 458 L540 458 C530 458 524 454 524 448 Z" '
            'fill="url(#stoneware)" stroke="#4a2a10" stroke-width="0.9"/>'
            '<path d="M530 436 C536 434 548 433.6 560 434.4" fill="none" stroke="#fff" stroke-width="1.4" opacity="0.8"/>'
            '<path d="M526 444 H568" stroke="#8a5a28" stroke-width="0.8" opacity="0.7"/>'
            '<ellipse cx="536" cy="431" rx="5" ry="2" fill="url(#stoneware)" stroke="#4a2a10" stroke-width="0.6"/>'
            '<rect x="533" y="425.4" width="6" height="5.4" rx="1" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.6"/>'
            '<path d="M532 426 H540" stroke="#5a4018" stroke-width="1"/>')
    single("hot_water_bottle", (520, 422, 54, 42), body, reads="hot-water bottle")


def coin(name, cx, cy, deg):
    body = (f'<g {rot(cx, cy, deg)}>'
            f'<ellipse cx="{f(cx + 1.4)}" cy="{f(cy + 0.6)}" rx="9" ry="8.4" fill="#7a5a1a"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="9" ry="8.4" fill="url(#gold)" stroke="#5a4018" stroke-width="0.7"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="6.6" ry="6.1" fill="none" stroke="#9a7420" stroke-width="0.7"/>'
            f'<path d="M{f(cx - 3)} {f(cy + 3)} C{f(cx - 3)} {f(cy - 1)} {f(cx)} {f(cy - 4)} {f(cx + 2.4)} {f(cy - 3)} '
            f'C{f(cx + 3.4)} {f(cy)} {f(cx + 2)} {f(cy + 3)} {f(cx - 3)} {f(cy + 3)} Z" fill="#c89a30" stroke="#8a6418" stroke-width="0.5"/>'
            f'<path d="M{f(cx - 6)} {f(cy - 3)} A7 7 0 0 1 {f(cx - 1)} {f(cy - 7)}" fill="none" stroke="#fffbe0" stroke-width="1.2" opacity="0.9"/>'
            f'</g>')
    single(name, (int(cx - 14), int(cy - 14), 30, 30), body, reads="sovereign, gold coin, coin")


def moth():
    frames = []
    cx, cy = 140, 214
    for k in range(6):
        s = 1.5 - 0.08 * k  # the wings close as the frames go on, never so far that the moth is lost
        frames.append(
            f'<path d="M{cx} {cy} C{f(cx - 19 * s)} {cy - 14} {f(cx - 21 * s)} {cy + 2} {cx} {cy + 3} Z" fill="#fbf5e6" stroke="#4a3a20" stroke-width="1"/>'
            f'<path d="M{cx} {cy} C{f(cx + 19 * s)} {cy - 14} {f(cx + 21 * s)} {cy + 2} {cx} {cy + 3} Z" fill="#efe3c8" stroke="#4a3a20" stroke-width="1"/>'
            f'<path d="M{cx} {cy + 1} C{f(cx - 13 * s)} {cy + 6} {f(cx - 10 * s)} {cy + 12} {cx} {cy + 7} C{f(cx + 10 * s)} {cy + 12} {f(cx + 13 * s)} {cy + 6} {cx} {cy + 1} Z" '
            f'fill="#c8b898" stroke="#5a4a30" stroke-width="0.6"/>'
            f'<circle cx="{f(cx - 10 * s)}" cy="{cy - 3}" r="{f(2.2 * s + 0.4)}" fill="#6a5a40"/><circle cx="{f(cx + 10 * s)}" cy="{cy - 3}" r="{f(2.2 * s + 0.4)}" fill="#6a5a40"/>'
            f'<ellipse cx="{cx}" cy="{cy + 2}" rx="1.8" ry="6" fill="#4a3a24"/>'
            f'<path d="M{cx - 1} {cy - 3} l-4 -6 M{cx + 1} {cy - 3} l4 -6" stroke="#4a3a24" stroke-width="0.8"/>')
    strip("moth", (106, 196, 68, 36), frames, reads="moth")


def cufflink():
    body = ('<path d="M378 573 C381 576 382 578 385 580" fill="none" stroke="#7a5a2a" stroke-width="2.2"/>'
            '<path d="M378 573 C381 576 382 578 385 580" fill="none" stroke="url(#brass)" stroke-width="1.2" stroke-dasharray="1.6 0.8"/>'
            '<ellipse cx="386" cy="580.6" rx="4.6" ry="3.4" fill="url(#gold)" stroke="#5a4018" stroke-width="0.6"/>'
            '<ellipse cx="375" cy="572" rx="7.6" ry="6.4" fill="url(#gold)" stroke="#5a4018" stroke-width="0.7"/>'
            '<ellipse cx="375" cy="572" rx="5" ry="4" fill="#1f3a78" stroke="#0a1838" stroke-width="0.5"/>'
            '<ellipse cx="373.6" cy="570.6" rx="1.8" ry="1.2" fill="#8aa8f0" opacity="0.9"/>')
    single("cufflink", (360, 556, 36, 32), f'<g transform="translate(375 572) scale(1.25) translate(-375 -572)">{body}</g>', reads="cufflink")


def key_shape(cx, cy, deg, scale=1.0):
    return (f'<g transform="translate({f(cx)} {f(cy)}) rotate({f(deg)}) scale({f(scale)})">'
            '<path d="M-6 -6 C-9 -9 -3 -11 0 -6 C3 -11 9 -9 6 -6 C9 -2 6 2 0 0 C-6 2 -9 -2 -6 -6 Z" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.7"/>'
            '<circle cx="0" cy="-4.4" r="1.4" fill="#5a4018"/>'
            '<rect x="-2.2" y="-0.4" width="4.4" height="13" rx="1" fill="url(#brassH)" stroke="#5a4018" stroke-width="0.6"/>'
            '<rect x="-2.8" y="4" width="5.6" height="1.6" fill="url(#brass)"/>'
            '</g>')


def clock_key():
    single("clock_key", (254, 38, 34, 30), key_shape(270, 53, -62, 1.25), reads="clock key, winding key, key")


def mantel_clock():
    ticks = "".join(
        f'<line x1="{f(270 + 8 * math.cos(math.radians(a)))}" y1="{f(256 + 8 * math.sin(math.radians(a)))}" '
        f'x2="{f(270 + 9.5 * math.cos(math.radians(a)))}" y2="{f(256 + 9.5 * math.sin(math.radians(a)))}" stroke="{INK}" stroke-width="0.9"/>'
        for a in range(0, 360, 30))
    case = ('<path d="M250 280 L290 280 L292 284 L248 284 Z" fill="#2a140c"/>'
            '<path d="M252 280 L252 250 C252 238 288 238 288 250 L288 280 Z" fill="url(#sr_clockcase)" filter="url(#woodTex)"/>'
            '<circle cx="270" cy="256" r="12" fill="url(#brass)"/><circle cx="270" cy="256" r="10" fill="#f6efdc"/>'
            f'{ticks}<path d="M270 256 L266 250 M270 256 L275 252" stroke="{INK}" stroke-width="1.2"/>'
            '<circle cx="276" cy="263" r="1.6" fill="#1a0e08"/><rect x="258" y="272" width="24" height="4" fill="url(#brass)"/>')
    strip("mantel_clock", (246, 232, 48, 52), [case, key_shape(280.4, 264.4, -58, 0.62)], shadow=True, reads="mantel clock, desk clock, bracket clock")


def letter_opener():
    body = ('<path d="M245 297 L276 284.6 L278.6 288.4 L248.4 301.8 Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.6"/>'
            '<path d="M247 298.4 L275 287" stroke="#fff" stroke-width="0.8" opacity="0.8"/>'
            '<path d="M243 295.4 L248 302.4" stroke="#5a4018" stroke-width="3.4" stroke-linecap="round"/>'
            '<path d="M243 295.4 L248 302.4" stroke="url(#brass)" stroke-width="2.4" stroke-linecap="round"/>'
            '<path d="M234 302 C234 299 240 297 245 298.6 L247.6 300.8 C243 304 236 306 234 302 Z" fill="url(#brassBall)" stroke="#5a4018" stroke-width="0.7"/>'
            '<circle cx="237" cy="302" r="1.2" fill="#7d2a2e"/>')
    single("letter_opener", (230, 280, 52, 30), body, reads="paper knife, letter opener")


def spectacles():
    body = ('<path d="M130 286.6 C132 284 136 284 138 286.6" stroke="url(#brass)" stroke-width="1.4" fill="none"/>'
            '<path d="M114 286 L110 282.6 M150 286 L154 282.6" stroke="url(#brass)" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
            '<circle cx="122" cy="288" r="8" fill="url(#lens)" stroke="#5a4018" stroke-width="2.4"/>'
            '<circle cx="146" cy="288" r="8" fill="url(#lens)" stroke="#5a4018" stroke-width="2.4"/>'
            '<circle cx="122" cy="288" r="8" fill="none" stroke="url(#brass)" stroke-width="1.4"/>'
            '<circle cx="146" cy="288" r="8" fill="none" stroke="url(#brass)" stroke-width="1.4"/>'
            '<path d="M117 285 A6 6 0 0 1 121 282.6 M141 285 A6 6 0 0 1 145 282.6" fill="none" stroke="#fff" stroke-width="1.1" opacity="0.9"/>')
    single("spectacles", (106, 276, 52, 26), body, reads="spectacles")


def dish():
    bowl = ('<path d="M164 289 L176 289 L179 293 L161 293 Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.6"/>'
            '<path d="M167 284 L173 284 L172 289 L168 289 Z" fill="#8a939c"/>'
            '<path d="M150 278 C152 285 160 287 170 287 C180 287 188 285 190 278 Z" fill="url(#silver)" stroke="#3a4048" stroke-width="0.7"/>'
            '<ellipse cx="170" cy="278" rx="20" ry="6" fill="url(#silver)" stroke="#3a4048" stroke-width="0.7"/>'
            '<ellipse cx="170" cy="278.4" rx="15" ry="3.8" fill="#a8b0b8"/>'
            '<path d="M153 281 C157 284 163 285 168 285.4" fill="none" stroke="#fff" stroke-width="1" opacity="0.8"/>')
    sovereign = ('<ellipse cx="156" cy="274.6" rx="7" ry="4" fill="#8a6a1a"/>'
                 '<ellipse cx="156" cy="273.6" rx="7" ry="4" fill="url(#gold)" stroke="#5a4018" stroke-width="0.5"/>'
                 '<ellipse cx="156" cy="273.6" rx="4.6" ry="2.4" fill="none" stroke="#9a7420" stroke-width="0.6"/>')
    strip("dish", (146, 266, 52, 32), [bowl, sovereign], reads="silver dish, dish")


def top_hat():
    body = ('<ellipse cx="424" cy="46.4" rx="24.4" ry="5.4" fill="#0c0c10" stroke="#000" stroke-width="0.6"/>'
            '<path d="M401 45 C408 42.6 440 42.6 447 45" fill="none" stroke="#8a8a9a" stroke-width="1.2"/>'
            '<path d="M410 46 L412 24 C418 22 432 22 438 24 L440 46 Z" fill="url(#silk)" stroke="#000" stroke-width="0.6"/>'
            '<path d="M414.6 27 L413.8 38 M418.6 25.6 L418.4 38" stroke="#c8c8d8" stroke-width="1.3" opacity="0.55"/>'
            '<path d="M411 38.6 L439 38.6 L440 44.6 L410 44.6 Z" fill="url(#claret)"/>'
            '<path d="M411 38.8 L439 38.8" stroke="#e87a82" stroke-width="0.8" opacity="0.8"/>'
            '<ellipse cx="425" cy="24" rx="13" ry="3" fill="#5a5a68" stroke="#000" stroke-width="0.5"/>'
            '<path d="M415 23.4 C419 22 426 21.6 431 22.4" fill="none" stroke="#b8b8c8" stroke-width="0.9" opacity="0.8"/>')
    single("top_hat", (398, 18, 56, 36), body, reads="silk hat, top hat")


def umbrella():
    body = ('<path d="M12 334 C8 329 3 333 7 340" stroke="#4a2a10" stroke-width="5" fill="none" stroke-linecap="round"/>'
            '<path d="M12 334 C8 329 3 333 7 340" stroke="url(#malacca)" stroke-width="3.6" fill="none" stroke-linecap="round"/>'
            '<rect x="9.6" y="338" width="4.6" height="4" rx="1" fill="url(#silver)" stroke="#3a4048" stroke-width="0.4"/>'
            '<line x1="11" y1="340" x2="20" y2="470" stroke="#2a1d14" stroke-width="2"/>'
            '<path d="M10 352 C18 380 28 420 24 462 L18 466 C12 430 8 390 10 352 Z" fill="url(#canopy)" stroke="#0a0c14" stroke-width="0.8"/>'
            '<path d="M12 360 C16 390 20 420 20 460" stroke="#9aa6c0" stroke-width="1.2" fill="none" opacity="0.8"/>'
            '<path d="M14 362 C20 388 24 418 23 452" stroke="#0a0c14" stroke-width="0.8" fill="none" opacity="0.8"/>'
            '<rect x="17.6" y="462" width="4.6" height="9" rx="1" fill="url(#brassH)"/>')
    single("umbrella", (0, 326, 40, 152), body, hide=["M18 436 L76 436 L70 508 L24 508 Z", "M16 430 H78 V442 H16 Z"], reads="umbrella")


def wallet():
    body = ('<path d="M172 409.4 L190 406.4 L192.6 411 L174 414 Z" fill="#f4f0e6" stroke="#6a6458" stroke-width="0.5"/>'
            '<path d="M176 409.4 L188 407.4" stroke="#2a2420" stroke-width="0.7"/>'
            '<path d="M167 412 L197 407.4 L201 421 L171 425.6 Z" fill="url(#pigskin)" stroke="#3a1c08" stroke-width="0.7"/>'
            '<path d="M168 412.6 L196 408.2" stroke="#f4d098" stroke-width="1.1"/>'
            '<path d="M169.6 414.6 L197 410.4 L199.4 418.6 L172.4 423" fill="none" stroke="#6a3a14" stroke-width="0.6" stroke-dasharray="1.2 0.8"/>')
    single("wallet", (164, 402, 40, 26), body, reads="wallet")


def slipper():
    body = ('<path d="M596 566 C596 556 610 552 624 554 C636 556 642 560 640 566 C630 570 604 570 596 566 Z" fill="url(#slipper)" stroke="#3a0c10" stroke-width="0.8"/>'
            '<path d="M620 556.6 C628 556 636 559 637.6 563 C630 564.6 622 563.6 618 561 Z" fill="#efe3c8" stroke="#8a6a4a" stroke-width="0.5"/>'
            '<path d="M600 562 C604 555 614 555 618 560" stroke="#e8c25a" stroke-width="1.4" fill="none"/>'
            '<circle cx="608" cy="558.6" r="1.4" fill="#e8c25a"/>'
            '<path d="M599 560 C602 556 607 554.6 612 554.6" stroke="#ff9a9a" stroke-width="1" fill="none" opacity="0.7"/>')
    single("slipper", (588, 542, 60, 30), body, hide=["M432 470 L660 470 L660 548 L432 548 Z"], reads="slipper")


def hairbrush():
    body = ('<path d="M464 436 L482 428" stroke="#3a4048" stroke-width="5.4" stroke-linecap="round"/>'
            '<path d="M464 436 L482 428" stroke="url(#silver)" stroke-width="4" stroke-linecap="round"/>'
            '<ellipse cx="494" cy="428" rx="12" ry="3.4" transform="rotate(-16 494 428)" fill="#3a2a1a"/>'
            '<ellipse cx="494" cy="425" rx="13" ry="6.5" transform="rotate(-16 494 425)" fill="url(#silver)" stroke="#3a4048" stroke-width="0.7"/>'
            '<ellipse cx="494" cy="425" rx="9.6" ry="4.2" transform="rotate(-16 494 425)" fill="none" stroke="#8a939c" stroke-width="0.7"/>'
            '<path d="M485 425 C487 421 492 419 497 419" fill="none" stroke="#fff" stroke-width="1.2" opacity="0.9"/>')
    single("hairbrush", (458, 414, 56, 30), body, hide=["M462 398 L660 398 L660 414 L456 414 Z"], reads="hairbrush, hand mirror")


def magnifier():
    body = ('<line x1="207" y1="566" x2="219" y2="557" stroke="#0a0806" stroke-width="5.6" stroke-linecap="round"/>'
            '<line x1="207" y1="566" x2="219" y2="557" stroke="url(#ebony)" stroke-width="4.2" stroke-linecap="round"/>'
            '<line x1="218" y1="557.8" x2="221.6" y2="555" stroke="url(#brassH)" stroke-width="4.4"/>'
            '<circle cx="230" cy="548" r="11.6" fill="url(#lens)" stroke="#5a4018" stroke-width="3.8"/>'
            '<circle cx="230" cy="548" r="11.6" fill="none" stroke="url(#brass)" stroke-width="2.6"/>'
            '<path d="M223 543 C225 540 229 539 232 540" stroke="#ffffff" stroke-width="1.6" opacity="0.9" fill="none"/>')
    single("magnifier", (200, 530, 50, 42), body, hide=["M246 476 L410 476 L416 560 L240 560 Z"], reads="magnifying glass, magnifier")


THINGS = [top_hat, umbrella, wallet, slipper, hairbrush, magnifier, moth, cufflink, clock_key, mantel_clock, letter_opener, spectacles, dish, lifebelt, electric_fan, barometer, walking_stick, opera_glasses, gramophone, opera_record, cigar_box,
          lambda: cigar("cigar1", 122, 458, -28), lambda: cigar("cigar2", 404, 404, 26), lambda: cigar("cigar3", 496, 378, -26),
          carnation, bow_tie, handkerchief, alarm_clock, hip_flask, passport, golf_club, luggage_label, breakfast_card,
          biscuit, typing_ribbon, jeweller_card, screwdriver, clock_oil, coat, drawer, drawer_right, velvet_pouch, shaving_brush, razor,
          shoehorn, hot_water_bottle,
          lambda: coin("coin1", 136, 520, -14), lambda: coin("coin2", 480, 398, 10), lambda: coin("coin3", 150, 582, 18)]

if __name__ == "__main__":
    for draw in THINGS:
        draw()
    write_reads(os.path.join(ROOT, ".."), {name: reads for name, reads in READS.items() if reads})
