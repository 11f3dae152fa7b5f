// tidecatch_peer_workload [--fish F] [--rays R] [--frames N] [--seed S] [--floor]
//
// The shared fish-and-fans workload, for timing the engine beside a peer engine and beside the
// physics library alone.
#include <cstdio>

#include "platform/log/log.h"
#include "runs.h"

int main(int argc, char** argv) {
  peer::Options options;
  bool help = false;
  if (!peer::ParseOptions(argc, argv, options, help)) return 2;
  if (help) {
    peer::PrintUsage();
    return 0;
  }
  // The engine logs to the console; the report is the output here.
  engine::Log::SetConsoleEnabled(false);
  peer::Report report;
  bool ran = options.floor ? peer::RunOnFloor(options, report) : peer::RunOnEngine(options, report);
  if (!ran) return 1;
  peer::PrintReport(report);
  return 0;
}
