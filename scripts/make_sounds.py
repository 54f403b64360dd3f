#!/usr/bin/env python3
"""Synthesises the seven effect sounds efs_1.wav ... efs_7.wav (mono, 22050 Hz, 16-bit).

Run from anywhere: python3 scripts/make_sounds.py [output folder]. Uses only the standard library,
and writes the same bytes on every run, so the committed files can be checked against it.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack=0.004, release=0.03):
    """A short attack and a release, so no sound starts or stops with a click."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freqs, length, shape="sine", decay=0.0, glide=0.0, volume=0.5):
    """One note: `freqs` are summed partials; `glide` bends the pitch by that ratio over the note."""
    samples = []
    phase = [0.0] * len(freqs)
    n = int(RATE * length)
    for i in range(n):
        t = i / RATE
        bend = 1.0 + glide * (t / length)
        value = 0.0
        for k, f in enumerate(freqs):
            phase[k] += 2 * math.pi * f * bend / RATE
            if shape == "square":
                value += 1.0 if math.sin(phase[k]) >= 0 else -1.0
            elif shape == "triangle":
                value += 2 / math.pi * math.asin(math.sin(phase[k]))
            else:
                value += math.sin(phase[k])
        value /= len(freqs)
        amp = volume * envelope(t, length) * math.exp(-decay * t)
        samples.append(value * amp)
    return samples


def silence(length):
    return [0.0] * int(RATE * length)


def join(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


SOUNDS = {
    # a main-menu item: a soft rising two-note chime
    1: lambda: join(tone([660], 0.07, decay=8), tone([880], 0.10, decay=12)),
    # a tab: one short high tick
    2: lambda: tone([1320], 0.05, shape="triangle", decay=30),
    # an item picked: a bright pop that bends upward
    3: lambda: tone([520, 1040], 0.09, decay=18, glide=0.6),
    # an ordinary button: a short mid click
    4: lambda: tone([740], 0.06, shape="square", decay=35, volume=0.25),
    # a close: a falling blip
    5: lambda: tone([700], 0.12, shape="triangle", decay=10, glide=-0.45),
    # a purchase: a three-note rising fanfare ending on a chord
    6: lambda: join(
        tone([523], 0.07, shape="square", volume=0.2),
        tone([659], 0.07, shape="square", volume=0.2),
        tone([784, 1047, 1319], 0.22, decay=6),
    ),
    # a like: two quick high notes, like a small heart beat
    7: lambda: join(tone([988, 1976], 0.07, decay=15), silence(0.03), tone([1319, 2637], 0.11, decay=14)),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    for n, make in SOUNDS.items():
        samples = make()
        assert len(samples) < RATE // 2, f"efs_{n} is too long"
        write(os.path.join(out, f"efs_{n}.wav"), samples)


if __name__ == "__main__":
    main()
