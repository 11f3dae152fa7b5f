// The workload as a game on the engine would make it: scene objects with rigid bodies and
// colliders on named layers, the fish mind in a component's physics-step callback, a boat driver
// moving a kinematic body, and two fan components querying the physics service after the step.
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/system.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "runs.h"

namespace peer {
namespace {

engine::Vec3 ToVec(Float3 v) {
  return {v.x, v.y, v.z};
}
Float3 ToFloat3(engine::Vec3 v) {
  return {v.x, v.y, v.z};
}
engine::Quat ToQuat(float yaw) {
  YawQuat q = FromYaw(yaw);
  return {q.x, q.y, q.z, q.w};
}
float Heading(engine::Quat q) {
  return HeadingOf(q.x, q.y, q.z, q.w);
}

// What the components share with the run: counts, the frame's seen fish and the phase clock.
struct Shared {
  uint64_t rays = 0;
  // A fish is seen this frame when its stamp is the frame's number.
  std::vector<long> seenStamp;
  long frame = 0;
  uint32_t seen = 0;
  int stepsThisFrame = 0;
  double fishStart = 0, physicsStart = 0, physicsEnd = 0;
  double fanSeconds = 0;
  engine::LayerMask probeMask = 0, wallMask = 0, fishMask = 0;

  // The fish whose collider has this body, by body slot; -1 for none. Each fish enters itself
  // when it starts, so that a hit names its fish without searching the object's components.
  std::vector<int> fishByBody;
  void Enter(const engine::Collider& collider, int fish) {
    size_t slot = collider.Body().index;
    if (fishByBody.size() <= slot) fishByBody.resize(slot + 1, -1);
    fishByBody[slot] = fish;
  }
  int FishOf(const engine::Collider* collider) const {
    if (!collider) return -1;
    size_t slot = collider->Body().index;
    return slot < fishByBody.size() ? fishByBody[slot] : -1;
  }

  void See(int fish) {
    long& stamp = seenStamp[static_cast<size_t>(fish)];
    if (stamp == frame) return;
    stamp = frame;
    ++seen;
  }
};

// Runs first in every physics step: the fish minds start after it.
class StepStart : public engine::Component {
 public:
  explicit StepStart(Shared& shared) : shared_(shared) {}
  void FixedUpdate() override {
    ++shared_.stepsThisFrame;
    shared_.fishStart = FrameClock::Now();
  }

 private:
  Shared& shared_;
};

// Stamps the physics step's start (before every other system) or end (after them).
class StepMark : public engine::System {
 public:
  StepMark(int order, double& stamp) : order_(order), stamp_(stamp) {}
  int Order() const override { return order_; }
  void OnPhysicsStep(float) override { stamp_ = FrameClock::Now(); }

 private:
  int order_;
  double& stamp_;
};

class BoatDriver : public engine::Component {
 public:
  void Awake() override { body_ = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override {
    clock_ += engine::Time::DeltaTime();
    BoatPose pose = BoatPoseAt(clock_);
    body_->MovePosition(ToVec(pose.position));
    body_->MoveRotation(ToQuat(pose.yaw));
  }

 private:
  engine::Rigidbody* body_ = nullptr;
  double clock_ = 0;
};

class FishBrain : public engine::Component {
 public:
  FishBrain(int index, uint64_t seed, float heading, Shared& shared)
      : index_(index), mind_(index, seed, heading), shared_(shared) {}
  int Index() const { return index_; }
  engine::Rigidbody& Body() const { return *body_; }

  void Awake() override { body_ = GetComponent<engine::Rigidbody>(); }
  void Start() override { shared_.Enter(*GetComponent<engine::SphereCollider>(), index_); }

  void FixedUpdate() override {
    float dt = engine::Time::DeltaTime();
    engine::Vec3 position = body_->Position();
    float heading = Heading(body_->Rotation());
    if (mind_.BeginStep(dt)) {
      bool blocked = false;
      for (Float3 direction : ProbeDirections(heading)) {
        ++shared_.rays;
        if (engine::Physics::Raycast(position, ToVec(direction), kProbeLength, shared_.probeMask,
                                     true)) {
          blocked = true;
        }
      }
      if (blocked) mind_.OnObstacle(heading);
    }
    FishMind::Steering s = mind_.Steer(ToFloat3(position), heading, dt);
    body_->SetAngularVelocity({0, s.angularVelocity, 0});
    body_->SetVelocity(ToVec(s.velocity));
  }

