"""The game's bitmap fonts as its data holds them (a font file and its glyph sheet), and words laid
out as the engine lays them out at a font's own size: the pen moves by each glyph's lead offset
(but the first's), its width, its trail offset and the character spacing. Standard library only."""
import re

import pictures as P


class Font:
    def __init__(self, text, sheet):
        """text: the font file's text; sheet: its glyph sheet as PNG bytes."""
        spacing = re.search(r"^CharSpacing\s*=\s*(\S+)", text, re.M)
        self.spacing = int(float(spacing.group(1))) if spacing else 0
        self.glyphs = {}
        charlist = text[text.index("[Charlist]"):]
        for found in re.finditer(r"^([0-9A-Fa-f]+)\s*=\s*(-?\d+) (-?\d+) (\d+) (\d+) (-?[\d.]+) (-?[\d.]+)", charlist, re.M):
            x, y, w, h, lead, trail = (int(float(v)) for v in found.groups()[1:])
            self.glyphs[int(found.group(1), 16)] = (x, y, w, h, lead, trail)
        width, _, channels, rows = P.decode_png_rows(sheet, "glyph sheet")
        if channels != 4:
            raise ValueError("a glyph sheet without alpha")
        self.alpha = [row[3::4] for row in rows]
        self.height = max(g[3] for g in self.glyphs.values())

    def placed(self, text):
        """(pen before the glyph, glyph) for each character drawn."""
        out, pen = [], 0
        for i, c in enumerate(text):
            glyph = self.glyphs.get(ord(c))
            if not glyph:
                continue
            if i > 0:
                pen += glyph[4]
            out.append((pen, glyph))
            pen += glyph[2] + glyph[5] + self.spacing
        return out

    def width(self, text):
        """The text's measured width: its last glyph's trail and spacing do not count."""
        placed = self.placed(text)
        return placed[-1][0] + placed[-1][1][2] if placed else 0

    def coverage(self, text):
        """The words' ink, 0 to 255 a pixel, as rows from the pen's start (x 0) to the last glyph's
        end, the font's height high; glyphs that overlap add their ink as the blending does."""
        placed = self.placed(text)
        width = max((pen + glyph[2] for pen, glyph in placed), default=0)
        rows = [[0.0] * width for _ in range(self.height)]
        for pen, (x, y, w, h, _, _) in placed:
            for j in range(h):
                source, row = self.alpha[y + j], rows[j]
                for i in range(w):
                    a = source[x + i] / 255.0
                    if a:
                        row[pen + i] = 1.0 - (1.0 - row[pen + i]) * (1.0 - a)
        return [[round(v * 255) for v in row] for row in rows]

    def glyph_coverage(self, c):
        x, y, w, h, _, _ = self.glyphs[ord(c)]
        return [list(self.alpha[y + j][x:x + w]) for j in range(h)]


def pieces(rows, least):
    """How many 8-connected pieces the pixels of at least `least` ink make."""
    height = len(rows)
    width = len(rows[0]) if rows else 0
    seen, count = set(), 0
    for j in range(height):
        for i in range(width):
            if rows[j][i] < least or (i, j) in seen:
                continue
            count += 1
            seen.add((i, j))
            stack = [(i, j)]
            while stack:
                x, y = stack.pop()
                for nx in (x - 1, x, x + 1):
                    for ny in (y - 1, y, y + 1):
                        if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen and rows[ny][nx] >= least:
                            seen.add((nx, ny))
                            stack.append((nx, ny))
    return count
