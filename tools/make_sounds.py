#!/usr/bin/env python3
"""Writes the game's sound recipes (content/Sound/*.json), which the game's synthesiser renders
when it loads them (src/platform/audio/synth.h): the effects, and a calm loop of music composed
here note by note. Run: python3 tools/make_sounds.py (standard library only; the same output on
every run).

Mixing: each recipe is scaled so that its peak is its "volume" of full scale. Effects sit at
0.2 to 0.45 and the music at 0.15, so that the loudest moment of play (the music under a catch,
the grade fanfare and a tap, all at once) stays under full scale; tests/audio checks it.
"""
import json, os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sound")


def write(name, about, recipe):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"_about": about, **recipe}, f, indent=1)
        f.write("\n")


def tone(note=None, hz=None, to=None, start=0.0, length=0.2, attack=0.003, release=0.1, gain=1.0,
         wave="sine"):
    layer = {"wave": wave, "start": round(start, 4), "length": length, "attack": attack,
             "release": release, "gain": gain}
    if note is not None:
        layer["note"] = note
    if hz is not None:
        layer["from"] = hz
    if to is not None:
        layer["to"] = to
    return layer


def effects():
    write("paopao", "the catch: a bubbly pop, two quick rising blips over a breath of noise", {
        "length": 0.17, "volume": 0.42, "layers": [
            tone(hz=420, to=980, length=0.07, attack=0.002, release=0.04),
            tone(hz=640, to=1500, start=0.06, length=0.09, attack=0.002, release=0.05, gain=0.8),
            tone(wave="noise", length=0.05, attack=0.001, release=0.015, gain=0.12)]})
    write("EnterBox", "a purchase: a bright rising chime, C E G with a soft shimmer over it", {
        "length": 0.7, "volume": 0.42, "layers": [
            tone(note=84, length=0.45, release=0.22), tone(note=88, start=0.06, length=0.45, release=0.22, gain=0.9),
            tone(note=91, start=0.12, length=0.5, release=0.26, gain=0.85),
            tone(note=103, start=0.12, length=0.3, release=0.1, gain=0.12, wave="triangle")]})
    write("ADBtn", "a gift is offered: a gentle two-note ping, a fifth apart", {
        "length": 0.5, "volume": 0.35, "layers": [
            tone(hz=784, length=0.22, attack=0.004, release=0.12),
            tone(hz=1174.7, start=0.16, length=0.32, attack=0.004, release=0.16, gain=0.9)]})
    write("Sale", "a fish sold: a small coin clink", {
        "length": 0.2, "volume": 0.3, "layers": [
            tone(hz=2637, length=0.16, attack=0.001, release=0.06),
            tone(hz=3520, start=0.03, length=0.14, attack=0.001, release=0.05, gain=0.7),
            tone(wave="noise", length=0.01, attack=0.0005, release=0.004, gain=0.25)]})
    arpeggio = [72, 76, 79, 84]
    write("GradeUp", "a new grade: a marimba run up to the top C and a ringing major chord", {
        "length": 1.4, "volume": 0.45, "layers":
            [tone(note=n, start=0.09 * i, length=0.35, attack=0.002, release=0.12, gain=0.55 + 0.1 * i)
             for i, n in enumerate(arpeggio)] +
            [tone(note=n + 12 * 2, start=0.09 * i, length=0.12, release=0.03, gain=0.1)
             for i, n in enumerate(arpeggio)] +
            [tone(note=n, start=0.4, length=1.0, attack=0.01, release=0.5, gain=0.45)
             for n in (72, 76, 79, 84)] +
            [tone(note=96, start=0.42, length=0.8, release=0.3, gain=0.08, wave="triangle")]})
    write("FenceOpen", "a fence opens: a deep splash of water sinking, then a chime", {
        "length": 1.5, "volume": 0.45, "layers": [
            tone(wave="noise", length=0.9, attack=0.05, release=0.35, gain=0.35),
            tone(hz=140, to=55, length=0.9, attack=0.02, release=0.4, gain=0.9),
            tone(hz=90, to=45, start=0.1, length=0.8, attack=0.02, release=0.4, gain=0.5),
            tone(note=79, start=0.7, length=0.7, release=0.3, gain=0.45),
            tone(note=86, start=0.82, length=0.65, release=0.3, gain=0.4)]})
    write("Tap", "a button tapped: a soft wooden click", {
        "length": 0.06, "volume": 0.2, "layers": [
            tone(hz=1250, to=850, length=0.04, attack=0.001, release=0.012),
            tone(wave="noise", length=0.008, attack=0.0005, release=0.003, gain=0.3)]})


