"""The player, the creature, the shadow entity, the watching eyes and the jump-scare face."""

import math
import random

from canvas import Canvas
import figure
from figure import pose

PLAYER_W, PLAYER_H = 48, 64          # pivot at the feet: (24, 63)
LEDGE_W, LEDGE_H = 64, 128           # pivot at the feet before the pull: (20, 127)
CREATURE_W, CREATURE_H = 80, 96      # pivot at the feet: (40, 95)
SHADOW_W, SHADOW_H = 48, 96          # pivot at the feet: (24, 95)

PLAYER = figure.Body(thigh=12, shin=12, torso=18, upper=10, fore=10, head=5.0, hip_w=8,
                     shoulder_w=11, limb_r=2.4, colour=(30, 32, 40), rim=(196, 168, 120))
CREATURE = figure.Body(thigh=17, shin=19, torso=26, upper=19, fore=19, head=5.5, hip_w=7,
                       shoulder_w=13, limb_r=2.0, colour=(14, 12, 13), rim=(150, 120, 110),
                       head_shape=(0.85, 1.45), foot=6.0)
SHADOW = figure.Body(thigh=17, shin=18, torso=25, upper=16, fore=17, head=5.5, hip_w=8,
                     shoulder_w=15, limb_r=2.4, colour=(6, 4, 10), rim=(60, 40, 80),
                     head_shape=(0.9, 1.3))
SHADOW_POSE = dict(lean=6, head=14, arm_b=(-14, 8), arm_f=(16, 14), leg_b=(-8, 0), leg_f=(8, 0))


