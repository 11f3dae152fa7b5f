/*
 * Gathers a run's timings, seen-fish totals and allocation count into the report. The caller runs
 * Start, then EndFrame once per frame, then Finish. A frame's time is the gap since the previous
 * EndFrame, so it includes everything the caller does in between.
 */
#include <chrono>
#include <cstdio>

#include "allocation_counter.h"
#include "runs.h"

namespace peer {

namespace {
constexpr long kFirstSecond = 60;
}

FrameClock::FrameClock(const Options& options, Report& report)
    : report_(report), traceTop_(options.traceTop) {
  report_.frames = options.frames;
  report_.fish = options.fish;
  // Taken now, so that recording a frame never allocates.
  report_.frameSeconds.reserve(static_cast<size_t>(options.frames));
}

double FrameClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameClock::Start() {
  start_ = last_ = Now();
}

void FrameClock::EndFrame(uint32_t seen) {
  double now = Now();
  report_.frameSeconds.push_back(now - last_);
  last_ = now;
  ++frame_;
  seen_.Add(seen);
  report_.seenTotal += seen;
  // Tracing starts before the mark is read, so allocations made by starting it stay out of the
  // count.
  if (frame_ == kFirstSecond) {
    if (traceTop_ > 0) alloc_counter::StartTrace();
    allocationMark_ = alloc_counter::Count();
  }
}

void FrameClock::Finish() {
  report_.wallSeconds = last_ - start_;
  report_.seenChecksum = seen_.Value();
  // A run of 600 frames counts 540; one of 60 or fewer reports zero for both figures.
  report_.countedFrames = frame_ > kFirstSecond ? frame_ - kFirstSecond : 0;
  report_.allocationsAfterFirstSecond =
      frame_ > kFirstSecond ? alloc_counter::Count() - allocationMark_ : 0;
  // Unlike the count, this includes a run of exactly 60 frames, because EndFrame has already
  // started the trace by then.
  if (traceTop_ > 0 && frame_ >= kFirstSecond) {
    alloc_counter::StopTrace();
    std::fprintf(stderr, "Allocation sites after the first second (most frequent first):\n");
    alloc_counter::PrintTrace(stderr, traceTop_);
  }
}

}  // namespace peer
