"""The islands and rocks of the art kit: a round-ish irregular sand beach, a grass plateau, palms
and round trees, and a building a player knows each island by before reading its sign.

Each island is one model (one mesh, one draw) plus, where something moves, a part of its own.
Islands face north (+z) towards the sea a boat comes from; their radius matches the sea's
colliders (7 at home, 6 elsewhere), so a boat meets the beach where it meets the island.
"""
import math, random

from lowpoly import (Mesh, box, cone, cylinder, icosphere, inset, lathe, mix_hex, prism, sheet,
                     wedge, wobbly_outline)

SAND, SAND_SIDE, WET_SAND = "#F2D49B", "#DDB879", "#C9A56B"
GRASS, GRASS_SIDE, GRASS_DARK = "#7BC950", "#5FA63C", "#5CB043"
ROCK, ROCK_DARK, ROCK_LIGHT = "#8C8C9A", "#6F6F80", "#A5A5B3"
WOOD, WOOD_DARK, WOOD_LIGHT = "#B07A4A", "#8A5A34", "#C99563"
WHITE, NAVY, RED, GOLD = "#FFFFFF", "#1F3A5F", "#F25C54", "#FFC83D"
TRUNK, TRUNK_RING = "#9A6A3C", "#7D5430"
SURF = "#D8F4F8"
LEAF, LEAF_LIGHT = "#3FA34D", "#62C25E"

BEACH_TOP, GRASS_TOP, BASE = 0.45, 0.85, -0.7


def base(radius, seed, grass_share=0.74, grass=GRASS):
    """Sand beach and grass plateau on a wobbly outline; returns the mesh and the outline."""
    outline = wobbly_outline(28, radius * 0.97, seed, amount=0.1)
    m = prism(outline, BASE, BEACH_TOP, SAND_SIDE, SAND, centre=(0, 0))
    # Wet sand where the beach meets the water: a darker band low on its side.
    m.recolour(lambda c, p: WET_SAND if c == SAND_SIDE and p[1] < -0.25 else c)
    top = inset(wobbly_outline(28, radius * grass_share, seed + 17, amount=0.12), 1.0)
    m.merge(prism(top, BEACH_TOP - 0.05, GRASS_TOP, GRASS_SIDE, grass, centre=(0, 0)))
    return m, outline


def palm(height, lean, seed, yaw=0):
    """A curved trunk of ringed segments and a crown of drooping leaves."""
    rng = random.Random(seed)
    m = Mesh()
    segs, r0 = 5, 0.16 + 0.02 * height
    x = z = 0.0
    y = 0.0
    for i in range(segs):
        h = height / segs
        r = r0 * (1 - 0.35 * i / segs)
        seg = lathe([(r, 0), (r * 0.92, h)], 5, TRUNK if i % 2 == 0 else TRUNK_RING)
        tilt = lean * (i + 0.5) / segs
        seg.turn(z=-tilt).move(x, y, z)
        m.merge(seg)
        x += math.sin(math.radians(tilt)) * h
        y += math.cos(math.radians(tilt)) * h
    top = (x, y, z)
    for k in range(6):
        a = 360 * k / 6 + rng.uniform(-15, 15)
        length = 1.2 + 0.25 * height + rng.uniform(-0.15, 0.15)
        col = LEAF if k % 2 else LEAF_LIGHT
        # A leaf in three pieces, each drooping further from the crown.
        pts = []
        for j, (d, dy, w) in enumerate(((0, 0.05, 0.05), (0.45, 0.2, 0.32), (0.8, -0.05, 0.22),
                                        (1.0, -0.45, 0.0))):
            pts.append((d * length, dy * length, w))
        leaf = Mesh()
        idx_l = [leaf.corner((p[0], p[1], -p[2])) for p in pts]
        idx_r = [leaf.corner((p[0], p[1], p[2])) for p in pts]
        for j in range(len(pts) - 1):
            leaf.both(idx_l[j], idx_l[j + 1], idx_r[j + 1], col)
            leaf.both(idx_l[j], idx_r[j + 1], idx_r[j], col)
        leaf.turn(y=a).move(*top)
        m.merge(leaf)
    for k in range(3):
        a = math.radians(120 * k + 30)
        m.merge(icosphere(0.13, "#6B4A2A").move(top[0] + 0.18 * math.cos(a), top[1] - 0.15,
                                                top[2] + 0.18 * math.sin(a)))
    return m.turn(y=yaw)


