#pragma once
// Named collider layers and which of them collide. Layers are indices 0..31 so that a set of
// them fits one 32-bit mask; content refers to them by name ("Boat", "Wall", "BoatRay", ...).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/vec.h"
#include "platform/scene/layers.h"

namespace engine {

constexpr int kMaxLayers = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class LayerTable {
 public:
  // Only "Default" at index 0 is named; settings name the rest.
  LayerTable();

  // Names an index; an empty name frees it. False (and a log line) for an index out of range, a
  // name already used by another index or an index already named otherwise (free it first).
  bool Set(int index, std::string_view name);
  // The index of a named layer, or -1.
  int IndexOf(std::string_view name) const;
  // The name of a layer, empty when the index is unnamed or out of range.
  std::string_view NameOf(int index) const;
  // The mask of the named layers. Unknown names are logged and left out.
  LayerMask Mask(std::initializer_list<std::string_view> names) const;
  LayerMask Mask(std::span<const std::string> names) const;

 private:
  LayerMask AddToMask(LayerMask mask, std::string_view name) const;
  std::array<std::string, kMaxLayers> names_;
};

// Which layer pairs collide (and report triggers). Symmetric; every pair collides by default.
// Ray casts do not consult it: they take their own layer mask.
class CollisionMatrix {
 public:
  CollisionMatrix();
  void SetCollides(int a, int b, bool collides);
  bool Collides(int a, int b) const;
  // The layers a body on this layer meets.
  LayerMask MaskFor(int layer) const;
  bool operator==(const CollisionMatrix&) const = default;

 private:
  std::array<LayerMask, kMaxLayers> rows_;
};

struct PhysicsSettings {
  LayerTable layers;
  CollisionMatrix matrix;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
};

// Reads the "physics" section of the settings:
//   { "layers": { "Boat": 8, "Wall": 9 },
//     "ignoreCollisions": [["Fish", "Fish"]],
//     "gravity": [0, -9.81, 0] }
// Every key is optional. Damaged entries are logged with `source` and the JSON path and skipped;
// the rest is still read.
PhysicsSettings LoadPhysicsSettings(const nlohmann::json& section, std::string_view source);

}  // namespace engine
