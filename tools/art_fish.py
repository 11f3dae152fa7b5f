"""The eight fish kinds of the art kit, cheapest first: each a body and a tail (two models, so the
tail can beat on its own), in the kind's colours, growing with its value.

A player sees fish from the game camera's height at 48 degrees, mostly from above: what tells the
kinds apart there is the back's colour and pattern, the outline (slim, deep, torpedo, billed),
the fins that stand out sideways and upwards, and the size.
"""
import math, os
from collections import namedtuple

from lowpoly import Mesh, box, cone, icosphere, loft, mix_hex, wedge

# length: nose (or bill tip) to tail tip in world units; body: share of the length that is body,
# the rest being tail and, for the billed kinds, a bill of BILL of the length;
# depth, width: half-height and half-width of the body as shares of the length; shape: the
# body's outline along its length; tail: forked, round or lunate.
FishKind = namedtuple("FishKind", "name length body depth width shape back side belly fin "
                                  "tail pattern extras")

FISH_KINDS = [
    FishKind("Sardine", 1.45, 0.8, 0.095, 0.088, "slim", "#3F78C8", "#CFE2F2", "#F4F9FC",
             "#4A80C8", "forked", None, ()),
    FishKind("Herring", 1.6, 0.8, 0.11, 0.092, "slim", "#15A58C", "#A8E2D2", "#F3F8F6",
             "#16957E", "forked", None, ()),
    FishKind("Mackerel", 1.85, 0.8, 0.1, 0.085, "slim", "#2F9A5C", "#B9E3C6", "#F4F8F1",
             "#247A49", "forked", "tiger", ("finlets",)),
    FishKind("Snapper", 2.05, 0.78, 0.2, 0.1, "deep", "#E0453D", "#FF7B6B", "#FFD6CC",
             "#C9302C", "round", None, ("spines",)),
    FishKind("Salmon", 2.4, 0.8, 0.13, 0.095, "torpedo", "#5F6F7E", "#F4956A", "#FFE3D1",
             "#6E7F8D", "forked", "spots", ("adipose",)),
    FishKind("Tuna", 2.9, 0.8, 0.17, 0.13, "torpedo", "#15224F", "#B7C3D3", "#EEF2F6",
             "#FFC21A", "lunate", "yellowline", ("finlets", "longfins")),
    FishKind("Swordfish", 3.45, 0.6, 0.1, 0.085, "torpedo", "#3A4360", "#AEBBCB", "#E1E7EE",
             "#2D3550", "lunate", None, ("bill", "tallfin")),
    FishKind("Marlin", 3.95, 0.6, 0.11, 0.09, "torpedo", "#1A237E", "#3D7BE0", "#DDE8F8",
             "#4B5BFF", "lunate", "bars", ("bill", "sail")),
]

# Half-height and half-width along the body (t = 0 at the nose, 1 at the tail's root), and how
# far the centre line rises (a humped back).
PROFILES = {
    "slim": [(0.0, 0.0, 0.0, 0.0), (0.04, 0.42, 0.45, 0.0), (0.14, 0.78, 0.8, 0.0),
             (0.3, 1.0, 1.0, 0.0), (0.5, 0.95, 0.92, 0.0), (0.7, 0.7, 0.66, 0.0),
             (0.88, 0.38, 0.36, 0.0), (1.0, 0.26, 0.22, 0.0)],
    "deep": [(0.0, 0.0, 0.0, 0.0), (0.05, 0.45, 0.5, -0.05), (0.16, 0.82, 0.85, 0.05),
             (0.32, 1.0, 1.0, 0.1), (0.52, 0.95, 0.9, 0.08), (0.72, 0.66, 0.65, 0.04),
             (0.9, 0.3, 0.33, 0.0), (1.0, 0.22, 0.2, 0.0)],
    "torpedo": [(0.0, 0.0, 0.0, 0.0), (0.04, 0.5, 0.55, 0.0), (0.15, 0.86, 0.88, 0.0),
                (0.33, 1.0, 1.0, 0.0), (0.55, 0.92, 0.9, 0.0), (0.76, 0.6, 0.56, 0.0),
                (0.92, 0.24, 0.22, 0.0), (1.0, 0.16, 0.15, 0.0)],
}

BILL = 0.22
SEGMENTS = 8  # around the body: the low-poly octagon keeps the facets readable
EYE_WHITE, EYE_BLACK = "#FFFFFF", "#1B1F2A"


