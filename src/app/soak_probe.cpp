/*
 * Each read overwrites the snapshot field by field from the game's singletons and the scene.
 * Objects are counted as whole subtrees, so the figures for the pool and the carried fish cover
 * children as well as roots. The pooled list is collected, searched for active objects, then
 * sorted by address for the duplicate checks; sorting earlier would change which active object is
 * named first.
 */
#include "app/soak_probe.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/local_save.h"
#include "core/object_pool.h"
#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "platform/engine/engine.h"
#include "platform/gui/ui_path.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "world/bot_ai_proxy.h"
#include "world/bot_ctrl.h"
#include "world/follow_bezier_ctrl.h"
#include "world/player_mgr.h"
#include "world/player_view.h"
#include "world/trailer_view.h"

namespace {

// Counts the node itself as well, so a leaf gives 1 and a parent of two leaves gives 3.
int TreeSize(const engine::Node& n) {
  int size = 1;
  for (int i = 0; i < n.ChildCount(); ++i) size += TreeSize(*n.GetChild(i));
  return size;
}

// The objects of the fish a trailer segment carries.
int FishTrees(const TrailerView& t) {
  int size = 0;
  if (t.fishPool)
    for (int i = 0; i < t.fishPool->ChildCount(); ++i) size += TreeSize(*t.fishPool->GetChild(i));
  return size;
}

}  // namespace

void SoakProbe::Read(engine::Engine& engine, int frame, SoakSnapshot& out) {
  out.frame = frame;
  PlayerMgr& pm = PlayerMgr::Instance();
  out.cargoEntries = pm.boatInfo ? static_cast<int>(pm.boatInfo->fishIDList.size()) : 0;
  out.trailerFish = 0;
  out.carriedObjects = 0;
  for (const TrailerView* t : pm.Trailers()) {
    out.trailerFish += t->FishCount();
    out.carriedObjects += FishTrees(*t);
  }
  // Deliverers' trailers add to carriedObjects but not to trailerFish, which stays the player's
  // own count.
  if (BotCtrl::HasInstance())
    for (BotAIProxy* bot : BotCtrl::Instance().aiList)
      if (auto* deliverer = dynamic_cast<AIDeliverProxy*>(bot))
        for (const TrailerView* t : deliverer->trailerList) out.carriedObjects += FishTrees(*t);
  out.fishInFlight = 0;
  if (pm.player && FollowBezierCtrl::HasInstance())
    out.fishInFlight = FollowBezierCtrl::Instance().InFlightTo(
        pm.player->fishPool ? pm.player->fishPool : &pm.player->Transform());

  ObjectPool::Instance().CollectPooled(pooled_);
  out.pooledActive = 0;
  out.firstPooledActive.clear();
  for (engine::SceneObject* o : pooled_)
    if (o->ActiveSelf()) {
      // The path is built for the first active object only; later ones just raise the count.
      if (out.pooledActive++ == 0) out.firstPooledActive = engine::ObjectPath(*o);
    }
  std::sort(pooled_.begin(), pooled_.end());
  out.pooledTwice = 0;
  // With addresses a, a, a, b this gives 2, and the loop below counts the trees of a and b once
  // each.
  for (size_t i = 1; i < pooled_.size(); ++i) out.pooledTwice += pooled_[i] == pooled_[i - 1];
  out.pooledObjects = 0;
  for (size_t i = 0; i < pooled_.size(); ++i)
    if (i == 0 || pooled_[i] != pooled_[i - 1])
      out.pooledObjects += TreeSize(pooled_[i]->Transform());
  out.sceneObjects = engine.GetScene().ObjectCount();

  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  out.gold = wallet.Gold();
  // A missing balance reads as 0, while text that is no number gives -1.
  out.savedGold = LocalSave::TextToDouble(LocalSave::GetString(SaveKey::GOLD, "0")).value_or(-1);
  out.ledgerStart = wallet.Ledger().StartBalance();
  out.earned = wallet.Ledger().Earned();
  out.spent = wallet.Ledger().Spent();
}

int64_t ResidentBytes() {
  // The first two fields are total and resident size, both in pages.
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}
