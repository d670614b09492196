"""Interactables and set pieces seen in the level: doors, lockers, lamps, switch, telephone,
items, crate, ladder, planks, elevator."""

import math
import random
import zlib

from canvas import Canvas, shade
from materials import (INK, METAL, METAL_DARK, RUST, WOOD, WOOD_DARK, LAMP, LAMP_GLOW, LAMP_OFF,
                       PAINT_GREEN, bevel, metal, wood)


def rng_for(name):
    return random.Random(zlib.crc32(name.encode()))


def doors():
    out = {}
    r = rng_for("door_frame")
    f = Canvas(48, 80)
    wood(f, r, 0, 0, 48, 6, WOOD_DARK)
    wood(f, r, 0, 0, 5, 80, WOOD_DARK, horizontal=False)
    wood(f, r, 43, 0, 48, 80, WOOD_DARK, horizontal=False)
    f.rect(5, 6, 43, 80, (8, 8, 10))  # the dark doorway behind the panel
    out["props/door_frame"] = f
    r = rng_for("door_closed")
    d = Canvas(38, 74)
    wood(d, r, 0, 0, 38, 74, WOOD, horizontal=False)
    for (x0, y0, x1, y1) in ((5, 6, 33, 32), (5, 38, 33, 68)):
        d.frame(x0, y0, x1, y1, shade(WOOD, 0.6))
        d.frame(x0 + 1, y0 + 1, x1 + 1, y1 + 1, shade(WOOD, 1.2))
    d.rect(6, 16, 30, 26, (20, 22, 26))  # frosted window, dark beyond
    d.rect(7, 17, 29, 25, (46, 52, 56))
    d.line(10, 17, 16, 24, (80, 88, 90))
    d.circle(32, 40, 2, (150, 130, 80))
    d.set(31, 39, (220, 200, 140))
    out["props/door_closed"] = d
    o = Canvas(12, 74)
    wood(o, r, 0, 0, 12, 74, shade(WOOD, 0.8), horizontal=False)
    o.rect(0, 0, 3, 74, shade(WOOD, 0.45))
    o.circle(9, 40, 1.5, (150, 130, 80))
    out["props/door_open"] = o
    return out


def lockers():
    out = {}
    r = rng_for("locker")
    body = Canvas(32, 72)
    metal(body, r, 0, 0, 32, 72, PAINT_GREEN, rust=0.6)
    body.rect(2, 3, 30, 70, shade(PAINT_GREEN, 0.5))
    out["props/locker_body"] = body
    door = Canvas(28, 66)
    metal(door, r, 0, 0, 28, 66, shade(PAINT_GREEN, 1.1), rust=0.5, rivets=False)
    for k in range(5):
        door.rect(6, 6 + k * 3, 22, 7 + k * 3, INK)
        door.rect(6, 7 + k * 3, 22, 8 + k * 3, shade(PAINT_GREEN, 1.4))
    door.rect(21, 30, 24, 40, METAL_DARK)
    door.rect(22, 31, 23, 39, shade(METAL, 1.4))
    door.rect(6, 44, 14, 48, (150, 140, 110))  # the name card holder
    door.rect(7, 45, 13, 47, (110, 100, 80))
    out["props/locker_door"] = door
    inside = Canvas(28, 66)
    inside.rect(0, 0, 28, 66, (16, 18, 16))
    inside.rect(0, 14, 28, 16, shade(PAINT_GREEN, 0.6))
    inside.rect(12, 18, 16, 21, METAL)  # coat hook
    inside.rect(13, 21, 14, 24, METAL)
    for y in range(66):
        inside.rect(0, y, 2, y + 1, (6, 6, 6))
    inside.grime(r, 0.2, 0.6)
    out["props/locker_inside"] = inside
    return out


