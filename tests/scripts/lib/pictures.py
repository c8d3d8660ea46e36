"""Pictures for the scripts, with nothing but the standard library: the game's screenshots (BMP),
PNG read and written, and the measures the scripts check screens with.

A picture is (width, height, pixels), pixels a bytes object of RGB triples, top row first."""
import struct
import zlib


def read_bmp(path):
    """An uncompressed 24- or 32-bit BMP, as the game's Print Screen saves it."""
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError("%s: no BMP" % path)
    offset, = struct.unpack_from("<I", data, 10)
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3) or width <= 0 or height == 0:
        raise ValueError("%s: %d bits, compression %d: not read here" % (path, bits, compression))
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for j in range(abs(height)):
        row = data[offset + j * stride:offset + j * stride + width * step]
        if len(row) < width * step:
            raise ValueError("%s: cut short" % path)
        # BGR(A) to RGB.
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::step], row[1::step], row[0::step]
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return width, abs(height), b"".join(rows)


def write_png(path, picture):
    width, height, pixels = picture
    raw = b"".join(b"\0" + pixels[j * width * 3:(j + 1) * width * 3] for j in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_png_rows(path):
    """An 8-bit, not interlaced RGB or RGBA PNG (what the content build and rsvg-convert write): its
    width, height, channels (3 or 4) and rows of samples, top row first."""
    return decode_png_rows(open(path, "rb").read(), path)


def decode_png_rows(data, path):
    """read_png_rows of a PNG's bytes; the path names it in errors."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: no PNG" % path)
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or not channels or interlace:
        raise ValueError("%s: depth %d, colour %d, interlace %d: not read here" % (path, depth, colour, interlace))
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for j in range(height):
        kind = raw[j * (stride + 1)]
        line = bytearray(raw[j * (stride + 1) + 1:(j + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = bytes(line)
        rows.append(bytes(line))
    return width, height, channels, rows


def read_png(path):
    """An 8-bit, not interlaced RGB or RGBA PNG as a picture."""
    width, height, channels, rows = read_png_rows(path)
    if channels == 4:
        pictured = []
        for row in rows:
            # Over black: what is see-through is dark, and dark points are not compared.
            line, alpha = bytearray(row), row[3::4]
            for c in range(3):
                line[c::4] = bytes(v * a // 255 for v, a in zip(line[c::4], alpha))
            del line[3::4]
            pictured.append(bytes(line))
        rows = pictured
    return width, height, b"".join(rows)


def pixel(picture, x, y):
    width, _, pixels = picture
    at = (y * width + x) * 3
    return tuple(pixels[at:at + 3])


def grid(x, y, width, height, step):
    return [(i, j) for j in range(y, y + height, step) for i in range(x, x + width, step)]


def likeness(screen, at, picture, area=None, step=10, tolerance=32, lit=48):
    """The share of a grid of points of the picture (of its area (x, y, w, h), all of it by default)
    that the screen, showing the picture at the offset `at`, shows in about the picture's colour
    (each channel within the tolerance). Only points where the picture is lit count (a channel at
    least `lit`): dark pictures are alike in their shadows. Things drawn over a scene or the
    picture's compression change some points, another screen changes most."""
    x, y, width, height = area or (0, 0, picture[0], picture[1])
    close = count = 0
    for i, j in grid(x, y, width, height, step):
        b = pixel(picture, i, j)
        if max(b) < lit:
            continue
        count += 1
        close += all(abs(p - q) <= tolerance for p, q in zip(pixel(screen, at[0] + i, at[1] + j), b))
    return close / count if count else 0.0


def ink(screen, area, colour, tolerance):
    """How many points of the area show the colour (r, g, b), each channel within the tolerance."""
    x, y, width, height = area
    return sum(all(abs(p - q) <= tolerance for p, q in zip(pixel(screen, i, j), colour))
               for i, j in grid(x, y, width, height, 1))


def spread(screen, x, y, width, height, step=8):
    """How many different colours (to 4 bits a channel) a rectangle of the screen shows: a blank
    or one-colour screen shows few, a drawn one many."""
    return len({tuple(c >> 4 for c in pixel(screen, i, j)) for i, j in grid(x, y, width, height, step)})
