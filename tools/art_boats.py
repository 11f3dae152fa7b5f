"""The boats of the art kit, facing +z with the waterline at y = 0: the player's two models, the
two kinds of bot, the trailer barge and the cargo crate.

The player's boats are the only red-and-white hulls on the sea; the grand one is longer, navy,
and carries a funnel and a flag. Bots are smaller and green (the catcher: a glass dome and a
rod) or orange (the deliverer: a cargo deck of crates), so they read as helpers, not rivals.
"""
from lowpoly import Mesh, box, cylinder, icosphere, lathe, prism, torus, wedge

RED, RED_DARK, WHITE, CREAM = "#F25C54", "#C94640", "#FFFFFF", "#FFF1D6"
NAVY, NAVY_DARK, GOLD, BLUE = "#24406E", "#182C4D", "#FFC83D", "#3E7CC4"
GLASS, WINDOW = "#7FD3EE", "#1F3A5F"
WOOD, WOOD_DARK, WOOD_LIGHT = "#B07A4A", "#8A5A34", "#C99563"


def hull_outline(length, width, bow=0.32):
    """A boat's footprint: a pointed bow, straight sides, a squared stern."""
    hl, hw = length / 2, width / 2
    return [(0, hl), (hw * 0.55, hl - bow * length * 0.45), (hw, hl - bow * length),
            (hw, -hl + 0.15), (hw * 0.85, -hl), (-hw * 0.85, -hl), (-hw, -hl + 0.15),
            (-hw, hl - bow * length), (-hw * 0.55, hl - bow * length * 0.45)]


def scaled(outline, k):
    return [(x * k, z * k) for x, z in outline]


def hull(length, width, bands, deck):
    """Stacked layers of the footprint, each (y0, y1, colour, share of the footprint), and a
    deck inset into the top one."""
    out = hull_outline(length, width)
    m = Mesh()
    for y0, y1, col, k in bands:
        m.merge(prism(scaled(out, k), y0, y1, col, col, centre=(0, 0)))
    top = bands[-1][1]
    m.merge(prism(scaled(out, 0.86), top - 0.05, top + 0.02, deck, deck, centre=(0, 0)))
    return m


def windows(m, w, y, z, count, depth, colour=WINDOW):
    for i in range(count):
        x = -w / 2 + w * (i + 0.5) / count
        m.merge(box(w / count * 0.55, 0.2, 0.04, colour).move(x, y, z + depth / 2 + 0.02))


def boat_1():
    m = hull(3.6, 1.8, [(-0.2, 0.05, RED_DARK, 0.82), (0.05, 0.2, WHITE, 0.97),
                        (0.2, 0.55, RED, 1.0)], CREAM)
    cabin = box(1.1, 0.75, 1.0, WHITE).move(0, 0.93, -0.35)
    windows(cabin, 1.0, 1.05, -0.35, 2, 1.0)
    cabin.merge(box(0.04, 0.2, 0.6, WINDOW).move(0.57, 1.05, -0.35))
    cabin.merge(box(0.04, 0.2, 0.6, WINDOW).move(-0.57, 1.05, -0.35))
    cabin.merge(box(1.3, 0.14, 1.2, BLUE).move(0, 1.37, -0.35))
    cabin.merge(cylinder(0.12, 0.45, 6, GOLD, top=NAVY).move(0.3, 1.44, -0.65))
    m.merge(cabin)
    # A little mast with a lamp over the bow, and a life ring on the cabin's back.
    m.merge(cylinder(0.04, 0.9, 4, WHITE).move(0, 0.55, 1.0))
    m.merge(icosphere(0.08, GOLD).move(0, 1.48, 1.0))
    m.merge(torus(0.16, 0.05, RED, n=8, sides=4, colours=[RED, WHITE]).turn(x=90).move(0, 0.95, -0.87))
    return m


def boat_2():
    m = hull(5.0, 2.4, [(-0.25, 0.05, NAVY_DARK, 0.84), (0.05, 0.18, RED, 0.97),
                        (0.18, 0.28, GOLD, 0.985), (0.28, 0.7, NAVY, 1.0)], CREAM)
    low = box(1.8, 0.7, 2.2, WHITE).move(0, 1.05, -0.6)
    windows(low, 1.7, 1.15, -0.6, 4, 2.2)
    low.merge(box(2.0, 0.1, 2.4, NAVY).move(0, 1.45, -0.6))
    up = box(1.3, 0.55, 1.2, WHITE).move(0, 1.78, -0.9)
    windows(up, 1.2, 1.85, -0.9, 3, 1.2)
    up.merge(box(1.5, 0.1, 1.4, RED).move(0, 2.1, -0.9))
    m.merge(low, up)
    # The funnel, red with a black top and a gold band.
    funnel = lathe([(0.28, 0), (0.26, 0.5), (0.26, 0.62), (0.27, 0.8)], 8, [RED, GOLD, "#222831"])
    m.merge(funnel.move(0, 2.15, -1.5))
    # The mast and its flag.
    m.merge(cylinder(0.05, 1.8, 4, WHITE).move(0, 0.7, 1.3))
    m.merge(wedge([(0, 2.3, 1.3), (0, 2.3, 0.7), (0, 2.0, 0.7), (0, 2.0, 1.3)], 0.02, RED))
    m.merge(wedge([(0, 2.25, 1.22), (0, 2.25, 1.0), (0, 2.05, 1.0), (0, 2.05, 1.22)], 0.03, GOLD))
    for s in (1, -1):
        m.merge(torus(0.17, 0.05, RED, n=8, sides=4, colours=[RED, WHITE]).turn(z=90)
                .move(s * 1.22, 0.5, 0.3))
    return m


