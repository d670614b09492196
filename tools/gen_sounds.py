#!/usr/bin/env python3
"""Makes every sound of the game into content/sounds/<group>/<name>.wav|.ogg: procedural
synthesis (audio/foley.py, audio/threats.py, audio/loops.py) and espeak-ng voices shaped with
sox (audio/voice.py). Deterministic: each clip's random generator is seeded by its name, and
sox runs in repeatable mode. Mono, 44.1 kHz."""

import argparse
import os
import random
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "audio"))

import dsp  # noqa: E402
import foley  # noqa: E402
import loops  # noqa: E402
import threats  # noqa: E402
import voice  # noqa: E402

ONE_SHOT_PEAK_DB = -1.0
OGG_PEAK_DB = -3.0    # room for the Vorbis encoder's overshoot
# Clips that would be harsh at full scale (a square wave is as loud as a sound can get).
PEAK_DB = {"puzzles/console_beep": -12.0}
# Long one-shots are stored as OGG.
OGG_ONE_SHOTS = ("flashback/",)


def catalogue():
    """name -> (generator, crossfade seconds or None for a one-shot, format)."""
    out = {}
    for table in (foley.SOUNDS, threats.SOUNDS, voice.sounds()):
        for name, fn in table.items():
            out[name] = (fn, None, "ogg" if name.startswith(OGG_ONE_SHOTS) else "wav")
    for name, (fn, crossfade, fmt) in loops.LOOPS.items():
        out[name] = (fn, crossfade, fmt)
    return out


def make(job):
    name, out_dir = job
    fn, crossfade, fmt = catalogue()[name]
    rng = random.Random(zlib.crc32(name.encode()))
    x = fn(rng)
    peak = PEAK_DB.get(name, OGG_PEAK_DB if fmt == "ogg" else ONE_SHOT_PEAK_DB)
    if crossfade is None:
        x = dsp.normalise(dsp.fade(x, 0.0, 0.01), peak)
    else:
        x = dsp.normalise(dsp.loop(x, crossfade), min(peak, OGG_PEAK_DB))
        if fmt == "ogg":
            x = dsp.rotate_to_quiet_point(x)
    path = os.path.join(out_dir, name + "." + fmt)
    (dsp.write_ogg if fmt == "ogg" else dsp.write_wav)(path, x)
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    ap.add_argument("--only", nargs="*", help="names to make (default: all)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    out_dir = os.path.join(args.content, "sounds")
    names = sorted(args.only or catalogue())
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        for path in pool.map(make, [(n, out_dir) for n in names]):
            print("  " + os.path.relpath(path, out_dir))
    print("gen_sounds: %d clips in %s" % (len(names), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
