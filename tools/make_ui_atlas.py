#!/usr/bin/env python3
"""Draws the interface sprite atlas "UI" from vector shapes and writes content/Atlas/UI/.

Every sprite is a few flat shapes in the game's palette (see CONTENT.md), drawn anti-aliased
from distance functions, packed into rows of one picture. Writes atlas.png and atlas.json
(sizes and places, as SpriteAtlas reads them). Run: python3 tools/make_ui_atlas.py
Needs nothing beyond Python's standard library; the output is the same on every run.
"""
import json, math, os, struct, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Atlas", "UI")
ATLAS_W = 512
PAD = 8


def rgba(hexstr, a=255):
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


GOLD, FISHCOIN, DIAMOND = rgba("#FFC83D"), rgba("#4FD1C5"), rgba("#B28DFF")
GREEN, GREY, NAVY = rgba("#2BD069"), rgba("#9AA5B1"), rgba("#1F3A5F")
WHITE, HULL, SEA = rgba("#FFFFFF"), rgba("#F25C54"), rgba("#2E9CCA")


# Shapes: a distance function (negative inside, in pixels) and a bounding box.
def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r, w):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2), (
        cx - r - w, cy - r - w, cx + r + w, cy + r + w)


def rrect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d, (x0, y0, x1, y1)


def line(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w / 2
    return d, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w)


def poly(*pts):
    def d(x, y):
        best, inside = 1e9, False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[i - 1]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return d, (min(xs), min(ys), max(xs), max(ys))


def draw(w, h, shapes):
    """Paints (shape, colour) pairs over a clear picture; returns rows of RGBA bytes."""
    px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
    for (dist, box), col in shapes:
        x0, y0 = max(0, int(box[0]) - 1), max(0, int(box[1]) - 1)
        x1, y1 = min(w, int(box[2]) + 2), min(h, int(box[3]) + 2)
        ca = col[3] / 255
        for y in range(y0, y1):
            for x in range(x0, x1):
                cover = max(0.0, min(1.0, 0.5 - dist(x + 0.5, y + 0.5))) * ca
                if cover <= 0:
                    continue
                p = px[y * w + x]
                a = cover + p[3] * (1 - cover)
                for k in range(3):
                    p[k] = (col[k] / 255 * cover + p[k] * p[3] * (1 - cover)) / a
                p[3] = a
    return [bytes(round(v * 255) for p in px[y * w:(y + 1) * w] for v in p) for y in range(h)]


def coin(rim, face, emboss, mark):
    """A currency coin drawn large (128), so it stays crisp from the top bar's 52 down to the
    fish panels' 30 (the atlas is mipmapped): a dark rim, the face, an embossed ring, a mark and
    a glint."""
    return ([(circle(64, 64, 61), rim), (circle(64, 64, 54), face), (ring(64, 64, 44, 5), emboss)] +
            mark + [(circle(42, 38, 9), rgba("#FFFFFF", 150)), (circle(33, 52, 4), rgba("#FFFFFF", 110))])


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(*pts)


def badge(col, mark):
    """A property icon: a rounded tile in its colour with a white mark."""
    return [(rrect(4, 4, 92, 92, 18), col)] + [(s, WHITE) for s in mark]


