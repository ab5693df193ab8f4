#!/usr/bin/python3
"""Sound effects assets/sound/02.ogg .. 09.ogg, synthesised here and encoded with oggenc.

Each effect is built from sine partials, plucked tones and filtered noise with its own
envelope, peak-normalised to -1 dBFS, with a short fade at both ends (no clicks).
Noise uses fixed seeds and oggenc a fixed stream serial, so a rebuild is identical.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 10 ** (-1.0 / 20)  # -1 dBFS


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(src)
    if len(dst) < need:
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def tone(freq, seconds, attack=0.005, decay=8.0, partials=((1, 1.0),), sweep=0.0, vibrato=0.0):
    """Sine partials (ratio, gain) with an attack ramp and exponential decay (1/s)."""
    n = int(RATE * seconds)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + sweep * t / seconds) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-decay * t)
        v = 0.0
        for k, (ratio, g) in enumerate(partials):
            phase[k] += 2 * math.pi * f * ratio / RATE
            v += g * math.sin(phase[k])
        out.append(v * env)
    return out


def noise(seconds, seed, cutoff_from, cutoff_to, attack=0.002, decay=30.0, highpass=0.0):
    """White noise through a one-pole low-pass whose cut-off glides; optional high-pass."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    for i in range(n):
        t = i / RATE
        fc = cutoff_from + (cutoff_to - cutoff_from) * (i / max(1, n - 1))
        a = 1 - math.exp(-2 * math.pi * fc / RATE)
        lp += a * (rng.uniform(-1, 1) - lp)
        v = lp
        if highpass:
            b = math.exp(-2 * math.pi * highpass / RATE)
            hp = b * (hp + v - hp_prev_in)
            hp_prev_in = v
            v = hp
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(v * env)
    return out


def finish(samples, fade_in=0.003, fade_out=0.02):
    n = len(samples)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        samples[i] *= i / fi
    for i in range(min(fo, n)):
        samples[n - 1 - i] *= i / fo
    peak = max(abs(v) for v in samples) or 1.0
    return [v * PEAK / peak for v in samples]


def click():
    s = tone(1900, 0.06, attack=0.0008, decay=90, partials=((1, 1.0), (2.01, 0.3)))
    mix(s, noise(0.03, 2, 6000, 3000, attack=0.0005, decay=160), gain=0.5)
    return s


def item_armed():
    s = silence(0.0)
    bell = ((1, 1.0), (2.0, 0.35), (3.01, 0.12))
    mix(s, tone(660, 0.22, attack=0.004, decay=9, partials=bell))
    mix(s, tone(990, 0.32, attack=0.004, decay=8, partials=bell), at=0.09)
    mix(s, tone(1980, 0.25, attack=0.01, decay=14, vibrato=0.004), at=0.09, gain=0.15)
    return s


def line_up_done():
    s = silence(0.0)
    pluck = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1))
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        mix(s, tone(f, 0.3 if k < 3 else 0.45, attack=0.003, decay=10 if k < 3 else 6, partials=pluck),
            at=0.075 * k, gain=0.8)
    return s


def move_done():
    s = noise(0.32, 5, 600, 5000, attack=0.12, decay=6, highpass=300)
    mix(s, tone(330, 0.35, attack=0.01, decay=9, partials=((1, 1.0), (1.5, 0.3)), sweep=0.9), at=0.1,
        gain=0.9)
    return s


def card_laid():
    s = noise(0.11, 6, 2500, 700, attack=0.001, decay=45, highpass=150)
    mix(s, tone(180, 0.05, attack=0.001, decay=70), gain=0.35)
    return s


def card_picked():
    s = noise(0.08, 7, 1800, 7000, attack=0.006, decay=50, highpass=900)
    mix(s, tone(880, 0.06, attack=0.004, decay=60, sweep=0.4), at=0.01, gain=0.25)
    return s


def fanfare():
    s = silence(0.0)
    brass = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))
    notes = [(392.0, 0.0, 0.16), (523.25, 0.15, 0.16), (659.25, 0.30, 0.16), (783.99, 0.45, 0.5)]
    for f, at, dur in notes:
        mix(s, tone(f, dur + 0.1, attack=0.02, decay=3.5, partials=brass, vibrato=0.003), at=at, gain=0.6)
    for f in (523.25, 659.25, 783.99, 1046.5):  # the closing chord
        mix(s, tone(f, 1.05, attack=0.04, decay=2.4, partials=brass, vibrato=0.004), at=0.8, gain=0.4)
    mix(s, tone(2093, 0.9, attack=0.05, decay=4, partials=((1, 1.0), (2.76, 0.3))), at=0.82, gain=0.08)
    return s


def star_lands():
    s = tone(1318.5, 0.7, attack=0.002, decay=6.5, partials=((1, 1.0), (2.76, 0.4), (5.4, 0.18), (8.93, 0.08)))
    mix(s, tone(2637, 0.4, attack=0.002, decay=12), at=0.03, gain=0.25)
    mix(s, noise(0.05, 9, 9000, 4000, attack=0.0005, decay=90, highpass=2000), gain=0.4)
    return s


SOUNDS = {
    "02": click, "03": item_armed, "04": line_up_done, "05": move_done,
    "06": card_laid, "07": card_picked, "08": fanfare, "09": star_lands,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, v)) * 32767))) for v in samples))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    os.makedirs(os.path.join(out, "sound"), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for serial, (name, fn) in enumerate(sorted(SOUNDS.items()), start=1):
            samples = finish(fn())
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            ogg = os.path.join(out, "sound", name + ".ogg")
            subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", str(1000 + serial), "-o", ogg, wav], check=True)
            print("sound %s.ogg: %.2f s" % (name, len(samples) / RATE))


if __name__ == "__main__":
    main()
