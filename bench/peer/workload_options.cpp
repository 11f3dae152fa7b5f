// The workload's command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workload.h"

namespace peer {

namespace {

// Accepts the text only when all of it is a number within [low, high]. `out` is written on success
// alone, so a caller's value survives a refusal.
bool ParseWhole(const char* flag, const char* text, long long low, long long high, long long& out) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old error would otherwise be taken
  // for this call's.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  // end == text means no digits were found, as with an empty argument, and a character left at
  // `end` refuses input such as "12x".
  if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
    std::fprintf(stderr,
                 "tidecatch_peer_workload: %s wants a whole number from %lld to %lld, not '%s'\n",
                 flag, low, high, text);
    return false;
  }
  out = value;
  return true;
}

}  // namespace

void PrintUsage() {
  std::printf(
      "usage: tidecatch_peer_workload [--fish F] [--rays R] [--frames N] [--seed S] [--floor]\n"
      "                               [--trace-allocations [TOP]]\n"
      "  The shared fish-and-fans workload: F fish (default 200) in eight areas, a boat with\n"
      "  two catch fans of R + 1 rays each (R default 30), N frames (default 3600) of one\n"
      "  1/60 s physics step each, seeded by S (default 1). It runs on the engine's scene,\n"
      "  components and physics service, or with --floor straight on the physics library.\n"
      "  Prints the allocation, breakdown, repeatability and RESULT lines. With\n"
      "  --trace-allocations, the TOP (default 20) commonest call stacks that allocated after\n"
      "  the first second go to standard error (pipe through c++filt).\n");
}

// Works left to right, so a repeated flag takes its last value. A failure returns at once and
// leaves the options already read in place.
bool ParseOptions(int argc, char** argv, Options& options, bool& help) {
  help = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    long long value = 0;
    bool wantsValue = arg == "--fish" || arg == "--rays" || arg == "--frames" || arg == "--seed";
    // Checked once here so that the value branches below can read argv[++i] without going past the
    // end.
    if (wantsValue && i + 1 >= argc) {
      std::fprintf(stderr, "tidecatch_peer_workload: %s wants a value\n", arg.c_str());
      return false;
    }
    if (arg == "--fish") {
      if (!ParseWhole("--fish", argv[++i], 1, 100000, value)) return false;
      options.fish = static_cast<int>(value);
    } else if (arg == "--rays") {
      if (!ParseWhole("--rays", argv[++i], 1, 10000, value)) return false;
      options.rays = static_cast<int>(value);
    } else if (arg == "--frames") {
      if (!ParseWhole("--frames", argv[++i], 1, 100000000, value)) return false;
      options.frames = static_cast<long>(value);
    } else if (arg == "--seed") {
      // Parsed apart from ParseWhole because a seed may use all 64 unsigned bits, more than a long
      // long holds.
      const char* text = argv[++i];
      char* end = nullptr;
      errno = 0;
      unsigned long long seed = std::strtoull(text, &end, 10);
      // strtoull takes a minus sign and wraps the value, turning -1 into 18446744073709551615,
      // hence the test of the first character.
      if (errno != 0 || end == text || *end != '\0' || text[0] == '-') {
        std::fprintf(stderr,
                     "tidecatch_peer_workload: --seed wants a whole number of at least 0, not "
                     "'%s'\n",
                     text);
        return false;
      }
      options.seed = seed;
    } else if (arg == "--floor") {
      options.floor = true;
    } else if (arg == "--trace-allocations") {
      options.traceTop = 20;
      // The count is optional: "--trace-allocations 5" takes 5, while "--trace-allocations
      // --floor" keeps 20 and leaves --floor for the next turn of the loop. A following word that
      // is not a number is an error.
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        if (!ParseWhole("--trace-allocations", argv[++i], 1, 1000, value)) return false;
        options.traceTop = static_cast<int>(value);
      }
    } else if (arg == "--help" || arg == "-h") {
      // Only notes the request. Parsing goes on, so a bad argument after --help still fails.
      help = true;
    } else {
      std::fprintf(stderr, "tidecatch_peer_workload: unknown argument '%s' (see --help)\n",
                   arg.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace peer
