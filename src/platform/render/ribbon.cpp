/*
 * Builds effect geometry in world space and reads the camera axes that orient it. BuildRibbon and
 * BuildBillboards empty the caller's mesh, refill it and mark it changed, even when it ends up
 * empty. BuildBillboards takes its axes as arguments, while BillboardMatrix gets them from the
 * view through CameraRight and CameraUp.
 */
#include "platform/render/ribbon.h"

namespace engine {

// The rows of a view matrix's rotation are the camera's axes in the world: row 0 is right, row 1
// up.
Vec3 CameraRight(const CameraParams& c) {
  return Vec3{c.view.At(0, 0), c.view.At(0, 1), c.view.At(0, 2)}.Normalized();
}

Vec3 CameraUp(const CameraParams& c) {
  return Vec3{c.view.At(1, 0), c.view.At(1, 1), c.view.At(1, 2)}.Normalized();
}

Mat4 BillboardMatrix(Vec3 position, const CameraParams& camera, Vec3 scale) {
  Vec3 r = CameraRight(camera), u = CameraUp(camera);
  // Towards the camera, so a mesh wound for +z faces the viewer.
  Vec3 f = Cross(r, u).Normalized();
  Mat4 m;
  Vec3 cols[3] = {r * scale.x, u * scale.y, f * scale.z};
  for (int c = 0; c < 3; ++c) {
    m.At(0, c) = cols[c].x;
    m.At(1, c) = cols[c].y;
    m.At(2, c) = cols[c].z;
  }
  m.At(0, 3) = position.x;
  m.At(1, 3) = position.y;
  m.At(2, 3) = position.z;
  return m;
}

void BuildRibbon(const std::vector<RibbonPoint>& points, Vec3 viewer, bool flat, Mesh& out,
                 const std::vector<float>& crossAlpha) {
  out.positions.clear();
  out.normals.clear();
  out.colors.clear();
  out.uvs.clear();
  out.indices.clear();
  out.flatShaded = true;
  // Points closer than this add nothing but twisting.
  std::vector<const RibbonPoint*> path;
  // Each point is measured against the last one kept, not its neighbour in the input, so a slow
  // crawl of tiny steps still adds a point once it has moved over 0.0001 units.
  for (const RibbonPoint& p : points)
    if (path.empty() || (p.position - path.back()->position).SqrLength() > 1e-8f)
      path.push_back(&p);
  if (path.size() < 2) {
    out.MarkChanged();
    return;
  }
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i)
    total += (path[i]->position - path[i - 1]->position).Length();
  float run = 0;
  Vec3 lastSide{1, 0, 0};
  for (size_t i = 0; i < path.size(); ++i) {
    const RibbonPoint& p = *path[i];
    // Inner points take their direction from both neighbours, which smooths the joints; the two
    // ends fall back to themselves and use their single segment.
    Vec3 prev = path[i > 0 ? i - 1 : i]->position;
    Vec3 next = path[i + 1 < path.size() ? i + 1 : i]->position;
    Vec3 along = (next - prev).Normalized();
    Vec3 across = flat ? Vec3::Up() : (viewer - p.position).Normalized();
    Vec3 side = Cross(along, across).Normalized();
    // Looking straight down the path leaves no width direction; keep the previous one.
    if (side.SqrLength() < 0.5f) side = lastSide;
    lastSide = side;
    if (i > 0) run += (p.position - path[i - 1]->position).Length();
    // Measured by length, not by point count: points at 0, 1 and 4 along a line get v 0, 0.25 and
    // 1.
    float v = total > 0 ? run / total : 0;
    Vec3 half = side * (p.width * 0.5f);
    // At least two columns, so the division by columns - 1 below is never by zero.
    const uint32_t columns = crossAlpha.size() >= 2 ? static_cast<uint32_t>(crossAlpha.size()) : 2;
    for (uint32_t k = 0; k < columns; ++k) {
      float u = static_cast<float>(k) / static_cast<float>(columns - 1);
      Color c = p.color;
      if (crossAlpha.size() >= 2) c.a *= crossAlpha[k];
      out.positions.push_back(p.position - half + half * (2 * u));
      out.colors.push_back(c);
      out.uvs.push_back({u, v});
      out.normals.push_back(across);
    }
    if (i > 0) {
      // Row i starts at vertex columns * i, and a is the row before it. With 3 columns and i = 2,
      // b is 6 and a is 3, so the first cell is 3, 4, 7 and 3, 7, 6.
      auto b = static_cast<uint32_t>(columns * i), a = b - columns;
      for (uint32_t k = 0; k + 1 < columns; ++k)
        out.indices.insert(out.indices.end(),
                           {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
  }
  out.MarkChanged();
}

void BuildBillboards(const std::vector<Billboard>& quads, Vec3 right, Vec3 up, Mesh& out) {
  out.positions.clear();
  out.normals.clear();
  out.colors.clear();
  out.uvs.clear();
  out.indices.clear();
  Vec3 facing = Cross(right, up).Normalized();
  const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // The lower corners get v = 1 because picture rows run from the top down.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const Billboard& q : quads) {
    auto base = static_cast<uint32_t>(out.positions.size());
    for (int k = 0; k < 4; ++k) {
      out.positions.push_back(q.position + right * (corners[k].x * q.size) +
                              up * (corners[k].y * q.size));
      out.normals.push_back(facing);
      out.colors.push_back(q.color);
      out.uvs.push_back(uvs[k]);
    }
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  out.MarkChanged();
}

}  // namespace engine
