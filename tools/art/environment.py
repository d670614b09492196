"""The building itself: wall, floor and ceiling tiles (they repeat left to right), stairs, and
the background layers drawn behind the rooms."""

import math

from canvas import Canvas, ValueNoise, mix, shade
from materials import WALL, WALL_DARK, WOOD, WOOD_DARK, METAL_DARK, RUST, wood
from props import rng_for


def _tile_noise(name, period):
    return ValueNoise(rng_for(name), period, period)


def wall_office():
    c = Canvas(64, 64)
    n = _tile_noise("wall_office", 8)
    stains = _tile_noise("wall_office_stain", 4)
    for y in range(64):
        for x in range(64):
            v = n.at(x / 8, y / 8) * 0.25 + 0.85
            base = mix(WALL, WALL_DARK, 0.3 if (x // 8) % 2 else 0.0)   # faded wallpaper stripes
            s = max(0.0, stains.at(x / 16, y / 24) - 0.55) * 2.2        # water stains running down
            col = mix(shade(base, v), (52, 44, 30), s * (y / 64))
            c.set(x, y, col)
    r = rng_for("wall_office_wood")
    wood(c, r, 0, 44, 64, 64, WOOD_DARK)
    for x in (0, 32):
        c.rect(x, 44, x + 1, 64, shade(WOOD_DARK, 0.5))
    c.rect(0, 42, 64, 44, shade(WOOD, 0.9))
    c.rect(0, 42, 64, 43, shade(WOOD, 1.2))
    c.poly([(40, 10), (50, 8), (54, 20), (46, 26), (42, 18)], shade(WALL_DARK, 0.7))  # peeled
    c.grime(r, 0.06, 0.8)
    return c


def wall_basement():
    c = Canvas(64, 64)
    n = _tile_noise("wall_basement", 16)
    r = rng_for("blocks")
    for y in range(64):
        row = y // 16
        for x in range(64):
            bx = (x + (16 if row % 2 else 0)) % 64
            mortar = y % 16 == 15 or bx % 32 == 31
            v = 0.8 + n.at(x / 4, y / 4) * 0.3
            damp = max(0.0, (y - 30) / 34)
            col = (34, 36, 34) if mortar else shade(mix((70, 70, 64), (44, 50, 44), damp), v)
            c.set(x, y, col)
    c.grime(r, 0.12, 0.7)
    return c


def floors():
    out = {}
    f = Canvas(64, 16)
    r = rng_for("floor_office")
    for x in range(64):
        for y in range(16):
            tile = (x // 16 + y // 8) % 2
            c = (62, 56, 46) if tile else (54, 48, 40)
            f.set(x, y, shade(c, 1.0 - y / 40))
    f.rect(0, 0, 64, 2, (88, 80, 66))
    f.grime(r, 0.15, 0.7)
    out["environment/floor_office"] = f
    b = Canvas(64, 16)
    n = _tile_noise("floor_basement", 16)
    for x in range(64):
        for y in range(16):
            b.set(x, y, shade((64, 64, 60), 0.7 + n.at(x / 4, y / 4) * 0.3 - y / 50))
    b.rect(0, 0, 64, 1, (96, 96, 90))
    b.ellipse(40, 2, 12, 1.5, (40, 50, 60), 0.6)  # a puddle
    out["environment/floor_basement"] = b
    ceil = Canvas(64, 12)
    for x in range(64):
        for y in range(12):
            ceil.set(x, y, (44, 44, 40) if x % 32 in (0, 31) else (70, 68, 60))
    ceil.rect(33, 0, 63, 12, (12, 12, 12))  # a missing tile: the void above
    ceil.capsule(40, 2, 44, 11, 0.5, (20, 20, 20))
    ceil.rect(0, 11, 64, 12, (30, 30, 28))
    out["environment/ceiling"] = ceil
    return out


def stairs():
    c = Canvas(96, 96)
    r = rng_for("stairs")
    for k in range(8):
        x0, y0 = k * 12, 96 - (k + 1) * 12
        for x in range(x0, 96):
            for y in range(y0, y0 + 12):
                c.set(x, y, (50, 48, 44) if y > y0 + 1 else (86, 82, 72))
    for k in range(9):
        c.rect(k * 12 + 2, 96 - k * 12 - 40, k * 12 + 3, 96 - k * 12 - 12, METAL_DARK)
    c.capsule(2, 56, 94, -34, 1.2, shade(METAL_DARK, 1.4))
    c.grime(r, 0.1, 0.7)
    return c


def bg_office_far():
    """Deep inside the floor: columns, tall windows with a cold night haze, hanging blinds."""
    w, h = 512, 256
    c = Canvas(w, h)
    n = ValueNoise(rng_for("bg_far"), 32, 16)
    for y in range(h):
        for x in range(w):
            v = n.at(x / 16, y / 16)
            c.set(x, y, shade((26, 28, 30), 0.8 + v * 0.3))
    r = rng_for("bg_far_windows")
    for k in range(4):
        x0 = 20 + k * 128
        for y in range(40, 170):
            for x in range(x0, x0 + 72):
                sky = mix((40, 52, 70), (20, 24, 34), (y - 40) / 130)
                c.set(x, y, shade(sky, 0.9 + n.at(x / 8, y / 8) * 0.2))
        c.glow(x0 + 36, 60, 90, (90, 110, 140), 0.15)
        for y in range(44, 44 + int(40 + r.random() * 80), 4):   # blinds, some fallen
            tilt = int(r.random() * 4) if y > 90 else 0
            c.line(x0, y, x0 + 71, y + tilt, (14, 14, 16))
        c.frame(x0 - 2, 38, x0 + 74, 172, (16, 16, 18), 3)
        c.rect(x0 + 34, 38, x0 + 37, 172, (16, 16, 18))
        c.line(x0 + 10, 150, x0 + 30, 110, (70, 80, 96))  # a crack in the glass
    for k in range(4):
        x0 = 96 + k * 128
        c.rect(x0, 0, x0 + 28, h, (18, 18, 20))
        c.rect(x0, 0, x0 + 2, h, (30, 30, 32))
    c.rect(0, 0, w, 24, (14, 14, 16))
    c.rect(0, 220, w, h, (16, 16, 16))
    return c


def bg_office_mid():
    """Wreckage between the far wall and the room: partitions, desks, wires. Drawn in worn
    mid tones (fabric, wood, ceiling tiles) rather than black, so the room's lamps and the
    flashlight pick out their shapes; the lighting keeps them dark where no light falls."""
    w, h = 512, 256
    c = Canvas(w, h)
    r = rng_for("bg_mid")
    n = ValueNoise(rng_for("bg_mid_texture"), 64, 32)
    fabric, wire, tile = (62, 58, 52), (20, 20, 22), (66, 64, 58)

    def textured(x0, y0, x1, y1, base, weave):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                v = 0.82 + n.at(x / 6, y / 6) * 0.3 - (0.08 if weave and (x + y) % 3 == 0 else 0)
                c.set(x, y, shade(base, v))

    for k in range(6):
        x0 = 20 + k * 86 + int(r.random() * 20)
        top = 140 + int(r.random() * 30)
        textured(x0, top, x0 + 48, 236, fabric, True)     # cubicle partition, worn fabric
        c.rect(x0, top, x0 + 48, top + 3, shade(METAL_DARK, 1.3))
        c.rect(x0, top, x0 + 1, 236, shade(fabric, 0.55))  # its frame
        c.rect(x0 + 47, top, x0 + 48, 236, shade(fabric, 0.55))
        for y in range(top + 12, 236, 22):
            c.rect(x0 + 2, y, x0 + 46, y + 1, shade(fabric, 0.7))  # seams
        textured(x0 + 50, 200, x0 + 80, 204, WOOD_DARK, False)  # desk top and legs
        c.rect(x0 + 50, 200, x0 + 80, 201, shade(WOOD, 1.1))
        c.rect(x0 + 52, 204, x0 + 54, 236, shade(METAL_DARK, 0.8))
        c.rect(x0 + 76, 204, x0 + 78, 236, shade(METAL_DARK, 0.8))
    for k in range(5):
        x = int(r.random() * w)
        length = 40 + int(r.random() * 90)
        for t in range(length):                       # wires sagging from the ceiling
            c.set(int(x + t * 0.3), int(t + math.sin(t * 0.08) * 3), wire)
    for k in range(4):
        x0 = int(r.random() * (w - 60))
        c.poly([(x0, 0), (x0 + 60, 0), (x0 + 50, 30 + r.random() * 30)], tile)  # hanging tiles
        c.line(x0, 0, x0 + 50, 30, shade(tile, 0.6))
    textured(0, 236, w, h, (30, 28, 26), False)
    c.grime(r, 0.1, 0.7)
    return c


def bg_basement():
    w, h = 512, 256
    c = Canvas(w, h)
    n = ValueNoise(rng_for("bg_base"), 32, 16)
    for y in range(h):
        for x in range(w):
            c.set(x, y, shade((24, 26, 24), 0.75 + n.at(x / 16, y / 16) * 0.35))
    for y, thick, col in ((30, 10, (40, 42, 40)), (52, 6, shade(RUST, 0.45)), (70, 14, (36, 38, 36))):
        c.rect(0, y, w, y + thick, col)                # pipes along the ceiling
        c.rect(0, y, w, y + 1, shade(col, 1.5))
        for x in range(0, w, 64):
            c.rect(x + 10, y - 2, x + 14, y + thick + 2, shade(col, 0.7))
    for k in range(4):
        x0 = 60 + k * 128
        c.rect(x0, 84, x0 + 24, 236, (16, 16, 16))
        c.rect(x0, 84, x0 + 24, 86, (40, 40, 40))
    for x in range(0, w, 2):
        c.blend(x, 236, (60, 80, 90), 0.4)
    c.rect(0, 237, w, h, (14, 16, 16))
    return c


def all_sprites():
    out = {"environment/wall_office": wall_office(), "environment/wall_basement": wall_basement(),
           "environment/stairs": stairs(), "environment/bg_office_far": bg_office_far(),
           "environment/bg_office_mid": bg_office_mid(), "environment/bg_basement": bg_basement()}
    out.update(floors())
    return out
