#pragma once
// Named layers (0..31) shared by physics masks, cameras and ray casts. Content defines them in
// settings; "Default" is always layer 0.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

class Layers {
 public:
  static constexpr int kMaxLayers = 32;
  static void Define(int index, std::string name);
  static void Reset();  // back to only "Default"
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int index);
  // Mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static constexpr LayerMask Everything() { return 0xFFFFFFFFu; }
  static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace engine
