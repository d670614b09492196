"""Control glyphs for prompts and the controls page: a key cap for every key the game can
name, and every pad control drawn four ways, the way Xbox, PlayStation and Nintendo pads
mark it and a neutral way for other pads. File names follow the control paths of the
game ("ui/glyphs/key_leftShift", "ui/glyphs/playstation_buttonSouth", "..._dpad_up").
Labels are rasterised by ImageMagick from DejaVu Sans Bold."""

import subprocess

from canvas import Canvas

H = 32  # every glyph is 32 pixels tall; key caps grow wider with their label
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

INK = (26, 24, 22)
CAP_EDGE = (30, 28, 26)
CAP_SIDE = (214, 204, 184)
CAP_FACE = (236, 228, 210)
PAD_BODY = (40, 38, 36)
PAD_RIM = (200, 192, 176)
PAD_LIGHT = (236, 228, 210)

# Key stems (as in "<Keyboard>/stem") and the label on the cap.
KEYS = [(chr(c), chr(c).upper()) for c in range(ord("a"), ord("z") + 1)]
KEYS += [(str(d), str(d)) for d in range(10)]
KEYS += [
    ("space", "Space"), ("enter", "Enter"), ("escape", "Esc"), ("tab", "Tab"), ("backspace", "Bksp"),
    ("delete", "Del"), ("insert", "Ins"), ("home", "Home"), ("end", "End"), ("pageUp", "PgUp"),
    ("pageDown", "PgDn"), ("upArrow", "\u2191"), ("downArrow", "\u2193"), ("leftArrow", "\u2190"),
    ("rightArrow", "\u2192"), ("leftShift", "Shift"), ("rightShift", "RShift"), ("leftCtrl", "Ctrl"),
    ("rightCtrl", "RCtrl"), ("leftAlt", "Alt"), ("rightAlt", "AltGr"), ("capsLock", "Caps"),
    ("backquote", "`"), ("minus", "-"), ("equals", "="), ("leftBracket", "["), ("rightBracket", "]"),
    ("backslash", "\\"), ("semicolon", ";"), ("quote", "'"), ("comma", ","), ("period", "."),
    ("slash", "/"), ("numpadEnter", "Ent"),
]
KEYS += [("f%d" % i, "F%d" % i) for i in range(1, 13)]
KEYS += [("blank", "")]

FAMILIES = ("generic", "xbox", "playstation", "nintendo")
FACE = {"buttonSouth": (16, 24), "buttonEast": (24, 16), "buttonWest": (8, 16), "buttonNorth": (16, 8)}
FACE_LETTER = {
    "xbox": {"buttonSouth": ("A", (96, 186, 80)), "buttonEast": ("B", (214, 72, 64)),
             "buttonWest": ("X", (72, 128, 220)), "buttonNorth": ("Y", (230, 196, 60))},
    "nintendo": {"buttonSouth": ("B", INK), "buttonEast": ("A", INK),
                 "buttonWest": ("Y", INK), "buttonNorth": ("X", INK)},
}
PS_COLOUR = {"buttonSouth": (124, 164, 226), "buttonEast": (226, 96, 96),
             "buttonWest": (216, 140, 200), "buttonNorth": (80, 196, 168)}
SHOULDER = {"generic": ("L", "R", "LT", "RT"), "xbox": ("LB", "RB", "LT", "RT"),
            "playstation": ("L1", "R1", "L2", "R2"), "nintendo": ("L", "R", "ZL", "ZR")}
STICK_PRESS = {"generic": ("L", "R"), "xbox": ("LS", "RS"), "playstation": ("L3", "R3"), "nintendo": ("L", "R")}

_text_cache = {}


def _text(label, size):
    """White label, trimmed to its ink, as alpha coverage rows."""
    key = (label, size)
    if key not in _text_cache:
        w, h = 96, 40
        raw = subprocess.run(["convert", "-size", "%dx%d" % (w, h), "xc:none", "-font", BOLD,
                              "-pointsize", str(size), "-fill", "white", "-gravity", "center",
                              "-annotate", "+0+0", label.replace("\\", "\\\\"), "-depth", "8", "rgba:-"],
                             check=True, capture_output=True).stdout
        alpha = [[raw[(y * w + x) * 4 + 3] for x in range(w)] for y in range(h)]
        cols = [x for x in range(w) if any(alpha[y][x] for y in range(h))]
        rows = [y for y in range(h) if any(alpha[y])]
        if not cols:
            _text_cache[key] = []
        else:
            _text_cache[key] = [row[cols[0]:cols[-1] + 1] for row in alpha[rows[0]:rows[-1] + 1]]
    return _text_cache[key]