def lamps():
    out = {}
    for on in (False, True):
        tag = "on" if on else "off"
        bulb = LAMP if on else LAMP_OFF
        c = Canvas(40, 12)
        metal(c, rng_for("ceil"), 0, 0, 40, 5, METAL_DARK, rust=0.4, rivets=False)
        c.rect(3, 5, 37, 9, bulb)
        c.rect(3, 9, 37, 10, shade(METAL_DARK, 0.8))
        if on:
            c.rect(4, 6, 36, 7, (255, 246, 220))
            c.glow(20, 8, 20, LAMP_GLOW, 0.35)
        out["props/lamp_ceiling_" + tag] = c
        w = Canvas(16, 20)
        w.rect(6, 0, 10, 4, METAL_DARK)
        w.poly([(2, 8), (14, 8), (11, 16), (5, 16)], shade(RUST, 0.7))
        w.rect(4, 4, 12, 8, METAL)
        w.circle(8, 13, 3, bulb)
        if on:
            w.glow(8, 14, 8, LAMP_GLOW, 0.5)
        out["props/lamp_wall_" + tag] = w
        h = Canvas(28, 48)
        h.rect(13, 0, 15, 30, (24, 24, 26))
        h.poly([(4, 40), (24, 40), (19, 30), (9, 30)], METAL_DARK)
        h.poly([(5, 39), (23, 39), (19, 31), (9, 31)], shade(METAL, 0.9))
        h.rect(9, 30, 19, 31, shade(METAL, 1.5))
        h.ellipse(14, 41, 4, 3, bulb)
        if on:
            h.glow(14, 42, 13, LAMP_GLOW, 0.55)
        out["props/lamp_hanging_" + tag] = h
        e = Canvas(16, 12)
        e.rect(0, 0, 16, 3, METAL_DARK)
        e.ellipse(8, 7, 6, 4, (200, 40, 30) if on else (70, 24, 20))
        for x in (4, 8, 12):
            e.rect(x, 3, x + 1, 11, (30, 30, 30))
        if on:
            e.glow(8, 7, 8, (255, 60, 40), 0.6)
        out["props/lamp_emergency_" + tag] = e
        s = Canvas(10, 14)
        bevel(s, 0, 0, 10, 14, (170, 160, 136))
        s.rect(3, 3, 7, 11, (60, 56, 50))
        s.rect(4, 3 if on else 7, 6, 7 if on else 11, (220, 214, 196))
        out["props/light_switch_" + tag] = s
    return out


def telephone():
    out = {}
    base = Canvas(28, 16)
    base.poly([(2, 15), (26, 15), (22, 4), (6, 4)], (22, 20, 20))
    base.poly([(3, 14), (25, 14), (21, 5), (7, 5)], (40, 36, 34))
    base.circle(14, 10, 4.5, (170, 160, 140))
    base.circle(14, 10, 3.2, (40, 36, 34))
    for k in range(10):
        a = math.radians(30 + k * 28)
        base.set(int(14 + math.cos(a) * 3.8), int(10 + math.sin(a) * 3.8), (10, 10, 10))
    base.rect(5, 2, 8, 5, (30, 28, 26))
    base.rect(20, 2, 23, 5, (30, 28, 26))
    base.rim(0, -1, (140, 120, 100), 0.6)
    out["props/telephone_base"] = base
    rec = Canvas(28, 8)
    rec.capsule(4, 4, 24, 4, 1.8, (40, 36, 34))
    rec.ellipse(4, 4, 3.5, 3, (40, 36, 34))
    rec.ellipse(24, 4, 3.5, 3, (40, 36, 34))
    rec.rim(0, -1, (160, 140, 110), 0.7)
    out["props/telephone_receiver"] = rec
    return out


def items():
    out = {}
    b = Canvas(10, 16)
    b.rect(3, 0, 7, 2, (170, 170, 160))
    bevel(b, 1, 2, 9, 16, (40, 40, 44))
    b.rect(2, 5, 8, 11, (200, 150, 40))
    b.rect(4, 6, 6, 10, (40, 30, 10))
    b.rect(3, 7, 7, 9, (40, 30, 10))
    out["items/battery"] = b
    w = Canvas(18, 16)
    for k, col in enumerate(((196, 44, 36), (56, 104, 196), (60, 170, 80), (222, 190, 48))):
        w.ellipse(9, 8 - k * 0.5, 7 - k * 0.4, 5 - k * 0.3, col)
        w.erase_ellipse(9, 8 - k * 0.5, 5.6 - k * 0.4, 3.6 - k * 0.3)
    w.capsule(14, 10, 17, 14, 0.8, (196, 44, 36))
    out["items/wires"] = w
    cb = Canvas(28, 10)
    cb.capsule(3, 6, 24, 4, 1.3, (110, 30, 26))
    cb.capsule(24, 4, 26, 1, 1.1, (110, 30, 26))
    cb.capsule(3, 6, 1, 8, 1.0, (110, 30, 26))
    cb.rim(0, -1, (220, 160, 140), 0.6)
    out["items/crowbar"] = cb
    h = Canvas(18, 16)
    skin = (176, 150, 130)
    h.ellipse(7, 10, 5, 4, skin)
    for k, (ax, ay) in enumerate(((16, 4), (17, 7), (16, 10), (14, 13))):
        h.capsule(9, 8 + k * 1.3, ax, ay + 0.5, 1.1, shade(skin, 0.95 - k * 0.04))
    h.capsule(5, 7, 7, 2, 1.2, skin)
    h.rect(0, 8, 3, 13, (120, 30, 28))  # the wrist: cut, not pretty
    h.rim(0, -1, (230, 210, 190), 0.5)
    h.grime(rng_for("hand"), 0.15, 0.8)
    out["items/marlows_hand"] = h
    for name, col in (("key_brass", (190, 150, 60)), ("key_iron", (130, 134, 140))):
        k = Canvas(16, 8)
        k.circle(4, 4, 3.5, col)
        k.erase_ellipse(4, 4, 1.5, 1.5)
        k.rect(7, 3, 15, 5, col)
        k.rect(11, 5, 12, 7, col)
        k.rect(13, 5, 15, 7, col)
        k.rim(0, -1, shade(col, 1.5), 0.7)
        out["items/" + name] = k
    fl = Canvas(18, 8)
    fl.rect(1, 2, 12, 6, (36, 36, 40))
    fl.poly([(12, 1), (17, 0), (17, 8), (12, 7)], (60, 60, 66))
    fl.rect(16, 1, 17, 7, (210, 210, 180))
    fl.rect(5, 1, 7, 2, (140, 40, 30))
    fl.rim(0, -1, (180, 170, 150), 0.6)
    out["items/flashlight"] = fl
    return out


