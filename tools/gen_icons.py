#!/usr/bin/env python3
"""Draws the game's icon: a flashlight's beam in a dark room, and the thing standing in it.
Writes content/icons/dimlight_<N>.png for the desktop's sizes and dimlight.svg, both from the
one description of the shapes below. Standard library only; deterministic."""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "art"))

from canvas import Canvas  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)

# Unit square, y down. The rounded tile everything is clipped to.
TILE = (0.03, 0.03, 0.97, 0.97)
TILE_RADIUS = 0.2
TILE_TOP = (0x1d, 0x1a, 0x15)
TILE_BOTTOM = (0x0a, 0x09, 0x08)

BEAM = [(0.33, 0.565), (0.94, 0.30), (0.94, 0.93), (0.33, 0.665)]
BEAM_COLOUR = (0xf4, 0xd9, 0x8c)
BEAM_NEAR, BEAM_FAR = 0.85, 0.30  # opacity at the lens and at the far wall

# (kind, geometry, colour) painted in order over the beam.
SHAPES = [
    ("rect", (0.08, 0.585, 0.27, 0.645), (0x5d, 0x58, 0x50)),             # the torch's body
    ("poly", [(0.26, 0.57), (0.34, 0.55), (0.34, 0.68), (0.26, 0.66)], (0x8b, 0x85, 0x7a)),  # its head
    ("rect", (0.335, 0.555, 0.35, 0.675), (0xff, 0xf3, 0xc8)),             # the lens
    ("poly", [(0.715, 0.575), (0.81, 0.575), (0.795, 0.76), (0.73, 0.76)], (0x0c, 0x0b, 0x0a)),  # the figure
    ("circle", (0.765, 0.505, 0.05), (0x0c, 0x0b, 0x0a)),                # its head
    ("capsule", (0.75, 0.74, 0.735, 0.885, 0.017), (0x0c, 0x0b, 0x0a)),  # legs
    ("capsule", (0.78, 0.74, 0.79, 0.885, 0.017), (0x0c, 0x0b, 0x0a)),
    ("capsule", (0.722, 0.59, 0.69, 0.84, 0.014), (0x0c, 0x0b, 0x0a)),   # arms too long
    ("capsule", (0.803, 0.59, 0.835, 0.84, 0.014), (0x0c, 0x0b, 0x0a)),
    ("circle", (0.748, 0.50, 0.01), (0xe0, 0x45, 0x2f)),                 # its eyes
    ("circle", (0.782, 0.50, 0.01), (0xe0, 0x45, 0x2f)),
]


def in_tile(x, y):
    x0, y0, x1, y1 = TILE
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + TILE_RADIUS), x1 - TILE_RADIUS)
    cy = min(max(y, y0 + TILE_RADIUS), y1 - TILE_RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= TILE_RADIUS ** 2


def in_poly(pts, x, y):
    inside = False
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def in_shape(kind, g, x, y):
    if kind == "rect":
        return g[0] <= x <= g[2] and g[1] <= y <= g[3]
    if kind == "poly":
        return in_poly(g, x, y)
    if kind == "circle":
        return (x - g[0]) ** 2 + (y - g[1]) ** 2 <= g[2] ** 2
    ax, ay, bx, by, r = g
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return (x - ax - vx * t) ** 2 + (y - ay - vy * t) ** 2 <= r * r


def over(dst, src, a):
    return tuple(d + (s - d) * a for d, s in zip(dst, src))


def colour_at(x, y):
    """The icon's colour at one point, and whether the point is on the tile."""
    if not in_tile(x, y):
        return None
    t = (y - TILE[1]) / (TILE[3] - TILE[1])
    c = tuple(a + (b - a) * t for a, b in zip(TILE_TOP, TILE_BOTTOM))
    if in_poly(BEAM, x, y):
        along = (x - BEAM[0][0]) / (BEAM[1][0] - BEAM[0][0])
        c = over(c, BEAM_COLOUR, BEAM_NEAR + (BEAM_FAR - BEAM_NEAR) * along)
    for kind, g, colour in SHAPES:
        if in_shape(kind, g, x, y):
            c = colour
    return c


def raster(size):
    """Each pixel averages a grid of samples, so edges are smooth at every size."""
    n = 4 if size <= 64 else 3
    canvas = Canvas(size, size)
    for py in range(size):
        for px in range(size):
            r = g = b = covered = 0.0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        r, g, b, covered = r + c[0], g + c[1], b + c[2], covered + 1
            if covered:
                canvas.set(px, py, (round(r / covered), round(g / covered), round(b / covered),
                                    round(255 * covered / (n * n))))
    return canvas


def hex_colour(c):
    return "#%02x%02x%02x" % tuple(int(v) for v in c)


def svg():
    k = 256  # the SVG's own units: the unit square scaled to 256

    def pts(points):
        return " ".join("%g,%g" % (round(x * k, 2), round(y * k, 2)) for x, y in points)

    x0, y0, x1, y1 = TILE
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "  <defs>",
        '    <linearGradient id="room" x1="0" y1="0" x2="0" y2="1">',
        '      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>' % (
            hex_colour(TILE_TOP), hex_colour(TILE_BOTTOM)),
        "    </linearGradient>",
        '    <linearGradient id="beam" gradientUnits="userSpaceOnUse" x1="%g" y1="0" x2="%g" y2="0">' % (
            BEAM[0][0] * k, BEAM[1][0] * k),
        '      <stop offset="0" stop-color="%s" stop-opacity="%g"/>' % (hex_colour(BEAM_COLOUR), BEAM_NEAR),
        '      <stop offset="1" stop-color="%s" stop-opacity="%g"/>' % (hex_colour(BEAM_COLOUR), BEAM_FAR),
        "    </linearGradient>",
        '    <clipPath id="tile"><rect x="%g" y="%g" width="%g" height="%g" rx="%g"/></clipPath>' % (
            x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k, TILE_RADIUS * k),
        "  </defs>",
        '  <g clip-path="url(#tile)">',
        '    <rect x="0" y="0" width="256" height="256" fill="url(#room)"/>',
        '    <polygon points="%s" fill="url(#beam)"/>' % pts(BEAM),
    ]
    for kind, g, colour in SHAPES:
        fill = hex_colour(colour)
        if kind == "rect":
            out.append('    <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (
                g[0] * k, g[1] * k, round((g[2] - g[0]) * k, 2), round((g[3] - g[1]) * k, 2), fill))
        elif kind == "poly":
            out.append('    <polygon points="%s" fill="%s"/>' % (pts(g), fill))
        elif kind == "circle":
            out.append('    <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (
                round(g[0] * k, 2), round(g[1] * k, 2), round(g[2] * k, 2), fill))
        else:
            out.append('    <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" '
                       'stroke-linecap="round"/>' % (round(g[0] * k, 2), round(g[1] * k, 2), round(g[2] * k, 2),
                                                     round(g[3] * k, 2), fill, round(2 * g[4] * k, 2)))
    out += ["  </g>", "</svg>", ""]
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    args = ap.parse_args()
    out_dir = os.path.join(args.content, "icons")
    os.makedirs(out_dir, exist_ok=True)
    for size in SIZES:
        raster(size).save(os.path.join(out_dir, "dimlight_%d.png" % size))
    with open(os.path.join(out_dir, "dimlight.svg"), "w") as f:
        f.write(svg())
    print("gen_icons: %d sizes and an SVG in %s" % (len(SIZES), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
