#pragma once
// The promises a long run must keep, checked on one frame's state at a time. The checker knows
// nothing of the live game: the soak probe reads the state into a snapshot, so a test can hand
// it a deliberately broken one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SoakSnapshot {
  int frame = 0;
  // The boat's cargo list, and the fish objects that stand for it: those carried by the trailer
  // segments and those still flying from the water to the boat.
  int cargoEntries = 0;
  int trailerFish = 0;
  int fishInFlight = 0;
  // Objects the pool holds for reuse that are active in the scene anyway; the first one's path.
  int pooledActive = 0;
  std::string firstPooledActive;
  // Objects the pool holds more than once (it would hand each out twice).
  int pooledTwice = 0;
  int sceneObjects = 0;
  // Scene objects in idle pooled objects' trees: the pool keeps, per kind, as many as were ever
  // in use at once, so that part follows the rarest peaks of play (a hold full of a species
  // never held so many of before). The rest, the objects in use, is what must settle.
  int pooledObjects = 0;
  // Scene objects of the fish the boat's and the deliverers' trailers carry: they follow the size
  // of the holds, which the player goes on buying long after the warm-up, and the trailer check
  // already holds the boat's to one per cargo entry.
  int carriedObjects = 0;
  // The wallet's balance, the balance in saved progress, and the ledger's account of it.
  double gold = 0;
  double savedGold = 0;
  double ledgerStart = 0;
  double earned = 0;
  double spent = 0;
};

struct SoakLimits {
  // Frames of play before the scene's object count and memory are taken as settled.
  int warmupFrames = 120 * 3600;
  // Objects in use allowed above the warm-up's high-water mark: a few fish (about twenty
  // objects each) and effects more in the air at once than the warm-up happened to see, or a
  // bot bought late (about twenty with its trailer).
  int objectMargin = 128;
  // Resident memory allowed above the first sample after the warm-up: the game runs in under
  // 30 MiB, and a leak of five bytes a frame passes this in the eight hours after a warm-up.
  int64_t rssGrowthBytes = 8ll << 20;
};

struct SoakViolation {
  std::string invariant;  // "trailer", "pool", "objects", "gold", "saved gold", "memory"
  std::string values;     // the figures that break it
};

class SoakChecker {
 public:
  explicit SoakChecker(SoakLimits limits = {});

  // Every invariant the frame's state breaks; empty when it keeps them all.
  std::vector<SoakViolation> CheckFrame(const SoakSnapshot& s);
  // A resident-memory sample (taken once a simulated minute).
  std::optional<SoakViolation> CheckMemory(int frame, int64_t rssBytes);

  const SoakLimits& Limits() const { return limits_; }
  // The most objects in use seen during the warm-up, and over the whole run; the most scene
  // objects (in use and pooled) over the whole run.
  int WarmupHighWater() const { return highWater_; }
  int PeakObjects() const { return peak_; }
  int PeakSceneObjects() const { return scenePeak_; }
  // Resident memory at the first sample after the warm-up (0 before it) and at the last.
  int64_t RssBase() const { return rssBase_; }
  int64_t RssLast() const { return rssLast_; }
  int64_t RssPeak() const { return rssPeak_; }

 private:
  SoakLimits limits_;
  int highWater_ = 0;
  int peak_ = 0;
  int scenePeak_ = 0;
  int64_t rssBase_ = 0;
  int64_t rssLast_ = 0;
  int64_t rssPeak_ = 0;
};
