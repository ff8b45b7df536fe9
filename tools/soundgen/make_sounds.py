#!/usr/bin/env python3
"""Synthesises the game's interface sounds as small WAV files (mono, 16-bit, 22050 Hz).

Run from anywhere: python3 tools/soundgen/make_sounds.py [CONTENT_DIR]
The output is the same on every run (the noise comes from a fixed-seed generator), so the
committed files can be checked by making them again and comparing.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


class Noise:
    """A small linear congruential generator: white noise in -1..1, the same every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def paper_tap(duration=0.07):
    """The soft click: a brush of filtered noise, like a fingertip on thick paper, over a
    faint low knock."""
    noise = Noise(20261223)
    out = []
    low = 0.0
    for i in range(int(RATE * duration)):
        t = i / RATE
        # One-pole low-pass takes the hiss off the noise.
        low += 0.35 * (noise.next() - low)
        brush = low * math.exp(-t / 0.012)
        knock = 0.5 * math.sin(2 * math.pi * 170 * t) * math.exp(-t / 0.018)
        attack = min(1.0, t / 0.0015)
        out.append(0.55 * attack * (brush + knock))
    return out


def wooden_confirm(duration=0.16):
    """The strong click: two short wooden knocks rising a fifth, for a confirming press."""
    out = []
    for i in range(int(RATE * duration)):
        t = i / RATE
        value = 0.0
        for start, pitch in ((0.0, 523.25), (0.055, 784.0)):
            if t >= start:
                local = t - start
                envelope = math.exp(-local / 0.03) * min(1.0, local / 0.002)
                # A touch of the octave makes it woody rather than a pure beep.
                value += envelope * (
                    math.sin(2 * math.pi * pitch * local)
                    + 0.3 * math.sin(2 * math.pi * 2 * pitch * local)
                )
        out.append(0.38 * value)
    return out


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(
        struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples
    )
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    buttons = os.path.join(content, "sound", "Menu", "buttons")
    write_wav(os.path.join(buttons, "might_button_blick.wav"), paper_tap())
    write_wav(os.path.join(buttons, "hard_button_click.wav"), wooden_confirm())
    print("wrote", os.path.normpath(buttons))


if __name__ == "__main__":
    main()
