"""Signal building blocks for our sounds: oscillators, noise, filters, envelopes, seamless loops,
and WAV/OGG output. Mono, 44.1 kHz, floats in [-1, 1]. Python standard library (and sox for
OGG and for the effects in `sox_fx`)."""

import math
import os
import subprocess
import tempfile
import wave
import struct

RATE = 44100


def n_of(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_of(seconds)


def noise(n, rng):
    return [rng.random() * 2.0 - 1.0 for _ in range(n)]


def sine(freq, seconds, phase=0.0):
    """freq: a number or a function of time in seconds."""
    out, ph = [], phase
    for i in range(n_of(seconds)):
        f = freq(i / RATE) if callable(freq) else freq
        out.append(math.sin(ph))
        ph += 2 * math.pi * f / RATE
    return out


def saw(freq, seconds):
    out, ph = [], 0.0
    for i in range(n_of(seconds)):
        f = freq(i / RATE) if callable(freq) else freq
        out.append(2.0 * ph - 1.0)
        ph = (ph + f / RATE) % 1.0
    return out


def lowpass(x, cutoff):
    """One pole; cutoff a number or a function of the sample index."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff(i) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-2 * math.pi * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, freq, q):
    """RBJ band-pass biquad (constant 0 dB peak gain)."""
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for v in x:
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def envelope(n, attack, decay, hold=0.0):
    """Linear attack, hold, then exponential decay (time constant `decay`), in seconds."""
    a, h = n_of(attack), n_of(hold)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / max(1, a))
        elif i < a + h:
            out.append(1.0)
        else:
            out.append(math.exp(-(i - a - h) / (decay * RATE)))
    return out


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def gain(x, g):
    return [v * g for v in x]


def mix_at(base, x, at_seconds, g=1.0):
    """Adds x into base starting at a time, growing base if needed."""
    start = n_of(at_seconds)
    if start + len(x) > len(base):
        base.extend([0.0] * (start + len(x) - len(base)))
    for i, v in enumerate(x):
        base[start + i] += v * g
    return base


def fade(x, fade_in, fade_out):
    n, fi, fo = len(x), n_of(fade_in), n_of(fade_out)
    out = list(x)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def remove_dc(x):
    """Takes out the mean and anything under about 15 Hz (a one-pole high-pass): no sound of
    ours may push the speaker off its centre."""
    mean = sum(x) / max(1, len(x))
    return highpass([v - mean for v in x], 15)


def normalise(x, peak_db=-1.0):
    peak = max(1e-9, max(abs(v) for v in x))
    return gain(x, 10 ** (peak_db / 20) / peak)


def loop(x, crossfade):
    """Makes x loop without a seam: its last `crossfade` seconds are blended into its start
    with equal-power curves, and the result is that much shorter."""
    f = n_of(crossfade)
    body = x[:len(x) - f]
    tail = x[len(x) - f:]
    for i in range(f):
        t = (i + 0.5) / f
        body[i] = body[i] * math.sin(t * math.pi / 2) + tail[i] * math.cos(t * math.pi / 2)
    return body


def rotate_to_quiet_point(x):
    """Starts a seamless loop at its quietest, flattest sample. A Vorbis file's first and last
    samples are blurred by the codec; where the signal is near zero the blur cannot be heard
    and the decoded loop still meets itself."""
    best = min(range(len(x)), key=lambda i: abs(x[i]) + 4.0 * abs(x[i] - x[i - 1]))
    return x[best:] + x[:best]


def write_wav(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in x)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise SystemExit("%s: expected mono 16-bit audio" % path)
        data = w.readframes(w.getnframes())
        rate = w.getframerate()
    x = [v / 32768.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]
    return x, rate


def write_ogg(path, x, quality=4):
    """Vorbis through sox; repeatable mode fixes the stream serial so the file is the same on
    every run."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.wav")
        write_wav(src, x)
        subprocess.run(["sox", "-R", "-D", src, "-C", str(quality), path], check=True)
