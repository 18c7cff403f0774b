#!/usr/bin/env python3
"""Draws the web app's home-screen icons (web/icon-192.png, web/icon-512.png): a glowing rune
ring with a traced V on the game's night colour. Run from the repository root."""
import math
import struct
import zlib

BACK = (18, 13, 36)
GLOW = (150, 110, 255)
INK = (255, 226, 140)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def pixel(x, y):
    # Coordinates in 0..1 with the centre at 0.5; the art keeps inside the maskable safe zone.
    r = math.hypot(x - 0.5, y - 0.5)
    colour = list(BACK)
    ring = math.exp(-((r - 0.33) / 0.018) ** 2)
    halo = 0.35 * math.exp(-((r - 0.33) / 0.07) ** 2)
    v = min(segment_distance(x, y, 0.36, 0.36, 0.5, 0.64), segment_distance(x, y, 0.5, 0.64, 0.64, 0.36))
    stroke = max(0.0, min(1.0, (0.035 - v) / 0.01))
    stroke_glow = 0.5 * math.exp(-(v / 0.05) ** 2)
    for i in range(3):
        c = colour[i]
        c += (GLOW[i] - c) * min(1.0, ring + halo + stroke_glow * 0.6)
        c += (INK[i] - c) * stroke
        colour[i] = int(max(0, min(255, c)))
    return colour


def write_png(path, size):
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            rows.extend(pixel((i + 0.5) / size, (j + 0.5) / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    for size in (192, 512):
        write_png(f"web/icon-{size}.png", size)
