#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Backends hand out (index, generation) ids; a released index is taken again before the list
// grows, so ids stay dense and a stale id is told apart by its generation alone.
template <class Slot>
uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
  if (!freeSlots.empty()) {
    uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace engine