def crate_ladder_planks():
    out = {}
    r = rng_for("crate")
    # A big storage crate, two units a side: the player pulls itself up onto it.
    c = Canvas(64, 64)
    wood(c, r, 0, 0, 64, 64, WOOD)
    for y in (0, 16, 32, 48):
        wood(c, r, 0, y, 64, y + 16, shade(WOOD, 0.95 + r.random() * 0.1))
        c.rect(0, y, 64, y + 1, shade(WOOD, 0.45))
    c.frame(0, 0, 64, 64, WOOD_DARK, 5)
    c.capsule(6, 58, 58, 6, 2.5, WOOD_DARK)
    c.rect(24, 25, 40, 37, (40, 34, 26))  # stencil mark
    c.rect(26, 27, 38, 35, shade(WOOD, 0.8))
    for x, y in ((8, 8), (55, 8), (8, 55), (55, 55)):  # nail heads in the corners
        c.rect(x, y, x + 2, y + 2, (120, 116, 108))
    out["props/crate"] = c
    lad = Canvas(22, 32)
    lad.rect(1, 0, 4, 32, METAL)
    lad.rect(18, 0, 21, 32, METAL)
    lad.rect(1, 0, 2, 32, shade(METAL, 1.4))
    lad.rect(18, 0, 19, 32, shade(METAL, 1.4))
    for y in (6, 22):
        lad.rect(4, y, 18, y + 2, shade(METAL, 0.9))
        lad.rect(4, y, 18, y + 1, shade(METAL, 1.3))
    lad.grime(rng_for("ladder"), 0.12, 0.7)
    out["props/ladder"] = lad
    for i in range(3):
        r = rng_for("plank%d" % i)
        p = Canvas(80, 12)
        wood(p, r, 0, 1, 80, 11, shade(WOOD, 0.85 + i * 0.1))
        p.rect(0, 1, 2 + i, 11, (0, 0, 0, 0))  # splintered ends
        p.rect(78 - i, 1, 80, 6, (0, 0, 0, 0))
        for nx in (8, 72):
            p.rect(nx, 5, nx + 2, 7, (150, 150, 150))
        out["props/plank_%d" % i] = p
    return out


def elevator():
    out = {}
    r = rng_for("elevator")
    f = Canvas(64, 88)
    metal(f, r, 0, 0, 64, 88, METAL_DARK, rust=0.5)
    f.rect(6, 12, 58, 88, (6, 6, 8))
    bevel(f, 22, 2, 42, 10, (30, 30, 30))
    for k in range(5):
        f.rect(24 + k * 4, 4, 26 + k * 4, 8, (70, 40, 20) if k != 2 else (200, 120, 40))
    out["props/elevator_frame"] = f
    for side in ("left", "right"):
        d = Canvas(26, 76)
        metal(d, r, 0, 0, 26, 76, METAL, rust=0.5, rivets=False)
        for y in range(4, 72, 3):
            d.rect(3, y, 23, y + 1, shade(METAL, 0.85))
        edge = 25 if side == "left" else 0
        d.rect(edge, 0, edge + 1, 76, INK)
        out["props/elevator_door_" + side] = d
    car = Canvas(52, 76)
    car.rect(0, 0, 52, 76, (30, 28, 24))
    wood(car, r, 0, 30, 52, 66, (60, 46, 34))
    car.rect(0, 66, 52, 76, (24, 22, 20))
    car.rect(4, 2, 48, 4, (255, 230, 180))
    car.glow(26, 4, 30, LAMP_GLOW, 0.25)
    car.rect(0, 26, 52, 28, shade(METAL, 1.2))  # hand rail
    car.rect(44, 36, 50, 54, METAL_DARK)
    for k in range(4):
        car.circle(47, 39 + k * 4, 1.2, (200, 170, 90))
    car.grime(r, 0.12, 0.7)
    out["props/elevator_car"] = car
    return out