FISH = [poly((22, 48), (52, 30), (70, 48), (52, 66)), poly((68, 48), (82, 34), (82, 62))]
SPRITES = {
    "iconCoin@2x": (128, 128, coin(rgba("#D98F0B"), GOLD, rgba("#F2B324"),
                                   [(star(64, 66, 27, 12), rgba("#FFF3C4"))])),
    "CoinFish@2x": (128, 128, coin(rgba("#23998F"), FISHCOIN, rgba("#3CBFB3"),
                                   [(poly((30, 64), (58, 46), (84, 64), (58, 82)), WHITE),
                                    (poly((82, 64), (100, 48), (100, 80)), WHITE),
                                    (circle(46, 60, 4), rgba("#23998F"))])),
    "coinDiamond@2x": (128, 128, [(poly((18, 46), (38, 18), (90, 18), (110, 46), (64, 114)), rgba("#7E55D9")),
                                  (poly((24, 46), (41, 23), (87, 23), (104, 46), (64, 106)), DIAMOND),
                                  (poly((24, 46), (41, 23), (87, 23), (104, 46)), rgba("#D4BFFF")),
                                  (poly((24, 46), (64, 46), (64, 106)), rgba("#9770EE")),
                                  (poly((64, 46), (104, 46), (64, 106)), rgba("#BFA2FF")),
                                  (poly((46, 28), (62, 28), (54, 42)), rgba("#FFFFFF", 190))]),
    # Buttons: a face over a darker lip, so they stand off the panel; held, they darken.
    "btnUpgrade@2x 1": (200, 80, [(rrect(2, 6, 198, 78, 22), rgba("#1E9E50")),
                                  (rrect(2, 2, 198, 72, 22), GREEN),
                                  (rrect(8, 6, 192, 36, 16), rgba("#FFFFFF", 55))]),
    "btnUnable@2x": (200, 80, [(rrect(2, 6, 198, 78, 22), rgba("#7D8893")),
                               (rrect(2, 2, 198, 72, 22), GREY)]),
    # The upgrade button's badge: a red dot ringed in white with an exclamation mark.
    "badge": (48, 48, [(circle(24, 24, 23), WHITE), (circle(24, 24, 19), HULL),
                       (rrect(21, 10, 27, 28, 3), WHITE), (circle(24, 35, 3.5), WHITE)]),
    "panelWhite": (96, 96, [(rrect(0, 0, 96, 96, 24), rgba("#FFFFFF", 235))]),
    "joyRing": (160, 160, [(circle(80, 80, 78), rgba("#FFFFFF", 60)), (ring(80, 80, 74, 6), WHITE)]),
    "joyKnob": (72, 72, [(circle(36, 36, 34), WHITE), (circle(36, 36, 24), rgba("#2E9CCA", 120))]),
    "UI_btn_sound_on": (96, 96, badge(SEA, [poly((24, 38), (38, 38), (54, 24), (54, 72), (38, 58),
                                                   (24, 58)), ring(54, 48, 22, 5)])),
    "UI_btn_sound_off": (96, 96, badge(GREY, [poly((24, 38), (38, 38), (54, 24), (54, 72),
                                                    (38, 58), (24, 58)), line(62, 36, 80, 60, 6),
                                               line(80, 36, 62, 60, 6)])),
    "virateOn": (96, 96, badge(SEA, [rrect(34, 20, 62, 76, 6), line(22, 36, 22, 60, 5),
                                     line(74, 36, 74, 60, 5)])),
    "virateOff": (96, 96, badge(GREY, [rrect(34, 20, 62, 76, 6), line(20, 20, 76, 76, 6)])),
    # Main screen and windows.
    "iconGift": (120, 120, [(rrect(14, 44, 106, 110, 10), GOLD), (rrect(8, 30, 112, 50, 8), GOLD),
                            (rrect(52, 30, 68, 110, 2), HULL), (ring(44, 20, 12, 6), HULL),
                            (ring(76, 20, 12, 6), HULL)]),
    "imgFinger": (80, 80, [(circle(40, 60, 19), NAVY), (rrect(30, 6, 50, 60, 9), NAVY),
                           (circle(40, 60, 16), rgba("#F2D49B")), (rrect(33, 9, 47, 58, 6), rgba("#F2D49B"))]),
    "iconSetting": (72, 72, [(circle(36, 36, 26), GREY)] +
                    [(line(36 + 22 * math.cos(a * math.pi / 4), 36 + 22 * math.sin(a * math.pi / 4),
                           36 + 32 * math.cos(a * math.pi / 4), 36 + 32 * math.sin(a * math.pi / 4), 10),
                      GREY) for a in range(8)] + [(circle(36, 36, 11), WHITE)]),
    "btnBoatUpgrade": (150, 150, [(circle(75, 75, 72), GREEN), (ring(75, 75, 64, 5), rgba("#FFFFFF", 90)),
                                  (poly((75, 26), (110, 66), (88, 66), (88, 102), (62, 102), (62, 66),
                                        (40, 66)), WHITE)]),
    "boatModel@2x": (150, 150, [(poly((14, 92), (136, 92), (116, 124), (34, 124)), HULL),
                                (rrect(46, 56, 104, 92, 6), rgba("#F2D49B")), (rrect(60, 34, 76, 56, 3), NAVY),
                                (line(14, 92, 136, 92, 5), WHITE)]),
    # The grade banner: a gold ribbon with swallow-tailed ends folded behind it.
    "banner": (300, 86, [(poly((0, 22), (40, 22), (40, 78), (0, 78), (16, 50)), rgba("#E09A10")),
                         (poly((300, 22), (260, 22), (260, 78), (300, 78), (284, 50)), rgba("#E09A10")),
                         (rrect(24, 6, 276, 70, 12), WHITE), (rrect(28, 10, 272, 66, 10), GOLD),
                         (rrect(34, 14, 266, 34, 8), rgba("#FFFFFF", 70))]),
    # Boat upgrades.
    "iconBoatSpeed": (96, 96, badge(HULL, [poly((20, 62), (76, 62), (66, 74), (28, 74)),
                                           line(24, 34, 56, 34, 5), line(32, 46, 66, 46, 5)])),
    "iconCapacity": (96, 96, badge(HULL, [rrect(22, 34, 74, 74, 6), line(22, 34, 48, 20, 5),
                                          line(74, 34, 48, 20, 5)])),
    "iconFishSpeed": (96, 96, badge(HULL, FISH + [line(8, 40, 18, 40, 4), line(8, 56, 18, 56, 4)])),
    "iconFishingRadius": (96, 96, badge(HULL, [ring(48, 48, 28, 5), circle(48, 48, 8)])),
    "iconFishingRods": (96, 96, badge(HULL, [line(26, 74, 66, 18, 6), line(66, 18, 70, 60, 3),
                                             circle(70, 62, 5)])),
    "iconGroupFishing": (96, 96, badge(HULL, [circle(30, 36, 10), circle(66, 36, 10),
                                              circle(48, 64, 10)])),
    "iconHealth": (96, 96, badge(HULL, [rrect(40, 18, 56, 78, 4), rrect(18, 40, 78, 56, 4)])),
    # Bots.
    "iconBotFishSpeed": (96, 96, badge(SEA, FISH + [line(8, 48, 18, 48, 4)])),
    "iconCatchers": (96, 96, badge(SEA, [poly((18, 56), (78, 56), (66, 72), (30, 72)),
                                         line(48, 22, 48, 56, 5)])),
    "iconDelivers": (96, 96, badge(SEA, [rrect(18, 34, 62, 70, 6), poly((62, 40), (80, 52),
                                                                        (62, 64))])),
    "iconDeliversCargo": (96, 96, badge(SEA, [rrect(20, 30, 76, 72, 6), line(20, 44, 76, 44, 4)])),
    # Extras.
    "iconFridge": (96, 96, badge(FISHCOIN, [rrect(28, 16, 68, 80, 8), line(34, 42, 62, 42, 4)])),
    "iconHullHP": (96, 96, badge(FISHCOIN, [poly((20, 24), (76, 24), (72, 54), (48, 78),
                                                 (24, 54))])),
    "iconStorage": (96, 96, badge(FISHCOIN, [rrect(18, 44, 78, 78, 5), rrect(30, 18, 66, 44, 5)])),
    "iconStrongThread": (96, 96, badge(FISHCOIN, [ring(48, 48, 22, 6), line(48, 16, 48, 80, 4)])),
    "iconTurboengine": (96, 96, badge(FISHCOIN, [poly((52, 14), (26, 54), (46, 54), (40, 82),
                                                      (70, 40), (50, 40))])),
    # Fish farm.
    "iconFarmCapacity": (96, 96, badge(GOLD, [ring(48, 52, 26, 5)] + FISH[:1])),
    "iconFarmIncome": (96, 96, badge(GOLD, [circle(48, 48, 22), line(48, 34, 48, 62, 6)])),
}