def _label(c, label, cx, cy, size, colour):
    ink = _text(label, size)
    if not ink:
        return
    h, w = len(ink), len(ink[0])
    x0, y0 = int(round(cx - w / 2)), int(round(cy - h / 2))
    for y, row in enumerate(ink):
        for x, a in enumerate(row):
            if a:
                c.blend(x0 + x, y0 + y, colour, a / 255.0)


def _label_width(label, size):
    ink = _text(label, size)
    return len(ink[0]) if ink else 0


def key_cap(label):
    size = 15 if len(label) <= 2 else 12
    w = max(H, _label_width(label, size) + 14)
    c = Canvas(w, H)
    c.rect(2, 4, w - 2, H - 1, CAP_EDGE)
    c.rect(3, 2, w - 3, H - 4, CAP_SIDE)
    c.rect(4, 3, w - 4, H - 7, CAP_FACE)
    _label(c, label, w / 2, (3 + H - 7) / 2, size, INK)
    return c


def _round_button(c, cx, cy, r, body, rim):
    c.circle(cx, cy, r, rim)
    c.circle(cx, cy, r - 1.5, body)


def _ps_symbol(c, control, cx, cy, r, colour):
    if control == "buttonSouth":  # cross
        c.capsule(cx - r, cy - r, cx + r, cy + r, 1.3, colour)
        c.capsule(cx - r, cy + r, cx + r, cy - r, 1.3, colour)
    elif control == "buttonEast":  # circle
        c.circle(cx, cy, r + 0.8, colour)
        c.circle(cx, cy, r - 1.6, PAD_BODY)
    elif control == "buttonWest":  # square
        c.rect(cx - r, cy - r, cx + r + 1, cy + r + 1, colour)
        c.rect(cx - r + 2, cy - r + 2, cx + r - 1, cy + r - 1, PAD_BODY)
    else:  # triangle
        pts = [(cx, cy - r - 1), (cx + r + 1, cy + r), (cx - r - 1, cy + r)]
        c.poly(pts, colour)
        inner = [(cx, cy - r + 2.6), (cx + r - 1.5, cy + r - 1.3), (cx - r + 1.5, cy + r - 1.3)]
        c.poly(inner, PAD_BODY)


def face_button(family, control):
    c = Canvas(H, H)
    if family == "generic":
        # The four buttons as a diamond, the one to press lit.
        for name, (cx, cy) in FACE.items():
            c.circle(cx, cy, 5.2, PAD_RIM)
            c.circle(cx, cy, 3.8, PAD_LIGHT if name == control else PAD_BODY)
        return c
    cx = cy = H / 2
    if family == "playstation":
        _round_button(c, cx, cy, 15, PAD_BODY, PAD_RIM)
        _ps_symbol(c, control, cx, cy, 6.5, PS_COLOUR[control])
        return c
    letter, colour = FACE_LETTER[family][control]
    if family == "nintendo":
        _round_button(c, cx, cy, 15, PAD_LIGHT, (120, 114, 104))
    else:
        _round_button(c, cx, cy, 15, PAD_BODY, colour)
    _label(c, letter, cx, cy, 18, colour)
    return c


def shoulder(label, trigger):
    w = 40
    c = Canvas(w, H)
    if trigger:  # a trigger: taller, rounded at the top
        c.ellipse(w / 2, 10, w / 2 - 2, 8, PAD_RIM)
        c.rect(2, 10, w - 2, H - 3, PAD_RIM)
        c.ellipse(w / 2, 11, w / 2 - 3.5, 6.5, PAD_BODY)
        c.rect(3.5, 11, w - 3.5, H - 4.5, PAD_BODY)
    else:  # a shoulder button: a flat bar
        c.rect(2, 8, w - 2, H - 6, PAD_RIM)
        c.rect(3.5, 9.5, w - 3.5, H - 7.5, PAD_BODY)
        c.rect(6, 8, w - 6, 9, PAD_LIGHT)
    _label(c, label, w / 2, 17 if trigger else 16, 12, PAD_LIGHT)
    return c


