// The floor: the same world, steps and queries made straight on Bullet, with nothing of ours
// around them (no scene objects, components, messages or pools). Bodies are made and driven with
// the calls the engine's backend makes, in the same order, so that both runs compute the same
// world: what the engine costs above this is what its own parts cost. Rays take the backend's
// own broadphase walk (spheres in closed form), so both runs answer a query with the same work.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backends/bullet/bullet_ray_walk.h"
#include "runs.h"

namespace peer {
namespace {

// The rounding of the engine's rotations, which a node and the backend each normalise once.
YawQuat Normalized(YawQuat q) {
  float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / l, q.y / l, q.z / l, q.w / l};
}

btQuaternion ToBt(YawQuat q) {
  return {q.x, q.y, q.z, q.w};
}

// Layer filtering on the body's group only, as queries on layers want; a ray that starts inside
// a shape does not hit it.
struct LayerRay : btCollisionWorld::RayResultCallback {
  explicit LayerRay(uint32_t mask) : mask_(mask) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask_) != 0;
  }
  uint32_t mask_;
};

struct ClosestRay : LayerRay {
  using LayerRay::LayerRay;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    if (r.m_hitFraction < btScalar(1e-7)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
};

// Every fish along the ray goes into the frame's seen set; nothing is sorted or kept.
struct SeenRay : LayerRay {
  SeenRay(uint32_t mask, int firstFish, std::vector<long>& stamps, long frame, uint32_t& seen)
      : LayerRay(mask), firstFish_(firstFish), stamps_(stamps), frame_(frame), seen_(seen) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    if (r.m_hitFraction < btScalar(1e-7)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    long& stamp = stamps_[static_cast<size_t>(r.m_collisionObject->getUserIndex() - firstFish_)];
    if (stamp != frame_) {
      stamp = frame_;
      ++seen_;
    }
    return m_closestHitFraction;
  }
  int firstFish_;
  std::vector<long>& stamps_;
  long frame_;
  uint32_t& seen_;
};

struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  World() { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~World() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  void RefreshBounds(btRigidBody& body) {
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    btVector3 low, high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    if (low.x() >= proxy->m_aabbMin.x() && low.y() >= proxy->m_aabbMin.y() &&
        low.z() >= proxy->m_aabbMin.z() && high.x() <= proxy->m_aabbMax.x() &&
        high.y() <= proxy->m_aabbMax.y() && high.z() <= proxy->m_aabbMax.z()) {
      return;
    }
    world.updateSingleAabb(&body);
  }

  enum class Motion { Static, Kinematic, Dynamic };
  btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, Float3 position, YawQuat rotation,
                   Motion motion, uint32_t group, uint32_t mask) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    info.m_startWorldTransform =
        btTransform(ToBt(rotation), btVector3(position.x, position.y, position.z));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0.05f;
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(static_cast<int>(bodies.size()));
    if (motion == Motion::Dynamic) {
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(1, inertia);
      body->setMassProps(1, inertia);
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      // Height held, turning about +Y only. A sphere has no gyroscopic torque: Bullet's
      // implicit step for it would only add rounding.
      body->setLinearFactor(btVector3(1, 0, 1));
      body->setAngularFactor(btVector3(0, 1, 0));
      body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    } else {
      body->setMassProps(0, btVector3(0, 0, 0));
      int flags = body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
      body->setCollisionFlags(flags |
                              (motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                        : btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    body->updateInertiaTensor();
    world.addRigidBody(body.get(), static_cast<int>(group), static_cast<int>(mask));
    if (motion != Motion::Static) body->forceActivationState(DISABLE_DEACTIVATION);
    if (motion == Motion::Dynamic) body->setGravity(btVector3(0, 0, 0));
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }
};

float HeadingOfPose(const btTransform& t) {
  btQuaternion q = t.getRotation();
  return peer::HeadingOf(q.x(), q.y(), q.z(), q.w());
}

struct Fan {
  FanShape shape;
  std::vector<float> distances;
  std::vector<Float3> vertices;
};

}  // namespace

bool RunOnFloor(const Options& options, Report& report) {
  report.engine = "tidecatch-floor";
  // Bullet's own allocator: the engine's backend, linked into this program too, routes Bullet's
  // memory through a pool of its own, and nothing of ours belongs under the floor. No Bullet
  // object exists yet, so no block changes hands.
  btAlignedAllocSetCustom(nullptr, nullptr);
  World w;
  for (const StaticBox& box : StaticBoxes()) {
    uint32_t mask = box.layer == kWallBit ? kFishBit : 0;
    w.Add(std::make_unique<btBoxShape>(btVector3(box.half.x, box.half.y, box.half.z)), box.center,
          Normalized(Normalized(FromYaw(box.yaw))), World::Motion::Static, box.layer, mask);
  }
  BoatPose start = BoatPoseAt(0);
  btRigidBody* boat = w.Add(std::make_unique<btBoxShape>(btVector3(
                                kBoatHalfExtents.x, kBoatHalfExtents.y, kBoatHalfExtents.z)),
                            start.position, Normalized(Normalized(FromYaw(start.yaw))),
                            World::Motion::Kinematic, kBoatBit, kFishBit);
  int firstFish = static_cast<int>(w.bodies.size());
  std::vector<btRigidBody*> fish;
  std::vector<FishMind> minds;
  fish.reserve(static_cast<size_t>(options.fish));
  minds.reserve(static_cast<size_t>(options.fish));
  std::vector<FishStart> starts = PlaceFish(options.fish, options.seed);
  for (int i = 0; i < options.fish; ++i) {
    const FishStart& s = starts[static_cast<size_t>(i)];
    fish.push_back(w.Add(std::make_unique<btSphereShape>(kFishRadius), s.position,
                         Normalized(Normalized(FromYaw(s.heading))), World::Motion::Dynamic,
                         kFishBit, kWallBit | kFishBit | kBoatBit));
    minds.emplace_back(i, options.seed, s.heading);
  }

  std::vector<long> stamps(static_cast<size_t>(options.fish), 0);
  Fan fans[2] = {{kBowCone, {}, {}}, {kRing, {}, {}}};
  for (Fan& fan : fans) fan.distances.assign(static_cast<size_t>(options.rays) + 1, 0);
  const float dt = static_cast<float>(kStep);
  const btVector3 linearFactor(1, 0, 1), angularFactor(0, 1, 0);
  double boatClock = 0;
  uint64_t rays = 0;

  FrameClock clock(options, report);
  clock.Start();
  for (long frame = 1; frame <= options.frames; ++frame) {
    double t0 = FrameClock::Now();
    for (size_t i = 0; i < fish.size(); ++i) {
      btRigidBody& body = *fish[i];
      const btTransform& pose = body.getWorldTransform();
      const btVector3& origin = pose.getOrigin();
      Float3 position{origin.x(), origin.y(), origin.z()};
      float heading = HeadingOfPose(pose);
      FishMind& mind = minds[i];
      if (mind.BeginStep(dt)) {
        bool blocked = false;
        for (Float3 d : ProbeDirections(heading)) {
          ++rays;
          ClosestRay ray(kWallBit | kBoatBit);
          engine::bullet::CastRay(w.world, origin, origin + btVector3(d.x, d.y, d.z) * kProbeLength,
                                  ray);
          blocked = blocked || ray.hasHit();
        }
        if (blocked) mind.OnObstacle(heading);
      }
      FishMind::Steering s = mind.Steer(position, heading, dt);
      body.setAngularVelocity(btVector3(0, s.angularVelocity, 0) * angularFactor);
      body.setLinearVelocity(btVector3(s.velocity.x, s.velocity.y, s.velocity.z) * linearFactor);
    }
    double t1 = FrameClock::Now();

    boatClock += dt;
    BoatPose pose = BoatPoseAt(boatClock);
    btTransform boatPose = boat->getWorldTransform();
    boatPose.setOrigin(btVector3(pose.position.x, pose.position.y, pose.position.z));
    boatPose.setRotation(ToBt(Normalized(FromYaw(pose.yaw))));
    boat->setWorldTransform(boatPose);
    w.world.stepSimulation(dt, 0);
    // Bounds are refreshed at the start of a step, spanning the predicted move; the queries
    // after it need the new poses, for the bodies that ended outside them.
    w.RefreshBounds(*boat);
    for (btRigidBody* body : fish) w.RefreshBounds(*body);
    double t2 = FrameClock::Now();

    uint32_t seen = 0;
    const btTransform& hull = boat->getWorldTransform();
    float heading = HeadingOfPose(hull);
    btVector3 forward(std::sin(heading), 0, std::cos(heading));
    for (Fan& fan : fans) {
      btVector3 origin = hull.getOrigin() + forward * fan.shape.offset;
      for (int k = 0; k <= options.rays; ++k) {
        float angle = heading + FanRayAngle(fan.shape, options.rays, k);
        btVector3 direction(std::sin(angle), 0, std::cos(angle));
        ClosestRay wall(kWallBit);
        engine::bullet::CastRay(w.world, origin, origin + direction * fan.shape.radius, wall);
        float reach =
            wall.hasHit() ? wall.m_closestHitFraction * fan.shape.radius : fan.shape.radius;
        SeenRay sweep(kFishBit, firstFish, stamps, frame, seen);
        engine::bullet::CastRay(w.world, origin, origin + direction * reach, sweep);
        rays += 2;
        fan.distances[static_cast<size_t>(k)] = reach;
      }
      BuildFanVertices(fan.shape, options.rays, fan.distances, fan.vertices);
    }
    double t3 = FrameClock::Now();
    report.fishSeconds += t1 - t0;
    report.physicsSeconds += t2 - t1;
    report.fanSeconds += t3 - t2;
    clock.EndFrame(seen);
  }
  clock.Finish();
  report.rays = rays;

  StateHash hash;
  for (btRigidBody* body : fish) {
    const btVector3& p = body->getWorldTransform().getOrigin();
    hash.Add(p.x());
    hash.Add(p.y());
    hash.Add(p.z());
    hash.Add(HeadingOfPose(body->getWorldTransform()));
  }
  report.fishHash = hash.Value();
  return true;
}

}  // namespace peer
