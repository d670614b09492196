"""Surfaces shared by every prop: painted metal, wood, paper, with wear. And the palette."""

from canvas import mix, shade

# The building's palette: dim, desaturated, warm where lamp light falls.
INK = (10, 10, 12)
WALL = (58, 60, 52)
WALL_DARK = (36, 38, 34)
PAINT_GREEN = (64, 78, 66)
METAL = (84, 88, 92)
METAL_DARK = (46, 48, 52)
RUST = (112, 62, 36)
WOOD = (86, 62, 42)
WOOD_DARK = (54, 38, 28)
PAPER = (198, 186, 158)
LAMP = (255, 222, 160)
LAMP_GLOW = (255, 196, 120)
LAMP_OFF = (70, 68, 60)
RED = (196, 44, 36)
GREEN = (60, 190, 90)
BLUE = (56, 104, 196)
YELLOW = (222, 190, 48)
SCREEN = (18, 40, 26)
SCREEN_TEXT = (110, 230, 140)


def bevel(c, x0, y0, x1, y1, base, depth=1):
    c.rect(x0, y0, x1, y1, base)
    for d in range(depth):
        c.rect(x0 + d, y0 + d, x1 - d, y0 + d + 1, shade(base, 1.35))
        c.rect(x0 + d, y0 + d, x0 + d + 1, y1 - d, shade(base, 1.2))
        c.rect(x0 + d, y1 - d - 1, x1 - d, y1 - d, shade(base, 0.6))
        c.rect(x1 - d - 1, y0 + d, x1 - d, y1 - d, shade(base, 0.7))


def metal(c, rng, x0, y0, x1, y1, base=METAL, rust=0.3, rivets=True):
    """A painted steel panel: bevel, rivets in the corners, rust running down from the top."""
    bevel(c, x0, y0, x1, y1, base)
    if rivets and x1 - x0 > 10 and y1 - y0 > 10:
        for rx, ry in ((x0 + 2, y0 + 2), (x1 - 3, y0 + 2), (x0 + 2, y1 - 3), (x1 - 3, y1 - 3)):
            c.set(rx, ry, shade(base, 1.5))
            c.set(rx + 1, ry + 1, shade(base, 0.5))
    for _ in range(int((x1 - x0) * rust)):
        x = x0 + 1 + int(rng.random() * max(1, x1 - x0 - 2))
        y = y0 + 1 + int(rng.random() * max(1, (y1 - y0) * 0.5))
        length = int(rng.random() * (y1 - y0) * 0.4)
        for k in range(length):
            c.blend(x, y + k, RUST, 0.5 * (1 - k / max(1, length)))
    c.grime(rng, 0.08, 0.8)


def wood(c, rng, x0, y0, x1, y1, base=WOOD, horizontal=True):
    """Planks with grain lines and the odd knot."""
    c.rect(x0, y0, x1, y1, base)
    if horizontal:
        for y in range(y0, y1):
            if rng.random() < 0.35:
                x = x0 + int(rng.random() * (x1 - x0))
                length = 4 + int(rng.random() * (x1 - x0) * 0.6)
                c.rect(x, y, min(x1, x + length), y + 1, shade(base, 0.78 + rng.random() * 0.1))
        c.rect(x0, y0, x1, y0 + 1, shade(base, 1.25))
        c.rect(x0, y1 - 1, x1, y1, shade(base, 0.55))
    else:
        for x in range(x0, x1):
            if rng.random() < 0.35:
                y = y0 + int(rng.random() * (y1 - y0))
                length = 4 + int(rng.random() * (y1 - y0) * 0.6)
                c.rect(x, y, x + 1, min(y1, y + length), shade(base, 0.78 + rng.random() * 0.1))
        c.rect(x0, y0, x0 + 1, y1, shade(base, 1.25))
        c.rect(x1 - 1, y0, x1, y1, shade(base, 0.55))
    if rng.random() < 0.7:
        kx = x0 + 2 + int(rng.random() * max(1, x1 - x0 - 4))
        ky = y0 + 1 + int(rng.random() * max(1, y1 - y0 - 2))
        c.ellipse(kx, ky + 0.5, 1.5, 1, shade(base, 0.6))
    c.grime(rng, 0.1, 0.75)


def paper(c, rng, x0, y0, x1, y1, base=PAPER):
    """Aged paper: yellowed toward the edges, with stains."""
    w, h = x1 - x0, y1 - y0
    for y in range(y0, y1):
        for x in range(x0, x1):
            ex = min(x - x0, x1 - 1 - x) / max(1, w)
            ey = min(y - y0, y1 - 1 - y) / max(1, h)
            edge = max(0.0, 0.12 - min(ex, ey)) / 0.12
            c.set(x, y, mix(base, (150, 124, 80), edge * 0.6))
    for _ in range(3):
        sx, sy = x0 + rng.random() * w, y0 + rng.random() * h
        r = 4 + rng.random() * w * 0.12
        c.ellipse(sx, sy, r, r * 0.8, (120, 90, 50), 0.12)
    c.grime(rng, 0.05, 0.9)

