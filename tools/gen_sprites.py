#!/usr/bin/env python3
"""Draws every sprite of the game into content/sprites/<group>/<name>.png. Deterministic: every
random choice comes from a generator seeded by the sprite's name. Standard library only (and
ImageMagick's `convert` to rasterise the title text)."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "art"))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import environment  # noqa: E402
import fonts  # noqa: E402
import glyphs  # noqa: E402
import props  # noqa: E402
import puzzles  # noqa: E402
import ui  # noqa: E402


def all_sprites(content_dir):
    title_font = fonts.find_font_file(os.path.join(content_dir, "fonts.json"), "title")
    out = {}
    for part in (characters.all_sprites(), props.all_sprites(), puzzles.all_sprites(),
                 environment.all_sprites(), ui.all_sprites(title_font), glyphs.all_sprites()):
        clash = set(out) & set(part)
        if clash:
            raise SystemExit("gen_sprites: sprite names drawn twice: %s" % sorted(clash))
        out.update(part)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    args = ap.parse_args()
    out_dir = os.path.join(args.content, "sprites")
    sprites = all_sprites(args.content)
    for name, canvas in sorted(sprites.items()):
        path = os.path.join(out_dir, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        canvas.save(path)
    print("gen_sprites: %d sprites in %s" % (len(sprites), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
