/*
 * Colours a flat grid once at start and hands it to the renderer. Start takes the extents from the
 * renderer's primitive, Build lays out the grid, and ColorAt gives a colour for each vertex from
 * its world position. The noise depends on position alone, so the same settings give the same sea.
 */
#include "world/sea_shading.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Eases from 0 at e0 to 1 at e1, which must differ. From 40 to 260, x = 95 gives t = 0.25 and a
// result of about 0.156.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A smooth value noise over a lattice, the same on every run: patches of a few tens of units.
float Hash(int x, int z) {
  // Unsigned arithmetic wraps by definition, which also makes negative lattice points usable.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float z) {
  // Floor, not a plain cast, keeps the fraction in 0 to 1 below zero: -0.5 falls in cell -1 with
  // fraction 0.5.
  int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
  float fx = x - ix, fz = z - iz;
  fx = fx * fx * (3 - 2 * fx);
  fz = fz * fz * (3 - 2 * fz);
  float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
  return a + (b - a) * fx + (c - a) * fz + (a - b - c + d) * fx * fz;
}

}  // namespace

engine::Color SeaShading::ColorAt(float x, float z) const {
  engine::Color c = Mix(openColor, deepColor, Smooth(deepStart, deepEnd, z));
  // Noise of 0 to 1 becomes a factor of 0.94 to 1.06 at the default mottle.
  float k = 1 + mottle * (2 * Noise(x / 23.0f, z / 23.0f) - 1);
  c = {c.r * k, c.g * k, c.b * k, 1};
  // With no shores this stays huge and the open colour wins. Inside a shore the distance is
  // negative and clamps to the pure shallow colour.
  float nearest = 1e9f;
  for (const engine::Vec3& s : shores)
    nearest = std::min(nearest, std::hypot(x - s.x, z - s.y) - s.z);
  return Mix(shallowColor, c, Smooth(0, shallowWidth, nearest));
}

engine::Mesh SeaShading::Build(float sizeX, float sizeZ) const {
  // The lower limit prevents division by zero and an enormous grid.
  const float cell = std::max(cellSize, 0.25f);
  const int nx = std::max(1, static_cast<int>(std::lround(sizeX / cell)));
  const int nz = std::max(1, static_cast<int>(std::lround(sizeZ / cell)));
  const engine::Vec3 origin = Transform().Position();
  engine::Mesh m = engine::MeshBuilder::Grid(sizeX, sizeZ, nx, nz);
  m.colors.reserve(m.positions.size());
  // Vertices are relative to the node, so its position is added to sample in world space.
  for (const engine::Vec3& p : m.positions)
    m.colors.push_back(ColorAt(origin.x + p.x, origin.z + p.z));
  return m;
}

void SeaShading::Start() {
  engine::MeshRenderer* r = GetComponent<engine::MeshRenderer>();
  if (!r) return;
  engine::Vec3 size = r->Primitive().size;
  r->SetMesh(std::make_shared<const engine::Mesh>(Build(size.x, size.z)));
}