def round_tree(height, seed):
    rng = random.Random(seed)
    m = cylinder(0.14, height * 0.55, 5, TRUNK)
    crown = icosphere(height * 0.32, LEAF, sub=0, jitter=0.12, seed=seed)
    crown.recolour(lambda c, p: LEAF_LIGHT if p[1] > 0.1 * height else c)
    m.merge(crown.move(0, height * 0.68, 0))
    m.merge(icosphere(height * 0.22, GRASS_DARK, jitter=0.1, seed=seed + 1)
            .move(rng.uniform(-0.3, 0.3) * height, height * 0.5, rng.uniform(-0.3, 0.3) * height))
    return m


def rock(radius, seed, squash=0.75):
    m = icosphere(radius, ROCK, sub=1, jitter=0.18, seed=seed, squash=(1, squash, 1))
    rng = random.Random(seed)
    # Facets in three greys, the lower ones darker: a lit boulder.
    m.recolour(lambda c, p: ROCK_DARK if p[1] < -0.2 * radius else
               (ROCK_LIGHT if rng.random() < 0.3 else c))
    return m


def bushes(m, spots, seed):
    rng = random.Random(seed)
    for x, z in spots:
        m.merge(icosphere(0.45 + rng.uniform(0, 0.2), GRASS_DARK, jitter=0.15, seed=rng.randint(1, 999))
                .move(x, GRASS_TOP + 0.15, z))


def house(w, d, h, wall, roof, door=WOOD_DARK, window="#7FD3EE"):
    """A box house with a pitched roof, a door on its north face and a window each side."""
    m = box(w, h, d, wall).move(0, h / 2, 0)
    # Gable roof: a triangular prism along x.
    rh = 0.45 * w
    hw, hd = w / 2 + 0.2, d / 2 + 0.2
    r = Mesh()
    c = [r.corner(p) for p in ((-hw, h, -hd), (hw, h, -hd), (0, h + rh, -hd),
                                (-hw, h, hd), (hw, h, hd), (0, h + rh, hd))]
    ref = (0, h + rh * 0.3, 0)
    for a, b, cc in ((0, 1, 2), (3, 5, 4)):
        r.tri(c[a], c[b], c[cc], mix_hex(roof, "#000000", 0.15), ref)
    for a, b, cc, dd in ((0, 2, 5, 3), (1, 4, 5, 2), (0, 3, 4, 1)):
        r.tri(c[a], c[b], c[cc], roof, ref)
        r.tri(c[a], c[cc], c[dd], roof, ref)
    m.merge(r)
    m.merge(box(0.5, 0.9, 0.06, door).move(0, 0.45, d / 2 + 0.03))
    for s in (1, -1):
        m.merge(box(0.06, 0.45, 0.45, window).move(s * (w / 2 + 0.03), h * 0.6, 0))
    return m


def dock(length, width, posts=3):
    m = Mesh()
    planks = int(length / 0.5)
    for i in range(planks):
        col = WOOD if i % 2 == 0 else WOOD_LIGHT
        m.merge(box(width, 0.14, 0.44, col).move(0, 0, i * 0.5 + 0.25))
    for i in range(posts):
        z = (i + 0.5) * length / posts
        for s in (1, -1):
            m.merge(cylinder(0.12, 1.3, 5, WOOD_DARK).move(s * (width / 2 + 0.05), -1.1, z))
    return m


