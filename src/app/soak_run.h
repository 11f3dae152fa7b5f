#pragma once
// `tidecatch soak`: long autopilot runs, one per seed, with the soak invariants checked after
// every frame. Prints a summary per seed (and one `soak-result` line of key=value figures for
// scripts); exits 1 if any run broke an invariant.
#include <ostream>

struct Options;

int RunSoak(const Options& o, std::ostream& out, std::ostream& err);
