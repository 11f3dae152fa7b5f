#pragma once
// Bullet's memory, served from free lists by size class.

namespace engine::bullet {

// Routes Bullet's allocations through the free lists. Idempotent; it runs before main, so no
// block Bullet holds was taken elsewhere.
void UsePooledMemory();

}  // namespace engine::bullet