def smooth_profile(profile, steps):
    """More sections between the given ones (stripes need them), linearly in between."""
    out = []
    for k in range(len(profile) - 1):
        a, b = profile[k], profile[k + 1]
        n = 1 if k == 0 else steps
        for s in range(n):
            f = s / n
            out.append(tuple(a[i] + (b[i] - a[i]) * f for i in range(4)))
    out.append(profile[-1])
    return out


def body_length(kind):
    return kind.length * kind.body


def centre_y(kind):
    # The belly rests at y = 0, as the kit's fish always have.
    return kind.depth * kind.length


def colour_of(kind):
    L, lb = kind.length, body_length(kind)
    z0 = lb / 2

    def f(u, side, z):
        t = (z0 - z) / lb  # 0 at the nose
        if u < 0.13:
            col = kind.back
        elif u < 0.26:
            col = mix_hex(kind.back, kind.side, 0.45)
        elif u < 0.38:
            col = kind.side
        else:
            col = kind.belly
        if kind.pattern == "tiger" and u < 0.3 and 0.15 < t < 0.92:
            if int(t * 11) % 2 == 0:
                col = "#15261F"
        elif kind.pattern == "bars" and 0.12 < u < 0.4 and 0.2 < t < 0.9:
            if int(t * 9) % 2 == 0:
                col = "#D4E6FF"
        elif kind.pattern == "yellowline" and 0.2 < u < 0.3 and 0.35 < t < 0.98:
            col = kind.fin
        elif kind.pattern == "spots" and u < 0.26 and 0.2 < t < 0.8:
            if int(t * 14) % 3 == 0:
                col = mix_hex(kind.back, "#000000", 0.35)
        return col
    return f


def build_body(kind):
    L, lb, yc = kind.length, body_length(kind), centre_y(kind)
    h, w = kind.depth * L, kind.width * L
    steps = 3 if kind.pattern in ("tiger", "bars", "spots") else 1
    prof = smooth_profile(PROFILES[kind.shape], steps)
    sections = [(lb / 2 - t * lb, yc + rise * h, fw * w, fh * h) for t, fh, fw, rise in prof]
    body = loft(sections, SEGMENTS, colour_of(kind))

    # The head: eyes that stand out of its sides, seen from above as two white dots.
    t_eye = 0.12
    eye_z = lb / 2 - t_eye * lb
    eye_r = max(0.035, 0.045 * L ** 0.8)
    eye_w = 0.8 * w * 0.95
    eye_y = yc + 0.3 * h
    for s in (1, -1):
        body.merge(icosphere(eye_r, EYE_WHITE).move(s * eye_w, eye_y, eye_z))
        body.merge(icosphere(eye_r * 0.55, EYE_BLACK).move(s * (eye_w + eye_r * 0.55), eye_y,
                                                            eye_z + eye_r * 0.15))

    top = yc + h
    fin_h = h * (1.3 if "tallfin" in kind.extras else 0.9)
    if "sail" in kind.extras:
        # The marlin's tall sail, from behind the head along most of the back.
        pts = [(0, top - 0.02, lb * 0.3), (0, top + h * 3.2, lb * 0.2), (0, top + h * 2.2, lb * 0.0),
               (0, top + h * 0.9, -lb * 0.25), (0, top - 0.02, -lb * 0.3)]
        body.merge(wedge(pts, 0.03, kind.fin))
    elif "spines" in kind.extras:
        # A spiny dorsal crest: a row of points over the whole back.
        for i in range(5):
            z = lb * (0.22 - i * 0.11)
            pts = [(0, top - 0.03, z + 0.06 * L), (0, top + h * 0.75, z), (0, top - 0.03, z - 0.07 * L)]
            body.merge(wedge(pts, 0.025, kind.fin))
    else:
        pts = [(0, top - 0.02, lb * 0.12), (0, top + fin_h, -lb * 0.02), (0, top - 0.02, -lb * 0.18)]
        body.merge(wedge(pts, 0.025, kind.fin))
    if "adipose" in kind.extras:
        pts = [(0, top * 0.92, -lb * 0.33), (0, top * 0.92 + h * 0.4, -lb * 0.38),
               (0, top * 0.85, -lb * 0.42)]
        body.merge(wedge(pts, 0.02, kind.fin))

    # Pectoral fins out to the sides and a little down: the outline's shoulders from above.
    span = w * (2.0 if "longfins" in kind.extras else 1.3)
    for s in (1, -1):
        pts = [(s * w * 0.8, yc - 0.2 * h, lb * 0.2), (s * (w * 0.8 + span), yc - 0.55 * h, -lb * 0.05),
               (s * w * 0.8, yc - 0.3 * h, lb * 0.02)]
        body.merge(wedge(pts, 0.02, kind.fin, axis=(0, 1, 0)))
    # A belly fin under the back half.
    pts = [(0, yc - h + 0.02, -lb * 0.12), (0, yc - h * 1.55, -lb * 0.22), (0, yc - h + 0.02, -lb * 0.3)]
    body.merge(wedge(pts, 0.02, kind.fin))

    if "finlets" in kind.extras:
        for i in range(4):
            z = -lb * (0.3 + i * 0.045)
            for y0, dy in ((yc + h * (0.55 - i * 0.08), 1), (yc - h * (0.55 - i * 0.08), -1)):
                pts = [(0, y0, z + 0.03 * L), (0, y0 + dy * 0.08 * L, z - 0.015 * L), (0, y0, z - 0.02 * L)]
                body.merge(wedge(pts, 0.015, "#FFC21A" if kind.name == "Tuna" else kind.fin))
    if "bill" in kind.extras:
        bill = cone(0.035 * L ** 0.7, BILL * L + 0.05, 5, mix_hex(kind.back, "#000000", 0.2))
        body.merge(bill.turn(x=90).move(0, yc + 0.1 * h, lb / 2 - 0.01))
    return body


