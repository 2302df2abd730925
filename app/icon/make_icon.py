#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 the factorizer developers
# SPDX-License-Identifier: MIT

"""Draws the program's icon MAINICON and writes it out.

factorizer.ico: one 32 x 32 image at 4 bits per pixel in the standard
16-colour palette with a 1-bit transparency mask, 744 bytes of image (a
40-byte header, a 64-byte palette, 512 bytes of colour and 128 of mask)
after the 22 bytes of the icon file's header and directory.

factorizer-N.png: the same picture enlarged N/32 times, pixel for pixel, for
the desktop's icon theme.

The picture is twelve dots in three rows of four, the four columns split
into two pairs by a red bar: 12 = 2 * 2 * 3.

Run it from anywhere; it writes next to itself.  Standard library only.
"""
import os
import struct
import zlib

# The standard 16-colour palette, as red, green, blue.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, OLIVE, NAVY, BLUE, RED, YELLOW, WHITE = 0, 3, 4, 12, 9, 11, 15
SIZE = 32
CLEAR = None  # a transparent pixel


def draw():
    """Returns the picture as rows of palette indexes, top row first."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    # The tile: navy, lit from the top left, shaded to the bottom right,
    # with its corners rounded off.
    lo, hi = 1, 30
    fill(lo, lo, hi, hi, NAVY)
    fill(lo, lo, hi, lo, BLUE)
    fill(lo, lo, lo, hi, BLUE)
    fill(lo, hi, hi, hi, BLACK)
    fill(hi, lo, hi, hi, BLACK)
    for cx, cy, dx, dy in ((lo, lo, 1, 1), (hi, lo, -1, 1), (lo, hi, 1, -1), (hi, hi, -1, -1)):
        px[cy][cx] = CLEAR
        px[cy][cx + dx] = CLEAR
        px[cy + dy][cx] = CLEAR

    # The bar between the two pairs of columns.
    fill(15, 5, 16, 26, RED)

    # Twelve dots of 4 x 4 with their corners cut, a darker pixel of shade
    # at their lower right.
    for top in (7, 14, 21):
        for left in (5, 10, 18, 23):
            fill(left, top, left + 3, top + 3, YELLOW)
            for x, y in ((left, top), (left + 3, top), (left, top + 3), (left + 3, top + 3)):
                px[y][x] = NAVY
            px[top + 3][left + 2] = OLIVE
            px[top + 2][left + 3] = OLIVE
    return px


def ico(px):
    """The icon file: header, one directory entry, one 4-bpp image."""
    colour_rows = []
    mask_rows = []
    for row in reversed(px):  # a device-independent bitmap is stored bottom up
        nibbles = [0 if p is CLEAR else p for p in row]
        colour_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
        bits = 0
        for p in row:
            bits = (bits << 1) | (1 if p is CLEAR else 0)
        mask_rows.append(bits.to_bytes(SIZE // 8, "big"))  # 4 bytes: rows are whole dwords
    colour = b"".join(colour_rows)
    mask = b"".join(mask_rows)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    # Height counts the colour and the mask bitmaps together.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + palette + colour + mask
    assert len(image) == 744, len(image)
    file_header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return file_header + entry + image


def png(px, scale):
    """An RGBA PNG of the picture, each pixel repeated scale times each way."""
    raw = bytearray()
    for row in px:
        line = bytearray([0])  # filter type: none
        for p in row:
            rgba = (0, 0, 0, 0) if p is CLEAR else PALETTE[p] + (255,)
            line += bytes(rgba) * scale
        raw += bytes(line) * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    side = SIZE * scale
    ihdr = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    px = draw()
    with open(os.path.join(here, "factorizer.ico"), "wb") as f:
        f.write(ico(px))
    for scale in (1, 2, 4, 8):
        with open(os.path.join(here, "factorizer-%d.png" % (SIZE * scale)), "wb") as f:
            f.write(png(px, scale))


if __name__ == "__main__":
    main()
