"""A tiny RGBA raster for our pixel art: shapes with hard edges, alpha blending, silhouette
rim light, seeded noise, and a PNG writer. Python standard library only."""

import math
import struct
import zlib


def mix(a, b, t):
    """Blend two colours (r, g, b[, a]) by t in [0, 1]."""
    t = max(0.0, min(1.0, t))
    out = tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
    alpha_a = a[3] if len(a) > 3 else 255
    alpha_b = b[3] if len(b) > 3 else 255
    return out + (int(round(alpha_a + (alpha_b - alpha_a) * t)),)


def shade(c, f):
    """Scale a colour's brightness by f, keeping alpha."""
    alpha = c[3] if len(c) > 3 else 255
    return tuple(max(0, min(255, int(round(c[i] * f)))) for i in range(3)) + (alpha,)


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w = w
        self.h = h
        self.px = [list(fill) for _ in range(w * h)]

    # --- pixels ---------------------------------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return tuple(self.px[y * self.w + x])
        return (0, 0, 0, 0)

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = [c[0], c[1], c[2], c[3] if len(c) > 3 else 255]

    def blend(self, x, y, c, opacity=1.0):
        """Source-over compositing of colour c (with its alpha times opacity)."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        sa = (c[3] if len(c) > 3 else 255) / 255.0 * opacity
        if sa <= 0.0:
            return
        d = self.px[y * self.w + x]
        da = d[3] / 255.0
        oa = sa + da * (1.0 - sa)
        if oa <= 0.0:
            return
        for i in range(3):
            d[i] = int(round((c[i] * sa + d[i] * da * (1.0 - sa)) / oa))
        d[3] = int(round(oa * 255))

    # --- shapes ---------------------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, c, opacity=1.0):
        """Fills the pixels x0..x1-1, y0..y1-1."""
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.blend(x, y, c, opacity)

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0 + t, x0 + t, y1 - t, c)
        self.rect(x1 - t, y0 + t, x1, y1 - t, c)

    def poly(self, pts, c, opacity=1.0):
        """Even-odd scanline fill, sampling pixel centres."""
        if len(pts) < 3:
            return
        ys = [p[1] for p in pts]
        for y in range(max(0, int(math.floor(min(ys)))), min(self.h, int(math.ceil(max(ys))) + 1)):
            cy = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(max(0, int(math.ceil(xs[i] - 0.5))), min(self.w, int(math.floor(xs[i + 1] - 0.5)) + 1)):
                    self.blend(x, y, c, opacity)

    def ellipse(self, cx, cy, rx, ry, c, opacity=1.0):
        for y in range(max(0, int(cy - ry - 1)), min(self.h, int(cy + ry + 2))):
            for x in range(max(0, int(cx - rx - 1)), min(self.w, int(cx + rx + 2))):
                dx = (x + 0.5 - cx) / max(rx, 0.01)
                dy = (y + 0.5 - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    self.blend(x, y, c, opacity)

    def erase_ellipse(self, cx, cy, rx, ry):
        """Cuts a hole: the pixels inside become fully transparent."""
        for y in range(max(0, int(cy - ry - 1)), min(self.h, int(cy + ry + 2))):
            for x in range(max(0, int(cx - rx - 1)), min(self.w, int(cx + rx + 2))):
                dx = (x + 0.5 - cx) / max(rx, 0.01)
                dy = (y + 0.5 - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    self.px[y * self.w + x] = [0, 0, 0, 0]

    def circle(self, cx, cy, r, c, opacity=1.0):
        self.ellipse(cx, cy, r, r, c, opacity)

    def capsule(self, ax, ay, bx, by, r, c, opacity=1.0):
        """A thick segment with round ends: the limbs of our figures."""
        x0 = int(min(ax, bx) - r - 1)
        x1 = int(max(ax, bx) + r + 2)
        y0 = int(min(ay, by) - r - 1)
        y1 = int(max(ay, by) + r + 2)
        vx, vy = bx - ax, by - ay
        ll = vx * vx + vy * vy
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                px, py = x + 0.5 - ax, y + 0.5 - ay
                t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * vx + py * vy) / ll))
                dx, dy = px - vx * t, py - vy * t
                if dx * dx + dy * dy <= r * r:
                    self.blend(x, y, c, opacity)

    def line(self, ax, ay, bx, by, c, opacity=1.0):
        """One-pixel line (DDA)."""
        steps = int(max(abs(bx - ax), abs(by - ay))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.blend(int(round(ax + (bx - ax) * t)), int(round(ay + (by - ay) * t)), c, opacity)

    def glow(self, cx, cy, r, c, strength=1.0):
        """A soft radial light: alpha falls off with the square of the distance."""
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r + 1))):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r + 1))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d < 1.0:
                    self.blend(x, y, c, strength * (1.0 - d) ** 2)

    # --- effects --------------------------------------------------------------------------
    def rim(self, dx, dy, c, opacity=1.0):
        """Lights the silhouette's edge that faces (dx, dy): opaque pixels whose neighbour in
        that direction is empty. This is how our dark figures read against a lamp."""
        edge = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y * self.w + x][3] > 128 and self.get(x + dx, y + dy)[3] < 64:
                    edge.append((x, y))
        for x, y in edge:
            self.blend(x, y, c, opacity)

    def grime(self, rng, amount, dark=0.75, only_opaque=True):
        """Darkens random pixels: dirt and wear on every surface."""
        for i in range(len(self.px)):
            p = self.px[i]
            if only_opaque and p[3] == 0:
                continue
            if rng.random() < amount:
                f = dark + (1.0 - dark) * rng.random()
                p[0], p[1], p[2] = int(p[0] * f), int(p[1] * f), int(p[2] * f)

    def png_bytes(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(bytes(max(0, min(255, v)) for v in self.px[y * self.w + x]))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png_bytes())


class ValueNoise:
    """Smooth 2D value noise from a seeded lattice, tileable with period (px, py)."""

    def __init__(self, rng, px=64, py=64):
        self.px, self.py = px, py
        self.v = [rng.random() for _ in range(px * py)]

    def at(self, x, y):
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

        def g(i, j):
            return self.v[(j % self.py) * self.px + (i % self.px)]

        a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx
        b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx
        return a + (b - a) * fy
