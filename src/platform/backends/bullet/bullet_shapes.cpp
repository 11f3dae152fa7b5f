/*
 * Checks a ShapeDef and builds the Bullet shape for it, bundled in an OwnedShape with everything
 * that shape points to. BuildShape makes the bare shape, then wraps it in a compound if it is
 * offset or rotated, and root names the one to use. Bad input gives null and an error text.
 * SafeScale stands apart and turns any scale into one with finite, positive axes.
 */
#include "platform/backends/bullet/bullet_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/bullet/bullet_convert.h"

namespace engine::bullet {
namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeDef& def) {
  // The height includes both round caps, while Bullet wants only the part between them: height 2
  // and radius 0.5 leave 1. A height below the diameter leaves 0, a sphere.
  float cylinder = std::max(def.height - 2.0f * def.radius, 0.0f);
  switch (def.axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(def.radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(def.radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(def.radius, cylinder);
  }
}

bool MakeMesh(const ShapeDef& def, OwnedShape& out, std::string& error) {
  if (def.indices.empty() || def.indices.size() % 3 != 0) {
    error = "triangle mesh needs a non-empty index list in threes, got " +
            std::to_string(def.indices.size());
    return false;
  }
  // Bullet follows the indices without a bounds check of its own, so each one is checked here.
  for (uint32_t index : def.indices) {
    if (index >= def.vertices.size()) {
      error = "triangle mesh index " + std::to_string(index) + " is past its " +
              std::to_string(def.vertices.size()) + " vertices";
      return false;
    }
  }
  out.meshVertices.reserve(def.vertices.size() * 3);
  for (Vec3 v : def.vertices) {
    out.meshVertices.insert(out.meshVertices.end(), {v.x, v.y, v.z});
  }
  out.meshIndices.assign(def.indices.begin(), def.indices.end());
  // Bullet keeps these pointers and copies nothing, so both vectors must be full before this and
  // must neither grow nor go away while the shape lives.
  out.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.meshIndices.size() / 3), out.meshIndices.data(), 3 * sizeof(int),
      static_cast<int>(def.vertices.size()), out.meshVertices.data(), 3 * sizeof(btScalar));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArray.get(), true);
  out.concave = true;
  return true;
}

}  // namespace

std::unique_ptr<OwnedShape> BuildShape(const ShapeDef& def, std::string& error) {
  auto out = std::make_unique<OwnedShape>();
  if (!Finite(def.offset)) {
    error = "shape offset is not finite";
    return nullptr;
  }
  for (Vec3 v : def.vertices) {
    if (!Finite(v)) {
      error = "shape vertex is not finite";
      return nullptr;
    }
  }
  switch (def.type) {
    case ShapeType::Box:
      // Written as a negated test so that NaN, which fails every comparison, is refused too.
      if (!(def.halfExtents.x > 0 && def.halfExtents.y > 0 && def.halfExtents.z > 0)) {
        error = "box half extents must be positive";
        return nullptr;
      }
      out->shape = std::make_unique<btBoxShape>(ToBt(def.halfExtents));
      break;
    case ShapeType::Sphere:
      if (!(def.radius > 0)) {
        error = "sphere radius must be positive";
        return nullptr;
      }
      out->shape = std::make_unique<btSphereShape>(def.radius);
      break;
    case ShapeType::Capsule:
      if (!(def.radius > 0) || !(def.height > 0) || def.axis < 0 || def.axis > 2) {
        error = "capsule needs a positive radius and height and an axis of 0, 1 or 2";
        return nullptr;
      }
      out->shape = MakeCapsule(def);
      break;
    case ShapeType::ConvexHull: {
      if (def.vertices.size() < 4) {
        error = "convex hull needs at least 4 vertices, got " + std::to_string(def.vertices.size());
        return nullptr;
      }
      auto hull = std::make_unique<btConvexHullShape>();
      // False puts off the bounds update, done once below rather than for each point.
      for (Vec3 v : def.vertices) hull->addPoint(ToBt(v), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      out->shape = std::move(hull);
      break;
    }
    case ShapeType::TriangleMesh:
      if (!MakeMesh(def, *out, error)) return nullptr;
      break;
    default:
      error = "unknown shape type";
      return nullptr;
  }
  bool placed = !(def.offset == Vec3{}) || !(def.rotation == Quat{});
  if (placed) {
    // A Bullet shape has no placement of its own, so a one-child compound carries it. With a
    // single child the bounds tree is turned off. The compound does not own the child; OwnedShape
    // holds both.
    out->compound = std::make_unique<btCompoundShape>(false, 1);
    out->compound->addChildShape(ToBt(def.offset, def.rotation), out->shape.get());
    out->root = out->compound.get();
  } else {
    out->root = out->shape.get();
  }
  return out;
}

// Drops signs, lifts tiny values to 0.0001 and replaces non-finite ones by 1: (-2, 0, NaN) becomes
// (2, 0.0001, 1). A sphere has to stay round, so its largest axis is used for all three: (1, 3, 2)
// becomes (3, 3, 3).
btVector3 SafeScale(Vec3 scale, ShapeType type) {
  const float kMin = 1e-4f;
  auto fix = [kMin](float s) { return std::isfinite(s) ? std::max(std::fabs(s), kMin) : 1.0f; };
  btVector3 out(fix(scale.x), fix(scale.y), fix(scale.z));
  if (type == ShapeType::Sphere) {
    btScalar m = out.maxAxis() == 0 ? out.x() : out.maxAxis() == 1 ? out.y() : out.z();
    out.setValue(m, m, m);
  }
  return out;
}

}  // namespace engine::bullet