def catcher_bot():
    m = hull(2.4, 1.3, [(-0.12, 0.08, WHITE, 0.9), (0.08, 0.45, "#2BD069", 1.0)], "#8EE0A8")
    m.merge(icosphere(0.42, GLASS, sub=1, squash=(1, 0.75, 1.1)).move(0, 0.55, -0.3))
    m.merge(icosphere(0.15, "#1F3A5F").move(0, 0.6, -0.25))
    m.merge(cylinder(0.03, 0.5, 4, WHITE).move(-0.4, 0.45, -0.8))
    m.merge(icosphere(0.08, GOLD).move(-0.4, 0.98, -0.8))
    # The rod, leaning out over the bow, and its line.
    rod = cylinder(0.035, 1.7, 4, "#5A4632").turn(x=38).move(0.42, 0.45, 0.1)
    m.merge(rod)
    m.merge(box(0.015, 0.9, 0.015, WHITE).move(0.42, 1.3, 1.15))
    return m


def deliverer_bot():
    m = hull(2.6, 1.4, [(-0.12, 0.08, WHITE, 0.9), (0.08, 0.42, "#FF9F43", 1.0)], "#FFCB8A")
    # The wheelhouse at the stern, the cargo deck in front of it with its crates.
    wh = box(0.9, 0.6, 0.6, WHITE).move(0, 0.72, -0.85)
    windows(wh, 0.8, 0.82, -0.85, 2, 0.6)
    wh.merge(box(1.0, 0.1, 0.7, "#E07A1F").move(0, 1.06, -0.85))
    m.merge(wh)
    for x, z, y in ((-0.28, 0.05, 0.42), (0.28, 0.05, 0.42), (0.0, 0.55, 0.42), (0.0, 0.25, 0.82)):
        m.merge(crate(0.5).move(x, y, z))
    m.merge(cylinder(0.03, 0.6, 4, WHITE).move(0.35, 1.1, -0.9))
    m.merge(icosphere(0.08, "#2BD069").move(0.35, 1.72, -0.9))
    return m


def crate(size, fish=False):
    """A wooden crate on its base; with fish, their tails stick out of its open top."""
    m = box(size, size * 0.8, size, WOOD).move(0, size * 0.4, 0)
    for y in (0.15, 0.65):
        m.merge(box(size * 1.03, size * 0.1, size * 1.03, WOOD_DARK).move(0, size * y, 0))
    m.merge(box(size * 1.05, size * 0.12, size * 1.05, GOLD).move(0, size * 0.42, 0))
    if fish:
        for k, (x, z, col, yaw) in enumerate(((-0.2, 0.1, "#9FC4E0", 20), (0.15, -0.15, "#E0453D", -35),
                                               (0.1, 0.22, "#2F9A5C", 70))):
            tail = wedge([(0, 0.05, 0), (0, 0.5, -0.3), (0, 0.38, 0), (0, 0.5, 0.3)], 0.05, col)
            tail.merge(icosphere(0.14, col, squash=(0.8, 1.6, 0.8)).move(0, 0.02, 0))
            m.merge(tail.turn(y=yaw).move(x * size, size * 0.8, z * size))
    return m


def trailer():
    m = prism([(0.9, 1.3), (0.9, -1.3), (-0.9, -1.3), (-0.9, 1.3)], 0.0, 0.38, WOOD_DARK, WOOD,
              centre=(0, 0))
    for i in range(5):
        m.merge(box(1.7, 0.04, 0.06, WOOD_LIGHT).move(0, 0.4, -1.0 + 0.5 * i))
    for s in (1, -1):
        m.merge(box(0.14, 0.3, 2.6, WOOD_DARK).move(s * 0.86, 0.5, 0))
        m.merge(lathe([(0.22, -1.35), (0.26, -1.1), (0.26, 1.1), (0.22, 1.35)], 6, WHITE)
                .turn(x=90).move(s * 0.75, 0.05, 0))
    m.merge(box(0.12, 0.1, 0.5, NAVY).move(0, 0.3, 1.5))
    return m


BOATS = [  # model name, builder, wake (stern z, start and end width), what it is
    ("BoatModel_1", boat_1, (-1.9, 1.2, 5.0), "The first boat: a red toy trawler with a white cabin, "
     "a blue roof and a gold chimney, 3.6 long."),
    ("BoatModel_2", boat_2, (-2.6, 1.6, 6.2), "The grand boat: a navy liner with red and gold "
     "bands, two decks, a funnel and a flag, 5 long."),
    ("BotModel_Catcher", catcher_bot, (-1.3, 0.9, 3.4), "A catcher bot: a small green boat with "
     "a glass dome and a rod out over its bow."),
    ("BotModel_Deliverer", deliverer_bot, (-1.4, 0.9, 3.4), "A deliverer bot: an orange cargo "
     "tug with crates stacked on its deck."),
]