# ------------------------------------------------------------------ music
BPM = 90
BEAT = 60 / BPM
BAR = 4 * BEAT
# Two rounds of an eight-bar tune over C, A minor, F and G, then a quieter middle and the tune
# again: 24 bars, 64 seconds, which loops without a seam.
CHORDS = ["C", "C", "Am", "Am", "F", "F", "G", "G"] * 3
TONES = {"C": [48, 55, 60, 64, 67], "Am": [45, 52, 57, 60, 64], "F": [41, 48, 53, 57, 60],
         "G": [43, 50, 55, 59, 62]}
# The tune, in beats within eight bars: (beat, note, beats long); a steel-drum voice.
TUNE = [(0, 76, 1), (1, 79, 1), (2, 81, 1.5), (4, 79, 1), (5, 76, 1), (6, 74, 2),
        (8, 72, 1), (9, 74, 1), (10, 76, 2), (12, 74, 1), (13, 72, 1), (14, 69, 2),
        (16, 72, 1), (17, 76, 1), (18, 77, 1.5), (20, 76, 1), (21, 74, 1), (22, 72, 2),
        (24, 74, 1), (25, 76, 0.5), (25.5, 74, 0.5), (26, 71, 2), (28, 74, 1), (29, 79, 3)]
ANSWER = [(2, 84, 0.5), (2.5, 81, 0.5), (3, 79, 1), (10, 81, 0.5), (10.5, 79, 0.5), (11, 76, 1),
          (18, 84, 0.5), (18.5, 81, 0.5), (19, 77, 1), (26, 83, 0.5), (26.5, 79, 0.5), (27, 74, 1)]


def music():
    bass, arp, lead, shaker = [], [], [], []
    for bar, chord in enumerate(CHORDS):
        t0 = bar * BAR
        root = TONES[chord][0]
        quiet = 8 <= bar < 16  # the middle: no tune, softer arpeggios
        bass += [[round(t0, 4), root, round(BEAT * 1.8, 4), 0.9],
                 [round(t0 + 2 * BEAT, 4), root + 7, round(BEAT * 1.8, 4), 0.7]]
        pattern = [1, 2, 3, 4, 3, 2, 3, 1]
        for k, idx in enumerate(pattern):
            arp.append([round(t0 + k * BEAT / 2, 4), TONES[chord][idx] + 12, round(BEAT * 0.9, 4),
                        (0.35 if quiet else 0.5) * (1.0 if k % 2 == 0 else 0.75)])
        for k in range(4):
            shaker.append([round(t0 + (k + 0.5) * BEAT, 4), 90, 0.05, 0.5 if k % 2 else 0.3])
    for rnd in (0, 2):
        for beat, note, beats in TUNE:
            lead.append([round(rnd * 8 * BAR + beat * BEAT, 4), note, round(beats * BEAT * 0.95, 4), 0.85])
    for beat, note, beats in ANSWER:
        lead.append([round(8 * BAR + beat * BEAT, 4), note - 12, round(beats * BEAT, 4), 0.55])
        lead.append([round(8 * BAR + (beat + 16) * BEAT, 4), note - 12, round(beats * BEAT, 4), 0.5])
    write("Music", "a calm loop of 64 s: marimba arpeggios over a soft bass, a steel-drum tune, "
          "a light shaker; composed by tools/make_sounds.py", {
              "length": round(len(CHORDS) * BAR, 4), "volume": 0.15, "wrap": True,
              "instruments": {
                  "bass": [{"ratio": 1, "attack": 0.02, "release": 0.9, "gain": 0.9},
                           {"ratio": 2, "attack": 0.02, "release": 0.3, "gain": 0.15}],
                  "marimba": [{"ratio": 1, "attack": 0.002, "release": 0.32, "gain": 0.5},
                              {"ratio": 4, "attack": 0.001, "release": 0.05, "gain": 0.12}],
                  "steel": [{"ratio": 1, "attack": 0.004, "release": 0.7, "gain": 0.6},
                            {"ratio": 2, "attack": 0.003, "release": 0.35, "gain": 0.25},
                            {"ratio": 3.02, "attack": 0.002, "release": 0.12, "gain": 0.1}],
                  "shaker": [{"wave": "noise", "attack": 0.002, "release": 0.02, "gain": 0.08}]},
              "sequence": [{"instrument": "bass", "notes": bass},
                           {"instrument": "marimba", "notes": arp},
                           {"instrument": "steel", "notes": lead},
                           {"instrument": "shaker", "notes": shaker}]})


def main():
    os.makedirs(OUT, exist_ok=True)
    effects()
    music()
    print("sounds: ok")


if __name__ == "__main__":
    main()