def _player(p, extra=None):
    c = Canvas(PLAYER_W, PLAYER_H)
    j = figure.draw(c, PLAYER, p, PLAYER_W // 2, PLAYER_H - 1, mouth=_player_face)
    if extra:
        extra(c, j)
    return c


def _player_face(c, j):
    # The only colour on the silhouette: a pale face edge toward the way the player looks.
    hx, hy = j["head"]
    c.rect(int(hx) + 2, int(hy) - 1, int(hx) + 4, int(hy) + 3, (120, 104, 92))
    c.set(int(hx) + 3, int(hy), (40, 34, 32))


def player_frames():
    out = {}
    for i in range(4):
        b = math.sin(i / 4 * 2 * math.pi)
        out["player/idle_%d" % i] = _player(pose(hip=(0, 0), lean=2 + b, head=3 - b,
                                                  arm_b=(-4, 6 + b * 2), arm_f=(6, 10 - b * 2),
                                                  leg_b=(-4, 1), leg_f=(5, 2)))
    # Eight-frame walk; frames 0 and 4 are the footfalls (heel down, legs apart).
    for i in range(8):
        ph = i / 8 * 2 * math.pi
        s = math.cos(ph)
        lift = max(0.0, math.sin(ph)) * 30
        lift_b = max(0.0, -math.sin(ph)) * 30
        bob = -abs(s) * 1.5 + 1.5
        out["player/walk_%d" % i] = _player(pose(hip=(0, -1.0 + bob), lean=6, head=-2,
                                                  leg_f=(24 * s + lift * 0.3, 4 + lift),
                                                  leg_b=(-24 * s + lift_b * 0.3, 4 + lift_b),
                                                  arm_f=(-22 * s, 14), arm_b=(22 * s, 14)))
    knees = [pose(lean=4, head=4, arm_b=(-4, 8), arm_f=(8, 10), leg_b=(-4, 1), leg_f=(5, 2)),
             pose(hip=(0, -2), lean=14, head=20, arm_b=(10, 30), arm_f=(20, 40), leg_b=(-6, 10), leg_f=(12, 14)),
             pose(hip=(0, -8), lean=20, head=30, arm_b=(20, 50), arm_f=(40, 60), leg_b=(10, 60), leg_f=(40, 70)),
             pose(hip=(-2, -13), lean=10, head=40, arm_b=(10, 20), arm_f=(20, 30), leg_b=(60, 150), leg_f=(70, 150)),
             pose(hip=(-2, -14), lean=28, head=55, arm_b=(2, 4), arm_f=(6, 6), leg_b=(75, 165), leg_f=(82, 165))]
    for i, p in enumerate(knees):
        out["player/fall_on_knees_%d" % i] = _player(p)
    for i in range(4):
        up = i % 2 == 0
        out["player/ladder_climb_%d" % i] = _player(pose(
            hip=(2, 1 if up else 0), lean=4, head=-8,
            arm_f=(150 if up else 120, -40 if up else -10), arm_b=(120 if up else 150, -10 if up else -40),
            leg_f=(50 if up else 10, 80 if up else 20), leg_b=(10 if up else 50, 20 if up else 80)))
    caught = [pose(lean=-10, head=-12, arm_b=(-20, 40), arm_f=(10, 60), leg_b=(-10, 2), leg_f=(10, 4)),
              pose(hip=(-2, 0), lean=-18, head=-20, arm_b=(150, 40), arm_f=(140, 60), leg_b=(-16, 6), leg_f=(14, 10)),
              pose(hip=(-3, 2), lean=-26, head=-30, arm_b=(170, 10), arm_f=(160, 20), leg_b=(-20, 30), leg_f=(30, 40)),
              pose(hip=(-4, -6), lean=-40, head=-20, arm_b=(120, 30), arm_f=(100, 40), leg_b=(30, 60), leg_f=(60, 50)),
              pose(hip=(-8, -22), lean=-35, head=45, arm_b=(20, 10), arm_f=(40, 10), leg_b=(85, 10), leg_f=(95, 20))]
    for i, p in enumerate(caught):
        out["player/caught_%d" % i] = _player(p)
    out.update(_ledge_frames())
    return out


def _ledge_frames():
    """From reaching up to the ledge (hands at its edge, 64 px = 2 units above the feet) to
    standing on it 16 px further on."""
    steps = [  # (pivot dx, feet height above pivot, pose)
        (0, 0, pose(lean=-4, head=-10, arm_b=(178, 4), arm_f=(176, 6), leg_b=(-4, 6), leg_f=(4, 10))),
        (2, 11, pose(lean=4, head=-6, arm_b=(170, 80), arm_f=(168, 84), leg_b=(10, 40), leg_f=(30, 60))),
        (6, 27, pose(lean=30, head=10, arm_b=(120, 80), arm_f=(110, 90), leg_b=(20, 70), leg_f=(60, 90))),
        (10, 46, pose(lean=48, head=10, arm_b=(30, 10), arm_f=(20, 20), leg_b=(40, 120), leg_f=(90, 120))),
        (14, 64, pose(hip=(0, -8), lean=30, head=0, arm_b=(10, 20), arm_f=(20, 30), leg_b=(10, 70), leg_f=(60, 100))),
        (16, 64, pose(lean=3, head=2, arm_b=(-4, 6), arm_f=(6, 10), leg_b=(-4, 1), leg_f=(5, 2))),
    ]
    out = {}
    for i, (dx, h, p) in enumerate(steps):
        c = Canvas(LEDGE_W, LEDGE_H)
        figure.draw(c, PLAYER, p, 20 + dx, LEDGE_H - 1 - h, mouth=_player_face)
        out["player/ledge_climb_%d" % i] = c
    return out


def _creature_head(c, j, jaw, glow=1.0):
    hx, hy = j["head"]
    # Open jaw: a dark gash with a few pale teeth.
    if jaw > 0:
        c.poly([(hx + 1, hy + 3), (hx + 6 + jaw * 0.5, hy + 2), (hx + 5, hy + 5 + jaw)], (40, 6, 8))
        for k in range(3):
            c.set(int(hx + 2 + k * 1.5), int(hy + 3), (210, 200, 180))
    c.circle(hx + 2.5, hy - 2, 1.2, (255, 238, 200), glow)
    c.glow(hx + 2.5, hy - 2, 4, (255, 220, 170), 0.5 * glow)


def _creature(p, jaw=0.0):
    c = Canvas(CREATURE_W, CREATURE_H)
    figure.draw(c, CREATURE, p, CREATURE_W // 2, CREATURE_H - 1,
                mouth=lambda cv, j: _creature_head(cv, j, jaw))
    return c


def creature_frames():
    out = {}
    for i in range(6):
        ph = i / 6 * 2 * math.pi
        s = math.cos(ph)
        out["creature/move_%d" % i] = _creature(pose(
            hip=(0, -3 + abs(s) * 2), lean=32 + s * 3, head=40,
            leg_f=(30 * s + 10, 20 + max(0, math.sin(ph)) * 40),
            leg_b=(-30 * s + 10, 20 + max(0, -math.sin(ph)) * 40),
            arm_f=(20 - 25 * s, 10), arm_b=(20 + 25 * s, 12)))
    for i in range(4):
        t = [0.0, 0.6, 1.0, 0.7][i]
        out["creature/growl_%d" % i] = _creature(pose(
            hip=(0, -4), lean=38 + t * 6, head=50 + t * 10, leg_f=(25, 30), leg_b=(-10, 25),
            arm_f=(30 + t * 20, 30), arm_b=(10 + t * 10, 20)), jaw=1 + t * 3)
    for i in range(4):
        t = [0.3, 0.8, 1.0, 1.0][i]
        out["creature/roar_%d" % i] = _creature(pose(
            hip=(0, -2), lean=30 - t * 40, head=20 - t * 50, leg_f=(25, 20), leg_b=(-15, 15),
            arm_f=(70 + t * 40, -10 - t * 20), arm_b=(-40 - t * 50, 20), hand_open=True), jaw=2 + t * 4)
    return out


def shadow_frames():
    """The shadow entity: a tall figure of smoke whose edges waver from frame to frame. It is
    drawn unlit, so it must carry its own light: a cold rim along its edges and two pale eyes
    with a halo, which is what the player sees of it in the dark."""
    out = {}
    for i in range(4):
        rng = random.Random(500 + i)
        base = Canvas(SHADOW_W, SHADOW_H)
        sway = math.sin(i / 4 * 2 * math.pi) * 3
        stance = pose(**dict(SHADOW_POSE, lean=SHADOW_POSE["lean"] + sway))
        figure.draw(base, SHADOW, stance, SHADOW_W // 2, SHADOW_H - 1)
        j = figure.joints(SHADOW, stance, SHADOW_W // 2, SHADOW_H - 1)
        c = Canvas(SHADOW_W, SHADOW_H)
        for y in range(SHADOW_H):
            for x in range(SHADOW_W):
                if base.get(x, y)[3]:
                    c.set(x, y, (8, 6, 14, 240))
        # Long fingers hanging from both hands, past where a man's would end.
        for hand in ("hand_b", "hand_f"):
            if hand in j:
                hx, hy = j[hand]
                for k in (-1.5, 0, 1.5):
                    c.capsule(hx + k * 0.6, hy, hx + k, hy + 6 + abs(k), 0.6, (8, 6, 14))
        # Smoke: soft blots along the edge, drifting upward; fade toward the feet.
        for _ in range(220):
            x = rng.random() * SHADOW_W
            y = rng.random() * SHADOW_H
            if base.get(int(x + rng.random() * 6 - 3), int(y + 4))[3]:
                c.circle(x, y - rng.random() * 4, 1 + rng.random() * 2.5, (22, 16, 34), 0.35)
        # A cold rim, stronger on the side it leans toward and over the head and shoulders.
        c.rim(1, 0, (104, 98, 138), 0.6)
        c.rim(-1, 0, (78, 72, 108), 0.4)
        c.rim(0, -1, (120, 114, 156), 0.7)
        for y in range(SHADOW_H - 18, SHADOW_H):
            f = (SHADOW_H - y) / 18
            for x in range(SHADOW_W):
                px = c.px[y * SHADOW_W + x]
                px[3] = int(px[3] * f)
        hx, hy = j["head"]
        for ex in (-2, 2):
            c.glow(hx + ex + 1, hy - 1, 4.5, (200, 196, 255), 0.55)
        for ex in (-2, 2):
            c.circle(hx + ex + 1, hy - 1, 0.9, (238, 236, 255), 0.8 + 0.05 * i)
        # A thin grin, barely there.
        c.line(hx - 1, hy + 2.5, hx + 3, hy + 2, (96, 84, 120), 0.6)
        out["shadow/figure_%d" % i] = c
    return out


def eyes_sprites():
    out = {}
    eyes = Canvas(32, 12)
    for ex in (8, 24):
        eyes.glow(ex, 6, 7, (230, 200, 120), 0.35)
        eyes.poly([(ex - 5, 6), (ex, 3), (ex + 5, 6), (ex, 9)], (236, 224, 170))
        eyes.poly([(ex - 4, 6), (ex, 4), (ex + 4, 6), (ex, 8)], (255, 246, 200))
    out["eyes/eyes"] = eyes
    pupil = Canvas(4, 4)
    pupil.circle(2, 2, 2, (10, 6, 4))
    pupil.set(1, 1, (90, 60, 40))
    out["eyes/pupil"] = pupil
    return out


def scare_frames():
    """The jump scare's face: a gaunt grey face with black sockets and a mouth torn open,
    rushing at the camera over three frames (farther, nearer, filling the view)."""
    out = {}
    for i, s in enumerate((0.6, 0.85, 1.08)):
        rng = random.Random(900 + i)
        c = Canvas(128, 128)
        cx, cy = 64, 60
        gape = (0.5, 0.8, 1.0)[i]
        # Smoke around the head, then the skull: long, hollow-cheeked, pale where it is lit.
        for _ in range(60):
            a = rng.random() * 2 * math.pi
            r = (44 + rng.random() * 16) * s
            c.circle(cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r, (4 + rng.random() * 6) * s, (10, 8, 14), 0.5)
        c.ellipse(cx, cy + 4 * s, 38 * s, 58 * s, (22, 18, 22))
        c.ellipse(cx, cy, 33 * s, 50 * s, (92, 86, 84))
        c.ellipse(cx, cy - 10 * s, 28 * s, 34 * s, (148, 140, 134))
        for ex in (-1, 1):
            c.ellipse(cx + ex * 24 * s, cy + 14 * s, 6 * s, 15 * s, (44, 38, 40), 0.8)   # sunken cheeks
        c.line(cx - 6 * s, cy - 40 * s, cx - 2 * s, cy - 22 * s, (60, 52, 52), 0.8)  # cracks
        c.line(cx + 9 * s, cy - 36 * s, cx + 5 * s, cy - 26 * s, (60, 52, 52), 0.8)
        for ex in (-1, 1):
            ox, oy = cx + ex * 13 * s, cy - 12 * s
            c.ellipse(ox, oy, 10 * s, 12 * s, (40, 30, 32))
            c.ellipse(ox, oy + 1 * s, 8 * s, 10 * s, (2, 0, 2))
            c.glow(ox, oy, 9 * s, (255, 150, 110), 0.6)
            c.circle(ox, oy, 1.8 * s, (255, 246, 225))
        c.poly([(cx - 3 * s, cy + 2 * s), (cx, cy - 6 * s), (cx + 3 * s, cy + 2 * s)], (30, 24, 26))
        # The mouth: a tall black howl, ringed by thin teeth, stretched further each frame.
        mw, mh = (10 + 5 * gape) * s, (12 + 18 * gape) * s
        my = cy + 22 * s + mh * 0.3
        c.ellipse(cx, my, mw + 2 * s, mh + 2 * s, (40, 20, 22))
        c.ellipse(cx, my, mw, mh, (6, 0, 2))
        for k in range(-4, 5):
            tx = cx + k * mw / 4.6
            edge = math.sqrt(max(0.0, 1 - (k / 4.6) ** 2))
            top, bottom = my - mh * edge, my + mh * edge
            c.poly([(tx - 1.2 * s, top), (tx + 1.2 * s, top), (tx, top + 5 * s)], (214, 204, 176))
            c.poly([(tx - 1.2 * s, bottom), (tx + 1.2 * s, bottom), (tx, bottom - 4 * s)], (190, 180, 150))
        c.grime(rng, 0.3, 0.55)
        c.rim(0, -1, (230, 220, 210), 0.5)
        out["shadow/scare_%d" % i] = c
    return out


def all_sprites():
    out = {}
    out.update(player_frames())
    out.update(creature_frames())
    out.update(shadow_frames())
    out.update(scare_frames())
    out.update(eyes_sprites())
    return out