def awning_stall(w, d, stripe_a=RED, stripe_b=WHITE):
    """A market stall: a counter with fish on ice under a striped awning on four poles."""
    m = box(w, 0.7, d, WOOD).move(0, 0.35, 0)
    m.merge(box(w * 0.9, 0.08, d * 0.8, "#DDF3FA").move(0, 0.74, 0))
    for k, col in enumerate(("#9FC4E0", "#F4956A", "#E0453D")):
        fish = icosphere(0.12, col, squash=(1, 0.6, 2.2)).move(-w * 0.3 + k * w * 0.3, 0.82, 0)
        m.merge(fish)
    for sx in (1, -1):
        for sz in (1, -1):
            m.merge(cylinder(0.05, 1.6, 4, WOOD_DARK).move(sx * w / 2, 0, sz * d / 2))
    n = 6
    for i in range(n):
        x0 = -w / 2 - 0.1 + (w + 0.2) * i / n
        x1 = -w / 2 - 0.1 + (w + 0.2) * (i + 1) / n
        col = stripe_a if i % 2 == 0 else stripe_b
        m.merge(sheet([(x0, 1.6, -d / 2 - 0.1), (x1, 1.6, -d / 2 - 0.1), (x1, 1.85, 0),
                       (x0, 1.85, 0)], col))
        m.merge(sheet([(x0, 1.85, 0), (x1, 1.85, 0), (x1, 1.55, d / 2 + 0.25),
                       (x0, 1.55, d / 2 + 0.25)], col))
    return m


def coin(radius, thickness=0.18):
    """A standing gold coin facing north, with a darker rim and a raised mark."""
    c = lathe([(radius, -thickness / 2), (radius, thickness / 2)], 12, GOLD).turn(x=90)
    c.merge(lathe([(radius * 0.62, -thickness / 2 - 0.02), (radius * 0.62, thickness / 2 + 0.02)],
                  12, "#F2B324").turn(x=90))
    c.merge(box(radius * 0.22, radius * 0.8, thickness + 0.08, "#E09A10"))
    return c


def gear(radius, teeth=8, thickness=0.25, colour=GOLD):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = radius if (i % 4) in (1, 2) else radius * 0.78
        pts.append((math.cos(a) * r, math.sin(a) * r))
    g = prism(pts, -thickness / 2, thickness / 2, mix_hex(colour, "#000000", 0.2), colour,
              bottom=colour, centre=(0, 0))
    g.merge(cylinder(radius * 0.28, thickness + 0.1, 8, NAVY).move(0, -thickness / 2 - 0.05, 0))
    return g.turn(x=90)  # stands up, its face to the north


def net_pen(radius, seed):
    """A round fish pen floating in the water: a float ring, posts and the dark net's water."""
    m = lathe([(radius, -0.05), (radius, 0.2), (radius - 0.25, 0.2), (radius - 0.25, -0.05)], 14,
              WHITE)
    m.merge(lathe([(radius - 0.2, -0.02), (radius - 0.2, 0.0)], 14, "#2C7FA8"))
    for i in range(6):
        a = 2 * math.pi * i / 6
        m.merge(cylinder(0.06, 0.9, 4, NAVY).move(math.cos(a) * radius, 0.0, math.sin(a) * radius))
    rng = random.Random(seed)
    for k in range(3):
        a, d = rng.uniform(0, 6.28), rng.uniform(0.2, 0.6) * radius
        m.merge(wedge([(0, 0, 0.25), (0, 0.25, -0.2), (0, 0, -0.05)], 0.03, "#FF9F43")
                .turn(y=rng.uniform(0, 360)).move(math.cos(a) * d, 0.0, math.sin(a) * d))
    return m


def tent(radius, height, colour, trim):
    m = lathe([(radius, 0), (radius * 0.95, height * 0.35), (0.08, height)], 8, [colour, colour])
    m.recolour(lambda c, p: trim if p[1] < 0.12 else c)
    # A doorway to the north, and the flap thrown open.
    m.merge(sheet([(-0.45, 0.02, radius * 0.97), (0.45, 0.02, radius * 0.97),
                   (0.0, height * 0.45, radius * 0.75)], "#2A1B3D"))
    m.merge(cylinder(0.05, 0.6, 4, GOLD).move(0, height, 0))
    return m


