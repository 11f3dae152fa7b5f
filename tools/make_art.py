#!/usr/bin/env python3
"""Writes the art kit: the low-poly models (content/Models/*.json, built with tools/lowpoly.py),
the art templates that dress them (content/Prefab/Art/*.json) and the preview line-ups
(Prefab/Art/Lineup_*), so that `tidecatch --art Prefab/Art/Lineup_Fish --zoom 2.2` shows the
fish side by side as the game's camera sees them.
Run: python3 tools/make_art.py (standard library only; the same output every run).
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_boats import BOATS, crate, trailer  # noqa: E402
from art_fish import FISH_KINDS, write_fish  # noqa: E402
from art_islands import ISLANDS, foam_band, rock  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ART = os.path.join(ROOT, "Prefab", "Art")
MODELS = os.path.join(ROOT, "Models")


def write(name, root, about):
    with open(os.path.join(ART, name + ".json"), "w") as f:
        json.dump({"_about": about, **root}, f, indent=1)
        f.write("\n")


def label(text, pos, size=0.5):
    # Lies on the water under the model it names, readable from the game's camera.
    return {"name": "label_" + text, "position": pos, "rotation": [90, 0, 0],
            "components": [{"type": "TextMesh", "text": text, "size": size, "color": "#FFFFFF"}]}


def place(name, template, pos, yaw=0, scale=1.0):
    n = {"name": name, "template": template, "position": pos}
    if yaw:
        n["rotation"] = [0, yaw, 0]
    if scale != 1.0:
        n["scale"] = [scale] * 3
    return n


# The fish kinds in the order of their value, with the model each one wears and its scale.
FISH = [(k.name, "Prefab/Art/FishModel_" + k.name, 1.0) for k in FISH_KINDS]


# The game's camera looks a little west of north; a line-up turned by as much reads level.
CAMERA_YAW = -14.3


def lineup(name, items, columns, dx, dz, label_gap):
    kids = []
    rows = (len(items) + columns - 1) // columns
    for i, (text, template, scale, yaw) in enumerate(items):
        row, col = divmod(i, columns)
        x = (col - (columns - 1) / 2) * dx
        z = ((rows - 1) / 2 - row) * dz
        kids.append(place(text, template, [x, 0, z], yaw=yaw, scale=scale))
        kids.append(label(text, [x, 0.05, z - label_gap]))
    return {"name": name, "rotation": [0, CAMERA_YAW, 0], "children": kids}


def lineup_fish():
    return lineup("Lineup_Fish", [(k, m, s, 90) for k, m, s in FISH], 2, 5, 3.6, 1.5)


def group(name, children):
    return {"name": name, "children": children}


# The boats, the bots as the sea's templates dress them, and what the boats pull.
LINEUP_BOATS = [
    ("Boat", "Prefab/Art/BoatModel_1"), ("Grand boat", "Prefab/Art/BoatModel_2"),
    ("Catcher bot", "Prefab/Art/BotModel_Catcher"), ("Deliverer bot", "Prefab/Art/BotModel_Deliverer"),
    ("Trailer", "Prefab/Art/Lineup_LoadedTrailer"), ("Cargo crate", "Prefab/Art/CargoBox"),
]


def lineup_boats():
    write("Lineup_LoadedTrailer", group("Lineup_LoadedTrailer", [
        place("model", "Prefab/Art/TrailerModel", [0, 0, 0]),
        place("fishA", FISH[0][1], [-0.3, 0.45, 0.5], yaw=40),
        place("fishB", FISH[3][1], [0.3, 0.45, -0.5], yaw=-70)]),
        "A trailer segment carrying two fish.")
    return lineup("Lineup_Boats", [(t, m, 1.0, 0) for t, m in LINEUP_BOATS], 2, 7, 6, 2.6)


def model_node(name, model, pos=None, **material):
    n = {"name": name}
    if pos is not None:
        n["position"] = pos
    n["components"] = [dict({"type": "MeshRenderer", "model": "Models/" + model}, **material)]
    return n


def write_model(mesh, name, about):
    mesh.write(os.path.join(MODELS, name + ".json"), about + " Written by tools/make_art.py.")
    return mesh.triangles()


def write_islands():
    for name, build in ISLANDS:
        land, outline, parts = build()
        write_model(land, name, name + ": beach, grass and buildings.")
        write_model(foam_band(outline), name + "_Surf", name + ": the surf round its beach.")
        kids = [model_node("Land", name),
                # Surf lies on the water round the beach: opaque and still, which is cheap to
                # draw (blended rings breathing round every shore cost a fifth of a frame on a
                # software renderer); the sea's waves move over its edge.
                model_node("Surf", name + "_Surf", [0, -0.16, 0], shader="unlit")]
        for part, mesh, pos, how in parts:
            write_model(mesh, name + "_" + part, name + ": " + part.lower() + ".")
            extra = {"shader": how["shader"]} if "shader" in how else {}
            n = model_node(part, name + "_" + part, pos, **extra)
            if "anim" in how:
                n["components"].append({"type": "Animator", "controller": how["anim"]})
            kids.append(n)
        write(name, {"name": name, "children": kids},
              "An island of the art kit, its beach on a wobbly outline, made by tools/make_art.py.")


def write_rocks():
    # Three boulders of their own, unit sized; the sea scales them to each rock.
    for k in range(3):
        m = rock(0.5, 100 + k, squash=0.8)
        if k == 2:
            m.merge(rock(0.22, 150, squash=0.9).move(0.45, -0.1, 0.25))
        write_model(m, "Rock_%d" % (k + 1), "A sea rock, one unit across.")
        write("Rock_%d" % (k + 1), {"name": "Rock_%d" % (k + 1),
                                     "children": [model_node("Stone", "Rock_%d" % (k + 1))]},
              "A boulder rising out of the sea, one unit across; scaled to the rock it is.")


def write_boats():
    for name, build, (stern, w0, w1), about in BOATS:
        write_model(build(), name, about)
        write(name, {"name": name, "children": [
            model_node("Hull", name),
            # A point every 0.6 units: a wake is soft and wide, and at 0.3 the busy sea's twenty
            # bots' wakes were more than a quarter of the triangles the game's thread drew.
            {"name": "Wake", "position": [0, 0.12, stern], "components": [
                {"type": "TrailRenderer", "time": 1.6, "startWidth": w0, "endWidth": w1,
                 "minVertexDistance": 0.6, "startColor": "#FFFFFFD0", "endColor": "#FFFFFF00",
                 "flat": True, "crossAlpha": [0.3, 1, 0.35, 0.12, 0.35, 1, 0.3]}]}]}, about)
    write_model(trailer(), "TrailerModel", "A trailer barge: planks on two white floats.")
    write("TrailerModel", {"name": "TrailerModel", "children": [model_node("Barge", "TrailerModel")]},
          "One trailer segment's barge; the fish it carries ride on it.")
    write_model(crate(1.0, fish=True), "CargoBox", "A cargo crate with fish tails out of its top.")
    write("CargoBox", {"name": "CargoBox", "children": [model_node("Box", "CargoBox")]},
          "A cargo crate, full: the tails of the fish it carries stick out of its top.")


def write_fx():
    def ring(name, period, phase, d_to, alpha):
        return {"name": name, "position": [0, 0.05, 0], "components": [
            {"type": "MeshRenderer", "primitive": "ring", "size": [1, 0, 1], "inner": 0.8,
             "segments": 28, "color": "#FFFFFF", "alpha": alpha, "shader": "unlit",
             "transparent": True, "doubleSided": True},
            {"type": "RippleRing", "once": True, "period": period, "phase": phase,
             "fromScale": 0.8, "toScale": d_to, "alpha": alpha}]}
    splash = {"name": "ef_FishingUp", "children": [
        {"name": "Drops", "components": [
            {"type": "ParticleEmitter", "rate": 34, "burst": 14, "looping": True, "lifetime": 0.6,
             "speed": 4.2, "spread": 32, "gravity": 1.0, "startSize": 0.55, "endSize": 0.15,
             "startColor": "#FFFFFF", "endColor": "#7FD3EE00", "maxParticles": 64}]},
        ring("Ripple", 0.7, 0, 4.5, 0.85), ring("Ripple2", 0.8, -0.25, 3.2, 0.6)]}
    with open(os.path.join(ROOT, "Prefab", "FX", "ef_FishingUp.json"), "w") as f:
        json.dump({"_about": "The splash where a caught fish leaves the water: a spray of drops "
                   "while it flies and two rings spreading once.", **splash}, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(MODELS, exist_ok=True)
    write_fx()
    for kind in FISH_KINDS:
        write_fish(kind, MODELS, write)
    write_islands()
    write_rocks()
    write_boats()
    write("Lineup_Fish", lineup_fish(),
          "The eight fish kinds, cheapest first, facing east: the art preview's line-up.")
    write("Lineup_Boats", lineup_boats(),
          "The two boat models, the two bots, a loaded trailer and the cargo crate.")
    print("art: ok")


if __name__ == "__main__":
    main()
