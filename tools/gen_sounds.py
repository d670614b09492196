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

ONE_SHOT_PEAK_DB = -1.5  # sample peak; the true peak between samples stays under -1 dBTP
OGG_PEAK_DB = -3.0    # room for the Vorbis encoder's overshoot
# Clips that would be harsh at full scale (a square wave is as loud as a sound can get),
# and sharp clicks whose true peak rises well above their samples.
PEAK_DB = {"puzzles/console_beep": -12.0, "player/footstep_2": -2.0}
# The mix (tools/clip_check/mix.json, docs/audio.md): after its peak is set, each clip is
# turned down by this many dB so that, at the volume it plays at, it meets its kind's
# loudness in the game. Only ever down, so the true peak stays under -1 dBTP.
TRIM_DB = {
    "creature/growl": -10.0, "creature/roar": -13.0, "creature/footstep": -3.0,
    "scares/jumpscare_scream": -13.5, "scares/sound_scare_sting": -3.0,
    "doors/door_close": -5.0, "doors/door_locked": -10.0, "doors/door_open": -2.0,
    "doors/door_unlock": -6.0, "doors/locker_close": -6.0, "doors/locker_open": -4.0,
    "environment/light_switch": -5.0, "environment/plank_drop": -1.0, "environment/water_drip": -2.0,
    "environment/crate_scrape_loop": -9.0,
    "items/battery_pickup": -6.0, "items/item_pickup": -10.0, "puzzles/switch_click": -8.0,
    "puzzles/breaker_lever": -1.0, "telephone/receiver_putdown": -3.0, "telephone/ring_loop": -8.0,
    "telephone/line_static_loop": -4.0,
    "player/heartbeat": -5.0, "player/breathing_loop": -5.0, "player/ladder_step": -7.0,
    "puzzles/electric_buzz_loop": -16.0, "elevator/running_loop": -12.5, "elevator/gear_loop": -3.0,
    "ambience/menu_loop": -5.0, "music/credits_loop": -4.0,
    "ui/menu_start": -6.0, "player/flashlight_click": -2.0, "puzzles/console_beep": -2.0, "ui/hover": -10.0, "ui/move": -9.0, "ui/confirm": -11.0,
}
FADE_IN = 0.003   # seconds: a fast attack still rises from silence, so it does not click
FADE_OUT = 0.01
# Long voices and screams tail off more slowly.
FADE_OUT_LONG = {"creature/": 0.08, "scares/": 0.08}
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
    x = dsp.remove_dc(x)
    if crossfade is None:
        fade_out = next((v for k, v in FADE_OUT_LONG.items() if name.startswith(k)), FADE_OUT)
        x = dsp.normalise(dsp.fade(x, FADE_IN, fade_out), peak)
    else:
        x = dsp.rotate_to_quiet_point(dsp.normalise(dsp.loop(x, crossfade), min(peak, OGG_PEAK_DB)))
    x = dsp.gain(x, 10 ** (TRIM_DB.get(name, 0.0) / 20))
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