def build_home():
    m, outline = base(7, 11)
    # Fronts face south, where the game's camera looks from.
    m.merge(house(2.8, 2.6, 1.9, WHITE, RED).turn(y=180).move(-2.2, GRASS_TOP, -0.6))
    m.merge(house(1.8, 1.8, 1.4, "#FFF3D6", "#3E7CC4").turn(y=160).move(-3.2, GRASS_TOP, -3.4))
    # The dock reaches north to where the boats come in, a crane over its landward end.
    m.merge(dock(6.5, 1.6).move(2.5, BEACH_TOP + 0.05, 3.6))
    crane = box(0.6, 3.6, 0.6, GOLD).move(3.9, GRASS_TOP + 1.8, 2.2)
    crane.merge(box(0.4, 0.4, 4.0, GOLD).move(3.9, GRASS_TOP + 3.5, 3.6))
    crane.merge(box(0.06, 1.3, 0.06, NAVY).move(3.9, GRASS_TOP + 2.7, 5.4))
    crane.merge(box(0.5, 0.3, 0.5, NAVY).move(3.9, GRASS_TOP + 2.0, 5.4))
    m.merge(crane)
    # The market stall where the catch is sold, on the north beach by the dock.
    m.merge(awning_stall(2.2, 1.2).move(0.0, BEACH_TOP, 4.3))
    for i, (x, z, h, lean) in enumerate(((-5.2, 2.6, 3.0, 18), (4.6, -3.6, 3.4, -14),
                                         (-1.0, -5.6, 2.6, 10))):
        m.merge(palm(h, lean, 40 + i, yaw=i * 120).move(x, BEACH_TOP if abs(x) > 4.5 else GRASS_TOP, z))
    m.merge(rock(0.8, 5).move(5.6, BEACH_TOP, 2.2))
    m.merge(rock(0.5, 6).move(-6.0, BEACH_TOP - 0.1, -1.5))
    bushes(m, [(1.2, -3.0), (-4.4, 1.0), (2.5, 0.8)], 3)
    return m, outline, []


def build_exchange():
    m, outline = base(6, 23)
    # A little bank: steps, white columns under a pediment, and a big standing coin above it.
    bank = box(3.4, 0.3, 2.6, "#E6E9EF").move(0, 0.15, 0)
    bank.merge(box(3.0, 1.6, 1.8, "#F7F2E8").move(0, 1.1, -0.3))
    for i in range(4):
        bank.merge(cylinder(0.14, 1.6, 6, WHITE).move(-1.2 + 0.8 * i, 0.3, 0.9))
    bank.merge(box(3.4, 0.25, 2.6, "#E6E9EF").move(0, 2.0, 0))
    ped = Mesh()
    c = [ped.corner(p) for p in ((-1.7, 2.12, 1.3), (1.7, 2.12, 1.3), (0, 2.8, 1.3),
                                  (-1.7, 2.12, -1.3), (1.7, 2.12, -1.3), (0, 2.8, -1.3))]
    for a, b, cc in ((0, 1, 2), (3, 5, 4)):
        ped.tri(c[a], c[b], c[cc], "#F7F2E8", (0, 2.3, 0))
    for a, b, cc, dd in ((0, 2, 5, 3), (1, 4, 5, 2)):
        ped.tri(c[a], c[b], c[cc], "#3E7CC4", (0, 2.3, 0))
        ped.tri(c[a], c[cc], c[dd], "#3E7CC4", (0, 2.3, 0))
    bank.merge(ped)
    bank.merge(box(0.5, 0.9, 0.05, WOOD_DARK).move(0, 0.75, 0.62))
    # The coin sign over the roof, on a post.
    bank.merge(box(0.16, 1.0, 0.16, "#E09A10").move(0, 3.1, -0.3))
    bank.merge(coin(0.85).move(0, 4.3, -0.3))
    m.merge(bank.turn(y=180).move(0, GRASS_TOP, 0.2))
    # Coin stacks by the door.
    for k, (x, n) in enumerate(((-1.9, 4), (2.0, 3), (2.4, 2))):
        for j in range(n):
            m.merge(cylinder(0.32, 0.12, 8, GOLD if j % 2 == 0 else "#F2B324")
                    .move(x, GRASS_TOP + 0.12 * j, -1.8 + 0.3 * k))
    m.merge(palm(2.8, 15, 71, yaw=30).move(-4.6, BEACH_TOP, 2.0))
    m.merge(palm(3.1, -12, 72, yaw=200).move(4.2, BEACH_TOP, -2.6))
    m.merge(rock(0.6, 8).move(-4.0, BEACH_TOP, -3.6))
    bushes(m, [(2.8, -2.4), (-2.6, -2.8)], 9)
    return m, outline, []


