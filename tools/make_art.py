#!/usr/bin/env python3
"""Writes the art kit: the low-poly models (content/Models/*.json, built with tools/lowpoly.py),
the art templates that dress them (content/Prefab/Art/*.json) and the preview line-ups
(Prefab/Art/Lineup_*), so that `tidecatch --art Prefab/Art/Lineup_Fish --zoom 2.2` shows the
fish side by side as the game's camera sees them.
Run: python3 tools/make_art.py (standard library only; the same output every run).
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_fish import FISH_KINDS, write_fish  # noqa: E402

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


def mesh_node(name, prim, size, color, pos, rot=None):
    n = {"name": name, "position": pos,
         "components": [{"type": "MeshRenderer", "primitive": prim, "size": size, "color": color}]}
    if rot:
        n["rotation"] = rot
    return n


def group(name, children):
    return {"name": name, "children": children}


# The boats, the bots as the sea's templates dress them, and what the boats pull.
BOATS = [
    ("Boat", "Prefab/Art/BoatModel_1"), ("Grand boat", "Prefab/Art/BoatModel_2"),
    ("Catcher bot", "Prefab/Art/Lineup_CatcherBot"), ("Deliverer bot", "Prefab/Art/Lineup_DelivererBot"),
    ("Trailer", "Prefab/Art/Lineup_LoadedTrailer"), ("Cargo crate", "Prefab/Art/CargoBox"),
]


def lineup_boats():
    write("Lineup_CatcherBot", group("Lineup_CatcherBot", [
        place("model", "Prefab/Art/BotModel", [0, 0, 0]),
        mesh_node("rod", "cylinder", [0.05, 1.4, 0.05], "#5A4632", [0.4, 1.1, 0.5], [35, 0, 0])]),
        "A catcher bot as the sea's template dresses it.")
    write("Lineup_DelivererBot", group("Lineup_DelivererBot", [
        place("model", "Prefab/Art/BotModel", [0, 0, 0]),
        mesh_node("crate", "box", [0.7, 0.4, 0.7], "#C9A06B", [0, 0.75, 0.6])]),
        "A deliverer bot as the sea's template dresses it.")
    write("Lineup_LoadedTrailer", group("Lineup_LoadedTrailer", [
        place("model", "Prefab/Art/TrailerModel", [0, 0, 0]),
        place("fishA", FISH[0][1], [-0.4, 0.55, 0.3], yaw=40, scale=FISH[0][2]),
        place("fishB", FISH[3][1], [0.4, 0.55, -0.4], yaw=-70, scale=FISH[3][2])]),
        "A trailer segment carrying two fish.")
    return lineup("Lineup_Boats", [(t, m, 1.0, 0) for t, m in BOATS], 2, 7, 6, 2.6)


def main():
    os.makedirs(MODELS, exist_ok=True)
    for kind in FISH_KINDS:
        write_fish(kind, MODELS, write)
    write("Lineup_Fish", lineup_fish(),
          "The eight fish kinds, cheapest first, facing east: the art preview's line-up.")
    write("Lineup_Boats", lineup_boats(),
          "The two boat models, the two bots, a loaded trailer and the cargo crate.")
    print("art: ok")


if __name__ == "__main__":
    main()
