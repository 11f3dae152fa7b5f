#pragma once
// Handles name scene objects by slot and generation, so a handle kept past an object's
// destruction resolves to nothing instead of to whatever reuses the slot.
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default handle names nothing
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
  size_t operator()(const engine::ObjectHandle& h) const noexcept {
    // Built as 64 bits: where size_t has 32 (wasm32), shifting it by 32 is undefined.
    return std::hash<uint64_t>{}((static_cast<uint64_t>(h.index) << 32) | h.generation);
  }
};
