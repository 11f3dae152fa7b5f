/*
 * Keeps the names of the collider layers and the table of which layers collide, and fills both
 * from the JSON settings. LayerTable maps names to indices, and CollisionMatrix holds one mask of
 * partner layers for each layer. LoadPhysicsSettings starts from the defaults and lets each reader
 * change its own part, so a damaged entry costs only itself. The layer names must be read before
 * the ignored pairs, which refer to them.
 */
#include "platform/physics/physics_layers.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/log.h"

namespace engine {

LayerTable::LayerTable() {
  names_[0] = "Default";
}

bool LayerTable::Set(int index, std::string_view name) {
  if (index < 0 || index >= kMaxLayers) {
    Log::Error("physics: layer index " + std::to_string(index) + " for \"" + std::string(name) +
               "\" is outside 0.." + std::to_string(kMaxLayers - 1));
    return false;
  }
  // An empty name skips the uniqueness test, since many indices can be unnamed at once.
  if (!name.empty()) {
    int existing = IndexOf(name);
    if (existing >= 0 && existing != index) {
      Log::Error("physics: layer \"" + std::string(name) + "\" is already layer " +
                 std::to_string(existing) + ", not also " + std::to_string(index));
      return false;
    }
  }
  // Giving an index the name it already has passes. Index 0 starts as "Default", so Set(0, "Boat")
  // fails until Set(0, "") has freed it.
  if (!name.empty() && !names_[index].empty() && names_[index] != name) {
    Log::Error("physics: layer " + std::to_string(index) + " is already \"" + names_[index] +
               "\", not also \"" + std::string(name) + "\"");
    return false;
  }
  names_[index] = std::string(name);
  return true;
}

int LayerTable::IndexOf(std::string_view name) const {
  // Without this test an empty name would match the first unnamed index.
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxLayers; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

// The view points into the table's own string, so it must not be kept across a Set on that index
// or beyond the table's life.
std::string_view LayerTable::NameOf(int index) const {
  if (index < 0 || index >= kMaxLayers) return {};
  return names_[index];
}

LayerMask LayerTable::AddToMask(LayerMask mask, std::string_view name) const {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Warning("physics: unknown layer \"" + std::string(name) + "\" left out of a layer mask");
    return mask;
  }
  // Layer 8, for example, adds the bit 0x100.
  return mask | (LayerMask{1} << index);
}

// Starts from an empty mask, so a list in which no name is known gives 0, which selects no layer.
// Repeated names add the same bit again and change nothing.
LayerMask LayerTable::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) mask = AddToMask(mask, name);
  return mask;
}

LayerMask LayerTable::Mask(std::span<const std::string> names) const {
  LayerMask mask = 0;
  for (const std::string& name : names) mask = AddToMask(mask, name);
  return mask;
}

CollisionMatrix::CollisionMatrix() {
  rows_.fill(kAllLayers);
}

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) {
    Log::Error("physics: collision matrix entry (" + std::to_string(a) + ", " + std::to_string(b) +
               ") is outside the layer range");
    return;
  }
  // Both rows change together, because Collides and MaskFor each read just one of them. For layers
  // 8 and 9 this touches bit 9 of row 8 and bit 8 of row 9; with a equal to b it is the same bit
  // twice.
  if (collides) {
    rows_[a] |= LayerMask{1} << b;
    rows_[b] |= LayerMask{1} << a;
  } else {
    rows_[a] &= ~(LayerMask{1} << b);
    rows_[b] &= ~(LayerMask{1} << a);
  }
}

bool CollisionMatrix::Collides(int a, int b) const {
  // An index out of range collides with nothing, which agrees with the empty mask from MaskFor.
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
  return (rows_[a] >> b) & 1u;
}

LayerMask CollisionMatrix::MaskFor(int layer) const {
  if (layer < 0 || layer >= kMaxLayers) return 0;
  return rows_[layer];
}

namespace {

void ReadLayers(const nlohmann::json& layers, std::string_view source, PhysicsSettings& out) {
  std::string where = std::string(source) + ": /layers";
  if (!layers.is_object()) {
    Log::Error(where + " is not an object of layer names to indices");
    return;
  }
  for (const auto& [name, value] : layers.items()) {
    if (!value.is_number_integer()) {
      Log::Error(where + "/" + name + " is not an integer layer index");
      continue;
    }
    // An empty name must stop here, because Set would take it as a request to free the index.
    if (name.empty()) {
      Log::Error(where + " has an empty layer name");
      continue;
    }
    // Set logs why it refused the entry; this second line adds where in the settings it stands.
    if (!out.layers.Set(value.get<int>(), name)) Log::Error(where + "/" + name + " skipped");
  }
}

// Turns each pair of names into a cleared entry of the matrix. The names are looked up in
// out.layers, which must already be filled.
void ReadIgnored(const nlohmann::json& pairs, std::string_view source, PhysicsSettings& out) {
  std::string where = std::string(source) + ": /ignoreCollisions";
  if (!pairs.is_array()) {
    Log::Error(where + " is not an array of layer name pairs");
    return;
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    const nlohmann::json& pair = pairs[i];
    std::string at = where + "/" + std::to_string(i);
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      Log::Error(at + " is not a pair of layer names");
      continue;
    }
    int a = out.layers.IndexOf(pair[0].get<std::string>());
    int b = out.layers.IndexOf(pair[1].get<std::string>());
    if (a < 0 || b < 0) {
      // Reports the first unknown name of the pair; when both are unknown, the second is not
      // mentioned.
      Log::Error(at + " names an unknown layer \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
      continue;
    }
    // A pair may name one layer twice, which stops bodies of that layer from colliding with each
    // other.
    out.matrix.SetCollides(a, b, false);
  }
}

void ReadGravity(const nlohmann::json& gravity, std::string_view source, PhysicsSettings& out) {
  // All three items are checked before any is used, so a damaged entry leaves the default gravity
  // whole.
  if (!gravity.is_array() || gravity.size() != 3 || !gravity[0].is_number() ||
      !gravity[1].is_number() || !gravity[2].is_number()) {
    Log::Error(std::string(source) + ": /gravity is not an array of three numbers");
    return;
  }
  out.gravity = {gravity[0].get<float>(), gravity[1].get<float>(), gravity[2].get<float>()};
}

}  // namespace

PhysicsSettings LoadPhysicsSettings(const nlohmann::json& section, std::string_view source) {
  PhysicsSettings out;
  // A missing section is normal and gives the defaults without a log line.
  if (section.is_null()) return out;
  if (!section.is_object()) {
    Log::Error(std::string(source) + ": physics is not an object; default layers used");
    return out;
  }
  // Keys are looked up by name, so their order in the JSON does not matter, but the order of these
  // calls does: an ignored pair can only name layers already in the table.
  if (auto it = section.find("layers"); it != section.end()) ReadLayers(*it, source, out);
  if (auto it = section.find("ignoreCollisions"); it != section.end()) {
    ReadIgnored(*it, source, out);
  }
  if (auto it = section.find("gravity"); it != section.end()) ReadGravity(*it, source, out);
  return out;
}

}  // namespace engine
