"""The puzzle stations' parts (fuse box, electric box, security console) and the close-up
papers and pictures the player inspects."""

import math

from canvas import Canvas, mix, shade
from materials import (INK, METAL_DARK, PAINT_GREEN, RED, GREEN, BLUE, YELLOW, SCREEN,
                       SCREEN_TEXT, bevel, metal, paper)
from props import rng_for

# Seven segments: a top, b top-right, c bottom-right, d bottom, e bottom-left, f top-left, g middle.
SEGMENTS = {0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg", 6: "acdefg",
            7: "abc", 8: "abcdefg", 9: "abcdfg"}
DIGIT_LIT = (255, 120, 60)
DIGIT_DIM = (38, 14, 11)


def _digit(n):
    c = Canvas(16, 24)
    c.rect(0, 0, 16, 24, (18, 6, 6))
    boxes = {"a": (4, 2, 12, 4), "d": (4, 20, 12, 22), "g": (4, 11, 12, 13),
             "f": (2, 4, 4, 11), "b": (12, 4, 14, 11), "e": (2, 13, 4, 20), "c": (12, 13, 14, 20)}
    for s, (x0, y0, x1, y1) in boxes.items():
        c.rect(x0, y0, x1, y1, DIGIT_LIT if s in SEGMENTS[n] else DIGIT_DIM)
    c.glow(8, 12, 12, DIGIT_LIT, 0.12)
    return c


def fuse_box():
    out = {}
    r = rng_for("fusebox")
    world = Canvas(28, 36)
    metal(world, r, 0, 0, 28, 36, (96, 94, 80), rust=0.8)
    world.rect(4, 4, 24, 12, (24, 10, 8))
    for k in range(6):
        world.rect(5 + k * 3, 6, 7 + k * 3, 10, DIGIT_DIM)
    for k in range(4):
        world.rect(6 + k * 5, 18, 8 + k * 5, 28, INK)
        world.rect(6 + k * 5, 18, 8 + k * 5, 22, (170, 170, 160))
    world.poly([(12, 30), (16, 30), (14, 34)], YELLOW)
    out["fusebox/fusebox"] = world
    panel = Canvas(208, 72)
    metal(panel, r, 0, 0, 208, 72, (90, 88, 76), rust=0.5)
    panel.rect(8, 6, 200, 66, (30, 28, 24))
    out["fusebox/code_panel"] = panel
    disp = Canvas(22, 30)
    bevel(disp, 0, 0, 22, 30, (40, 38, 34))
    disp.rect(3, 3, 19, 27, (10, 4, 4))
    out["fusebox/digit_display"] = disp
    for n in range(10):
        out["fusebox/digit_%d" % n] = _digit(n)
    for name, up in (("arrow_up", True), ("arrow_down", False)):
        a = Canvas(18, 12)
        bevel(a, 0, 0, 18, 12, (70, 70, 66))
        pts = [(4, 9), (14, 9), (9, 3)] if up else [(4, 3), (14, 3), (9, 9)]
        a.poly(pts, (220, 214, 190))
        out["fusebox/" + name] = a
    sw = Canvas(208, 96)
    metal(sw, r, 0, 0, 208, 96, (90, 88, 76), rust=0.5)
    sw.rect(8, 8, 200, 88, (26, 24, 22))
    for x in (27, 66, 104, 142, 181):  # a lamp socket under each of the five switches
        sw.circle(x, 80, 5.5, (60, 58, 50))
        sw.circle(x, 80, 4, (14, 12, 10))
    out["fusebox/fuse_panel"] = sw
    lamp = Canvas(8, 8)  # white, tinted by the panel's state
    lamp.circle(3.5, 3.5, 3.6, (200, 200, 200))
    lamp.circle(2.8, 2.8, 1.4, (255, 255, 255))
    out["fusebox/fuse_lamp"] = lamp
    for on in (False, True):
        f = Canvas(16, 30)
        bevel(f, 0, 0, 16, 30, (52, 50, 46))
        f.rect(5, 3, 11, 27, INK)
        y0 = 4 if on else 15
        bevel(f, 4, y0, 12, y0 + 11, (220, 214, 196) if on else (150, 146, 134))
        f.circle(8, 1.5 if on else 28.5, 1.2, (90, 230, 110) if on else (120, 30, 24))
        out["fusebox/fuse_switch_" + ("on" if on else "off")] = f
    return out


