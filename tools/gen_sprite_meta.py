#!/usr/bin/env python3
"""Writes a sprite JSON beside every PNG under content/sprites: 32 pixels per unit and the
pivot listed in docs/content.md, so level data can name `sprites/<group>/<name>.json`.
A plain PNG would load at the renderer's default of 100 pixels per unit, centred."""
import argparse
import fnmatch
import json
import pathlib

# (pattern under sprites/, pivot as 0..1 from the bottom-left); the first match wins.
PIVOTS = [
    ("player/ledge_climb_*", (20 / 64, 0)),
    ("player/*", (0.5, 0)),
    ("creature/*", (0.5, 0)),
    ("shadow/figure_*", (0.5, 0)),
    ("props/door_closed", (0, 0)),
    ("props/door_open", (0, 0)),
    ("props/elevator_door_*", (0, 0)),
    ("props/lamp_*", (0.5, 1)),
    ("props/locker_door", (0, 0)),
    ("props/locker_inside", (0, 0)),
    ("props/telephone_receiver", (0, 0)),
    ("props/plank_*", (0.5, 0.5)),
    ("props/water_drop", (0.5, 0.5)),
    ("props/glowing_spot", (0.5, 0.5)),
    ("props/light_switch_*", (0.5, 0.5)),
    ("props/*", (0.5, 0)),
    ("fusebox/fusebox", (0.5, 0)),
    ("electricbox/electricbox", (0.5, 0)),
    ("console/console", (0.5, 0)),
    ("environment/floor_*", (0, 1)),
    ("environment/ceiling", (0, 1)),
    ("environment/*", (0, 0)),
]


def pivot_of(name):
    for pattern, pivot in PIVOTS:
        if fnmatch.fnmatchcase(name, pattern):
            return pivot
    return (0.5, 0.5)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", default=str(pathlib.Path(__file__).resolve().parent.parent / "content"))
    args = parser.parse_args()
    root = pathlib.Path(args.content) / "sprites"
    for png in sorted(root.glob("**/*.png")):
        name = png.relative_to(root).with_suffix("").as_posix()
        meta = {"image": png.name, "pixelsPerUnit": 32, "pivot": [round(v, 6) for v in pivot_of(name)]}
        png.with_suffix(".json").write_text(json.dumps(meta) + "\n")


if __name__ == "__main__":
    main()
