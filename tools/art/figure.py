"""Posable silhouettes: a figure is a few capsules placed by joint angles, so every frame of an
animation keeps the same proportions. Angles are degrees from straight down, positive toward
the way the figure faces (right)."""

import math

from canvas import shade


def _dir(deg):
    r = math.radians(deg)
    return math.sin(r), math.cos(r)


class Body:
    """Lengths and thicknesses in pixels."""

    def __init__(self, thigh, shin, torso, upper, fore, head, hip_w, shoulder_w, limb_r,
                 colour, rim, head_shape=(1.0, 1.0), foot=4.0):
        self.thigh, self.shin, self.torso = thigh, shin, torso
        self.upper, self.fore, self.head = upper, fore, head
        self.hip_w, self.shoulder_w, self.limb_r = hip_w, shoulder_w, limb_r
        self.colour, self.rim = colour, rim
        self.head_shape = head_shape
        self.foot = foot


def pose(hip=(0.0, 0.0), lean=0.0, head=0.0, arm_b=(0.0, 0.0), arm_f=(0.0, 0.0),
         leg_b=(0.0, 0.0), leg_f=(0.0, 0.0), hand_open=False, jaw=0.0):
    """hip: offset of the hip from its standing place; lean: torso angle from upright;
    arms: (shoulder, elbow bend); legs: (hip, knee bend)."""
    return dict(hip=hip, lean=lean, head=head, arm_b=arm_b, arm_f=arm_f, leg_b=leg_b,
                leg_f=leg_f, hand_open=hand_open, jaw=jaw)


def joints(body, p, px, py):
    """Forward kinematics; returns the named points."""
    stand = body.thigh + body.shin
    hx, hy = px + p["hip"][0], py - stand - p["hip"][1]
    lean = math.radians(p["lean"])
    nx, ny = hx + math.sin(lean) * body.torso, hy - math.cos(lean) * body.torso
    out = {"hip": (hx, hy), "neck": (nx, ny)}
    tilt = math.radians(p["lean"] + p["head"])
    out["head"] = (nx + math.sin(tilt) * body.head * 0.9, ny - math.cos(tilt) * body.head * 0.9)
    sx, sy = hx + math.sin(lean) * (body.torso - 2), hy - math.cos(lean) * (body.torso - 2)
    for side in ("b", "f"):
        s, e = p["arm_" + side]
        d1 = _dir(s + p["lean"] * 0.3)
        ex, ey = sx + d1[0] * body.upper, sy + d1[1] * body.upper
        d2 = _dir(s + e + p["lean"] * 0.3)
        out["shoulder"] = (sx, sy)
        out["elbow_" + side] = (ex, ey)
        out["hand_" + side] = (ex + d2[0] * body.fore, ey + d2[1] * body.fore)
        h, k = p["leg_" + side]
        d1 = _dir(h)
        kx, ky = hx + d1[0] * body.thigh, hy + d1[1] * body.thigh
        d2 = _dir(h - k)
        out["knee_" + side] = (kx, ky)
        out["foot_" + side] = (kx + d2[0] * body.shin, ky + d2[1] * body.shin)
        out["toe_" + side] = (h - k)
    return out


def draw(canvas, body, p, px, py, mouth=None):
    """Draws the figure with its far limbs a shade darker, then lights its edge."""
    j = joints(body, p, px, py)
    far = shade(body.colour, 0.6)
    near = body.colour
    r = body.limb_r

    def leg(side, c):
        hx, hy = j["hip"]
        kx, ky = j["knee_" + side]
        fx, fy = j["foot_" + side]
        canvas.capsule(hx, hy, kx, ky, r * 1.25, c)
        canvas.capsule(kx, ky, fx, fy, r, c)
        a = math.radians(j["toe_" + side] + 90)
        canvas.capsule(fx, fy, fx + math.sin(a) * body.foot, fy + math.cos(a) * body.foot * 0.3 + 0.5, r * 0.8, c)

    def arm(side, c):
        sx, sy = j["shoulder"]
        ex, ey = j["elbow_" + side]
        hx, hy = j["hand_" + side]
        canvas.capsule(sx, sy, ex, ey, r * 0.95, c)
        canvas.capsule(ex, ey, hx, hy, r * 0.8, c)
        canvas.circle(hx, hy, r * (1.1 if p["hand_open"] else 0.9), c)

    leg("b", far)
    arm("b", far)
    hx, hy = j["hip"]
    nx, ny = j["neck"]
    lean = math.radians(p["lean"])
    ox, oy = math.cos(lean), math.sin(lean)
    canvas.poly([(hx - ox * body.hip_w / 2, hy - oy * body.hip_w / 2),
                 (hx + ox * body.hip_w / 2, hy + oy * body.hip_w / 2),
                 (nx + ox * body.shoulder_w / 2, ny + oy * body.shoulder_w / 2),
                 (nx - ox * body.shoulder_w / 2, ny - oy * body.shoulder_w / 2)], near)
    canvas.capsule(hx, hy, nx, ny, body.hip_w / 2, near)
    cx, cy = j["head"]
    canvas.ellipse(cx, cy, body.head * body.head_shape[0], body.head * body.head_shape[1], near)
    leg("f", near)
    arm("f", near)
    if mouth:
        mouth(canvas, j)
    canvas.rim(1, -1, body.rim, 0.55)
    canvas.rim(0, -1, body.rim, 0.35)
    return j

