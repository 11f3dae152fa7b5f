/*
 * Turns simple shapes into the world-space corner lists a navigation build takes, and area names
 * into small ids. Footprints and turned offsets keep world z in the y of a Vec2. Ids are 1-based
 * positions in names_, to which names are only ever appended, so an id stays with its name.
 */
#include "platform/navigation/nav_mesh.h"

#include <cmath>

namespace engine {

namespace {

// Turns a local (x, z) offset by a heading in degrees (0 along +z, 90 along +x).
Vec2 TurnByHeading(Vec2 local, float yawDegrees) {
  // At 90 degrees s is 1 and c is 0, so the local offset (0, 1) becomes (1, 0): +z turns onto +x.
  float s = std::sin(yawDegrees * kDeg2Rad);
  float c = std::cos(yawDegrees * kDeg2Rad);
  return {local.x * c + local.y * s, -local.x * s + local.y * c};
}

}  // namespace

NavAreaTable::NavAreaTable() {
  names_.emplace_back(kDefaultNavArea);
}

std::optional<int> NavAreaTable::Register(std::string_view name) {
  // Looked up before the limit is tested, so a known name still gets its id when the table is
  // full.
  if (auto id = Find(name)) return id;
  if (Count() >= kMaxNavAreas || name.empty()) return std::nullopt;
  names_.emplace_back(name);
  return Count();
}

std::optional<int> NavAreaTable::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::string NavAreaTable::Name(int id) const {
  if (id < 1 || id > Count()) return {};
  return names_[id - 1];
}

NavSurface NavSurface::Quad(Vec3 center, Vec2 size, float yawDegrees, std::string_view area) {
  NavSurface s;
  s.area = std::string(area);
  Vec2 h = size * 0.5f;
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    Vec2 w = TurnByHeading(corner, yawDegrees);
    s.vertices.push_back({center.x + w.x, center.y, center.z + w.y});
  }
  // Both triangles share the diagonal from corner 0 to corner 2 and have normals along +y.
  s.indices = {0, 2, 1, 0, 3, 2};
  return s;
}

NavObstacle NavObstacle::Box(Vec3 center, Vec3 halfExtents, float yawDegrees) {
  NavObstacle o;
  Vec2 h{halfExtents.x, halfExtents.z};
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    Vec2 w = TurnByHeading(corner, yawDegrees);
    o.footprint.push_back({center.x + w.x, center.z + w.y});
  }
  o.minY = center.y - halfExtents.y;
  o.maxY = center.y + halfExtents.y;
  return o;
}

NavObstacle NavObstacle::Cylinder(Vec3 center, float radius, float halfHeight, int segments) {
  NavObstacle o;
  // Fewer than three corners enclose no area, and zero would divide by zero below.
  segments = segments < 3 ? 3 : segments;
  // Pushes the corners out until the middle of each edge touches the circle. With 16 segments and
  // radius 2 they lie about 2.04 from the centre.
  const float outer = radius / std::cos(kPi / static_cast<float>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    o.footprint.push_back({center.x + outer * std::sin(a), center.z + outer * std::cos(a)});
  }
  o.minY = center.y - halfHeight;
  o.maxY = center.y + halfHeight;
  return o;
}

NavBuildSettings DefaultNavBuildSettings() {
  return NavBuildSettings{};
}

NavAgentParams DefaultNavAgentParams() {
  return NavAgentParams{};
}

}  // namespace engine
