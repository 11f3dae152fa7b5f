// The workload's layout, seeded draws, fish mind and fan geometry.
#include "workload.h"

#include <algorithm>
#include <cmath>

namespace peer {
namespace {

constexpr float kDeg = kPi / 180.0f;

// The floor takes off whole turns in either direction, so a negative t also lands in range: t = -1
// with a length of 6.28 gives 5.28. The clamp catches rounding that would leave the result a hair
// outside.
float Repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// The shortest signed turn from `current` to `target`, in (-pi, pi].
float DeltaAngle(float current, float target) {
  // From 3 to -3 the raw difference is -6, which wraps to about 0.28: a small turn onward through
  // pi instead of nearly a full turn back.
  float d = Repeat(target - current, 2.0f * kPi);
  if (d > kPi) d -= 2.0f * kPi;
  return d;
}

// Gives each stream its own start from one seed. The + 1 keeps stream 0 from cancelling the
// multiplier and leaving the seed bare, and the one draw scatters neighbouring streams. The fish
// use their index as the stream, and the placement uses 0xFFFFFFFF, above what a non-negative int
// index can reach.
uint64_t Mix(uint64_t seed, uint64_t stream) {
  Rng rng(seed ^ (0x9E3779B97F4A7C15ull * (stream + 1)));
  return rng.Next();
}

}  // namespace

YawQuat FromYaw(float yaw) {
  return {0.0f, std::sin(0.5f * yaw), 0.0f, std::cos(0.5f * yaw)};
}

// Reads the rotated +Z axis out of the quaternion, which must have unit length. For FromYaw(h) the
// two terms reduce to sin h and cos h, so atan2 gives h back.
float HeadingOf(float qx, float qy, float qz, float qw) {
  float fx = 2.0f * (qx * qz + qw * qy);
  float fz = 1.0f - 2.0f * (qx * qx + qy * qy);
  return std::atan2(fx, fz);
}

std::vector<StaticBox> StaticBoxes() {
  std::vector<StaticBox> boxes;
  // The top face lies at -1.5 + 0.5 = -1, below the y = 0 plane on which fish and boat are placed.
  boxes.push_back({{0, -1.5f, 0}, {100, 0.5f, 150}, 0, kSeaBit});
  // The end walls reach to x = 102, the outer faces of the side walls, so the corners are closed.
  boxes.push_back({{0, 0, 151}, {102, 2, 1}, 0, kWallBit});
  boxes.push_back({{0, 0, -151}, {102, 2, 1}, 0, kWallBit});
  boxes.push_back({{101, 0, 0}, {1, 2, 150}, 0, kWallBit});
  boxes.push_back({{-101, 0, 0}, {1, 2, 150}, 0, kWallBit});
  struct Island {
    float degrees, radius;
    Float3 half;
  };
  const Island islands[] = {
      {22.5f, 65.5f, {2, 2, 3}},    {157.5f, 65.5f, {2, 2, 3}},    {292.5f, 65.5f, {2, 2, 3}},
      {45.0f, 70.5f, {1.5f, 2, 4}}, {180.0f, 70.5f, {1.5f, 2, 4}}, {270.0f, 70.5f, {1.5f, 2, 4}},
  };
  for (const Island& island : islands) {
    float theta = island.degrees * kDeg;
    Float3 centre{island.radius * std::cos(theta), 0, island.radius * std::sin(theta)};
    // A yaw of -theta turns the box's local x axis to point outward from the origin, so half.x is
    // the island's depth along the radius and half.z its length along the ring.
    boxes.push_back({centre, island.half, -theta, kWallBit});
  }
  return boxes;
}

Float3 AreaCentre(int area) {
  float theta = static_cast<float>(area) * 45.0f * kDeg;
  return {60.0f * std::cos(theta), 0, 60.0f * std::sin(theta)};
}

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits are as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never 1.
double Rng::Unit() {
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

std::vector<FishStart> PlaceFish(int count, uint64_t seed) {
  Rng rng(Mix(seed, 0xFFFFFFFFull));
  std::vector<FishStart> fish;
  fish.reserve(static_cast<size_t>(count));
  // Keeps the whole fish inside its area, not just its centre: 8 - 0.5 = 7.5.
  const float spread = kAreaRadius - kFishRadius;
  for (int i = 0; i < count; ++i) {
    Float3 centre = AreaCentre(i % kAreas);
    Float3 at;
    // The tries are bounded so that a crowded area cannot hang the run. When all 60 fail, the last
    // spot is kept although it overlaps, so the result still holds `count` fish.
    for (int attempt = 0; attempt < 60; ++attempt) {
      // The square root spreads fish evenly over the disc instead of bunching them at the centre:
      // a draw of 0.25 lands at half the spread.
      float distance = spread * static_cast<float>(std::sqrt(rng.Unit()));
      float angle = rng.Range(-kPi, kPi);
      at = {centre.x + distance * std::cos(angle), 0, centre.z + distance * std::sin(angle)};
      bool clear = true;
      // Only earlier fish of the same area are compared: fish 17 checks 1 and 9. Neighbouring
      // centres are about 46 apart, so fish of different areas cannot touch.
      for (int j = i % kAreas; j < i; j += kAreas) {
        float dx = fish[static_cast<size_t>(j)].position.x - at.x;
        float dz = fish[static_cast<size_t>(j)].position.z - at.z;
        if (dx * dx + dz * dz < 1.05f * 1.05f) {
          clear = false;
          break;
        }
      }
      if (clear) break;
    }
    fish.push_back({at, rng.Range(-kPi, kPi)});
  }
  return fish;
}

std::array<Float3, 3> ProbeDirections(float heading) {
  std::array<Float3, 3> out;
  const float offsets[3] = {-30.0f * kDeg, 0.0f, 30.0f * kDeg};
  for (int i = 0; i < 3; ++i) {
    float a = heading + offsets[i];
    out[static_cast<size_t>(i)] = {std::sin(a), 0, std::cos(a)};
  }
  return out;
}

// The first target is the starting heading, so a fish holds its course until a decision, an
// obstacle or the leash changes it. The order of these two draws is part of what a seed
// reproduces.
FishMind::FishMind(int index, uint64_t seed, float heading)
    : rng_(Mix(seed, static_cast<uint64_t>(index))), area_(index % kAreas), target_(heading) {
  nextDecision_ = rng_.Range(5.0f, 10.0f);
  nextProbe_ = rng_.Unit();
}

bool FishMind::BeginStep(float dt) {
  clock_ += dt;
  if (clock_ >= nextDecision_) {
    if (rng_.Unit() >= 0.3) target_ = rng_.Range(-kPi, kPi);
    nextDecision_ += rng_.Range(5.0f, 10.0f);
  }
  if (clock_ < nextProbe_) return false;
  // Moved on from the due time and not from the clock, so a probe that falls between steps does
  // not shift the fish's phase.
  nextProbe_ += 1.0;
  return true;
}

FishMind::Steering FishMind::Steer(Float3 position, float heading, float dt) {
  Float3 centre = AreaCentre(area_);
  float dx = centre.x - position.x;
  float dz = centre.z - position.z;
  // Runs after OnObstacle in a step, so beyond 10 units from the centre the way home overrides a
  // turn away from an obstacle.
  if (dx * dx + dz * dz > kLeash * kLeash) target_ = std::atan2(dx, dz);
  Steering s;
  s.heading = SmoothDampAngle(heading, target_, turnRate_, 0.25f, dt);
  // dt must not be zero. The new heading is not wrapped, so crossing pi gives a small difference
  // here and not a jump of a full turn.
  s.angularVelocity = (s.heading - heading) / dt;
  s.velocity = {kFishSpeed * std::sin(s.heading), 0, kFishSpeed * std::cos(s.heading)};
  return s;
}

float SmoothDampAngle(float current, float target, float& rate, float smoothTime, float dt) {
  // Puts the target within half a turn of `current`, so the rest can treat the angles as plain
  // numbers.
  target = current + DeltaAngle(current, target);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (rate + omega * change) * dt;
  rate = (rate - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the result has reached or passed the target from either side. It then stops there
  // with no speed left, or the next step would carry on past it.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    rate = 0.0f;
  }
  return out;
}

BoatPose BoatPoseAt(double time) {
  const double pi = 3.14159265358979323846;
  // Starts midway between areas 7 and 0 and turns 6 degrees a second, so the boat reaches area 0
  // after 3.75 s and a new area each 7.5 s. The yaw of -phi points its forward along the direction
  // of travel.
  double phi = -22.5 * pi / 180.0 + 2.0 * pi * time / 60.0;
  return {{static_cast<float>(60.0 * std::cos(phi)), 0, static_cast<float>(60.0 * std::sin(phi))},
          static_cast<float>(-phi)};
}

float FanRayAngle(const FanShape& fan, int rays, int k) {
  // For the bow cone with 30 rays, k = 0, 15 and 30 give -60, 0 and +60 degrees. On the full ring
  // the first and last rays point the same way, which closes it.
  return -0.5f * fan.angle + fan.angle * static_cast<float>(k) / static_cast<float>(rays);
}

void BuildFanVertices(const FanShape& fan, int rays, const std::vector<float>& distances,
                      std::vector<Float3>& vertices) {
  // `distances` must hold rays + 1 values. Passing the same vector again with the same ray count
  // lets it keep its storage.
  vertices.resize(static_cast<size_t>(3 * rays));
  auto point = [&](int k) {
    float a = FanRayAngle(fan, rays, k);
    float d = distances[static_cast<size_t>(k)];
    return Float3{d * std::sin(a), 0, d * std::cos(a)};
  };
  Float3 previous = point(0);
  for (int k = 0; k < rays; ++k) {
    Float3 next = point(k + 1);
    size_t v = static_cast<size_t>(3 * k);
    vertices[v] = {};
    vertices[v + 1] = previous;
    vertices[v + 2] = next;
    previous = next;
  }
}

}  // namespace peer
