"""Short sounds of things the player handles: steps, doors, lockers, switches, items, the
telephone's handset, the ladder, planks, the breaker, sparks, beeps, the water drip."""

import math

from dsp import (RATE, n_of, noise, sine, saw, lowpass, highpass, bandpass, envelope, mul, gain,
                 mix_at, silence)


def burst(rng, seconds, freq, q, decay, attack=0.001):
    """Band-limited noise struck once: the core of every knock, tap and thud."""
    n = n_of(seconds)
    return mul(bandpass(noise(n, rng), freq, q), envelope(n, attack, decay))


def click(rng, freq=3500, level=1.0):
    return gain(burst(rng, 0.03, freq, 2.0, 0.003), level)


def modal(partials, seconds, strike=0.0005):
    """Sum of decaying sines (frequency, decay seconds, amplitude): struck metal and wood."""
    n = n_of(seconds)
    out = [0.0] * n
    for f, d, a in partials:
        for i in range(n):
            t = i / RATE
            out[i] += a * math.sin(2 * math.pi * f * t) * math.exp(-t / d) * min(1.0, t / strike)
    return out


def footstep(rng):
    out = silence(0.32)
    heel = 0.85 + rng.random() * 0.3
    mix_at(out, burst(rng, 0.2, 110 * heel, 1.1, 0.035), 0.0, 2.2)
    mix_at(out, burst(rng, 0.08, 2600 * heel, 1.0, 0.012), 0.0, 0.35)
    toe = 0.045 + rng.random() * 0.03
    mix_at(out, burst(rng, 0.15, 160 * heel, 1.3, 0.025), toe, 1.2)
    mix_at(out, highpass(burst(rng, 0.1, 3800, 0.8, 0.02), 2000), toe, 0.3)  # grit under the sole
    return out


def heartbeat(rng):
    out = silence(0.8)
    for at, f0, level in ((0.0, 62, 1.0), (0.27, 52, 0.7)):
        beat = sine(lambda t, f0=f0: f0 * (1.0 + 0.6 * math.exp(-t / 0.02)), 0.35)
        beat = mul(beat, envelope(len(beat), 0.008, 0.07))
        mix_at(out, beat, at, level)
        mix_at(out, burst(rng, 0.1, 90, 1.0, 0.02), at, 0.4 * level)
    return lowpass(out, 300)


def flashlight_click(rng):
    out = silence(0.2)
    mix_at(out, click(rng, 3600), 0.0)
    mix_at(out, burst(rng, 0.05, 900, 2.0, 0.006), 0.0, 0.5)
    mix_at(out, click(rng, 2600, 0.6), 0.055)
    return out


def battery_pickup(rng):
    out = silence(0.55)
    mix_at(out, click(rng, 1900), 0.0)
    mix_at(out, burst(rng, 0.1, 320, 1.5, 0.02), 0.0, 0.8)
    mix_at(out, click(rng, 4200, 0.7), 0.12)
    mix_at(out, click(rng, 3800, 0.5), 0.15)
    blip = sine(lambda t: 1100 + 900 * t / 0.12, 0.12)
    mix_at(out, mul(blip, envelope(len(blip), 0.01, 0.04)), 0.2, 0.25)
    return out


def item_pickup(rng):
    n = n_of(0.45)
    rustle = bandpass(noise(n, rng), 2400, 0.7)
    bumps = [0.5 + 0.5 * math.sin(i / RATE * 2 * math.pi * 11) for i in range(n)]
    out = mul(mul(rustle, bumps), envelope(n, 0.05, 0.12))
    mix_at(out, burst(rng, 0.15, 180, 1.2, 0.03), 0.18, 1.2)
    return out


def creak(rng, seconds, f_from, f_to, body=(380, 920, 1750), level=1.0):
    """Stick-slip friction: a jittered pulse train through the resonances of a wooden body."""
    n = n_of(seconds)
    pulses, ph = [0.0] * n, 0.0
    for i in range(n):
        t = i / n
        f = f_from + (f_to - f_from) * t
        ph += f * (0.7 + rng.random() * 0.6) / RATE
        if ph >= 1.0:
            ph -= 1.0
            pulses[i] = 1.0 if rng.random() > 0.1 else 0.3
    out = [0.0] * n
    for k, fr in enumerate(body):
        for i, v in enumerate(bandpass(pulses, fr, 9.0)):
            out[i] += v / (k + 1)
    swell = [math.sin(math.pi * i / n) ** 0.5 for i in range(n)]
    return gain(mul(out, swell), level)


def door_open(rng):
    out = silence(1.45)
    mix_at(out, click(rng, 2300, 0.4), 0.0)
    mix_at(out, burst(rng, 0.1, 600, 2.0, 0.015), 0.01, 0.3)
    mix_at(out, creak(rng, 1.15, 70, 150), 0.12, 3.0)
    return out


