"""The frightening sounds: the creature's voice and steps, the scream, the scare sting and the
menu's start sound."""

import math

from dsp import RATE, n_of, noise, sine, saw, lowpass, bandpass, envelope, mul, gain, mix_at, silence
from foley import burst, click


def _voice(rng, seconds, f0, roughness, formants, breath):
    """A rough throat: a jittered sawtooth at f0(t) shaped by formants, plus breath noise."""
    n = n_of(seconds)
    jitter, j = [], 0.0
    for _ in range(n):
        j += (rng.random() - 0.5) * 0.02
        j *= 0.999
        jitter.append(j)
    src = saw(lambda t: f0(t) * (1.0 + jitter[min(n - 1, int(t * RATE))] * 4), seconds)
    rough = [1.0 - roughness * (0.5 + 0.5 * math.sin(2 * math.pi * 23 * i / RATE + math.sin(i / 900)))
             for i in range(n)]
    src = mul(src, rough)
    air = noise(n, rng)
    out = [0.0] * n
    for k, (fr, q, a) in enumerate(formants):
        for i, v in enumerate(bandpass(src, fr, q)):
            out[i] += v * a
        for i, v in enumerate(bandpass(air, fr, q * 0.5)):
            out[i] += v * a * breath
    return out


def _drive(x, amount):
    return [math.tanh(v * amount) for v in x]


def creature_growl(rng):
    seconds = 2.2
    x = _voice(rng, seconds, lambda t: 58 + 10 * math.sin(t * 2.1), 0.7,
               [(320, 3.0, 1.0), (720, 4.0, 0.6), (1150, 5.0, 0.3)], 0.8)
    n = len(x)
    env = [math.sin(math.pi * min(1.0, i / n * 1.1)) ** 0.7 if i / n < 0.9 else
           math.sin(math.pi * 0.99) ** 0.7 * (1 - (i / n - 0.9) * 10) for i in range(n)]
    return lowpass(_drive(gain(mul(x, env), 4.0), 1.5), 2500)


def creature_roar(rng):
    seconds = 2.8
    x = _voice(rng, seconds, lambda t: 80 + 70 * math.sin(math.pi * min(1.0, t / 2.2)), 0.5,
               [(450, 2.5, 1.0), (900, 3.0, 0.8), (1600, 4.0, 0.5), (2700, 5.0, 0.25)], 1.2)
    n = len(x)
    env = envelope(n, 0.25, 0.9, hold=1.2)
    out = _drive(gain(mul(x, env), 3.0), 1.2)  # rough, but short of a square wave
    mix_at(out, burst(rng, 1.5, 60, 0.8, 0.5, attack=0.2), 0.0, 1.0)
    return lowpass(out, 5000)


def creature_footstep(rng):
    out = silence(0.65)
    mix_at(out, burst(rng, 0.5, 65, 1.0, 0.09), 0.0, 3.0)
    mix_at(out, burst(rng, 0.2, 750, 1.2, 0.04, attack=0.01), 0.01, 0.7)   # wet flesh
    for at in (0.03, 0.05, 0.08):                                           # claws on the floor
        mix_at(out, click(rng, 4200, 0.5), at)
    return out


def jumpscare_scream(rng):
    seconds = 1.7
    n = n_of(seconds)
    out = [0.0] * n
    for k, base in enumerate((720, 910, 1130, 1460)):
        vib = 18 + k * 5
        s = saw(lambda t, b=base, v=vib: b * (1.0 + 0.04 * math.sin(2 * math.pi * v * t)) * (1 + 0.15 * t), seconds)
        for i, v in enumerate(s):
            out[i] += v * 0.4
    shaped = [0.0] * n
    for fr, q, a in ((1000, 2.0, 1.0), (2500, 3.0, 0.8), (3600, 4.0, 0.5)):
        for i, v in enumerate(bandpass(out, fr, q)):
            shaped[i] += v * a
    hiss = bandpass(noise(n, rng), 3000, 0.7)
    env = envelope(n, 0.005, 0.5, hold=0.6)
    mixed = [(a + b * 0.5) * e for a, b, e in zip(shaped, hiss, env)]
    return _drive(gain(mixed, 2.5), 1.0)  # shrill, but short of clipping


def _cluster(rng, seconds, notes, cutoff):
    n = n_of(seconds)
    out = [0.0] * n
    for f in notes:
        for detune in (0.997, 1.003):
            for i, v in enumerate(saw(f * detune, seconds)):
                out[i] += v
    return lowpass(out, cutoff)


def sound_scare_sting(rng):
    seconds = 3.6
    n = n_of(seconds)
    out = silence(seconds)
    boom = mul(sine(lambda t: 38 + 30 * math.exp(-t / 0.1), seconds), envelope(n, 0.004, 0.9))
    mix_at(out, boom, 0.0, 1.0)
    cluster = _cluster(rng, seconds, (233.1, 246.9, 261.6, 370.0, 523.3), lambda i: 400 + 3500 * math.exp(-i / (0.5 * RATE)))
    mix_at(out, mul(cluster, envelope(n, 0.01, 1.1)), 0.0, 0.12)
    screech = saw(lambda t: 1480 * (1 + 0.01 * math.sin(2 * math.pi * 6 * t)) * (1 - 0.05 * t), seconds)
    mix_at(out, mul(bandpass(screech, 1500, 3.0), envelope(n, 0.02, 1.4)), 0.0, 0.8)
    mix_at(out, burst(rng, 1.5, 900, 0.5, 0.4, attack=0.002), 0.0, 0.5)
    return out


def menu_start(rng):
    seconds = 3.4
    n = n_of(seconds)
    out = silence(seconds)
    mix_at(out, mul(sine(lambda t: 34 + 20 * math.exp(-t / 0.15), seconds), envelope(n, 0.003, 1.1)), 0.0, 1.0)
    mix_at(out, burst(rng, 0.8, 120, 0.8, 0.15), 0.0, 1.6)
    drone = _cluster(rng, seconds, (55.0, 82.4, 116.5), 900)
    mix_at(out, mul(drone, envelope(n, 0.3, 1.2, hold=0.4)), 0.0, 0.1)
    return out


SOUNDS = {
    "creature/growl": creature_growl, "creature/roar": creature_roar,
    "creature/footstep": creature_footstep, "scares/jumpscare_scream": jumpscare_scream,
    "scares/sound_scare_sting": sound_scare_sting, "ui/menu_start": menu_start,
}
