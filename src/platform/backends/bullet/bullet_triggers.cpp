// Trigger overlaps, read from the contact manifolds Bullet keeps after each step.
#include "platform/backends/bullet/bullet_world.h"

namespace engine::bullet {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

bool Touching(const btPersistentManifold& manifold) {
  // Manifolds keep points a little apart from each other too; only penetration counts.
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() <= 0) return true;
  }
  return false;
}

}  // namespace

TriggerEvent BulletPhysicsWorld::MakeEvent(TriggerEvent::Kind kind, const TriggerPair& pair) const {
  TriggerEvent event;
  event.kind = kind;
  event.trigger = pair.trigger;
  event.other = pair.other;
  event.triggerUserData = slots_[pair.trigger.index].userData;
  event.otherUserData = slots_[pair.other.index].userData;
  return event;
}

void BulletPhysicsWorld::EndPairsOf(uint32_t index) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.trigger.index == index || it->second.other.index == index) {
      pendingExits_.push_back(MakeEvent(TriggerEvent::Kind::Exit, it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void BulletPhysicsWorld::CollectTriggerEvents() {
  events_.swap(pendingExits_);
  pendingExits_.clear();
  for (auto& [key, pair] : pairs_) pair.seen = false;

  std::vector<TriggerEvent> enters;
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    auto ia = static_cast<uint32_t>(a->getUserIndex());
    auto ib = static_cast<uint32_t>(b->getUserIndex());
    bool triggerA = slots_[ia].isTrigger;
    bool triggerB = slots_[ib].isTrigger;
    if (!triggerA && !triggerB) continue;
    if (!Touching(*manifold)) continue;
    uint64_t key = PairKey(ia, ib);
    auto it = pairs_.find(key);
    if (it != pairs_.end()) {
      it->second.seen = true;
      continue;
    }
    // When both are triggers the lower slot speaks as the trigger, so a pair always reads alike.
    bool aIsTrigger = triggerA && (!triggerB || ia < ib);
    TriggerPair pair{aIsTrigger ? IdOf(ia) : IdOf(ib), aIsTrigger ? IdOf(ib) : IdOf(ia), true};
    pairs_.emplace(key, pair);
    enters.push_back(MakeEvent(TriggerEvent::Kind::Enter, pair));
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!it->second.seen) {
      events_.push_back(MakeEvent(TriggerEvent::Kind::Exit, it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  events_.insert(events_.end(), enters.begin(), enters.end());
}

}  // namespace engine::bullet
