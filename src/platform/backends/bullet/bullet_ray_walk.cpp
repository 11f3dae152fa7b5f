#include "platform/backends/bullet/bullet_ray_walk.h"

#include <cmath>

namespace engine::bullet {
namespace {

// Where the ray from `from` along the unit `direction` first meets the sphere's surface, as a
// distance below `limit`; false when it misses, or starts inside or on the surface (such rays
// skip the shape, whatever its kind). The chord is measured from the line's nearest point to the
// centre, which keeps its precision on long rays that pass far from the sphere.
bool HitSphere(const btVector3& centre, btScalar radius, const btVector3& from,
               const btVector3& direction, btScalar limit, btScalar& distance, btVector3& normal) {
  btVector3 m = from - centre;
  btScalar rr = radius * radius;
  if (m.length2() <= rr) return false;
  btScalar b = m.dot(direction);
  if (b >= 0) return false;  // heading away
  btVector3 nearest = m - direction * b;
  btScalar hh = nearest.length2();
  if (hh > rr) return false;
  btScalar d = -b - std::sqrt(rr - hh);
  if (!(d < limit)) return false;
  distance = d;
  normal = (m + direction * d) / radius;
  return true;
}

class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : from_(from), result_(result) {
    fromTransform_.setIdentity();
    fromTransform_.setOrigin(from);
    toTransform_.setIdentity();
    toTransform_.setOrigin(to);
    btVector3 segment = to - from;
    length_ = segment.length();
    direction_ = length_ > 0 ? segment / length_ : btVector3(0, 0, 0);
    // The cached values the broadphase's ray walk reads, set as rayTest sets them.
    btVector3 direction = segment.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] =
          direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
    }
    m_lambda_max = direction.dot(segment);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can come nearer than a hit at the very start.
    if (result_.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(fromTransform_, toTransform_, object, shape,
                                      object->getWorldTransform(), result_);
      return true;
    }
    btScalar distance;
    btVector3 normal;
    if (length_ > 0 &&
        HitSphere(object->getWorldTransform().getOrigin(),
                  static_cast<const btSphereShape*>(shape)->getRadius(), from_, direction_,
                  result_.m_closestHitFraction * length_, distance, normal)) {
      btCollisionWorld::LocalRayResult hit(object, nullptr, normal, distance / length_);
      result_.addSingleResult(hit, true);
    }
    return true;
  }

 private:
  btVector3 from_;
  btVector3 direction_;
  btScalar length_;
  btTransform fromTransform_;
  btTransform toTransform_;
  btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
  RayWalk walk(from, to, result);
  world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace engine::bullet
