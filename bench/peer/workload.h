#pragma once
// The shared fish-and-fans workload: a walled sea, six islands, eight areas of fish with a small
// steering mind, and a boat lapping the areas with two catch fans. Everything both runs share
// lives here, free of the engine and of the physics library: the layout, the seeded draws, the
// mind's arithmetic and the report. How the world is built and driven is each run's own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace peer {

struct Options {
  int fish = 200;
  int rays = 30;
  long frames = 3600;
  uint64_t seed = 1;
  bool floor = false;
  int traceTop = 0;  // with --trace-allocations: the call stacks to print, 0 for none
};

// Collision layers, as bits.
constexpr uint32_t kWallBit = 1;
constexpr uint32_t kFishBit = 2;
constexpr uint32_t kBoatBit = 4;
constexpr uint32_t kSeaBit = 8;

constexpr double kStep = 1.0 / 60.0;
constexpr float kPi = 3.14159265358979323846f;

struct Float3 {
  float x = 0, y = 0, z = 0;
};

// A rotation about +Y by `yaw` radians as a quaternion (x, y, z, w).
struct YawQuat {
  float x = 0, y = 0, z = 0, w = 1;
};
YawQuat FromYaw(float yaw);
// The heading of a rotation: the angle of its forward (sin h, 0, cos h), in (-pi, pi].
float HeadingOf(float qx, float qy, float qz, float qw);

struct StaticBox {
  Float3 center;
  Float3 half;
  float yaw = 0;  // radians about +Y
  uint32_t layer = kWallBit;
};
// The sea first, then the four walls, then the six islands.
std::vector<StaticBox> StaticBoxes();

constexpr int kAreas = 8;
constexpr float kAreaRadius = 8.0f;
Float3 AreaCentre(int area);

// A small seeded generator (SplitMix64): one per fish and one for the placement.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in [0, 1).
  double Unit();
  float Range(float low, float high) { return low + static_cast<float>(Unit()) * (high - low); }

 private:
  uint64_t state_;
};

struct FishStart {
  Float3 position;
  float heading = 0;
};
// Fish i belongs to area i mod 8.
std::vector<FishStart> PlaceFish(int count, uint64_t seed);

constexpr float kFishRadius = 0.5f;
constexpr float kFishSpeed = 2.5f;
constexpr float kProbeLength = 2.0f;
constexpr float kLeash = kAreaRadius + 2.0f;

// Where a probe ray points: -30, 0 and +30 degrees from the heading.
std::array<Float3, 3> ProbeDirections(float heading);

// One fish's steering state. Each step: BeginStep (the decision timer; true when the probe is
// due), then the three probe rays and OnObstacle on a hit, then Steer.
class FishMind {
 public:
  FishMind(int index, uint64_t seed, float heading);

  int Area() const { return area_; }
  // Moves the fish's clock on by dt. Every 5-10 s a new random target heading, or (three times
  // in ten) the same one; true once a second, at the fish's own phase, when it is time to probe.
  bool BeginStep(float dt);
  void OnObstacle(float heading) { target_ = heading + kPi; }

  struct Steering {
    float heading = 0;          // where the fish points after this step
    float angularVelocity = 0;  // about +Y, radians per second, reaching `heading` in dt
    Float3 velocity;
  };
  // The leash, then the damped turn from the body's heading toward the target.
  Steering Steer(Float3 position, float heading, float dt);

 private:
  Rng rng_;
  int area_;
  float target_;
  float turnRate_ = 0;  // the damped turn's velocity, kept between steps
  double clock_ = 0;
  double nextDecision_;
  double nextProbe_;
};

// The critically damped smoothing of an angle in radians (smoothing time in seconds), the short
// way round, never overshooting the target.
float SmoothDampAngle(float current, float target, float& rate, float smoothTime, float dt);

// The boat's pose at `time` seconds: on the ring of radius 60, once round a minute. Its driver
// keeps its own clock, moved on by each step's dt, and sets the pose at the step's end.
struct BoatPose {
  Float3 position;
  float yaw = 0;
};
BoatPose BoatPoseAt(double time);
constexpr Float3 kBoatHalfExtents{1.0f, 0.5f, 2.0f};

struct FanShape {
  float angle;   // radians
  float radius;  // units
  float offset;  // along the boat's forward, from its centre
};
constexpr FanShape kBowCone{120.0f * kPi / 180.0f, 7.5f, 2.0f};
constexpr FanShape kRing{2.0f * kPi, 4.0f, 0.0f};
// The local angle of ray k of R + 1 spread evenly over the fan.
float FanRayAngle(const FanShape& fan, int rays, int k);
// Fills `vertices` (3R, local space) from the R + 1 ray distances.
void BuildFanVertices(const FanShape& fan, int rays, const std::vector<float>& distances,
                      std::vector<Float3>& vertices);

// What a run measured; filled by the run, printed by PrintReport.
struct Report {
  std::string engine;
  long frames = 0;
  int fish = 0;
  double wallSeconds = 0;
  std::vector<double> frameSeconds;  // one per frame
  double fishSeconds = 0, physicsSeconds = 0, fanSeconds = 0;
  uint64_t rays = 0;  // queries issued, an all-hits query counting once
  uint64_t fishHash = 0;
  uint64_t seenChecksum = 0;
  uint64_t seenTotal = 0;
  long allocationsAfterFirstSecond = 0;
  long countedFrames = 0;
};

// FNV-1a over the bits of every fish's position and heading, fish by fish.
class StateHash {
 public:
  void Add(float value);
  void Add(uint32_t value);
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

// The allocation line, then breakdown, repeatability and, last, RESULT.
void PrintReport(const Report& report);

// Parses the command line; false (with a message on standard error) when it cannot.
bool ParseOptions(int argc, char** argv, Options& options, bool& help);
void PrintUsage();

}  // namespace peer
