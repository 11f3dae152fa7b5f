#include "platform/render/primitive.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/render/mesh_builder.h"
#include "platform/render/model_file.h"

namespace engine {

namespace {

const char* const kNames[] = {"box",     "cylinder", "cone", "sphere", "capsule", "torus",
                              "extrude", "disc",     "ring", "grid",   "model"};

std::string Key(const PrimitiveShape& s) {
  std::ostringstream k;
  k << s.name << '|' << s.size.x << ',' << s.size.y << ',' << s.size.z << '|' << s.segments << '|'
    << s.inner << '|' << s.model;
  for (Vec2 p : s.outline) k << '|' << p.x << ',' << p.y;
  return k.str();
}

void ScaleBy(Mesh& m, Vec3 s) {
  for (Vec3& p : m.positions) p = Scale(p, s);
  m.RecalculateNormals();
}

int Segments(const PrimitiveShape& s, int fallback, int least) {
  return s.segments > 0 ? std::max(s.segments, least) : fallback;
}

// Round shapes are built with a unit footprint and stretched to the requested extents.
Mesh Make(const PrimitiveShape& s) {
  namespace MB = MeshBuilder;
  const Vec3 size = s.size;
  const float inner = std::clamp(s.inner, 0.05f, 0.95f);
  Mesh m;
  if (s.name == "box") return MB::Box(size);
  if (s.name == "model") {
    m = *LoadModelResource(s.model).mesh;
    // Normals bend with a stretch, so they are scaled by its inverse, not recomputed: the
    // model's corners are not shared and recomputing would flatten them.
    for (Vec3& p : m.positions) p = Scale(p, size);
    for (Vec3& n : m.normals) n = Scale(n, {1 / size.x, 1 / size.y, 1 / size.z}).Normalized();
    return m;
  }
  if (s.name == "cylinder") {
    m = MB::Cylinder(0.5f, 1, Segments(s, 12, 3));
  } else if (s.name == "cone") {
    m = MB::Cone(0.5f, 1, Segments(s, 12, 3));
  } else if (s.name == "sphere") {
    m = MB::Sphere(0.5f, s.segments > 0 ? std::min(s.segments, 4) : 1);
  } else if (s.name == "capsule") {
    // Keeps the caps round: the radius comes from the narrower side, then x and z stretch.
    float r = 0.5f * std::min(size.x, size.z);
    m = MB::Capsule(r, std::max(size.y, 2 * r), Segments(s, 10, 3), 3);
    float rx = r > 0 ? size.x / (2 * r) : 1, rz = r > 0 ? size.z / (2 * r) : 1;
    ScaleBy(m, {rx, 1, rz});
    return m;
  } else if (s.name == "torus") {
    float tube = 0.5f * (1 - inner) * 0.5f;
    m = MB::Torus(0.5f - tube, tube, Segments(s, 16, 3), 8);
    // The tube is round in a unit footprint; size.y sets its thickness.
    ScaleBy(m, {size.x, size.y / (2 * tube), size.z});
    return m;
  } else if (s.name == "extrude") {
    m = MB::Extrude(s.outline, 1);
  } else if (s.name == "disc") {
    m = MB::Disc(0.5f, Segments(s, 24, 3));
    ScaleBy(m, {size.x, 1, size.z});
    return m;
  } else if (s.name == "ring") {
    m = MB::Ring(0.5f * inner, 0.5f, Segments(s, 24, 3));
    ScaleBy(m, {size.x, 1, size.z});
    return m;
  } else if (s.name == "grid") {
    int cells = Segments(s, 1, 1);
    return MB::Grid(size.x, size.z, cells, cells);
  }
  ScaleBy(m, size);
  return m;
}

}  // namespace

bool IsPrimitiveName(const std::string& name) {
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

const char* PrimitiveNames() {
  return "box, cylinder, cone, sphere, capsule, torus, extrude, disc, ring, grid, model";
}

std::shared_ptr<const Mesh> BuildPrimitive(const PrimitiveShape& shape, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const Mesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!IsPrimitiveName(shape.name))
    return fail("unknown primitive \"" + shape.name + "\" (known: " + PrimitiveNames() + ")");
  bool flat = shape.name == "disc" || shape.name == "ring" || shape.name == "grid";
  if (!(shape.size.x > 0) || !(shape.size.z > 0) || !(flat || shape.size.y > 0))
    return fail("primitive \"" + shape.name + "\" needs a positive size");
  if (shape.name == "extrude" && shape.outline.size() < 3)
    return fail("primitive \"extrude\" needs an outline of at least 3 points");
  if (shape.name == "model") {
    if (shape.model.empty()) return fail("primitive \"model\" needs a model file");
    ModelResult loaded = LoadModelResource(shape.model);
    if (!loaded.mesh) return fail(loaded.error);
    // At its own size the model's mesh is shared as it is; a scaled one is a copy of its own.
    if (shape.size == Vec3::One()) return loaded.mesh;
  }

  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const Mesh>> cache;
  std::string key = Key(shape);
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = cache.find(key); it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  Mesh m = Make(shape);
  if (m.TriangleCount() == 0) return fail("primitive \"" + shape.name + "\" has no area");
  auto mesh = std::make_shared<const Mesh>(std::move(m));
  cache[key] = mesh;
  // Forget dead entries now and then so the map does not grow with every size ever asked for.
  if (cache.size() > 256)
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  return mesh;
}

}  // namespace engine
