// Bullet takes and returns small blocks whenever two bodies start or stop overlapping: the
// collision algorithms of compound shapes keep arrays and pair caches of their own, made with
// the algorithm and freed with it. Fish wander in and out of every trigger all the time, so with
// the heap behind it that is a steady stream of allocations. Freed blocks go on a free list of
// their size class instead and are handed out again; the lists only ever hold what was once in
// use at the same time.
#include "platform/backends/bullet/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::bullet {
namespace {

// Blocks up to 4 KiB are pooled, in powers of two from 32 bytes; bigger ones (the broadphase's
// and the solver's arrays, grown rarely) go straight to the heap.
constexpr int kClasses = 8;
constexpr std::size_t kSmallest = 32;
constexpr std::uint32_t kUnpooled = 0xffffffffu;

// In front of every block, keeping the block 16-byte aligned as malloc's own are.
struct alignas(16) Header {
  std::uint32_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

std::mutex g_mutex;
std::array<FreeBlock*, kClasses> g_free{};

int ClassOf(std::size_t size) {
  std::size_t capacity = kSmallest;
  for (int c = 0; c < kClasses; ++c, capacity *= 2)
    if (size <= capacity) return c;
  return -1;
}

void* Allocate(std::size_t size) {
  int c = ClassOf(size);
  if (c >= 0) {
    std::lock_guard lock(g_mutex);
    if (FreeBlock* block = g_free[c]) {
      g_free[c] = block->next;
      return block;
    }
  }
  std::size_t bytes = c >= 0 ? kSmallest << c : size;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
  if (!header) return nullptr;
  header->sizeClass = c >= 0 ? static_cast<std::uint32_t>(c) : kUnpooled;
  return header + 1;
}

void Release(void* p) {
  if (!p) return;
  Header* header = static_cast<Header*>(p) - 1;
  if (header->sizeClass == kUnpooled) {
    std::free(header);
    return;
  }
  auto* block = static_cast<FreeBlock*>(p);
  std::lock_guard lock(g_mutex);
  block->next = g_free[header->sizeClass];
  g_free[header->sizeClass] = block;
}

// Before main: every block Bullet ever frees must have come from Allocate.
const bool g_installed = (UsePooledMemory(), true);

}  // namespace

void UsePooledMemory() {
  btAlignedAllocSetCustom(Allocate, Release);
}

}  // namespace engine::bullet
