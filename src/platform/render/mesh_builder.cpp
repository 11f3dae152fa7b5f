/*
 * Builds primitive meshes from a few numbers or an outline. A builder adds its vertices in a fixed
 * order, then finds them again by index arithmetic on that order, so a change to a vertex loop
 * must be matched in the index formulas. Triangles are handed over in either winding with an
 * outward direction, and AddFacing or AddOutward settles the final order. Finish comes last, once
 * positions and indices are complete, to fill in the normals. Extrude also relies on Triangulate
 * for its caps.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/log/log.h"

namespace engine::MeshBuilder {

namespace {

Vec3 TriangleNormal(const Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  return Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
}

// Adds a triangle wound so that its normal agrees with the given outward direction. Builders
// state where outside is instead of getting every winding right by hand.
void AddFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  // Swapping two corners negates the cross product, which turns the triangle over. A dot product
  // of exactly zero keeps the order given, so the direction passed in must not lie in the
  // triangle's plane.
  if (Dot(TriangleNormal(m, a, b, c), outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// For shapes that are convex around the origin.
void AddOutward(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  // The origin has to lie inside the shape, so that the vector from it to the centroid leaves
  // through the triangle's outer side.
  Vec3 centroid = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
  AddFacing(m, a, b, c, centroid);
}

uint32_t AddVertex(Mesh& m, Vec3 p) {
  m.positions.push_back(p);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Angle 0 lies on +x and a quarter turn reaches +z, which is clockwise seen from above. A triangle
// of centre, point i, point i + 1 therefore faces down until AddFacing swaps it.
Vec3 OnCircle(float radius, float angle, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

Mesh Finish(Mesh m) {
  m.RecalculateNormals();
  return m;
}

// Positive when the points run counter-clockwise with y up, negative when clockwise. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2 and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of o, a, b: positive when b lies to the left of the line from o to a, zero
// when the three are in line.
float Cross2(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so Triangulate does not clip
// an ear whose closing edge touches another corner.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

}  // namespace

Mesh Box(Vec3 size) {
  Mesh m;
  Vec3 h = size * 0.5f;
  // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is binary 101, so +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    AddVertex(m, {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Each face as the four corners sharing one coordinate bit.
  const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                           {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  for (const auto& f : faces) {
    AddOutward(m, f[0], f[1], f[2]);
    AddOutward(m, f[0], f[2], f[3]);
  }
  return Finish(std::move(m));
}

Mesh Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  float hy = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    AddVertex(m, OnCircle(radius, a, -hy));
    AddVertex(m, OnCircle(radius, a, hy));
  }
  uint32_t bottom = AddVertex(m, {0, -hy, 0});
  uint32_t top = AddVertex(m, {0, hy, 0});
  for (int i = 0; i < segments; ++i) {
    // Bottom and top rim vertices alternate, so column i is at 2i and 2i + 1. The modulo closes
    // the seam: with 12 segments, column 11 (22, 23) joins column 0 (0, 1).
    uint32_t b0 = 2 * i, t0 = 2 * i + 1;
    uint32_t b1 = 2 * ((i + 1) % segments), t1 = b1 + 1;
    AddOutward(m, b0, b1, t1);
    AddOutward(m, b0, t1, t0);
    AddFacing(m, bottom, b0, b1, {0, -1, 0});
    AddFacing(m, top, t0, t1, {0, 1, 0});
  }
  return Finish(std::move(m));
}

Mesh Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  float hy = height * 0.5f;
  for (int i = 0; i < segments; ++i) AddVertex(m, OnCircle(radius, 2 * kPi * i / segments, -hy));
  uint32_t apex = AddVertex(m, {0, hy, 0});
  uint32_t base = AddVertex(m, {0, -hy, 0});
  for (int i = 0; i < segments; ++i) {
    uint32_t a = i, b = (i + 1) % segments;
    // The centroid of a side lies outside the origin's cone only in the radial sense.
    Vec3 mid = (m.positions[a] + m.positions[b]) * 0.5f;
    AddFacing(m, a, b, apex, {mid.x, 0, mid.z});
    AddFacing(m, base, a, b, {0, -1, 0});
  }
  return Finish(std::move(m));
}

Mesh Sphere(float radius, int subdivisions) {
  // Faces grow fourfold a step, so five steps already give 20 * 1024 = 20480 triangles.
  subdivisions = std::clamp(subdivisions, 0, 5);
  Mesh m;
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const Vec3 corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3 c : corners) AddVertex(m, c.Normalized() * radius);
  std::vector<uint32_t> tris = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto mid = [&](uint32_t a, uint32_t b) {
      // Two triangles sharing an edge may name its ends in opposite orders. Sorting the pair makes
      // both find the same midpoint; separate ones would leave the surface unjoined. The pair
      // holds references to a and b, so it must not outlive this call.
      auto key = std::minmax(a, b);
      auto it = midpoints.find(key);
      if (it != midpoints.end()) return it->second;
      uint32_t v = AddVertex(m, ((m.positions[a] + m.positions[b]) * 0.5f).Normalized() * radius);
      midpoints.emplace(key, v);
      return v;
    };
    std::vector<uint32_t> next;
    next.reserve(tris.size() * 4);
    for (size_t i = 0; i < tris.size(); i += 3) {
      uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
      uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    tris.swap(next);
  }
  for (size_t i = 0; i < tris.size(); i += 3) AddOutward(m, tris[i], tris[i + 1], tris[i + 2]);
  return Finish(std::move(m));
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, 2 * radius);
  // Half the length of the straight part, not negative now that the height has been raised. With
  // radius 0.5 and height 2 it is 0.5, so the caps start at y = 0.5 and -0.5.
  float body = height * 0.5f - radius;
  Mesh m;
  uint32_t top = AddVertex(m, {0, body + radius, 0});
  // Latitude rings from the top pole down; the equator is doubled when there is a body between.
  std::vector<std::pair<float, float>> rings;  // (y, ring radius)
  for (int k = 1; k <= capRings; ++k) {
    float phi = 0.5f * kPi * k / capRings;
    rings.push_back({body + radius * std::cos(phi), radius * std::sin(phi)});
  }
  // Starting at k = 0 adds the second equator that the straight wall needs. Without a body it
  // would coincide with the upper cap's last ring and make zero-area quads. The loop stops short
  // of capRings, where the radius reaches zero and the single bottom vertex takes over.
  for (int k = body > 1e-5f ? 0 : 1; k < capRings; ++k) {
    float phi = 0.5f * kPi * k / capRings;
    rings.push_back({-body - radius * std::sin(phi), radius * std::cos(phi)});
  }
  for (auto [y, r] : rings)
    for (int i = 0; i < segments; ++i) AddVertex(m, OnCircle(r, 2 * kPi * i / segments, y));
  uint32_t bottom = AddVertex(m, {0, -body - radius, 0});
  auto at = [&](size_t ring, int i) {
    return static_cast<uint32_t>(1 + ring * segments + (i % segments));
  };
  for (int i = 0; i < segments; ++i) {
    AddOutward(m, top, at(0, i), at(0, i + 1));
    AddOutward(m, bottom, at(rings.size() - 1, i), at(rings.size() - 1, i + 1));
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      AddOutward(m, at(r, i), at(r + 1, i), at(r + 1, i + 1));
      AddOutward(m, at(r, i), at(r + 1, i + 1), at(r, i + 1));
    }
  }
  return Finish(std::move(m));
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  Mesh m;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    Vec3 centre = OnCircle(majorRadius, a, 0);
    Vec3 radial = OnCircle(1, a, 0);
    for (int j = 0; j < sides; ++j) {
      float b = 2 * kPi * j / sides;
      AddVertex(
          m, centre + radial * (minorRadius * std::cos(b)) + Vec3{0, minorRadius * std::sin(b), 0});
    }
  }
  auto at = [&](int i, int j) {
    return static_cast<uint32_t>((i % segments) * sides + (j % sides));
  };
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      // Outward is the tube's own normal at the middle of the quad.
      float a = 2 * kPi * (i + 0.5f) / segments, b = 2 * kPi * (j + 0.5f) / sides;
      // The origin lies outside the tube, so AddOutward would fail here: on the inner side the
      // centroid points away from the axis while the surface faces towards it.
      Vec3 out{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
      AddFacing(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), out);
      AddFacing(m, at(i, j), at(i + 1, j + 1), at(i, j + 1), out);
    }
  return Finish(std::move(m));
}

std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<uint32_t> out;
  if (outline.size() < 3 || std::fabs(SignedArea(outline)) < 1e-8f) return out;
  std::vector<uint32_t> ring(outline.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<uint32_t>(i);
  // From here a positive Cross2 marks a convex corner, whichever way the caller wound the outline.
  // The ring holds indices, so the triangles still refer to the caller's points.
  if (SignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());
  size_t guard = 0;
  while (ring.size() > 3 && guard++ < outline.size() * outline.size()) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
               ic = ring[(i + 1) % ring.size()];
      Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (Cross2(a, b, c) <= 1e-9f) continue;
      bool blocked = false;
      // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), corner 0 is refused first because point
      // 3 lies on the line from (0,2) to (2,0); corner 1 is then clipped as 0, 1, 2.
      for (uint32_t other : ring) {
        if (other == ia || other == ib || other == ic) continue;
        if (InsideTriangle(outline[other], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // A crossing outline has no ear left; closing it with a fan keeps the shape drawable.
    if (!clipped) break;
  }
  // Also emits the last triangle of a normal run, when three corners remain. Clipped ears and fan
  // together make n - 2 triangles.
  for (size_t i = 1; i + 1 < ring.size(); ++i)
    out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
  return out;
}

Mesh Extrude(const std::vector<Vec2>& outline, float height) {
  Mesh m;
  std::vector<uint32_t> caps = Triangulate(outline);
  if (caps.empty()) {
    Log::Warning("Extruded outline with " + std::to_string(outline.size()) +
                 " points has no area; nothing built");
    return m;
  }
  float hy = height * 0.5f;
  auto n = static_cast<uint32_t>(outline.size());
  // The bottom copy of point i is vertex i and the top copy n + i, which lets the caps use
  // Triangulate's indices directly or shifted by n.
  for (Vec2 p : outline) AddVertex(m, {p.x, -hy, p.y});
  for (Vec2 p : outline) AddVertex(m, {p.x, hy, p.y});
  bool ccw = SignedArea(outline) > 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t j = (i + 1) % n;
    Vec2 d = outline[j] - outline[i];
    // Outward in the xz plane: to the right of the edge when the outline turns counter-clockwise.
    Vec3 out = ccw ? Vec3{d.y, 0, -d.x} : Vec3{-d.y, 0, d.x};
    // For the unit square, the edge (0,0) to (1,0) has d = (1,0) and out = (0,0,-1), away from the
    // square, which lies at z > 0.
    AddFacing(m, i, j, n + j, out);
    AddFacing(m, i, n + j, n + i, out);
  }
  for (size_t t = 0; t < caps.size(); t += 3) {
    AddFacing(m, caps[t], caps[t + 1], caps[t + 2], {0, -1, 0});
    AddFacing(m, n + caps[t], n + caps[t + 1], n + caps[t + 2], {0, 1, 0});
  }
  return Finish(std::move(m));
}

Mesh Disc(float radius, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  uint32_t centre = AddVertex(m, {});
  for (int i = 0; i < segments; ++i) AddVertex(m, OnCircle(radius, 2 * kPi * i / segments, 0));
  for (int i = 0; i < segments; ++i) AddFacing(m, centre, 1 + i, 1 + (i + 1) % segments, {0, 1, 0});
  return Finish(std::move(m));
}

Mesh Ring(float innerRadius, float outerRadius, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    AddVertex(m, OnCircle(innerRadius, a, 0));
    AddVertex(m, OnCircle(outerRadius, a, 0));
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t i0 = 2 * i, o0 = i0 + 1, i1 = 2 * ((i + 1) % segments), o1 = i1 + 1;
    AddFacing(m, i0, o0, o1, {0, 1, 0});
    AddFacing(m, i0, o1, i1, {0, 1, 0});
  }
  return Finish(std::move(m));
}

Mesh Grid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  Mesh m;
  // A row has one vertex more than it has cells. With sizeX 10 and cellsX 4, x runs -5, -2.5, 0,
  // 2.5, 5; the cast to float keeps the division from truncating.
  m.positions.reserve(static_cast<size_t>(cellsX + 1) * (cellsZ + 1));
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x)
      AddVertex(m, {sizeX * (static_cast<float>(x) / cellsX - 0.5f), 0,
                    sizeZ * (static_cast<float>(z) / cellsZ - 0.5f)});
  auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (cellsX + 1) + x); };
  m.indices.reserve(static_cast<size_t>(cellsX) * cellsZ * 6);
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x) {
      AddFacing(m, at(x, z), at(x + 1, z), at(x + 1, z + 1), {0, 1, 0});
      AddFacing(m, at(x, z), at(x + 1, z + 1), at(x, z + 1), {0, 1, 0});
    }
  return Finish(std::move(m));
}

}  // namespace engine::MeshBuilder
