#!/usr/bin/env python3
"""Draws the program's icon: a form sheet with ruled fields and a pen.

The drawing is a few shapes on a 32-unit square. Writes form-picture.svg (the
shapes themselves), icons/NxN/form-picture.png at every size the desktop asks
for, and form-picture.ico (all those sizes, for the window)."""
import math
import struct
import zlib
from pathlib import Path

SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4  # per pixel and direction

EDGE = (90, 90, 90)
# (kind, points, fill, stroke, stroke width) in drawing order; kind "polygon" or "line".
SHAPES = [
    ("polygon", [(5.5, 2.5), (18.5, 2.5), (24.5, 8.5), (24.5, 29.5), (5.5, 29.5)], (255, 255, 255), EDGE, 1.0),
    ("polygon", [(18.5, 2.5), (18.5, 8.5), (24.5, 8.5)], (200, 200, 200), EDGE, 1.0),
] + [
    ("line", [(8.0, y), (22.0, y)], None, (60, 110, 200), 1.0) for y in (11.5, 15.5, 19.5, 23.5)
] + [
    ("line", [(17.8, 28.2), (28.6, 17.4)], None, (210, 60, 40), 2.4),
    ("polygon", [(15.4, 30.6), (16.2, 27.8), (18.2, 29.8)], (40, 40, 40), None, 0.0),
]


def inside(polygon, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def near_segment(a, b, width, x, y, cap):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    along = ((x - x0) * dx + (y - y0) * dy) / length
    across = abs((x - x0) * dy - (y - y0) * dx) / length
    return -cap <= along <= length + cap and across <= width / 2


def colour_at(x, y):
    """The colour under one point of the drawing, as RGBA."""
    result = (0, 0, 0, 0)
    for kind, points, fill, stroke, width in SHAPES:
        if kind == "polygon":
            if fill and inside(points, x, y):
                result = fill + (255,)
            edges = zip(points, points[1:] + points[:1])
            cap = width / 2  # square ends close the corners
        else:
            edges = [tuple(points)]
            cap = 0.0
        if stroke and any(near_segment(a, b, width, x, y, cap) for a, b in edges):
            result = stroke + (255,)
    return result


def draw(size):
    """Rows of RGBA pixels, each the average of its samples."""
    unit = 32 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = colour_at((px + (sx + 0.5) / SAMPLES) * unit, (py + (sy + 0.5) / SAMPLES) * unit)
                    total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            alpha = total[3]
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / alpha) for c in total[:3]) + (round(alpha / SAMPLES ** 2),))
        rows.append(row)
    return rows


def svg():
    def hex_colour(c):
        return "#%02x%02x%02x" % c

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">']
    for kind, points, fill, stroke, width in SHAPES:
        coords = " ".join("%g,%g" % p for p in points)
        paint = 'fill="%s"' % hex_colour(fill) if fill else 'fill="none"'
        if stroke:
            paint += ' stroke="%s" stroke-width="%g"' % (hex_colour(stroke), width)
        tag = "polygon" if kind == "polygon" else "polyline"
        parts.append('  <%s points="%s" %s/>' % (tag, coords, paint))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def png(px):
    size = len(px)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_bitmap(px):
    """A 32-bit bitmap with its 1-bit mask, as icon files hold the small sizes."""
    size = len(px)
    rows = b"".join(bytes(c for r, g, b, a in px[y] for c in (b, g, r, a)) for y in reversed(range(size)))
    mask_row = (size + 31) // 32 * 4
    mask = b""
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (1 if px[y][x][3] == 0 else 0)
        mask += (bits << (mask_row * 8 - size)).to_bytes(mask_row, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    return header + rows + mask


def ico(images):
    """Every size in one file; the large ones as PNG, as icon files allow."""
    entries, data = b"", b""
    offset = 6 + 16 * len(images)
    for px in images:
        size = len(px)
        image = png(px) if size >= 128 else ico_bitmap(px)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return struct.pack("<HHH", 0, 1, len(images)) + entries + data


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    images = [draw(size) for size in SIZES]
    for size, px in zip(SIZES, images):
        folder = here / "icons" / ("%dx%d" % (size, size))
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "form-picture.png").write_bytes(png(px))
    (here / "form-picture.svg").write_text(svg())
    (here / "form-picture.ico").write_bytes(ico(images))
