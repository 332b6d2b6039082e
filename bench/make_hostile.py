#!/usr/bin/python3
"""Makes the hostile inputs of bench/hostile in the folder given: small files that
declare 16384 x 16384 pixels in each format, a 2 GiB sparse file that starts like a
small BMP, a FIFO, and a progressive JPEG of many scans."""
import os
import struct
import subprocess
import sys
import zlib

from PIL import Image

SIDE = 16384


def png(bit_depth, colour_type, row_bytes):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    packer = zlib.compressobj(9)
    row = bytes(1 + row_bytes)  # filter 0, then zeros
    data = b"".join(packer.compress(row) for _ in range(SIDE)) + packer.flush()
    header = struct.pack(">IIBBBBB", SIDE, SIDE, bit_depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data)
            + chunk(b"IEND", b""))


def icon(kind, image):
    # One entry: 0 x 0 means 256 or more; planes or hotspot, depth or hotspot; size, offset.
    entry = struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, kind, 1) + entry + image


def rle8_bmp():
    palette = b"".join(struct.pack("<BBBB", i, i, i, 0) for i in range(256))
    runs = bytearray()
    for _ in range(SIDE // 255):
        runs += bytes((255, 200))
    runs += bytes((SIDE % 255, 100))
    row = bytes(runs) + b"\x00\x00"  # end of line
    bits = row * (SIDE - 1) + bytes(runs) + b"\x00\x01"  # end of bitmap
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 8, 1, len(bits), 2835, 2835, 256, 0)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + palette + bits


def small_bmp():
    """A 4 x 4 24-bit BMP, grey."""
    bits = bytes([128]) * (4 * 3 * 4)
    info = struct.pack("<IiiHHIIiiII", 40, 4, 4, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 54 + len(bits), 0, 0, 54) + info + bits


def mono_pcx():
    line = SIDE // 8
    header = struct.pack("<BBBBHHHHHH", 0x0A, 3, 1, 1, 0, 0, SIDE - 1, SIDE - 1, 72, 72)
    header += bytes(48) + bytes((0, 1)) + struct.pack("<HH", line, 1)
    header += bytes(128 - len(header))
    row = bytearray()
    left = line
    while left:
        n = min(left, 63)
        row += bytes((0xC0 | n, 0xAA))
        left -= n
    return header + bytes(row) * SIDE


def interlaced_gif(path):
    image = Image.new("P", (SIDE, SIDE), 1)
    image.putpalette([0, 0, 0, 255, 255, 255] + [0] * 762)
    image.save(path, "GIF", interlace=True)


def progressive_jpeg(path, folder):
    # The DC scan, then the AC coefficients of each component two at a time: 97 scans,
    # near the 100 that the encoder allows.
    script = ["0,1,2: 0-0, 0, 0;"]
    for component in range(3):
        script += [f"{component}: {k}-{min(k + 1, 63)}, 0, 0;" for k in range(1, 64, 2)]
    scans = os.path.join(folder, "scans.txt")
    with open(scans, "w") as f:
        f.write("\n".join(script) + "\n")
    side = 8192
    # Smooth bands, so the file stays a few megabytes.
    rows = [bytes((x // 48 + 40 * band) & 255 for x in range(3 * side)) for band in range(16)]
    with open(path, "wb") as out:
        cjpeg = subprocess.Popen(["cjpeg", "-quality", "95", "-scans", scans], stdin=subprocess.PIPE,
                                 stdout=out)
        cjpeg.stdin.write(b"P6\n%d %d\n255\n" % (side, side))
        for y in range(side):
            cjpeg.stdin.write(rows[y // 512 % 16])
        cjpeg.stdin.close()
        if cjpeg.wait() != 0:
            sys.exit("cjpeg failed")


def main(folder):
    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    one_bit = png(1, 0, SIDE // 8)
    write("png1.png", one_bit)
    rgba16 = png(16, 6, SIDE * 8)
    write("png_rgba16.png", rgba16)
    write("icon_png.ico", icon(1, one_bit))
    write("cursor_png.cur", icon(2, rgba16))
    write("rle8.bmp", rle8_bmp())
    write("mono.pcx", mono_pcx())
    interlaced_gif(os.path.join(folder, "interlaced.gif"))
    progressive_jpeg(os.path.join(folder, "progressive.jpg"), folder)
    with open(os.path.join(folder, "sparse.bmp"), "wb") as f:
        f.write(small_bmp())
        f.truncate((2 << 30) - 1)  # the largest length a 32-bit signed size holds
    fifo = os.path.join(folder, "fifo.bmp")
    if not os.path.exists(fifo):
        os.mkfifo(fifo)


if __name__ == "__main__":
    main(sys.argv[1])
