"""Sounds that play in a loop. Each is made a little longer than its loop and folded with
`dsp.loop`, so the end runs into the start without a click."""

import math

from dsp import RATE, n_of, noise, sine, saw, lowpass, highpass, bandpass, mul, mix_at, silence
from foley import burst, creak, modal


def breathing(rng):
    """Slow, shaky breaths: inhale through the nose, exhale through the mouth."""
    out = silence(4.6)
    for k, at in enumerate((0.0, 2.3)):
        for start, length, fr, level in ((0.0, 0.9, 1400, 0.6), (1.0, 1.1, 800, 1.0)):
            n = n_of(length)
            breath = bandpass(noise(n, rng), fr * (1 + 0.05 * k), 1.2)
            shake = [1 + 0.25 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(n)]
            env = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
            mix_at(out, mul(mul(breath, env), shake), at + start, level)
    return out


def telephone_ring(rng):
    """A bell phone: two seconds of ringing (hammer at 20 Hz), four seconds of silence."""
    seconds = 6.0
    out = silence(seconds)
    ring = 2.0
    n = n_of(ring + 0.4)
    bell = [0.0] * n
    for f, a in ((1046, 1.0), (1568 * 1.01, 0.5), (2637, 0.35), (3520, 0.2)):
        for i, v in enumerate(sine(f, ring + 0.4)):
            bell[i] += v * a
    hammer = []
    for i in range(n):
        t = i / RATE
        phase = (t * 20) % 1.0
        strike = math.exp(-phase / 0.35) * min(1.0, phase / 0.05) if t < ring else 0.0
        tail = math.exp(-(t - ring) / 0.12) if t >= ring else 1.0
        hammer.append(strike * tail)
    mix_at(out, lowpass(mul(bell, hammer), 5000), 0.0)
    return out


def line_static(rng):
    n = n_of(6.8)
    hiss = bandpass(noise(n, rng), 1600, 0.5)
    crackle = [0.0] * n
    for i in range(n):
        if rng.random() < 0.0015:
            crackle[i] = (rng.random() * 2 - 1) * 6
    crackle = bandpass(crackle, 2500, 1.0)
    hum = sine(50, 6.8)
    wobble = [0.7 + 0.3 * math.sin(2 * math.pi * 0.4 * i / RATE) for i in range(n)]
    return [(h * w + c) * 0.5 + m * 0.05 for h, w, c, m in zip(hiss, wobble, crackle, hum)]


def crate_scrape(rng):
    n = n_of(3.5)
    grit = noise(n, rng)
    stick, s = [], 0.0
    for i in range(n):
        s += (rng.random() - 0.5) * 0.3
        s *= 0.995
        stick.append(0.6 + 0.4 * math.sin(2 * math.pi * 31 * i / RATE + s * 6))
    body = [a + b * 0.6 for a, b in zip(bandpass(grit, 320, 2.0), bandpass(grit, 1250, 3.0))]
    return mul(body, stick)


def electric_buzz(rng):
    """Mains hum: every periodic part has a whole number of cycles in the loop."""
    seconds = 2.2
    n = n_of(seconds)
    hum = lowpass(saw(50, seconds), 900)
    h2 = sine(100, seconds)
    h3 = sine(150, seconds)
    arc = mul(highpass(noise(n, rng), 2500), [abs(math.sin(2 * math.pi * 100 * i / RATE)) ** 8 for i in range(n)])
    return [a * 0.6 + b * 0.35 + c * 0.15 + d * 0.12 for a, b, c, d in zip(hum, h2, h3, arc)]


def elevator_run(rng):
    seconds = 7.0
    n = n_of(seconds)
    rumble = lowpass(lowpass(noise(n, rng), 90), 90)
    motor = [a * 0.5 + b * 0.25 + c * 0.06 for a, b, c in zip(sine(60, seconds), sine(120, seconds), sine(420, seconds))]
    out = [r * 6.0 + m for r, m in zip(rumble, motor)]
    for _ in range(9):                           # the cables knock in the shaft
        at = rng.random() * (seconds - 0.3)
        mix_at(out, burst(rng, 0.2, 300 + rng.random() * 400, 2.0, 0.03), at, 0.25)
    return out


