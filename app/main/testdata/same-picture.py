#!/usr/bin/env python3
# same-picture.py <drawn.png> <reference.png> <failures folder>: whether a drawn frame matches its
# reference picture, every channel within 2 of 255 (as the renderer's reference tests allow). On a
# mismatch the drawn frame is kept in the failures folder and the count of differing pixels printed.
# With THISTLE_UPDATE_REFERENCES=1 in the environment the drawn frame becomes the reference.
import os
import shutil
import struct
import sys
import zlib

TOLERANCE = 2


def decode(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG file"
    i, idat = 8, b""
    while i < len(data):
        length, kind = struct.unpack_from(">I4s", data, i)
        body = data[i + 8:i + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, path + ": not 8-bit RGB or RGBA"
        elif kind == b"IDAT":
            idat += body
        i += 12 + length
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            pixels.append(tuple(px) + ((255,) if channels == 3 else ()))
    return width, height, pixels


def main():
    drawn, reference, failures = sys.argv[1:4]
    if os.environ.get("THISTLE_UPDATE_REFERENCES") == "1":
        shutil.copyfile(drawn, reference)
        print("reference written: " + reference)
        return 0
    w1, h1, a = decode(drawn)
    w2, h2, b = decode(reference)
    if (w1, h1) != (w2, h2):
        print("drawn %dx%d, reference %dx%d" % (w1, h1, w2, h2))
        return 1
    bad = sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) > TOLERANCE)
    if bad:
        os.makedirs(failures, exist_ok=True)
        kept = os.path.join(failures, os.path.basename(reference))
        shutil.copyfile(drawn, kept)
        print("%d pixels differ from %s by more than %d; the drawn frame is %s" % (bad, reference, TOLERANCE, kept))
        return 1
    print("the drawn frame matches %s" % reference)
    return 0


sys.exit(main())