def door_close(rng):
    out = silence(1.0)
    n = n_of(0.25)
    whoosh = mul(lowpass(noise(n, rng), 500), [(i / n) ** 2 for i in range(n)])
    mix_at(out, whoosh, 0.0, 0.6)
    mix_at(out, burst(rng, 0.6, 85, 1.2, 0.09), 0.25, 3.0)
    mix_at(out, burst(rng, 0.3, 260, 1.5, 0.04), 0.25, 1.2)
    mix_at(out, click(rng, 2100, 0.8), 0.3)
    return out


def door_locked(rng):
    out = silence(0.65)
    for k, at in enumerate((0.0, 0.07, 0.2, 0.27, 0.42)):
        rattle = modal([(2150 + k * 60, 0.03, 1.0), (3300, 0.02, 0.6), (5100, 0.01, 0.3)], 0.1)
        mix_at(out, rattle, at, 0.5)
        mix_at(out, burst(rng, 0.12, 200, 1.5, 0.02), at, 0.6)
    return out


def door_unlock(rng):
    out = silence(0.85)
    mix_at(out, highpass(burst(rng, 0.18, 3200, 1.0, 0.06, attack=0.03), 1500), 0.0, 0.5)
    mix_at(out, click(rng, 2800, 0.7), 0.3)
    mix_at(out, modal([(900, 0.05, 1.0), (1750, 0.04, 0.5)], 0.2), 0.42, 0.5)
    mix_at(out, burst(rng, 0.3, 180, 1.3, 0.05), 0.44, 1.8)
    mix_at(out, click(rng, 2000, 0.8), 0.45)
    return out


def locker_open(rng):
    out = silence(0.95)
    mix_at(out, modal([(620, 0.08, 1.0), (1370, 0.06, 0.6), (2240, 0.04, 0.4)], 0.3), 0.0, 0.6)
    mix_at(out, click(rng, 2500), 0.0)
    mix_at(out, creak(rng, 0.7, 120, 200, body=(1200, 2600, 3900)), 0.12, 2.0)
    return out


def locker_close(rng):
    out = silence(1.1)
    ring = modal([(180, 0.35, 1.0), (423, 0.3, 0.8), (911, 0.22, 0.6), (1530, 0.14, 0.5), (2710, 0.08, 0.3)], 1.0)
    mix_at(out, ring, 0.0, 0.8)
    mix_at(out, burst(rng, 0.3, 120, 1.0, 0.05), 0.0, 2.0)
    mix_at(out, click(rng, 2300), 0.02)
    for at in (0.09, 0.16):
        mix_at(out, modal([(2400, 0.02, 1.0), (3700, 0.015, 0.5)], 0.06), at, 0.25)
    return out


def light_switch(rng):
    out = silence(0.16)
    mix_at(out, click(rng, 4100), 0.0)
    mix_at(out, click(rng, 2700, 0.7), 0.006)
    mix_at(out, burst(rng, 0.06, 500, 1.5, 0.008), 0.0, 0.5)
    return out


def switch_click(rng):
    """The fuse box's arrows and fuse switches: a heavier, lower snap than a light switch."""
    out = silence(0.2)
    mix_at(out, click(rng, 2200), 0.0)
    mix_at(out, burst(rng, 0.1, 380, 1.6, 0.015), 0.0, 0.9)
    mix_at(out, modal([(1450, 0.03, 1.0), (3100, 0.015, 0.4)], 0.1), 0.004, 0.3)
    return out


def receiver_pickup(rng):
    out = silence(0.55)
    mix_at(out, click(rng, 1600), 0.0)
    mix_at(out, burst(rng, 0.1, 420, 1.8, 0.02), 0.0, 0.8)
    mix_at(out, click(rng, 3100, 0.6), 0.05)   # the cradle switch lets go
    mix_at(out, gain(bandpass(noise(n_of(0.3), rng), 1800, 0.8), 0.06), 0.1)
    return out


def receiver_putdown(rng):
    out = silence(0.8)
    mix_at(out, burst(rng, 0.15, 300, 1.6, 0.03), 0.0, 1.5)
    mix_at(out, click(rng, 1500), 0.0)
    mix_at(out, click(rng, 2900, 0.7), 0.03)
    # The bell inside gives a faint ding when the handset lands.
    mix_at(out, modal([(1180, 0.25, 1.0), (2950, 0.12, 0.4)], 0.7), 0.01, 0.08)
    return out


def ladder_step(rng):
    out = silence(0.5)
    mix_at(out, modal([(520, 0.12, 1.0), (1190, 0.09, 0.7), (2030, 0.06, 0.5), (3310, 0.04, 0.3)], 0.5), 0.0, 0.5)
    mix_at(out, burst(rng, 0.15, 140, 1.2, 0.03), 0.0, 1.5)
    return out


