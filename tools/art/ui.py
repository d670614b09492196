"""Interface pieces: prompt icons, inventory slots, slider, drop-down, buttons, the loading
indicator and the title logo (the title face from fonts.json, worn down by hand)."""

import math
import subprocess

from canvas import Canvas, mix, shade
from materials import LAMP, LAMP_GLOW
from props import rng_for

FRAME = (120, 110, 92)
FILL = (20, 19, 18, 220)
HOVER = (44, 40, 34, 235)

# 5x7 letters for the key caps.
GLYPH_E = ["#####", "#....", "#....", "####.", "#....", "#....", "#####"]
GLYPH_F = ["#####", "#....", "#....", "####.", "#....", "#....", "#...."]


def _glyph(c, rows, ox, oy, col):
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                c.set(ox + x, oy + y, col)


def _panel(w, h, fill, frame):
    c = Canvas(w, h)
    c.rect(1, 1, w - 1, h - 1, fill)
    c.frame(0, 0, w, h, shade(frame, 0.55))
    c.frame(1, 1, w - 1, h - 1, frame)
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        c.set(x, y, (0, 0, 0, 0))
    return c


def _pad(lit, lit_at):
    """Four face buttons, the one to press lit."""
    pad = Canvas(24, 24)
    for name, (cx, cy) in (("north", (12, 5)), ("east", (19, 12)), ("south", (12, 19)), ("west", (5, 12))):
        pad.circle(cx, cy, 4.2, (200, 192, 176))
        if name != lit:
            pad.circle(cx, cy, 3.0, (24, 22, 20))
    pad.circle(lit_at[0], lit_at[1], 3.0, (236, 228, 210))
    pad.glow(lit_at[0], lit_at[1], 7, LAMP, 0.35)
    return pad


def _key(glyph):
    key = Canvas(24, 24)
    key.rect(2, 3, 22, 23, (30, 28, 26))
    key.rect(3, 2, 21, 20, (214, 204, 184))
    key.rect(4, 3, 20, 18, (236, 228, 210))
    _glyph(key, glyph, 10, 7, (26, 24, 22))
    return key


def prompts():
    out = {}
    out["ui/prompt_key_e"] = _key(GLYPH_E)
    out["ui/prompt_key_f"] = _key(GLYPH_F)
    # The space bar: a wide cap with a bar glyph, for the ledge pull.
    space = Canvas(40, 24)
    space.rect(2, 3, 38, 23, (30, 28, 26))
    space.rect(3, 2, 37, 20, (214, 204, 184))
    space.rect(4, 3, 36, 18, (236, 228, 210))
    space.rect(11, 12, 29, 14, (26, 24, 22))
    space.rect(11, 9, 12, 14, (26, 24, 22))
    space.rect(28, 9, 29, 14, (26, 24, 22))
    out["ui/prompt_key_space"] = space
    out["ui/prompt_pad_west"] = _pad("west", (5, 12))
    out["ui/prompt_pad_south"] = _pad("south", (12, 19))
    out["ui/prompt_pad_north"] = _pad("north", (12, 5))
    return out


def battery():
    """The HUD's battery: a worn casing with its terminal nub; the charge bar is drawn over
    the dark inside by the game."""
    c = Canvas(48, 24)
    c.rect(0, 2, 44, 22, shade(FRAME, 0.45))
    c.rect(1, 3, 43, 21, (200, 190, 168))
    c.rect(3, 5, 41, 19, (14, 13, 12, 235))
    c.rect(44, 8, 47, 16, (200, 190, 168))
    c.rect(44, 9, 46, 15, shade(FRAME, 0.8))
    return {"ui/battery": c}


