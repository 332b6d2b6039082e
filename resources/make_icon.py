#!/usr/bin/env python3
"""Draws the program's 32 x 32 icon: a form sheet with ruled fields and a pen.

Writes form-picture.ico (one 32-bit image with its 1-bit mask) and
form-picture.png (the same pixels, for the desktop entry)."""
import struct
import zlib
from pathlib import Path

SIZE = 32
TRANSPARENT = (0, 0, 0, 0)


def draw():
    px = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def put(x, y, rgba):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = rgba

    # The sheet, with a folded top-right corner.
    for y in range(2, 30):
        for x in range(5, 25):
            if x - 18 > y - 2:
                continue
            edge = x in (5, 24) or y in (2, 29) or x - 18 == y - 2
            put(x, y, (90, 90, 90, 255) if edge else (255, 255, 255, 255))
    for y in range(2, 9):
        for x in range(18, 25):
            if x - 18 <= y - 2:
                put(x, y, (200, 200, 200, 255) if x - 18 < y - 2 else (90, 90, 90, 255))
    # Ruled fields of the form.
    for y in (11, 15, 19, 23):
        for x in range(8, 22):
            put(x, y, (60, 110, 200, 255))
    # A pen across the lower right.
    for i in range(12):
        x, y = 17 + i, 28 - i
        for dx, dy in ((0, 0), (1, 0), (0, -1)):
            put(x + dx, y + dy, (210, 60, 40, 255))
    put(16, 29, (40, 40, 40, 255))
    return px


def ico(px):
    rows = b"".join(
        bytes(c for r, g, b, a in px[y] for c in (b, g, r, a)) for y in reversed(range(SIZE)))
    mask = b""
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if px[y][x][3] == 0 else 0)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    image = header + rows + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image


def png(px):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    pixels = draw()
    (here / "form-picture.ico").write_bytes(ico(pixels))
    (here / "form-picture.png").write_bytes(png(pixels))