def build_fish_farm():
    m, outline = base(6, 37, grass_share=0.6, grass="#8FD467")
    # A feed silo and a shed on the land, a jetty out to the pens in the water to the north.
    silo = cylinder(0.75, 2.4, 8, "#E8EEF4", top="#E8EEF4")
    silo.merge(cone(0.85, 0.7, 8, "#3E7CC4").move(0, 2.4, 0))
    silo.merge(box(0.2, 2.2, 0.05, "#9FB0C8").move(0, 1.1, 0.76))
    m.merge(silo.move(-1.6, GRASS_TOP, -1.2))
    m.merge(house(1.8, 1.5, 1.2, WOOD, "#2BA59A").turn(y=180).move(1.4, GRASS_TOP, -1.2))
    m.merge(dock(4.2, 1.0, posts=2).move(0.6, BEACH_TOP - 0.05, 3.0))
    for i, (x, z, r) in enumerate(((-2.4, 6.9, 1.7), (2.6, 7.6, 1.5), (0.3, 10.2, 1.4))):
        m.merge(net_pen(r, 90 + i).move(x, -0.15, z))
    m.merge(palm(2.7, -16, 81, yaw=90).move(4.5, BEACH_TOP, -1.0))
    m.merge(round_tree(2.2, 82).move(-3.6, GRASS_TOP, 0.8))
    m.merge(rock(0.55, 12).move(-5.0, BEACH_TOP, -2.4))
    return m, outline, []


def build_bot_yard():
    m, outline = base(6, 53, grass=GRASS)
    # A workshop with a wide open door; the gear above it turns (a part of its own).
    shop = box(3.6, 2.0, 2.6, "#D9DEE6").move(0, 1.0, 0)
    shop.merge(box(3.9, 0.25, 2.9, "#3E4C63").move(0, 2.12, 0))
    shop.merge(box(1.6, 1.4, 0.05, "#2E3440").move(0, 0.7, 1.31))
    for i in range(3):
        shop.merge(box(1.7, 0.08, 0.06, GOLD).move(0, 0.25 + 0.45 * i, 1.34))
    shop.merge(cylinder(0.06, 1.2, 4, "#3E4C63").move(1.5, 2.2, -0.9))
    shop.merge(icosphere(0.14, "#FF6B6B").move(1.5, 3.45, -0.9))
    m.merge(shop.turn(y=180).move(-0.6, GRASS_TOP, -0.4))
    # A slipway with a little bot boat on it, and spare parts lying about.
    m.merge(box(1.4, 0.1, 3.4, "#9AA5B1").move(3.0, BEACH_TOP - 0.05, 3.2))
    bot = prism([(0, 1.0), (0.45, 0.4), (0.45, -0.9), (-0.45, -0.9), (-0.45, 0.4)], 0, 0.4,
                "#2BD069", "#2BD069", centre=(0, 0))
    bot.merge(icosphere(0.3, "#7FD3EE", squash=(1, 0.8, 1)).move(0, 0.45, -0.2))
    m.merge(bot.move(3.0, BEACH_TOP + 0.05, 3.0))
    for i in range(3):
        m.merge(cylinder(0.3, 0.45, 8, "#3E4C63" if i % 2 else "#9AA5B1").move(-3.2 + 0.55 * i, GRASS_TOP, 1.6))
    m.merge(palm(2.9, 14, 61, yaw=10).move(-4.6, BEACH_TOP, -2.6))
    m.merge(rock(0.7, 14).move(4.4, BEACH_TOP, -2.6))
    m.merge(box(0.16, 0.9, 0.16, "#3E4C63").move(-0.6, GRASS_TOP + 2.2, 0.1))
    # The gear turns on a post over the workshop's door.
    parts = [("Gear", gear(0.9, teeth=8), [-0.6, round(GRASS_TOP + 3.15, 3), 0.1],
              {"anim": "anim/gearSpin"})]
    return m, outline, parts