def elevator_gear(rng):
    seconds = 4.4
    out = silence(seconds)
    for k in range(int(seconds * 12)):
        tooth = modal([(880 + (k % 3) * 40, 0.015, 1.0), (1720, 0.01, 0.5)], 0.06)
        mix_at(out, tooth, k / 12.0, 0.3)
    n = len(out)
    grind = mul(bandpass(noise(n, rng), 600, 2.0), [0.6 + 0.4 * math.sin(2 * math.pi * 3 * i / RATE) for i in range(n)])
    return [a + b * 0.5 for a, b in zip(out, grind)]


def _drone(rng, seconds, notes, wind_level):
    n = n_of(seconds)
    out = [0.0] * n
    for k, f in enumerate(notes):
        slow = 0.05 + 0.03 * k
        for i, v in enumerate(sine(f, seconds)):
            out[i] += v * (0.6 + 0.4 * math.sin(2 * math.pi * slow * i / RATE + k)) / len(notes)
    wind = noise(n, rng)
    sweep = [300 + 250 * math.sin(2 * math.pi * 0.07 * i / RATE) for i in range(n)]
    wind = lowpass(lowpass(wind, lambda i: sweep[i]), 600)
    return [a + b * wind_level for a, b in zip(out, wind)]


def ambience_menu(rng):
    """Under the title: a low, unsteady drone, wind through the building, a distant groan."""
    seconds = 26.0
    out = _drone(rng, seconds, (55.0, 55.4, 82.4, 110.9, 164.8), 2.5)
    for at in (7.0, 17.5):
        groan = modal([(97, 2.0, 1.0), (151, 1.6, 0.6), (233, 1.2, 0.3)], 3.0, strike=0.8)
        mix_at(out, lowpass(groan, 400), at, 0.25)
    return out


def ambience_level(rng):
    """The building at night: room tone, a fluorescent hum, creaks and knocks far away."""
    seconds = 32.0
    n = n_of(seconds)
    tone = lowpass(lowpass(noise(n, rng), 160), 160)
    hum = sine(100, seconds)
    out = [t * 5.0 + h * 0.03 for t, h in zip(tone, hum)]
    for at in (4.2, 24.8):
        mix_at(out, lowpass(creak(rng, 1.4, 12, 20), 1800), at, 0.5)
    for at in (11.0, 11.35, 11.6):
        mix_at(out, lowpass(burst(rng, 0.4, 90, 1.0, 0.08), 400), at, 0.6)
    pipe = modal([(62, 1.5, 1.0), (93, 1.2, 0.5)], 2.5, strike=0.5)
    mix_at(out, pipe, 18.5, 0.3)
    return out


def _struck_note(f, seconds):
    """A felt-hammered string: a few decaying partials, the higher ones dying sooner."""
    return modal([(f, 2.4, 1.0), (2 * f * 1.001, 1.2, 0.35), (3 * f * 1.002, 0.6, 0.12)], seconds, strike=0.004)


def credits_music(rng):
    """Over the credits: a slow falling progression on a soft struck string over the
    building's drone, quiet enough to hear the last of the lift under it."""
    seconds = 32.0
    out = _drone(rng, seconds, (55.0, 82.4), 0.6)
    out = [v * 0.35 for v in out]
    chords = [(220.0, 261.6, 329.6), (196.0, 246.9, 293.7), (174.6, 220.0, 261.6), (164.8, 207.7, 246.9)]
    for bar in range(8):
        chord = chords[bar % 4]
        at = bar * 4.0
        for k, f in enumerate(chord):
            mix_at(out, _struck_note(f, 3.9), at + 0.12 * k, 0.22)
        melody = chord[-1] * (2.0 if bar % 2 == 0 else 1.5)
        mix_at(out, _struck_note(melody, 3.0), at + 2.0, 0.12)
    return lowpass(out, 3500)


# name: (generator, crossfade seconds for the loop fold, OGG or WAV)
LOOPS = {
    "player/breathing_loop": (breathing, 0.3, "wav"),
    "telephone/ring_loop": (telephone_ring, 0.0, "wav"),
    "telephone/line_static_loop": (line_static, 0.8, "ogg"),
    "environment/crate_scrape_loop": (crate_scrape, 0.5, "wav"),
    "puzzles/electric_buzz_loop": (electric_buzz, 0.2, "wav"),
    "elevator/running_loop": (elevator_run, 1.0, "ogg"),
    "elevator/gear_loop": (elevator_gear, 0.4, "ogg"),
    "ambience/menu_loop": (ambience_menu, 2.0, "ogg"),
    "ambience/level_loop": (ambience_level, 2.0, "ogg"),
    "music/credits_loop": (credits_music, 2.0, "ogg"),
}
