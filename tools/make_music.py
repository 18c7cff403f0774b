#!/usr/bin/env python3
"""Writes the game's three music loops (menu, battle, tutorial) as 16-bit mono WAV files.

The tracks are our own: short chip-style tunes made of a melody, a bass line and a soft
drum, each a seamless loop. Run from the repository root: tools/make_music.py
"""
import math
import struct
import wave

RATE = 22050

NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def freq(name):
    if name == "-":
        return 0.0
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12)


def voice(samples, notes, beat, start, wave_fn, volume):
    t0 = start
    for n, length in notes:
        f = freq(n)
        count = int(length * beat * RATE)
        for i in range(count):
            if f > 0:
                env = min(1.0, i / 200) * max(0.0, 1.0 - i / count) ** 0.6
                idx = t0 + i
                if idx < len(samples):
                    samples[idx] += volume * env * wave_fn(2 * math.pi * f * i / RATE)
        t0 += count


def square(x):
    return 0.6 if math.sin(x) >= 0 else -0.6


def triangle(x):
    return 2 / math.pi * math.asin(math.sin(x))


def drums(samples, beat, bars, pattern):
    step = beat / 2
    for s in range(int(bars * 8)):
        kind = pattern[s % len(pattern)]
        if kind == ".":
            continue
        start = int(s * step * RATE)
        for i in range(int(0.12 * RATE)):
            if start + i >= len(samples):
                break
            env = math.exp(-i / (0.02 * RATE if kind == "h" else 0.05 * RATE))
            if kind == "k":
                v = math.sin(2 * math.pi * (120 - 60 * i / (0.12 * RATE)) * i / RATE)
            else:
                v = ((i * 1103515245 + 12345) % 65536) / 32768.0 - 1.0
            samples[start + i] += (0.35 if kind == "k" else 0.12) * env * v


def track(name, bpm, melody, bass, pattern, bars):
    beat = 60.0 / bpm
    total = int(bars * 4 * beat * RATE)
    samples = [0.0] * total
    voice(samples, melody, beat, 0, square, 0.16)
    voice(samples, bass, beat, 0, triangle, 0.30)
    drums(samples, beat, bars, pattern)
    peak = max(1e-6, max(abs(s) for s in samples))
    with wave.open(f"assets/Music/{name}.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32000 * 0.8 * s / peak)) for s in samples))


def repeat(seq, times):
    return seq * times


menu_melody = [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 0.5), ("E5", 0.5), ("D5", 1), ("E5", 1), ("C5", 2),
               ("D5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("D5", 2), ("-", 2)]
menu_bass = repeat([("C3", 2), ("A2", 2), ("F2", 2), ("G2", 2)], 2)
track("menu", 96, repeat(menu_melody, 2), repeat(menu_bass, 2), "k.h.k.h.", 16)

battle_melody = [("A4", 0.5), ("C5", 0.5), ("E5", 0.5), ("A5", 0.5), ("G5", 0.5), ("E5", 0.5), ("D5", 0.5),
                 ("E5", 0.5), ("F5", 0.5), ("E5", 0.5), ("D5", 0.5), ("C5", 0.5), ("B4", 1), ("E5", 1)]
battle_bass = repeat([("A2", 0.5)] * 8 + [("F2", 0.5)] * 8 + [("G2", 0.5)] * 8 + [("E2", 0.5)] * 8, 1)
track("battle", 140, repeat(battle_melody, 8), repeat(battle_bass, 4), "khkhkhhh", 16)

tutorial_melody = [("C5", 1), ("E5", 1), ("G5", 2), ("A5", 1), ("G5", 1), ("E5", 2), ("F5", 1), ("E5", 1),
                   ("D5", 1), ("C5", 1), ("D5", 4)]
tutorial_bass = [("C3", 4), ("F2", 4), ("G2", 4), ("C3", 4)]
track("tutorial", 100, repeat(tutorial_melody, 2), repeat(tutorial_bass, 2), "k...h...", 8)