# Each wire colour carries a second cue: a symbol on its plug and socket, a stripe on its wire.
WIRES = [("red", RED, "triangle", "solid"), ("blue", BLUE, "circle", "lengthwise"),
         ("green", GREEN, "square", "bands"), ("yellow", YELLOW, "cross", "dashes")]


def _symbol(c, kind, cx, cy, s, col):
    if kind == "triangle":
        c.poly([(cx - s, cy + s * 0.8), (cx + s, cy + s * 0.8), (cx, cy - s)], col)
    elif kind == "circle":
        c.circle(cx, cy, s, col)
        c.erase_ellipse(cx, cy, s * 0.45, s * 0.45)
    elif kind == "square":
        c.rect(cx - s + 0.5, cy - s + 0.5, cx + s + 0.5, cy + s + 0.5, col)
    else:
        c.capsule(cx - s, cy - s, cx + s, cy + s, s * 0.35, col)
        c.capsule(cx - s, cy + s, cx + s, cy - s, s * 0.35, col)


def electric_box():
    out = {}
    r = rng_for("ebox")
    world = Canvas(32, 44)
    metal(world, r, 0, 0, 32, 44, shade(PAINT_GREEN, 0.9), rust=0.7)
    world.poly([(12, 8), (20, 8), (14, 18), (19, 18), (11, 30), (14, 20), (10, 20)], YELLOW)
    world.rect(24, 30, 28, 40, METAL_DARK)
    out["electricbox/electricbox"] = world
    panel = Canvas(256, 160)
    metal(panel, r, 0, 0, 256, 160, shade(PAINT_GREEN, 0.8), rust=0.4)
    panel.rect(10, 10, 246, 150, (24, 28, 24))
    for x in range(14, 242, 8):
        panel.rect(x, 12, x + 1, 148, (30, 34, 30))
    out["electricbox/panel"] = panel
    for name, col, sym, stripe in WIRES:
        p = Canvas(16, 16)
        p.rect(5, 12, 11, 16, (180, 170, 120))  # the copper pins
        p.ellipse(8, 7, 7, 6, col)
        _symbol(p, sym, 8, 7, 3, (250, 248, 240))
        p.rim(0, -1, shade(col, 1.6), 0.7)
        out["electricbox/plug_" + name] = p
        s = Canvas(20, 20)
        s.circle(10, 10, 9.5, shade(col, 0.9))
        s.circle(10, 10, 7, (14, 14, 14))
        _symbol(s, sym, 10, 10, 3, shade(col, 1.3))
        s.rect(8, 3, 9, 5, (0, 0, 0))
        s.rect(11, 3, 12, 5, (0, 0, 0))
        out["electricbox/socket_" + name] = s
        w = Canvas(16, 6)
        w.rect(0, 0, 16, 6, col)
        w.rect(0, 0, 16, 1, shade(col, 1.5))
        w.rect(0, 5, 16, 6, shade(col, 0.5))
        if stripe == "lengthwise":
            w.rect(0, 2, 16, 4, (240, 240, 240))
        elif stripe == "bands":
            for x in (2, 10):
                w.rect(x, 0, x + 2, 6, (20, 20, 20))
        elif stripe == "dashes":
            for x in (0, 8):
                w.rect(x, 2, x + 4, 4, (20, 20, 20))
        out["electricbox/wire_" + name] = w
    base = Canvas(28, 48)
    bevel(base, 0, 0, 28, 48, (50, 50, 48))
    base.rect(10, 6, 18, 42, INK)
    base.rect(4, 2, 24, 5, (180, 40, 30))
    out["electricbox/breaker_base"] = base
    lever = Canvas(12, 32)
    lever.rect(4, 8, 8, 32, (150, 150, 150))
    lever.rect(4, 8, 5, 32, (210, 210, 210))
    lever.capsule(6, 4, 6, 8, 4, (30, 30, 30))
    lever.rim(0, -1, (140, 140, 140), 0.5)
    out["electricbox/breaker_lever"] = lever
    for name, col in (("red", (230, 50, 40)), ("green", (70, 230, 100))):
        for on in (False, True):
            l = Canvas(14, 14)
            l.circle(7, 7, 6.5, (40, 40, 40))
            l.circle(7, 7, 4.8, col if on else shade(col, 0.28))
            l.set(5, 5, (255, 255, 255) if on else shade(col, 0.5))
            if on:
                l.glow(7, 7, 7, col, 0.5)
            out["electricbox/lamp_%s_%s" % (name, "on" if on else "off")] = l
    return out


