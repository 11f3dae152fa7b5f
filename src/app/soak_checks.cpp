/*
 * Checks snapshots of a long run against fixed invariants and describes each one broken with its
 * figures. CheckFrame compares counts and money within one snapshot, while the object and memory
 * limits depend on marks learned during or just after the warm-up. Frames therefore have to arrive
 * in order, on one checker per run.
 */
#include "app/soak_checks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/fixed_text.h"

namespace {

// Seventeen significant digits tell any two different doubles apart, so a tiny mismatch in gold
// shows in the message.
std::string Figure(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

std::string Mib(int64_t bytes) {
  return FixedText(bytes / 1048576.0) + " MiB";
}

}  // namespace

SoakChecker::SoakChecker(SoakLimits limits) : limits_(limits) {}

std::vector<SoakViolation> SoakChecker::CheckFrame(const SoakSnapshot& s) {
  std::vector<SoakViolation> out;
  const int carried = s.trailerFish + s.fishInFlight;
  if (carried != s.cargoEntries)
    out.push_back({"trailer", "cargo entries " + std::to_string(s.cargoEntries) +
                                  ", fish objects " + std::to_string(carried) + " (" +
                                  std::to_string(s.trailerFish) + " on the trailer, " +
                                  std::to_string(s.fishInFlight) + " flying)"});
  if (s.pooledActive > 0)
    out.push_back({"pool", std::to_string(s.pooledActive) +
                               " object(s) held by the pool are active, first " +
                               s.firstPooledActive});
  if (s.pooledTwice > 0)
    out.push_back({"pool", std::to_string(s.pooledTwice) + " object(s) held by the pool twice"});

  // With 900 objects in the scene, 300 pooled and 100 carried, 500 are in use. A high-water mark
  // of 450 with the default margin of 128 allows up to 578.
  const int inUse = s.sceneObjects - s.pooledObjects - s.carriedObjects;
  scenePeak_ = std::max(scenePeak_, s.sceneObjects);
  peak_ = std::max(peak_, inUse);
  // With no warm-up at all the first frame sets the mark.
  if (s.frame <= limits_.warmupFrames || highWater_ == 0)
    highWater_ = std::max(highWater_, inUse);
  else if (inUse > highWater_ + limits_.objectMargin)
    out.push_back({"objects", "objects in use " + std::to_string(inUse) + " (" +
                                  std::to_string(s.sceneObjects) + " in the scene, " +
                                  std::to_string(s.pooledObjects) + " pooled, " +
                                  std::to_string(s.carriedObjects) +
                                  " carried), warm-up high-water " + std::to_string(highWater_) +
                                  " + margin " + std::to_string(limits_.objectMargin)});

  // The ledger sums income and spending apart, so its total rounds differently from the
  // balance's running sum; a part in a billion of the turnover is far below one coin of it.
  const double expected = s.ledgerStart + s.earned - s.spent;
  // With a start of 0, 5,000,000 earned and 3,000,000 spent, the turnover is 8,000,000 and the
  // allowed difference 0.008. The floor of 1 keeps the tolerance above zero before any money
  // moves.
  const double turnover = std::max({1.0, std::abs(s.ledgerStart), s.earned + s.spent});
  // Written as a negated "within tolerance", here and for the saved gold, so that a NaN counts as
  // a violation; a plain "greater than" would let it pass.
  if (!(std::abs(s.gold - expected) <= 1e-9 * turnover))
    out.push_back({"gold", "balance " + Figure(s.gold) + ", start " + Figure(s.ledgerStart) +
                               " + earned " + Figure(s.earned) + " - spent " + Figure(s.spent) +
                               " = " + Figure(expected)});
  // Saved progress keeps fifteen significant digits.
  if (!(std::abs(s.gold - s.savedGold) <= 1e-13 * std::max(1.0, std::abs(s.gold))))
    out.push_back({"saved gold", "balance " + Figure(s.gold) + ", saved " + Figure(s.savedGold)});
  return out;
}

std::optional<SoakViolation> SoakChecker::CheckMemory(int frame, int64_t rssBytes) {
  rssLast_ = rssBytes;
  rssPeak_ = std::max(rssPeak_, rssBytes);
  // Samples from the warm-up count towards the last and peak figures but are not judged.
  if (frame <= limits_.warmupFrames) return std::nullopt;
  // Zero means no base yet: the first sample after the warm-up becomes the base and cannot fail.
  if (rssBase_ == 0) {
    rssBase_ = rssBytes;
    return std::nullopt;
  }
  // Growth is measured from the base and not from the previous sample, so a slow leak adds up
  // until it passes the limit.
  if (rssBytes - rssBase_ > limits_.rssGrowthBytes)
    return SoakViolation{"memory", "resident " + Mib(rssBytes) + ", after the warm-up " +
                                       Mib(rssBase_) + ", allowed growth " +
                                       Mib(limits_.rssGrowthBytes)};
  return std::nullopt;
}
