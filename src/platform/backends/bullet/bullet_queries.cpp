// Ray casts. Bullet's own callbacks test the query's filter against the body's mask as well,
// which would tie rays to the collision matrix; ours look at the body's layer only.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/backends/bullet/bullet_convert.h"
#include "platform/backends/bullet/bullet_ray_walk.h"
#include "platform/backends/bullet/bullet_world.h"

namespace engine::bullet {
namespace {

struct FilteredRay : btCollisionWorld::RayResultCallback {
  FilteredRay(LayerMask mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {
    // The default sub-simplex cast is off by up to a centimetre on boxes a few dozen units away.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask_) == 0) return false;
    if (hitTriggers_) return true;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
  }

  // The GJK cast answers "hit at 0" for some rays that start inside a rounded shape; rays that
  // start inside a shape skip it, whatever its kind.
  static bool StartsInside(const btCollisionWorld::LocalRayResult& r) {
    return r.m_hitFraction < btScalar(1e-7);
  }

  static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
    if (inWorld) return r.m_hitNormalLocal;
    return r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  }

  LayerMask mask_;
  bool hitTriggers_;
};

struct ClosestRay : FilteredRay {
  using FilteredRay::FilteredRay;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    if (StartsInside(r)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = WorldNormal(r, inWorld);
    return r.m_hitFraction;
  }
  btVector3 normal{0, 0, 0};
};

// Room kept for the hits of one ray: more than a ray across a crowded sea passes.
constexpr size_t kHitsReserved = 256;

struct Hit {
  int index;
  btScalar fraction;
  btVector3 normal;
};

struct AllRay : FilteredRay {
  AllRay(LayerMask mask, bool hitTriggers, std::vector<Hit>& hits)
      : FilteredRay(mask, hitTriggers), hits_(hits) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    if (StartsInside(r)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    int index = r.m_collisionObject->getUserIndex();
    btVector3 normal = WorldNormal(r, inWorld);
    // A mesh reports every triangle it is crossed at; a body is listed once, at its nearest.
    for (Hit& hit : hits_) {
      if (hit.index == index) {
        if (r.m_hitFraction < hit.fraction) hit = {index, r.m_hitFraction, normal};
        return m_closestHitFraction;
      }
    }
    hits_.push_back({index, r.m_hitFraction, normal});
    return m_closestHitFraction;
  }
  std::vector<Hit>& hits_;
};

}  // namespace

bool BulletPhysicsWorld::PrepareRay(const RayQuery& query, btVector3& from, btVector3& to,
                                    float& length) const {
  Vec3 dir = query.direction.Normalized();
  if (dir.SqrLength() == 0 || !(query.maxDistance > 0)) return false;
  if (!std::isfinite(query.origin.x) || !std::isfinite(query.origin.y) ||
      !std::isfinite(query.origin.z)) {
    return false;
  }
  length = std::min(query.maxDistance, kMaxRayDistance);
  from = ToBt(query.origin);
  to = ToBt(query.origin + dir * length);
  return true;
}

RayHit BulletPhysicsWorld::MakeHit(int index, btScalar fraction, const btVector3& normal,
                                   const btVector3& from, float length,
                                   const btVector3& direction) const {
  RayHit hit;
  hit.distance = fraction * length;
  hit.point = FromBt(from + direction * hit.distance);
  hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
  hit.body = IdOf(static_cast<uint32_t>(index));
  hit.userData = slots_[index].userData;
  return hit;
}

std::optional<RayHit> BulletPhysicsWorld::RayCast(const RayQuery& query) const {
  btVector3 from, to;
  float length;
  if (!PrepareRay(query, from, to, length)) return std::nullopt;
  ClosestRay ray(query.layerMask, query.hitTriggers);
  CastRay(*world_, from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  btVector3 direction = (to - from) / length;
  return MakeHit(ray.m_collisionObject->getUserIndex(), ray.m_closestHitFraction, ray.normal, from,
                 length, direction);
}

void BulletPhysicsWorld::RayCastAll(const RayQuery& query, std::vector<RayHit>& out) const {
  out.clear();
  btVector3 from, to;
  float length;
  if (!PrepareRay(query, from, to, length)) return;
  thread_local std::vector<Hit> hits;
  // Room for a crowded ray from the start, so that steady play never grows it.
  if (hits.capacity() < kHitsReserved) hits.reserve(kHitsReserved);
  hits.clear();
  AllRay ray(query.layerMask, query.hitTriggers, hits);
  CastRay(*world_, from, to, ray);
  // Bullet reports hits in broadphase order, not along the ray.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.index < b.index;
  });
  btVector3 direction = (to - from) / length;
  out.reserve(hits.size());
  for (const Hit& hit : hits) {
    out.push_back(MakeHit(hit.index, hit.fraction, hit.normal, from, length, direction));
  }
}

}  // namespace engine::bullet
