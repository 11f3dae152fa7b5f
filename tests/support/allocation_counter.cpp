#include "allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

// A fixed table of distinct stacks: the trace must not allocate, or it would count itself.
constexpr int kDepth = 20;
constexpr int kStacks = 1024;
struct Stack {
  std::uint64_t hash = 0;
  long seen = 0;
  int depth = 0;
  std::array<void*, kDepth> frames{};
};
std::array<Stack, kStacks> g_stacks;
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;

void Record() {
  if (t_inTrace) return;
  t_inTrace = true;
  std::array<void*, kDepth + 2> frames{};
  // The first two frames are Record and Note.
  int depth = backtrace(frames.data(), static_cast<int>(frames.size())) - 2;
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) {
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i + 2])) * 1099511628211ull;
  }
  if (hash == 0) hash = 1;
  for (int probe = 0; probe < kStacks; ++probe) {
    Stack& s = g_stacks[(hash + probe) % kStacks];
    if (s.hash == hash) {
      ++s.seen;
      break;
    }
    if (s.hash == 0) {
      s.hash = hash;
      s.seen = 1;
      s.depth = depth;
      std::copy_n(frames.begin() + 2, depth, s.frames.begin());
      break;
    }
  }
  t_inTrace = false;
}

void Note() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed)) Record();
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc; only operator new is counted then.
namespace {
void* Take(std::size_t size) {
  Note();
  return std::malloc(size ? size : 1);
}
}  // namespace
#else
// C allocations count too: the physics, navigation and store libraries take their memory from
// malloc, not new. Each forwards to glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t size) {
  Note();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  Note();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  Note();
  return __libc_realloc(p, size);
}
}
namespace {
void* Take(std::size_t size) {
  return malloc(size ? size : 1);
}
}  // namespace
#endif

void* operator new(std::size_t size) {
  if (void* p = Take(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Take(size);
}
// The replaced new takes its memory from malloc, so free is the matching release; the compiler
// cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace alloc_counter {

long Count() {
  return g_allocations.load(std::memory_order_relaxed);
}

void StartTrace() {
  // backtrace loads its unwinder on first use, which allocates: do that before counting.
  std::array<void*, 2> warm{};
  backtrace(warm.data(), 2);
  for (Stack& s : g_stacks) s = Stack{};
  g_tracing.store(true);
}

void StopTrace() {
  g_tracing.store(false);
}

void PrintTrace(std::FILE* out, int top) {
  std::array<const Stack*, kStacks> order{};
  int n = 0;
  for (const Stack& s : g_stacks) {
    if (s.hash != 0) order[n++] = &s;
  }
  std::sort(order.begin(), order.begin() + n,
            [](const Stack* a, const Stack* b) { return a->seen > b->seen; });
  std::fflush(out);
  for (int i = 0; i < std::min(n, top); ++i) {
    std::fprintf(out, "--- %ld allocations from:\n", order[i]->seen);
    std::fflush(out);
    backtrace_symbols_fd(const_cast<void**>(order[i]->frames.data()), order[i]->depth, fileno(out));
  }
}

}  // namespace alloc_counter
