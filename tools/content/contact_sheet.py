#!/usr/bin/env python3
"""Lays the pictures of a data folder out on contact sheets, to look at them all as a player would.

    tools/content/contact_sheet.py <data folder> <out.png> [name filter] [--cell N] [--columns N]

Every PNG and JPEG under the folder (names containing the filter, when one is given) is shown scaled
into a cell over a checkerboard, with its path and size under it. The sheet is an SVG rendered by
rsvg-convert; it is written beside the data folder because rsvg only reads pictures below its own.
"""
import argparse
import os
import struct
import subprocess
import sys


def picture_size(path):
    with open(path, 'rb') as f:
        head = f.read(32)
        if head[:8] == b'\x89PNG\r\n\x1a\n':
            return struct.unpack('>II', head[16:24])
        if head[:2] == b'\xff\xd8':
            f.seek(2)
            while True:
                marker = f.read(2)
                if len(marker) < 2 or marker[0] != 0xFF:
                    return None
                length = struct.unpack('>H', f.read(2))[0]
                if marker[1] in (0xC0, 0xC1, 0xC2):
                    f.read(1)
                    h, w = struct.unpack('>HH', f.read(4))
                    return w, h
                f.seek(length - 2, 1)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('data')
    parser.add_argument('out')
    parser.add_argument('filter', nargs='?', default='')
    parser.add_argument('--cell', type=int, default=200)
    parser.add_argument('--columns', type=int, default=6)
    args = parser.parse_args()

    data = os.path.abspath(args.data)
    base = os.path.dirname(data)
    pictures = []
    for folder, _, files in os.walk(data):
        for name in sorted(files):
            if not name.lower().endswith(('.png', '.jpg')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, data)
            if args.filter and args.filter not in rel:
                continue
            size = picture_size(path)
            if size:
                pictures.append((rel, path, size))
    pictures.sort()
    if not pictures:
        sys.exit('contact_sheet: no pictures')

    cell, cols, label = args.cell, args.columns, 16
    rows = (len(pictures) + cols - 1) // cols
    width, height = cols * (cell + 10) + 10, rows * (cell + label + 14) + 10
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}">',
           '<defs><pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#9a9a9a"/><rect width="8" height="8" fill="#c8c8c8"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#c8c8c8"/></pattern></defs>',
           f'<rect width="{width}" height="{height}" fill="#3a3a3a"/>']
    for i, (rel, path, (w, h)) in enumerate(pictures):
        x = 10 + (i % cols) * (cell + 10)
        y = 10 + (i // cols) * (cell + label + 14)
        scale = min(cell / w, cell / h, 1.0 if max(w, h) < cell / 4 else cell / max(w, h))
        dw, dh = w * scale, h * scale
        href = os.path.relpath(path, base)
        out.append(f'<rect x="{x}" y="{y}" width="{cell}" height="{cell}" fill="url(#check)"/>')
        out.append(f'<image x="{x + (cell - dw) / 2:.1f}" y="{y + (cell - dh) / 2:.1f}" width="{dw:.1f}" '
                   f'height="{dh:.1f}" xlink:href="{href}" preserveAspectRatio="none"/>')
        out.append(f'<text x="{x}" y="{y + cell + 13}" font-family="Liberation Sans" font-size="11" '
                   f'fill="#eee">{rel} {w}x{h}</text>')
    out.append('</svg>')
    sheet = os.path.join(base, '.contact_sheet.svg')
    with open(sheet, 'w') as f:
        f.write('\n'.join(out))
    try:
        subprocess.run(['rsvg-convert', '-o', os.path.abspath(args.out), sheet], check=True, cwd=base)
    finally:
        os.remove(sheet)


if __name__ == '__main__':
    main()
