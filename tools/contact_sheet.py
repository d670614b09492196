#!/usr/bin/env python3
"""Writes one PNG with every sprite and animation frame, labelled, grouped by folder, for
review. Small sprites are shown enlarged with hard pixels. Uses ImageMagick."""

import argparse
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TILE_BG = "#5b5248"   # about the colour of a lamp-lit wall: silhouettes must read against it
PAGE_BG = "#1c1a18"
ROW_WIDTH = 1600


def run(*cmd):
    return subprocess.run(list(cmd), check=True, capture_output=True, text=True).stdout


def size_of(png):
    return tuple(map(int, run("identify", "-format", "%w %h", png).split()))


def labelled_tile(src, out):
    w, h = size_of(src)
    k = 4 if max(w, h) <= 32 else 2 if max(w, h) <= 128 else 1
    name = os.path.basename(src)[:-4]
    run("convert", "(", src, "-filter", "point", "-resize", "%d%%" % (100 * k), "-background", TILE_BG,
        "-flatten", ")", "(", "-background", PAGE_BG, "-fill", "#d8d0c0", "-font", "DejaVu-Sans",
        "-pointsize", "12", "label:%s  %dx%d" % (name, w, h), ")", "-background", PAGE_BG,
        "-gravity", "center", "-append", "-bordercolor", PAGE_BG, "-border", "8", out)
    return out


def rows_of(tiles):
    """Packs tiles left to right into rows no wider than ROW_WIDTH."""
    rows, row, width = [], [], 0
    for t in tiles:
        w = size_of(t)[0]
        if row and width + w > ROW_WIDTH:
            rows.append(row)
            row, width = [], 0
        row.append(t)
        width += w
    if row:
        rows.append(row)
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    ap.add_argument("--out", default="contact_sheet.png")
    args = ap.parse_args()
    sprites = os.path.join(args.content, "sprites")
    with tempfile.TemporaryDirectory() as work:
        parts = []
        for group in sorted(os.listdir(sprites)):
            gdir = os.path.join(sprites, group)
            files = sorted(f for f in os.listdir(gdir) if f.endswith(".png"))
            if not files:
                continue
            title = os.path.join(work, "title_%s.png" % group)
            run("convert", "-background", PAGE_BG, "-fill", "#f0c878", "-font", "DejaVu-Sans-Bold",
                "-pointsize", "22", "label: %s (%d)" % (group, len(files)), "-bordercolor", PAGE_BG,
                "-border", "6", title)
            parts.append(title)
            tiles = [labelled_tile(os.path.join(gdir, f), os.path.join(work, "%s__%s" % (group, f)))
                     for f in files]
            for i, row in enumerate(rows_of(tiles)):
                out = os.path.join(work, "row_%s_%d.png" % (group, i))
                run("convert", "-background", PAGE_BG, "-gravity", "south", *row, "+append", out)
                parts.append(out)
        run("convert", "-background", PAGE_BG, "-gravity", "west", *parts, "-append", args.out)
    print("contact_sheet: wrote %s" % args.out)


if __name__ == "__main__":
    main()
