#pragma once
// Bullet's memory, served from free lists by size class and cut from chunks the pool keeps.
#include <cstddef>

namespace engine::bullet {

// Routes Bullet's allocations through the free lists. Idempotent; it runs before main, so no
// block Bullet holds was taken elsewhere.
void UsePooledMemory();

// Makes sure the pool holds `bytes` it has not handed out yet, taking them from the heap now if
// not, so that later growth is served without the heap.
void KeepRoom(std::size_t bytes);

}  // namespace engine::bullet
