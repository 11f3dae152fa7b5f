/*
 * Holds one process-wide table of 32 layer names, built on first use with slot 0 set to "Default".
 */
#include "platform/scene/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kMaxLayers>& Names() {
  static std::array<std::string, Layers::kMaxLayers> names = [] {
    std::array<std::string, Layers::kMaxLayers> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void Layers::Define(int index, std::string name) {
  if (index < 0 || index >= kMaxLayers) return;
  Names()[index] = std::move(name);
}

void Layers::Reset() {
  for (auto& n : Names()) n.clear();
  Names()[0] = "Default";
}

int Layers::NameToLayer(std::string_view name) {
  // Undefined slots hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxLayers; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  static const std::string empty;
  if (index < 0 || index >= kMaxLayers) return empty;
  return Names()[index];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, for which Bit returns 0; names on layers 0 and 3 give 1 | 8 = 9.
  for (auto n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace engine