def tail_length(kind):
    return kind.length * (1 - kind.body - (BILL if "bill" in kind.extras else 0))


def build_tail(kind):
    """The tail in its own frame: the root at the origin, reaching back along -z."""
    L = kind.length
    tl = tail_length(kind)
    h = kind.depth * L
    r0 = 0.22 * h
    col = kind.fin
    tail = Mesh()
    if kind.tail == "forked":
        th = h * 1.25
        for s in (1, -1):
            tail.merge(wedge([(0, s * r0, 0.02), (0, s * th, -tl), (0, s * th * 0.55, -tl * 0.95),
                              (0, s * 0.02, -tl * 0.45)], 0.03, col))
    elif kind.tail == "round":
        th = h * 0.95
        tail.merge(wedge([(0, r0, 0.02), (0, th, -tl * 0.7), (0, th * 0.55, -tl),
                          (0, -th * 0.55, -tl), (0, -th, -tl * 0.7), (0, -r0, 0.02)], 0.035, col))
    else:  # lunate: a tall crescent, the fast swimmers' tail
        th = h * (1.9 if kind.name == "Tuna" else 2.1)
        for s in (1, -1):
            tail.merge(wedge([(0, s * r0, 0.02), (0, s * th, -tl * 0.95), (0, s * th * 0.8, -tl),
                              (0, s * 0.05, -tl * 0.35)], 0.03, col))
    # The narrow root, so the beating tail stays joined to the body.
    tail.merge(box(0.6 * kind.width * L, 2 * r0, 0.12 * tl + 0.04, mix_hex(col, kind.back, 0.5))
               .move(0, 0, -0.02))
    return tail


def write_fish(kind, models_dir, write_template):
    lb = body_length(kind)
    body, tail = build_body(kind), build_tail(kind)
    about = "%s, %.2f units long, written by tools/make_art.py" % (kind.name, kind.length)
    body.write(os.path.join(models_dir, "Fish_%s_Body.json" % kind.name), kind.name + " body: " + about)
    tail.write(os.path.join(models_dir, "Fish_%s_Tail.json" % kind.name), kind.name + " tail: " + about)
    root_z = -lb / 2 + 0.01
    write_template("FishModel_" + kind.name, {
        "name": "FishModel_" + kind.name,
        "children": [
            {"name": "Body", "components": [
                {"type": "MeshRenderer", "model": "Models/Fish_%s_Body" % kind.name}]},
            # anim/fishSwim beats the tail by this name.
            {"name": "Tail", "position": [0, round(centre_y(kind), 3), round(root_z, 3)],
             "components": [{"type": "MeshRenderer", "model": "Models/Fish_%s_Tail" % kind.name}]},
        ]},
        "The %s: %.2f units from nose to tail, facing +z, its belly at y = 0; the tail beats "
        "about its root." % (kind.name.lower(), kind.length))
    return body.triangles() + tail.triangles()