 private:
  int index_;
  FishMind mind_;
  Shared& shared_;
  engine::Rigidbody* body_ = nullptr;
};

// A catch fan on its own node: R + 1 rays over its angle, each one closest hit against walls and
// then every fish up to that wall, after the frame's step.
class CatchFan : public engine::Component {
 public:
  CatchFan(FanShape shape, int rays, Shared& shared)
      : shape_(shape), rays_(rays), shared_(shared), distances_(static_cast<size_t>(rays) + 1) {
    vertices_.reserve(static_cast<size_t>(3 * rays));
    hits_.reserve(256);
  }

  void LateUpdate() override {
    double start = FrameClock::Now();
    engine::Node& node = Transform();
    engine::Vec3 origin = node.Position();
    float heading = Heading(node.Rotation());
    for (int k = 0; k <= rays_; ++k) {
      float angle = heading + FanRayAngle(shape_, rays_, k);
      engine::Vec3 direction{std::sin(angle), 0, std::cos(angle)};
      std::optional<engine::RaycastHit> wall =
          engine::Physics::Raycast(origin, direction, shape_.radius, shared_.wallMask, true);
      float reach = wall ? wall->distance : shape_.radius;
      engine::Physics::RaycastAll(origin, direction, reach, shared_.fishMask, true, hits_);
      shared_.rays += 2;
      for (const engine::RaycastHit& hit : hits_) {
        int fish = shared_.FishOf(hit.collider);
        if (fish >= 0) shared_.See(fish);
      }
      distances_[static_cast<size_t>(k)] = reach;
    }
    BuildFanVertices(shape_, rays_, distances_, vertices_);
    shared_.fanSeconds += FrameClock::Now() - start;
  }

