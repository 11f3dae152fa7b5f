// Bullet takes and returns small blocks whenever two bodies start or stop overlapping: the
// collision algorithms of compound shapes keep arrays and pair caches of their own, made with
// the algorithm and freed with it. Fish wander in and out of every trigger all the time, so with
// the heap behind it that is a steady stream of allocations. Freed blocks go on a free list of
// their size class instead and are handed out again; the lists only ever hold what was once in
// use at the same time.
//
// Bullet's arrays (pairs, contacts, solver rows, islands) also grow, doubling, whenever a crowd
// touches more than it ever did; a sea of fish does so now and then for minutes. New blocks are
// therefore cut from chunks the pool takes from the heap, each chunk at least as big as all it
// took before: once play has settled the pool holds as much again as it has handed out, and a
// new peak is served from that instead of the heap.
#include "platform/backends/bullet/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::bullet {
namespace {

// Blocks up to 1 MiB are pooled, in powers of two from 32 bytes; bigger ones (the collision
// configuration's own pools, made once) go straight to the heap.
constexpr int kClasses = 16;
constexpr std::size_t kSmallest = 32;
constexpr std::uint32_t kUnpooled = 0xffffffffu;
constexpr std::size_t kFirstChunk = std::size_t{256} << 10;

// In front of every block, keeping the block 16-byte aligned as malloc's own are.
struct alignas(16) Header {
  std::uint32_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

std::size_t BlockBytes(int c) {
  return sizeof(Header) + (kSmallest << c);
}

std::mutex g_mutex;
std::array<FreeBlock*, kClasses> g_free{};
// The chunk new blocks are cut from, and every chunk taken (kept for the life of the process).
std::byte* g_cut = nullptr;
std::size_t g_left = 0;
std::size_t g_taken = 0;
std::array<void*, 64> g_chunks{};
std::size_t g_chunkCount = 0;

int ClassOf(std::size_t size) {
  std::size_t capacity = kSmallest;
  for (int c = 0; c < kClasses; ++c, capacity *= 2)
    if (size <= capacity) return c;
  return -1;
}

void* Push(int c, std::byte* at) {
  auto* header = reinterpret_cast<Header*>(at);
  header->sizeClass = static_cast<std::uint32_t>(c);
  return header + 1;
}

void FreeBlockAt(int c, std::byte* at) {
  auto* block = static_cast<FreeBlock*>(Push(c, at));
  block->next = g_free[c];
  g_free[c] = block;
}

// Makes sure the current chunk has `bytes` left, taking a new one if not; the caller holds the
// mutex. False when the heap has nothing to give.
bool Room(std::size_t bytes) {
  if (g_left >= bytes) return true;
  if (g_chunkCount == g_chunks.size()) return false;
  std::size_t size = std::max({kFirstChunk, g_taken, bytes});
  auto* chunk = static_cast<std::byte*>(std::malloc(size));
  if (!chunk) return false;
  // What is left of the old chunk goes to the free lists, largest blocks first.
  for (int k = kClasses - 1; k >= 0; --k) {
    while (g_left >= BlockBytes(k)) {
      FreeBlockAt(k, g_cut);
      g_cut += BlockBytes(k);
      g_left -= BlockBytes(k);
    }
  }
  g_chunks[g_chunkCount++] = chunk;
  g_taken += size;
  g_cut = chunk;
  g_left = size;
  return true;
}

// A new block of class c, cut from the current chunk or a new one; the caller holds the mutex.
void* Cut(int c) {
  std::size_t bytes = BlockBytes(c);
  if (!Room(bytes)) return nullptr;
  void* block = Push(c, g_cut);
  g_cut += bytes;
  g_left -= bytes;
  return block;
}

void* Allocate(std::size_t size) {
  int c = ClassOf(size);
  if (c >= 0) {
    std::lock_guard lock(g_mutex);
    if (FreeBlock* block = g_free[c]) {
      g_free[c] = block->next;
      return block;
    }
    if (void* block = Cut(c)) return block;
  }
  // Too big to pool, or the pool could not grow: from the heap, and back to it when freed.
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!header) return nullptr;
  header->sizeClass = kUnpooled;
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

void KeepRoom(std::size_t bytes) {
  std::lock_guard lock(g_mutex);
  Room(bytes);
}

}  // namespace engine::bullet