def widgets():
    out = {}
    out["ui/inventory_slot"] = _panel(40, 40, FILL, FRAME)
    sel = _panel(40, 40, HOVER, LAMP)
    sel.glow(20, 20, 24, LAMP_GLOW, 0.12)
    out["ui/inventory_slot_selected"] = sel
    track = Canvas(160, 8)
    track.rect(0, 2, 160, 6, (16, 15, 14, 230))
    track.frame(0, 2, 160, 6, shade(FRAME, 0.6))
    out["ui/slider_track"] = track
    fill = Canvas(160, 8)
    for x in range(160):
        fill.rect(x, 3, x + 1, 5, mix((120, 90, 50), LAMP, x / 159))
    out["ui/slider_fill"] = fill
    knob = Canvas(12, 20)
    knob.rect(1, 0, 11, 20, shade(FRAME, 0.5))
    knob.rect(2, 1, 10, 19, (210, 200, 178))
    knob.rect(5, 6, 7, 14, shade(FRAME, 0.6))
    out["ui/slider_handle"] = knob
    dd = _panel(160, 24, FILL, FRAME)
    dd.poly([(142, 9), (152, 9), (147, 15)], (210, 200, 178))
    out["ui/dropdown"] = dd
    out["ui/dropdown_item"] = _panel(160, 20, (26, 24, 22, 240), shade(FRAME, 0.6))
    out["ui/dropdown_item_hover"] = _panel(160, 20, HOVER, LAMP)
    out["ui/button"] = _panel(180, 36, FILL, FRAME)
    hov = _panel(180, 36, HOVER, LAMP)
    hov.glow(90, 18, 80, LAMP_GLOW, 0.08)
    out["ui/button_hover"] = hov
    return out


def loading():
    """Eight frames of a ring of dots whose bright dot walks around with a fading trail."""
    out = {}
    for i in range(8):
        c = Canvas(24, 24)
        for k in range(8):
            a = math.radians(k * 45 - 90)
            age = (i - k) % 8
            b = max(0.15, 1.0 - age * 0.28)
            c.circle(12 + math.cos(a) * 8, 12 + math.sin(a) * 8, 2.0, mix((60, 56, 50), LAMP, b))
        out["ui/loading_%d" % i] = c
    return out


def _render_text(text, font_file, w, h, size):
    """Rasterises white text with ImageMagick into our canvas (alpha from coverage)."""
    raw = subprocess.run(["convert", "-size", "%dx%d" % (w, h), "xc:none", "-font", font_file,
                          "-pointsize", str(size), "-fill", "white", "-gravity", "center",
                          "-annotate", "+0+0", text, "-depth", "8", "rgba:-"],
                         check=True, capture_output=True).stdout
    c = Canvas(w, h)
    for i in range(w * h):
        c.px[i] = [255, 255, 255, raw[i * 4 + 3]]
    return c


def _soft_glow(c, cx, cy, rx, ry, col, strength):
    """An elliptical glow that fades to nothing before the canvas's edges, so the image's
    rectangle never shows."""
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry)
            if d < 1.0:
                c.blend(x, y, col, strength * (1.0 - d) ** 2 * (1.0 - d * d))


def title_logo(font_file):
    """The name in the title serif, lit from below like a failing sign, with gaps worn out."""
    w, h = 512, 144
    text = _render_text("DIMLIGHT", font_file, w, h, 88)
    r = rng_for("logo")
    c = Canvas(w, h)
    _soft_glow(c, w / 2, h / 2, w / 2 - 6, h / 2 - 2, LAMP_GLOW, 0.2)
    for y in range(h):
        tint = mix((240, 226, 196), (150, 110, 70), y / h)
        for x in range(w):
            a = text.px[y * w + x][3]
            if a:
                c.blend(x, y, tint + (a,))
    for _ in range(26):  # scratches and flaking paint
        x, y = r.random() * w, r.random() * h
        c.capsule(x, y, x + r.random() * 10 - 5, y + r.random() * 3, 0.6 + r.random(), (30, 24, 20), 0.8)
    c.rect(0, 118, w, 120, (0, 0, 0, 0))
    for x in range(90, 422):
        c.blend(x, 122, LAMP, 0.5 * math.sin((x - 90) / 332 * math.pi))
    return {"ui/title_logo": c}


def all_sprites(font_file):
    out = {}
    out.update(prompts())
    out.update(battery())
    out.update(widgets())
    out.update(loading())
    out.update(title_logo(font_file))
    return out