def pack():
    """Shelf packing in the order above; returns places and the picture's height."""
    places, x, y, shelf = {}, 0, 0, 0
    for name, (w, h, _) in SPRITES.items():
        # Eight pixels apart: the atlas's third mipmap still keeps neighbours from bleeding in.
        if x + w > ATLAS_W:
            x, y, shelf = 0, y + shelf + PAD, 0
        places[name] = (x, y, w, h)
        x, shelf = x + w + PAD, max(shelf, h)
    height = y + shelf
    return places, height


def png(w, h, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    places, height = pack()
    canvas = [bytearray(ATLAS_W * 4) for _ in range(height)]
    for name, (w, h, shapes) in SPRITES.items():
        x, y, _, _ = places[name]
        for r, row in enumerate(draw(w, h, shapes)):
            canvas[y + r][x * 4:(x + w) * 4] = row
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "atlas.png"), "wb") as f:
        f.write(png(ATLAS_W, height, [bytes(r) for r in canvas]))
    desc = {"size": [ATLAS_W, height], "image": "atlas.png",
            "sprites": {n: {"size": [p[2], p[3]], "rect": list(p)} for n, p in places.items()}}
    with open(os.path.join(OUT, "atlas.json"), "w", encoding="utf-8") as f:
        json.dump(desc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"{len(SPRITES)} sprites in {ATLAS_W}x{height} -> {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
