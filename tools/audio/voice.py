"""Spoken clips: the telephone's ten digits (a man's voice down an old telephone line) and the
owner's memories for the flashbacks. espeak-ng speaks, sox shapes; both are deterministic."""

import os
import subprocess
import tempfile

from dsp import RATE, read_wav, noise, bandpass, gain, normalise

DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
TRIM = ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"]

# Owen Marlow remembers Clara; her name is the answer the console asks for and cannot take.
FLASHBACK_LINES = [
    "Clara... I can still hear you on the stairs.",
    "I kept the lights on for you. Every night, every floor.",
    "What was your face like, at the end? I can't remember your face.",
]


def _speak(text, voice, speed, pitch, effects):
    with tempfile.TemporaryDirectory() as d:
        raw, shaped = os.path.join(d, "raw.wav"), os.path.join(d, "shaped.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, text],
                       check=True)
        subprocess.run(["sox", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", shaped]
                       + TRIM + effects, check=True)
        return read_wav(shaped)[0]


def telephone_digit(rng, digit):
    """Band-limited to the old line's 250-4000 Hz, a little overdriven, with the line's hiss.
    The band is a little wider than a real line's: narrower, and an ear (or a recogniser)
    mistakes six for eight and nine for five."""
    x = _speak(DIGITS[digit], "en-us+m3", 125, 30,
               ["overdrive", "4", "gain", "-4", "highpass", "250", "lowpass", "4000",
                "gain", "-n", "-3", "pad", "0.06", "0.12"])
    hiss = gain(bandpass(noise(len(x), rng), 1800, 0.6), 0.02)
    return normalise([a + b for a, b in zip(x, hiss)], -1.0)


def flashback_line(rng, index):
    """A memory: slower, lower, far away in a large empty room, under tape hiss."""
    x = _speak(FLASHBACK_LINES[index], "en-gb-x-rp+m1", 112, 26,
               ["lowpass", "3800", "pitch", "-150",
                # evened out, so the words stand clear of the building's bed
                "compand", "0.01,0.25", "-60,-60,-40,-24,-20,-12,0,-6", "0", "-90", "0.05",
                "reverb", "55", "50", "90", "pad", "0.3", "0.9"])
    hiss = gain(bandpass(noise(len(x), rng), 3000, 0.4), 0.012)
    return normalise([a + b for a, b in zip(x, hiss)], -1.0)


def sounds():
    out = {}
    for d in range(10):
        out["telephone/voice_%d" % d] = lambda rng, d=d: telephone_digit(rng, d)
    for i in range(len(FLASHBACK_LINES)):
        out["flashback/memory_%d" % i] = lambda rng, i=i: flashback_line(rng, i)
    return out