def console():
    out = {}
    r = rng_for("console")
    world = Canvas(56, 48)
    metal(world, r, 0, 28, 56, 48, (74, 70, 62), rust=0.3)
    world.rect(10, 0, 46, 28, (60, 58, 52))
    world.rect(13, 3, 43, 24, SCREEN)
    for y in range(5, 22, 3):
        world.rect(15, y, 15 + int(r.random() * 24), y + 1, SCREEN_TEXT)
    world.glow(28, 13, 22, (110, 230, 140), 0.18)
    world.rect(40, 31, 52, 44, (30, 30, 32))
    world.poly([(4, 32), (36, 32), (38, 38), (2, 38)], (44, 44, 44))
    out["console/console"] = world
    scr = Canvas(320, 224)
    bevel(scr, 0, 0, 320, 224, (64, 62, 56), depth=3)
    scr.rect(14, 14, 306, 210, (8, 10, 8))
    scr.rect(18, 18, 302, 206, SCREEN)
    for y in range(18, 206, 2):
        scr.rect(18, y, 302, y + 1, shade(SCREEN, 0.8))  # scan lines
    scr.glow(160, 112, 190, (60, 140, 80), 0.12)
    out["console/screen"] = scr
    sc = Canvas(48, 56)
    bevel(sc, 0, 0, 48, 56, (58, 58, 60), depth=2)
    sc.rect(5, 5, 43, 51, (16, 22, 28))
    _hand_outline(sc, 24, 30, (60, 150, 200))
    sc.rect(5, 48, 43, 50, (60, 150, 200))
    out["console/scanner"] = sc
    hand = Canvas(36, 44)
    _hand(hand, 18, 26, (176, 150, 130))
    hand.grime(rng_for("scanhand"), 0.15, 0.8)
    hand.rim(0, -1, (230, 210, 190), 0.5)
    out["console/scanner_hand"] = hand
    return out


def _fingers(cx, cy):
    return [(cx - 11, cy - 6, -30), (cx - 6, cy - 12, -10), (cx - 1, cy - 13, 0), (cx + 4, cy - 12, 8),
            (cx + 9, cy - 9, 18)]


def _hand(c, cx, cy, skin):
    c.ellipse(cx, cy + 4, 9, 10, skin)
    for k, (fx, fy, a) in enumerate(_fingers(cx, cy)):
        length = 9 if k else 7
        ex = fx + math.sin(math.radians(a)) * length
        ey = fy - math.cos(math.radians(a)) * length
        c.capsule(fx + (cx - fx) * 0.3, fy + 6, ex, ey, 2.2, shade(skin, 1 - k * 0.03))
    c.rect(cx - 6, cy + 12, cx + 7, cy + 18, skin)


