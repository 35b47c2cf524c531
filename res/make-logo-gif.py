#!/usr/bin/env python3
"""Draws the built-in logo animation (res/logo.gif): a blue disc with a white "K" and an orange
arc running round its rim. Standard library only; run it again after changing the drawing."""

import math
import struct
import sys

SIZE = 25
FRAMES = 12
DELAY_CS = 8  # hundredths of a second per frame
SAMPLES = 4  # samples per pixel side, for smooth edges
TOOLBAR = (240, 240, 240)  # what partly covered edge pixels are blended with

BLUE = (47, 123, 214)
WHITE = (255, 255, 255)
ORANGE = (240, 138, 36)
CENTRE = (SIZE - 1) / 2
K_STROKES = [((9.0, 6.5), (9.0, 18.5)), ((9.5, 13.0), (16.0, 6.5)), ((11.5, 11.5), (16.5, 18.5))]


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def colour_at(x, y, start_angle):
    r = math.hypot(x - CENTRE, y - CENTRE)
    if r > 11.8:
        return None
    angle = (math.degrees(math.atan2(y - CENTRE, x - CENTRE)) - start_angle) % 360
    if 8.6 <= r <= 11.8 and angle <= 110:
        return ORANGE
    if any(distance_to_segment((x, y), a, b) <= 1.35 for a, b in K_STROKES):
        return WHITE
    return BLUE


def render(frame):
    start = frame * 360 / FRAMES
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            hits = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES - 0.5, py + (sy + 0.5) / SAMPLES - 0.5, start)
                    if c:
                        hits.append(c)
            if not hits:
                pixels.append(None)
                continue
            cover = len(hits) / SAMPLES ** 2
            mean = [sum(c[i] for c in hits) / len(hits) for i in range(3)]
            pixels.append(tuple(round(mean[i] * cover + TOOLBAR[i] * (1 - cover)) for i in range(3)))
    return pixels


def build_palette(frames):
    """Index 0 is transparent; colours lose precision until at most 255 remain."""
    for shift in range(0, 8):
        def reduce(c):
            return tuple((v >> shift) << shift for v in c)
        colours = sorted({reduce(p) for f in frames for p in f if p})
        if len(colours) <= 255:
            index = {c: i + 1 for i, c in enumerate(colours)}
            return [(0, 0, 0)] + colours, lambda p: 0 if p is None else index[reduce(p)]
    raise SystemExit("too many colours")


def lzw(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    code_size, next_code = min_code_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += code_size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    current = ()
    for i in indices:
        candidate = current + (i,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table = {(j,): j for j in range(clear)}
            code_size, next_code = min_code_size + 1, end + 1
        current = (i,)
    if current:
        emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    return b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255)) + b"\0"


def main(path):
    frames = [render(f) for f in range(FRAMES)]
    palette, index_of = build_palette(frames)
    bits = max(1, math.ceil(math.log2(len(palette))))
    palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", SIZE, SIZE, 0x80 | 0x70 | (bits - 1), 0, 0)
    gif += b"".join(bytes(c) for c in palette)
    gif += b"!\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    min_code_size = max(2, bits)
    for frame in frames:
        gif += b"!\xf9\x04" + struct.pack("<BHB", 0x09, DELAY_CS, 0) + b"\0"  # restore background, transparent 0
        gif += b"," + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        gif += bytes([min_code_size]) + sub_blocks(lzw([index_of(p) for p in frame], min_code_size))
    gif += b";"
    with open(path, "wb") as out:
        out.write(gif)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "logo.gif")