def furniture():
    """Set dressing for the rooms: a desk, a chair, a filing cabinet, a water drop, and the
    glowing spot of the hidden part of the level."""
    out = {}
    r = rng_for("desk")
    d = Canvas(64, 30)
    wood(d, r, 0, 0, 64, 4, WOOD)
    metal(d, r, 2, 4, 22, 30, METAL_DARK, rust=0.4)
    for y in (8, 16, 24):
        d.rect(9, y, 15, y + 1, shade(METAL, 1.3))
    d.rect(58, 4, 61, 30, METAL_DARK)
    out["props/desk"] = d
    ch = Canvas(20, 32)
    ch.rect(2, 0, 5, 20, (40, 36, 34))
    ch.rect(2, 16, 16, 20, (50, 44, 40))
    ch.rect(8, 20, 10, 28, METAL_DARK)
    ch.rect(2, 28, 17, 30, METAL_DARK)
    ch.rim(1, -1, (160, 130, 100), 0.5)
    out["props/chair"] = ch
    fc = Canvas(24, 48)
    metal(fc, r, 0, 0, 24, 48, (92, 90, 82), rust=0.6)
    for y in (4, 19, 34):
        fc.frame(2, y, 22, y + 12, shade((92, 90, 82), 0.6))
        fc.rect(9, y + 4, 15, y + 6, shade(METAL, 1.4))
    out["props/filing_cabinet"] = fc
    drop = Canvas(4, 6)
    drop.poly([(2, 0), (4, 4), (2, 6), (0, 4)], (150, 180, 200, 200))
    drop.set(1, 3, (230, 240, 255))
    out["props/water_drop"] = drop
    g = Canvas(32, 32)
    g.glow(16, 16, 16, (150, 180, 255), 0.8)
    g.glow(16, 16, 6, (230, 240, 255), 0.9)
    out["props/glowing_spot"] = g
    out.update(_storage())
    return out


def _storage():
    """The storage room: a tall steel shelf whose top is a ledge (3.5 x 4 units), and the
    posts under the mezzanine."""
    out = {}
    r = rng_for("shelf")
    sh = Canvas(112, 128)
    for x0 in (0, 104):  # uprights
        metal(sh, r, x0, 0, x0 + 8, 128, METAL_DARK, rust=0.5)
    for y in (0, 32, 64, 96):  # boards; the top one is what the player stands on
        metal(sh, r, 0, y, 112, y + 5, METAL, rust=0.3)
        sh.rect(0, y, 112, y + 1, shade(METAL, 1.4))
    boxes = [(10, 52, 64, 96, (120, 96, 64)), (56, 78, 74, 96, (104, 84, 58)), (80, 100, 80, 96, (132, 108, 72)),
             (12, 40, 44, 64, (110, 90, 60)), (60, 98, 48, 64, (96, 78, 56)), (20, 70, 114, 128, (116, 92, 62))]
    for x0, x1, y0, y1, col in boxes:
        sh.rect(x0, y0, x1, y1, col)
        sh.rect(x0, y0, x1, y0 + 1, shade(col, 1.3))
        sh.rect((x0 + x1) // 2 - 2, y0, (x0 + x1) // 2 + 2, y0 + (y1 - y0) // 2, shade(col, 0.75))  # tape
    sh.grime(r, 0.1, 0.6)
    out["props/shelf"] = sh
    post = Canvas(8, 144)
    metal(post, r, 0, 0, 8, 144, METAL_DARK, rust=0.6)
    post.rect(1, 0, 2, 144, shade(METAL, 1.3))
    out["props/post"] = post
    return out


def all_sprites():
    out = {}
    for fn in (doors, lockers, lamps, telephone, items, crate_ladder_planks, elevator, furniture):
        out.update(fn())
    return out