def build_black_market():
    m, outline = base(6, 67, grass=GRASS_DARK)
    m.merge(tent(1.9, 2.8, "#4B2A6B", GOLD).turn(y=180).move(-0.4, GRASS_TOP, -0.4))
    # A dark pennant over the tent and a barrel by its door.
    m.merge(wedge([(-0.4, 3.9, -0.4), (-0.4, 3.5, -0.4), (0.5, 3.7, -0.4)], 0.03, "#2A1B3D"))
    m.merge(cylinder(0.3, 0.6, 8, WOOD_DARK, top=WOOD).move(-2.0, GRASS_TOP, -1.9))
    for i, (x, z) in enumerate(((1.8, -1.6), (2.4, -0.9), (2.0, -1.3))):
        m.merge(box(0.6, 0.5, 0.6, WOOD_DARK if i % 2 else WOOD).move(x, GRASS_TOP + 0.25 + (0.5 if i == 2 else 0), z))
    # Lantern posts: the lights themselves are a part of their own that glows.
    for x, z in ((-2.2, -2.0), (1.4, -2.4)):
        m.merge(cylinder(0.07, 1.9, 4, "#2A1B3D").move(x, GRASS_TOP, z))
        m.merge(box(0.55, 0.07, 0.07, "#2A1B3D").move(x + 0.25, GRASS_TOP + 1.88, z))
    m.merge(round_tree(2.4, 77).move(3.4, GRASS_TOP, -2.2))
    m.merge(palm(3.0, -18, 78, yaw=250).move(-4.4, BEACH_TOP, -2.0))
    m.merge(rock(0.9, 16).move(-4.6, BEACH_TOP, 2.2))
    m.merge(rock(0.5, 17).move(4.8, BEACH_TOP, 1.6))
    lights = Mesh()
    for x, z in ((-2.2, -2.0), (1.4, -2.4)):
        lights.merge(icosphere(0.28, "#FFB347", sub=1).move(x + 0.45, GRASS_TOP + 1.6, z))
    lights.merge(icosphere(0.2, "#FFD36E", sub=1).move(-0.4, GRASS_TOP + 3.0, -0.4))
    # Lanterns glow: unlit, the same in the shade as in the sun.
    parts = [("Lanterns", lights, [0, 0, 0], {"shader": "unlit", "anim": "anim/bob"})]
    return m, outline, parts


ISLANDS = [  # template name, builder
    ("Island_Home", build_home), ("Island_Exchange", build_exchange),
    ("Island_FishFarm", build_fish_farm), ("Island_BotYard", build_bot_yard),
    ("Island_BlackMarket", build_black_market),
]


def foam_band(outline, out=0.7):
    """A flat band of surf just outside an island's outline, lying on the water."""
    m = Mesh()
    n = len(outline)
    cx = sum(p[0] for p in outline) / n
    cz = sum(p[1] for p in outline) / n
    inner, outer = [], []
    for x, z in outline:
        d = math.hypot(x - cx, z - cz)
        k = (d + out) / d
        inner.append(m.corner((x * 0.99, 0, z * 0.99)))
        outer.append(m.corner((cx + (x - cx) * k, 0, cz + (z - cz) * k)))
    for i in range(n):
        j = (i + 1) % n
        m.tri(inner[i], outer[i], outer[j], SURF, (cx, -1, cz))
        m.tri(inner[i], outer[j], inner[j], SURF, (cx, -1, cz))
    return m