 private:
  FanShape shape_;
  int rays_;
  Shared& shared_;
  std::vector<float> distances_;
  std::vector<Float3> vertices_;
  std::vector<engine::RaycastHit> hits_;
};

engine::PhysicsSettings WorkloadPhysics() {
  engine::PhysicsSettings settings;
  settings.layers.Set(0, "");
  const char* names[] = {"Wall", "Fish", "Boat", "Sea"};
  for (int i = 0; i < 4; ++i) settings.layers.Set(i, names[i]);
  for (int a = 0; a < engine::kMaxLayers; ++a)
    for (int b = a; b < engine::kMaxLayers; ++b) settings.matrix.SetCollides(a, b, false);
  // Fish meet walls, each other and the boat; nothing else meets anything.
  settings.matrix.SetCollides(1, 0, true);
  settings.matrix.SetCollides(1, 1, true);
  settings.matrix.SetCollides(1, 2, true);
  return settings;
}

int LayerOf(uint32_t bit) {
  int layer = 0;
  while ((bit >> layer) > 1) ++layer;
  return layer;
}

}  // namespace

bool RunOnEngine(const Options& options, Report& report) {
  report.engine = "tidecatch";
  engine::Engine engine;
  engine.SetFixedStep(kStep);
  engine::PhysicsSystem* physics =
      engine::PhysicsSystem::Install(engine, engine::CreateBulletPhysicsWorld());
  physics->Configure(WorkloadPhysics());
  engine::Scene& scene = engine.GetScene();

  Shared shared;
  shared.seenStamp.assign(static_cast<size_t>(options.fish), 0);
  shared.probeMask = engine::Layers::GetMask({"Wall", "Boat"});
  shared.wallMask = engine::Layers::GetMask({"Wall"});
  shared.fishMask = engine::Layers::GetMask({"Fish"});
  StepMark stepStart(-1000, shared.physicsStart);
  StepMark stepEnd(1000, shared.physicsEnd);
  engine.AddSystem(&stepStart);
  engine.AddSystem(&stepEnd);

  // Each object's fields are set before its components wake, as a template's would be, so every
  // body is made once, with its final shape and motion.
  auto make = [&](const char* name, uint32_t layerBit, Float3 position, float yaw,
                  engine::Node* parent = nullptr) {
    scene.BeginBatch();
    engine::SceneObject* object = scene.CreateObject(name, parent);
    object->SetLayer(LayerOf(layerBit));
    if (parent) {
      object->Transform().SetLocalPosition(ToVec(position));
    } else {
      object->Transform().SetPositionAndRotation(ToVec(position), ToQuat(yaw));
    }
    return object;
  };

  for (const StaticBox& box : StaticBoxes()) {
    engine::SceneObject* object =
        make(box.layer == kSeaBit ? "Sea" : "Wall", box.layer, box.center, box.yaw);
    object->AddComponent<engine::BoxCollider>()->size = ToVec(box.half) * 2.0f;
    scene.EndBatch(object);
  }

  BoatPose start = BoatPoseAt(0);
  engine::SceneObject* boat = make("Boat", kBoatBit, start.position, start.yaw);
  auto* boatBody = boat->AddComponent<engine::Rigidbody>();
  boatBody->isKinematic = true;
  boatBody->useGravity = false;
  boat->AddComponent<engine::BoxCollider>()->size = ToVec(kBoatHalfExtents) * 2.0f;
  boat->AddComponent<BoatDriver>();
  scene.EndBatch(boat);
  engine::SceneObject* bow =
      make("BowFan", kBoatBit, {0, 0, kBowCone.offset}, 0, &boat->Transform());
  bow->AddComponent<CatchFan>(kBowCone, options.rays, shared);
  scene.EndBatch(bow);
  engine::SceneObject* ring =
      make("RingFan", kBoatBit, {0, 0, kRing.offset}, 0, &boat->Transform());
  ring->AddComponent<CatchFan>(kRing, options.rays, shared);
  scene.EndBatch(ring);

  engine::SceneObject* marker = make("StepStart", kWallBit, {}, 0);
  marker->AddComponent<StepStart>(shared);
  scene.EndBatch(marker);

  std::vector<FishBrain*> brains;
  brains.reserve(static_cast<size_t>(options.fish));
  std::vector<FishStart> starts = PlaceFish(options.fish, options.seed);
  for (int i = 0; i < options.fish; ++i) {
    const FishStart& s = starts[static_cast<size_t>(i)];
    engine::SceneObject* fish = make("Fish", kFishBit, s.position, s.heading);
    auto* body = fish->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->constraints =
        engine::kFreezePositionY | engine::kFreezeRotationX | engine::kFreezeRotationZ;
    fish->AddComponent<engine::SphereCollider>()->radius = kFishRadius;
    brains.push_back(fish->AddComponent<FishBrain>(i, options.seed, s.heading, shared));
    scene.EndBatch(fish);
  }

  // The first frame only starts the clock and runs the components' Start; the fans' sweep in it
  // is set-up, not workload.
  engine.Tick(0);
  shared.rays = 0;
  shared.fanSeconds = 0;
  FrameClock clock(options, report);
  clock.Start();
  for (long frame = 1; frame <= options.frames; ++frame) {
    shared.frame = frame;
    shared.seen = 0;
    shared.stepsThisFrame = 0;
    engine.Tick(static_cast<double>(frame) * kStep);
    clock.EndFrame(shared.seen);
    if (shared.stepsThisFrame != 1) {
      std::fprintf(stderr, "tidecatch_peer_workload: frame %ld ran %d physics steps, not one\n",
                   frame, shared.stepsThisFrame);
      return false;
    }
    report.fishSeconds += shared.physicsStart - shared.fishStart;
    report.physicsSeconds += shared.physicsEnd - shared.physicsStart;
  }
  clock.Finish();
  report.fanSeconds = shared.fanSeconds;
  report.rays = shared.rays;

  StateHash hash;
  for (FishBrain* brain : brains) {
    engine::Vec3 p = brain->Body().Position();
    hash.Add(p.x);
    hash.Add(p.y);
    hash.Add(p.z);
    hash.Add(Heading(brain->Body().Rotation()));
  }
  report.fishHash = hash.Value();
  return true;
}

}  // namespace peer
