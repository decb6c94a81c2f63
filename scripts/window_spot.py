#!/usr/bin/env python3
"""Finds small patches of one colour in a screenshot, as a person's eye finds a lit outline.

    window_spot.py SHOT.png R,G,B [TOLERANCE]

Prints one line per patch, largest first: centre x, centre y, pixel count, width, height. Long
thin runs (a highlighted floor tile's edges) and the HUD's corners are left out.
"""
import subprocess
import sys


def main():
    shot, colour = sys.argv[1], [int(c) for c in sys.argv[2].split(",")]
    tol = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    ppm = subprocess.run(["convert", shot, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not ppm[pos:pos + 1].isspace():
            pos += 1
        fields.append(ppm[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    px = ppm[pos:]
    hit = bytearray(w * h)
    r0, g0, b0 = colour
    for i in range(w * h):
        o = 3 * i
        if abs(px[o] - r0) <= tol and abs(px[o + 1] - g0) <= tol and abs(px[o + 2] - b0) <= tol:
            hit[i] = 1
    seen = bytearray(w * h)
    patches = []
    for start in range(w * h):
        if not hit[start] or seen[start]:
            continue
        stack, cells = [start], []
        seen[start] = 1
        while stack:
            i = stack.pop()
            cells.append(i)
            x, y = i % w, i // w
            for dx in (-2, -1, 0, 1, 2):
                for dy in (-2, -1, 0, 1, 2):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < w and 0 <= ny < h:
                        j = ny * w + nx
                        if hit[j] and not seen[j]:
                            seen[j] = 1
                            stack.append(j)
        xs = [i % w for i in cells]
        ys = [i // w for i in cells]
        bw, bh = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
        cx, cy = (max(xs) + min(xs)) // 2, (max(ys) + min(ys)) // 2
        if len(cells) < 4 or max(bw, bh) > 200 or (cx < 340 and cy < 340) or cy < 95:
            continue
        if max(bw, bh) > 6 * max(1, min(bw, bh)):
            continue
        patches.append((len(cells), cx, cy, bw, bh))
    for n, cx, cy, bw, bh in sorted(patches, reverse=True):
        print(cx, cy, n, bw, bh)


if __name__ == "__main__":
    main()