def plank_drop(rng):
    out = silence(1.1)
    for at, level in ((0.0, 1.0), (0.19, 0.5), (0.31, 0.3), (0.38, 0.15)):
        wood = modal([(210, 0.05, 1.0), (560, 0.035, 0.7), (1170, 0.02, 0.5)], 0.25)
        mix_at(out, wood, at, level)
        mix_at(out, burst(rng, 0.2, 160, 1.0, 0.03), at, 1.5 * level)
        mix_at(out, burst(rng, 0.08, 2200, 1.0, 0.01), at, 0.4 * level)
    return out


def spark(rng):
    n = n_of(0.7)
    out = [0.0] * n
    for i in range(n):
        density = 0.02 * math.exp(-i / (0.2 * RATE))
        if rng.random() < density:
            out[i] = rng.random() * 2 - 1
    out = highpass(out, 1500)
    hiss = mul(highpass(noise(n, rng), 3000), envelope(n, 0.002, 0.08))
    buzz = mul(saw(100, 0.7), envelope(n, 0.001, 0.05))
    return [a * 2.5 + b * 0.4 + c * 0.2 for a, b, c in zip(out, hiss, buzz)]


def breaker_lever(rng):
    out = silence(0.95)
    n = n_of(0.3)
    spring = mul(bandpass(noise(n, rng), 2600, 4.0), [i / n for i in range(n)])
    mix_at(out, spring, 0.0, 0.4)
    mix_at(out, modal([(150, 0.12, 1.0), (380, 0.08, 0.8), (1020, 0.05, 0.4)], 0.5), 0.3, 0.9)
    mix_at(out, burst(rng, 0.3, 100, 1.0, 0.05), 0.3, 2.0)
    zap = mul(saw(100, 0.2), envelope(n_of(0.2), 0.001, 0.04))
    mix_at(out, lowpass(zap, 2500), 0.32, 0.35)
    return out


def console_beep(rng):
    n = n_of(0.2)
    tone = [1.0 if v >= 0 else -1.0 for v in sine(880, 0.2)]
    env = [min(1.0, i / 60.0, (n - i) / 300.0) for i in range(n)]
    return lowpass(mul(tone, env), 4000)


def water_drip(rng):
    out = silence(0.6)
    n = n_of(0.12)
    plink = mul(sine(lambda t: 900 + 900 * min(1.0, t / 0.03), 0.12), envelope(n, 0.001, 0.035))
    mix_at(out, plink, 0.0, 0.9)
    mix_at(out, burst(rng, 0.05, 3000, 1.0, 0.006), 0.0, 0.2)
    mix_at(out, plink, 0.09, 0.2)    # the room answers twice
    mix_at(out, plink, 0.21, 0.07)
    return out


def ui_hover(rng):
    """The pointer comes onto a control: a faint, dry tick."""
    out = silence(0.06)
    mix_at(out, lowpass(burst(rng, 0.04, 2400, 3.0, 0.004), 5000), 0.0, 0.6)
    return out


def ui_move(rng):
    """The selection steps: a small wooden tap, lower than the hover."""
    return modal([(620, 0.025, 1.0), (1240, 0.015, 0.35), (1900, 0.01, 0.15)], 0.12, strike=0.001)


def ui_confirm(rng):
    """Something is chosen: a soft two-step knock, the second a fifth above."""
    out = silence(0.3)
    mix_at(out, modal([(440, 0.05, 1.0), (880, 0.03, 0.3)], 0.2, strike=0.001), 0.0)
    mix_at(out, modal([(660, 0.06, 0.8), (1320, 0.03, 0.25)], 0.2, strike=0.001), 0.07)
    return out


SOUNDS = {
    "ui/hover": ui_hover, "ui/move": ui_move, "ui/confirm": ui_confirm,
    "player/footstep_0": footstep, "player/footstep_1": footstep, "player/footstep_2": footstep,
    "player/footstep_3": footstep, "player/heartbeat": heartbeat,
    "player/flashlight_click": flashlight_click, "player/ladder_step": ladder_step,
    "items/battery_pickup": battery_pickup, "items/item_pickup": item_pickup,
    "doors/door_open": door_open, "doors/door_close": door_close, "doors/door_locked": door_locked,
    "doors/door_unlock": door_unlock, "doors/locker_open": locker_open,
    "doors/locker_close": locker_close, "environment/light_switch": light_switch,
    "telephone/receiver_pickup": receiver_pickup, "telephone/receiver_putdown": receiver_putdown,
    "environment/plank_drop": plank_drop, "puzzles/spark": spark,
    "puzzles/breaker_lever": breaker_lever, "puzzles/switch_click": switch_click, "puzzles/console_beep": console_beep,
    "environment/water_drip": water_drip,
}
