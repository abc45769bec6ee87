#!/usr/bin/env python3
"""Draws the program's six room-state pictures (20 by 20 pixels, PNG data)
into src/rack/pictures under the file names the racks load: vacant, occupied,
under preparation, under maintenance, reserved and blocked. The pictures are
committed; the run command copies them into the hotel's data folder."""
import os
import struct
import zlib

SIZE = 20
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "rack", "pictures")


def png(pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(fill, border, mark):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if x in (0, 1, SIZE - 2, SIZE - 1) or y in (0, 1, SIZE - 2, SIZE - 1):
                row.append(border)
            elif mark(x, y):
                row.append((255, 255, 255))
            else:
                row.append(fill)
        rows.append(row)
    return rows


PICTURES = {
    # vacant: an open door
    "Blue.JPG": ((47, 111, 214), (22, 61, 128), lambda x, y: 7 <= x <= 12 and 5 <= y <= 16),
    # occupied: a guest, head and shoulders
    "Red.JPG": ((214, 47, 47), (128, 22, 22),
                lambda x, y: (x - 9.5) ** 2 + (y - 7) ** 2 <= 7 or (5 <= x <= 14 and 12 <= y <= 16)),
    # under preparation: a rising stroke
    "maintenance.JPG": ((224, 176, 32), (128, 96, 16), lambda x, y: 3 <= x <= 16 and abs(x + y - 19) <= 1),
    # under maintenance: a cross
    "Service.JPG": ((128, 128, 128), (64, 64, 64),
                    lambda x, y: 3 <= x <= 16 and 3 <= y <= 16 and (abs(x - y) <= 1 or abs(x + y - 19) <= 1)),
    # reserved: a ring
    "Reserved.JPG": ((47, 160, 74), (22, 90, 38), lambda x, y: 12 <= (x - 9.5) ** 2 + (y - 9.5) ** 2 <= 30),
    # blocked: a bar
    "BLOCKED.JPG": ((32, 32, 32), (0, 0, 0), lambda x, y: 4 <= x <= 15 and 8 <= y <= 11),
}

os.makedirs(OUT, exist_ok=True)
for name, (fill, border, mark) in PICTURES.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png(picture(fill, border, mark)))