def small_button(family, which):
    """Start and Select: a pill with the maker's mark."""
    w = 36
    c = Canvas(w, H)
    c.ellipse(w / 2, H / 2, 16, 10, PAD_RIM)
    c.ellipse(w / 2, H / 2, 14.5, 8.5, PAD_BODY)
    cx, cy = w / 2, H / 2
    if family == "nintendo":
        c.rect(cx - 5, cy - 1, cx + 5, cy + 1, PAD_LIGHT)
        if which == "start":
            c.rect(cx - 1, cy - 5, cx + 1, cy + 5, PAD_LIGHT)
    elif which == "start" and family == "generic":
        c.poly([(cx - 3, cy - 5), (cx + 5, cy), (cx - 3, cy + 5)], PAD_LIGHT)
    elif which == "start":  # three lines: the menu / options mark
        for dy in (-4, 0, 4):
            c.rect(cx - 5, cy + dy - 1, cx + 5, cy + dy + 1, PAD_LIGHT)
    elif family == "playstation":  # share: a small arrow up out of a tray
        c.rect(cx - 5, cy + 2, cx + 6, cy + 4, PAD_LIGHT)
        c.rect(cx - 1, cy - 5, cx + 1, cy + 3, PAD_LIGHT)
        c.poly([(cx - 4, cy - 2), (cx, cy - 6), (cx + 4, cy - 2)], PAD_LIGHT)
    else:  # two overlapping windows: view / select
        c.frame(cx - 6, cy - 5, cx + 2, cy + 2, PAD_LIGHT)
        c.frame(cx - 2, cy - 2, cx + 6, cy + 5, PAD_LIGHT)
    return c


def dpad(direction):
    c = Canvas(H, H)
    arm = {"up": (12, 2, 20, 13), "down": (12, 19, 20, 30), "left": (2, 12, 13, 20), "right": (19, 12, 30, 20)}
    c.rect(11, 1, 21, 31, PAD_RIM)
    c.rect(1, 11, 31, 21, PAD_RIM)
    c.rect(12, 2, 20, 30, PAD_BODY)
    c.rect(2, 12, 30, 20, PAD_BODY)
    x0, y0, x1, y1 = arm[direction]
    c.rect(x0, y0, x1, y1, PAD_LIGHT)
    return c


def stick(label, pressed):
    c = Canvas(H, H)
    c.circle(16, 16, 15, PAD_RIM)
    c.circle(16, 16, 13.5, (28, 26, 24))
    c.circle(16, 16, 9, PAD_BODY if not pressed else (80, 74, 66))
    c.circle(16, 16, 7.5, (56, 52, 48) if not pressed else (120, 112, 100))
    _label(c, label, 16, 16, 11, PAD_LIGHT)
    return c


def pad_glyphs(family):
    out = {}
    p = "ui/glyphs/%s_" % family
    for control in FACE:
        out[p + control] = face_button(family, control)
    lb, rb, lt, rt = SHOULDER[family]
    out[p + "leftShoulder"] = shoulder(lb, False)
    out[p + "rightShoulder"] = shoulder(rb, False)
    out[p + "leftTrigger"] = shoulder(lt, True)
    out[p + "rightTrigger"] = shoulder(rt, True)
    out[p + "start"] = small_button(family, "start")
    out[p + "select"] = small_button(family, "select")
    for d in ("up", "down", "left", "right"):
        out[p + "dpad_" + d] = dpad(d)
    ls, rs = STICK_PRESS[family]
    out[p + "leftStick"] = stick("L", False)
    out[p + "rightStick"] = stick("R", False)
    out[p + "leftStickPress"] = stick(ls, True)
    out[p + "rightStickPress"] = stick(rs, True)
    return out


def all_sprites():
    out = {}
    for stem, label in KEYS:
        out["ui/glyphs/key_" + stem] = key_cap(label)
    for family in FAMILIES:
        out.update(pad_glyphs(family))
    return out
