"""A small low-poly modeller for the game's art: flat-coloured triangle meshes built from a few
solids, moved into place and merged, written as the model files the game reads
(content/Models/*.json: palette, vertices, triangles, faceColors).

Every triangle carries one colour; the game keeps colours crisp per face and smooths normals over
shared corners. Triangles are wound so that cross(b - a, c - a) points outwards: builders orient
each face away from a reference point (the solid's axis or centre). Standard library only.
"""
import json, math, random

Y_UP = (0.0, 1.0, 0.0)


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, k): return (a[0] * k, a[1] * k, a[2] * k)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n,
            sum(p[2] for p in points) / n)


def mix_hex(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


class Mesh:
    def __init__(self):
        self.v = []      # corner positions
        self.t = []      # (a, b, c, colour)

    # -- building
    def corner(self, p):
        self.v.append((float(p[0]), float(p[1]), float(p[2])))
        return len(self.v) - 1

    def tri(self, a, b, c, colour, away_from=None):
        """A triangle of corner indices; flipped if its face points towards away_from."""
        if away_from is not None:
            pa, pb, pc = self.v[a], self.v[b], self.v[c]
            n = cross(sub(pb, pa), sub(pc, pa))
            if dot(n, sub(centroid((pa, pb, pc)), away_from)) < 0:
                b, c = c, b
        self.t.append((a, b, c, colour))

    def both(self, a, b, c, colour):
        """A thin sheet seen from both sides (fins, sails, flags)."""
        self.t.append((a, b, c, colour))
        self.t.append((a, c, b, colour))

    def merge(self, *others):
        for o in others:
            base = len(self.v)
            self.v.extend(o.v)
            self.t.extend((a + base, b + base, c + base, col) for a, b, c, col in o.t)
        return self

    # -- moving (each returns the mesh, so calls chain)
    def apply(self, f):
        self.v = [f(p) for p in self.v]
        return self

    def move(self, x=0.0, y=0.0, z=0.0):
        return self.apply(lambda p: (p[0] + x, p[1] + y, p[2] + z))

    def scale(self, x=1.0, y=None, z=None):
        y = x if y is None else y
        z = x if z is None else z
        flip = (x * y * z) < 0
        self.apply(lambda p: (p[0] * x, p[1] * y, p[2] * z))
        if flip:
            self.t = [(a, c, b, col) for a, b, c, col in self.t]
        return self

    def turn(self, x=0.0, y=0.0, z=0.0):
        """Degrees about x, then y, then z (the order the game's Euler angles use for yaw)."""
        def rot(p):
            px, py, pz = p
            if x:
                c, s = math.cos(math.radians(x)), math.sin(math.radians(x))
                py, pz = py * c - pz * s, py * s + pz * c
            if y:
                c, s = math.cos(math.radians(y)), math.sin(math.radians(y))
                px, pz = px * c + pz * s, -px * s + pz * c
            if z:
                c, s = math.cos(math.radians(z)), math.sin(math.radians(z))
                px, py = px * c - py * s, px * s + py * c
            return (px, py, pz)
        return self.apply(rot)

    def recolour(self, f):
        """f(colour, face centroid) -> colour."""
        self.t = [(a, b, c, f(col, centroid((self.v[a], self.v[b], self.v[c]))))
                  for a, b, c, col in self.t]
        return self

    def copy(self):
        m = Mesh()
        m.v = list(self.v)
        m.t = list(self.t)
        return m

    def triangles(self):
        return len(self.t)

    # -- writing
    def write(self, path, about):
        palette, faces = [], []
        for _, _, _, col in self.t:
            if col not in palette:
                palette.append(col)
            faces.append(palette.index(col))
        verts = []
        for p in self.v:
            verts.extend(round(c, 3) + 0.0 for c in p)
        doc = {"_about": about, "palette": palette, "vertices": verts,
               "triangles": [i for a, b, c, _ in self.t for i in (a, b, c)], "faceColors": faces}
        with open(path, "w") as f:
            f.write(json.dumps(doc, separators=(",", ":")).replace('],"', '],\n"'))
            f.write("\n")


# ------------------------------------------------------------------ solids

def box(sx, sy, sz, colour, top=None):
    """Centred on the origin; top colours the upward face."""
    m = Mesh()
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    c = [m.corner((x, y, z)) for x in (-hx, hx) for y in (-hy, hy) for z in (-hz, hz)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    for i, (a, b, cc, d) in enumerate(faces):
        col = top if (top and i == 3) else colour
        m.tri(c[a], c[b], c[cc], col, (0, 0, 0))
        m.tri(c[a], c[cc], c[d], col, (0, 0, 0))
    return m


def ring_points(n, rx, rz, y, phase=0.0, wobble=None):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = wobble(i) if wobble else 1.0
        pts.append((math.cos(a) * rx * k, y, math.sin(a) * rz * k))
    return pts


def lathe(profile, n, colours, phase=0.0, rz_scale=1.0):
    """A solid of revolution about y: profile is [(radius, y), ...] bottom to top; colours gives
    one colour per band between profile points (or one for all). Zero radii close the ends."""
    if isinstance(colours, str):
        colours = [colours] * (len(profile) - 1)
    m = Mesh()
    rings = []
    for r, y in profile:
        if r <= 1e-6:
            rings.append([m.corner((0, y, 0))] * n)
        else:
            rings.append([m.corner(p) for p in ring_points(n, r, r * rz_scale, y, phase)])
    for k in range(len(profile) - 1):
        lo, hi = rings[k], rings[k + 1]
        yc = (profile[k][1] + profile[k + 1][1]) / 2
        for i in range(n):
            j = (i + 1) % n
            ref = (0, yc, 0)
            if lo[i] != lo[j]:
                m.tri(lo[i], lo[j], hi[j], colours[k], ref)
            if hi[i] != hi[j]:
                m.tri(lo[i], hi[j], hi[i], colours[k], ref)
    # Flat caps where the profile ends with a radius.
    for end, ref_dy in ((0, 1), (len(profile) - 1, -1)):
        r, y = profile[end]
        if r > 1e-6:
            centre = m.corner((0, y, 0))
            col = colours[0 if end == 0 else -1]
            ring = rings[end]
            for i in range(n):
                m.tri(centre, ring[i], ring[(i + 1) % n], col, (0, y + ref_dy, 0))
    return m


def cylinder(r, h, n, colour, top=None):
    """Base on y = 0."""
    m = lathe([(r, 0), (r, h)], n, colour)
    if top:
        m.recolour(lambda c, p: top if p[1] > h - 1e-4 else c)
    return m


def cone(r, h, n, colour):
    return lathe([(r, 0), (0, h)], n, colour)


def icosphere(r, colour, sub=0, jitter=0.0, seed=1, squash=(1, 1, 1)):
    """A low-poly ball; jitter moves corners outwards or in by up to that share (rocks)."""
    t = (1 + 5 ** 0.5) / 2
    verts = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
             (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
             (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
             (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    verts = [mul(v, 1 / math.sqrt(dot(v, v))) for v in verts]
    for _ in range(sub):
        cache, nf = {}, []

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                p = mul(add(verts[a], verts[b]), 0.5)
                verts.append(mul(p, 1 / math.sqrt(dot(p, p))))
                cache[key] = len(verts) - 1
            return cache[key]
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = nf
    rng = random.Random(seed)
    m = Mesh()
    for v in verts:
        k = r * (1 + (rng.uniform(-jitter, jitter) if jitter else 0))
        m.corner((v[0] * k * squash[0], v[1] * k * squash[1], v[2] * k * squash[2]))
    for a, b, c in faces:
        m.tri(a, b, c, colour, (0, 0, 0))
    return m


def prism(outline, y0, y1, side, top, bottom=None, centre=None):
    """A star-shaped outline [(x, z), ...] (each point seen from the centre) extruded from y0 to
    y1, with a top face of its own colour."""
    m = Mesh()
    cx = centre[0] if centre else sum(p[0] for p in outline) / len(outline)
    cz = centre[1] if centre else sum(p[1] for p in outline) / len(outline)
    lo = [m.corner((x, y0, z)) for x, z in outline]
    hi = [m.corner((x, y1, z)) for x, z in outline]
    ct, cb = m.corner((cx, y1, cz)), m.corner((cx, y0, cz))
    n = len(outline)
    for i in range(n):
        j = (i + 1) % n
        ref = (cx, (y0 + y1) / 2, cz)
        m.tri(lo[i], lo[j], hi[j], side, ref)
        m.tri(lo[i], hi[j], hi[i], side, ref)
        m.tri(ct, hi[i], hi[j], top, (cx, y1 - 1, cz))
        if bottom:
            m.tri(cb, lo[i], lo[j], bottom, (cx, y0 + 1, cz))
    return m


def sheet(points, colour):
    """A flat polygon (convex, points in order) seen from both sides."""
    m = Mesh()
    idx = [m.corner(p) for p in points]
    for i in range(1, len(idx) - 1):
        m.both(idx[0], idx[i], idx[i + 1], colour)
    return m


def wedge(points, thickness, colour, axis=(1, 0, 0)):
    """A convex polygon given in a plane, thickened along axis: a fin with a little body."""
    half = mul(axis, thickness / 2)
    m = Mesh()
    front = [m.corner(add(p, half)) for p in points]
    back = [m.corner(sub(p, half)) for p in points]
    ref = centroid(points)
    n = len(points)
    for i in range(1, n - 1):
        m.tri(front[0], front[i], front[i + 1], colour, ref)
        m.tri(back[0], back[i], back[i + 1], colour, ref)
    for i in range(n):
        j = (i + 1) % n
        m.tri(front[i], front[j], back[j], colour, ref)
        m.tri(front[i], back[j], back[i], colour, ref)
    return m


def loft(sections, n, colour_of):
    """A body through cross-sections along z: sections are (z, y, half_width, half_height),
    from the front (+z) to the back; zero sizes close an end in a point. colour_of(u, side, z)
    gives a face's colour from its place around the section (u = 0 on top, 0.5 underneath,
    side = +1 on the +x side) and along the body."""
    m = Mesh()
    rings = []
    for z, y, w, h in sections:
        if w <= 1e-6 and h <= 1e-6:
            rings.append([m.corner((0, y, z))] * n)
        else:
            rings.append([m.corner((math.sin(2 * math.pi * i / n) * w,
                                    y + math.cos(2 * math.pi * i / n) * h, z)) for i in range(n)])
    for k in range(len(sections) - 1):
        a, b = rings[k], rings[k + 1]
        zc = (sections[k][0] + sections[k + 1][0]) / 2
        yc = (sections[k][1] + sections[k + 1][1]) / 2
        for i in range(n):
            j = (i + 1) % n
            u = (i + 0.5) / n
            side = 1 if u < 0.5 else -1
            col = colour_of(u if u <= 0.5 else 1 - u, side, zc)
            ref = (0, yc, zc)
            if a[i] != a[j]:
                m.tri(a[i], a[j], b[j], col, ref)
            if b[i] != b[j]:
                m.tri(a[i], b[j], b[i], col, ref)
    for end in (0, len(sections) - 1):
        z, y, w, h = sections[end]
        if w > 1e-6 or h > 1e-6:
            c = m.corner((0, y, z))
            ring = rings[end]
            col = colour_of(0.5, 1, z)
            for i in range(n):
                m.tri(c, ring[i], ring[(i + 1) % n], col, (0, y, z + (-1 if end == 0 else 1)))
    return m


def wobbly_outline(n, radius, seed, amount=0.12, lobes=3):
    """A round-ish irregular outline [(x, z)]: a circle bent by a few seeded lobes."""
    rng = random.Random(seed)
    waves = [(rng.uniform(0.4, 1.0) * amount, rng.randint(2, 2 + lobes), rng.uniform(0, 6.283))
             for _ in range(3)]
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + sum(amp * math.sin(f * a + ph) for amp, f, ph in waves) / 2
        pts.append((math.cos(a) * radius * k, math.sin(a) * radius * k))
    return pts


def inset(outline, factor, centre=(0.0, 0.0)):
    return [(centre[0] + (x - centre[0]) * factor, centre[1] + (z - centre[1]) * factor)
            for x, z in outline]


def torus(major, minor, colour, n=10, sides=5, colours=None):
    """A ring lying in the xz plane; colours, if given, alternate round it (a life ring)."""
    m = Mesh()
    rings = []
    for i in range(n):
        a = 2 * math.pi * i / n
        ring = []
        for j in range(sides):
            b = 2 * math.pi * j / sides
            r = major + minor * math.cos(b)
            ring.append(m.corner((math.cos(a) * r, minor * math.sin(b), math.sin(a) * r)))
        rings.append(ring)
    for i in range(n):
        a0 = 2 * math.pi * (i + 0.5) / n
        col = colours[i % len(colours)] if colours else colour
        for j in range(sides):
            b0 = 2 * math.pi * (j + 0.5) / sides
            ref = (math.cos(a0) * major, 0, math.sin(a0) * major)
            p, q = rings[i], rings[(i + 1) % n]
            m.tri(p[j], q[j], q[(j + 1) % sides], col, ref)
            m.tri(p[j], q[(j + 1) % sides], p[(j + 1) % sides], col, ref)
    return m
