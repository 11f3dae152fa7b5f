#pragma once
// Counts the heap allocations of the whole binary (the global operator new is replaced), so a
// test or a benchmark can see what a stretch of play costs in allocations. While a trace runs,
// each allocation's call stack is kept too, so the places that allocate can be named.
#include <cstdio>

namespace alloc_counter {

// Allocations through operator new since the binary started.
long Count();

// Starts keeping the call stacks of allocations (distinct stacks, each with how often it was
// seen); Stop ends it. Keeping them allocates nothing itself.
void StartTrace();
void StopTrace();
// Writes the most frequent stacks seen by the last trace, at most `top` of them, as symbol
// lines (mangled; pipe through c++filt).
void PrintTrace(std::FILE* out, int top);

}  // namespace alloc_counter
