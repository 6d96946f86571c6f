#!/usr/bin/env python3
"""Writes the editor's ruler cursor (32 x 32, monochrome) as a .cur file:
a short thick arrow pointing down into the chart, black with a white rim,
hot spot at its tip."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pan_cursor import SIZE, rows  # noqa: E402

TIP_X, TIP_Y = 16, 20


def shape():
    cells = {}
    black = set()
    for y in range(4, 14):  # the shaft
        for x in range(TIP_X - 1, TIP_X + 2):
            black.add((x, y))
    for k in range(0, 7):  # the head, widening upwards from the tip
        for d in range(-k, k + 1):
            black.add((TIP_X + d, TIP_Y - k))
    for p in black:
        cells[p] = 'b'
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if 0 <= p[0] < SIZE and 0 <= p[1] < SIZE and p not in cells:
                    cells[p] = 'w'
    return cells


def main(path):
    cells = shape()
    xor = rows(cells, lambda c: c == 'w')
    mask = rows(cells, lambda c: c is None)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + mask
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, TIP_X, TIP_Y, len(image), 22)
    with open(path, 'wb') as f:
        f.write(directory + entry + image)


if __name__ == '__main__':
    main(sys.argv[1])
