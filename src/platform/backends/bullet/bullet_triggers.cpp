// Trigger overlaps, read from the contact manifolds Bullet keeps after each step.
#include "platform/backends/bullet/bullet_world.h"

#include <algorithm>

namespace engine::bullet {
namespace {

// Puts the lower slot in the high half, so both argument orders give one key: slots 7 and 3 become
// 3 << 32 | 7 either way.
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

// Exits are built here, while the slots still hold the ids and user data the overlap began with.
// Removing the pairs also keeps a body that later reuses the slot from matching an old key.
void BulletPhysicsWorld::EndPairsOf(uint32_t index) {
  std::erase_if(pairs_, [&](const TriggerPair& pair) {
    if (pair.trigger.index != index && pair.other.index != index) return false;
    pendingExits_.push_back(MakeEvent(TriggerEvent::Kind::Exit, pair));
    return true;
  });
}

void BulletPhysicsWorld::CollectTriggerEvents() {
  // Exits queued between steps lead the list; Step has already emptied events_, so the swap only
  // trades storage.
  events_.swap(pendingExits_);
  pendingExits_.clear();
  for (TriggerPair& pair : pairs_) pair.seen = false;

  std::vector<TriggerEvent>& enters = entersScratch_;
  enters.clear();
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
    // The search doubles as the insertion point, which keeps pairs_ sorted. A second manifold for
    // the same two bodies finds the pair just added and raises no second Enter.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const TriggerPair& p, uint64_t k) { return p.key < k; });
    if (it != pairs_.end() && it->key == key) {
      it->seen = true;
      continue;
    }
    // When both are triggers the lower slot speaks as the trigger, so a pair always reads alike.
    bool aIsTrigger = triggerA && (!triggerB || ia < ib);
    TriggerPair pair{key, aIsTrigger ? IdOf(ia) : IdOf(ib), aIsTrigger ? IdOf(ib) : IdOf(ia), true};
    pairs_.insert(it, pair);
    enters.push_back(MakeEvent(TriggerEvent::Kind::Enter, pair));
  }
  // Pairs no touching manifold confirmed have ended; erasing them leaves the rest in key order.
  std::erase_if(pairs_, [&](const TriggerPair& pair) {
    if (pair.seen) return false;
    events_.push_back(MakeEvent(TriggerEvent::Kind::Exit, pair));
    return true;
  });
  // Enters go last, so an overlap that ends and begins again between two steps reads as Exit, then
  // Enter.
  events_.insert(events_.end(), enters.begin(), enters.end());
}

}  // namespace engine::bullet