def _hand_outline(c, cx, cy, col):
    ghost = Canvas(c.w, c.h)
    _hand(ghost, cx, cy, (255, 255, 255))
    for y in range(c.h):
        for x in range(c.w):
            if ghost.get(x, y)[3] and any(ghost.get(x + ox, y + oy)[3] == 0
                                          for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                c.set(x, y, col)


def inspect():
    out = {}
    note = Canvas(180, 232)
    paper(note, rng_for("note"), 0, 0, 180, 232)
    for y in range(30, 220, 14):
        note.rect(12, y, 168, y + 1, (170, 160, 150))
    note.rect(24, 0, 25, 232, (190, 120, 110))
    out["inspect/note_paper"] = note
    torn = Canvas(140, 110)
    paper(torn, rng_for("torn"), 0, 0, 140, 110, (186, 176, 150))
    r = rng_for("tear")
    for x in range(140):
        cut = int(4 + r.random() * 8 + 4 * math.sin(x * 0.3))
        torn.rect(x, 110 - cut, x + 1, 110, (0, 0, 0, 0))
        torn.px[(110 - cut - 1) * 140 + x] = [0, 0, 0, 0]
    out["inspect/note_torn"] = torn
    sticky = Canvas(80, 80)
    paper(sticky, rng_for("sticky"), 0, 0, 80, 80, (222, 204, 96))
    sticky.rect(0, 0, 80, 10, (206, 188, 80))
    out["inspect/sticky_note"] = sticky
    painting = Canvas(104, 80)
    painting.rect(0, 0, 104, 80, (96, 70, 30))
    bevel(painting, 0, 0, 104, 80, (120, 92, 40), depth=4)
    painting.rect(8, 8, 96, 72, (30, 34, 30))
    for y in range(8, 72):
        painting.rect(8, y, 96, y + 1, mix((40, 46, 52), (64, 56, 40), (y - 8) / 64))
    painting.poly([(8, 72), (8, 50), (30, 40), (52, 46), (74, 36), (96, 48), (96, 72)], (30, 30, 26))
    painting.poly([(40, 72), (40, 28), (48, 22), (56, 28), (56, 72)], (22, 20, 18))  # the building
    for y in (34, 44, 54):
        painting.rect(44, y, 46, y + 3, (200, 170, 90))
    painting.grime(rng_for("painting"), 0.2, 0.75)
    out["inspect/painting"] = painting
    recess = Canvas(52, 40)
    recess.rect(0, 0, 52, 40, (20, 18, 16))
    recess.frame(0, 0, 52, 40, (48, 44, 38), 3)
    recess.rect(3, 3, 49, 6, (8, 8, 8))
    out["inspect/wall_recess"] = recess
    photo = Canvas(72, 88)
    photo.rect(0, 0, 72, 88, (214, 206, 186))
    photo.rect(6, 6, 66, 70, (70, 64, 54))
    for y in range(6, 70):
        photo.rect(6, y, 66, y + 1, mix((120, 108, 88), (60, 54, 44), (y - 6) / 64))
    photo.ellipse(36, 30, 9, 11, (50, 44, 36))      # a woman: face in shadow,
    photo.ellipse(36, 26, 12, 12, (36, 30, 24))     # long hair,
    photo.ellipse(36, 32, 6, 8, (150, 132, 110))
    photo.poly([(18, 70), (24, 50), (36, 44), (48, 50), (54, 70)], (80, 60, 60))  # a dark dress
    photo.grime(rng_for("photo"), 0.25, 0.7)
    photo.rect(8, 76, 40, 78, (110, 100, 90))       # an inscription on the border
    out["inspect/photo_wife"] = photo
    pb = Canvas(88, 64)
    pb.rect(0, 0, 88, 64, (214, 206, 186))
    pb.rect(5, 5, 83, 53, (100, 96, 86))
    pb.rect(30, 14, 58, 53, (50, 48, 44))
    for y in range(18, 50, 6):
        for x in range(33, 56, 6):
            pb.rect(x, y, x + 3, y + 3, (150, 140, 110))
    pb.grime(rng_for("photob"), 0.25, 0.7)
    out["inspect/photo_building"] = pb
    return out


def all_sprites():
    out = {}
    for fn in (fuse_box, electric_box, console, inspect):
        out.update(fn())
    return out

