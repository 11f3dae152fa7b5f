/*
 * Matches the fish shown in an area to the slots its model reports as usable. Init fetches the
 * model and does the first fill; later RefreshFish calls offer slots to existing proxies by index,
 * create proxies for the surplus and hide those left over. A caught fish leaves fishList through
 * FishBeCatch, so a later refresh can create a replacement.
 */
#include "world/fish_area_proxy.h"

#include <algorithm>

#include "core/object_pool.h"
#include "core/tool_mgr.h"
#include "model/fish_mgr.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fish.h"
#include "ui/util.h"
#include "world/fish_proxy.h"

void FishAreaProxy::Init() {
  trRangeTip = Transform().Find("trRangeTip");
  if (trRangeTip) trRangeTip->Object().SetActive(false);
  areaInfo = FishMgr::Instance().GetAreaInfo(fishAreaID);
  RefreshFish();
}

void FishAreaProxy::RefreshFish() {
  if (!areaInfo || !areaInfo->refFish) return;
  std::vector<FishInfo*>& canUse = canUse_;
  areaInfo->GetCanUseList(canUse);
  for (size_t i = 0; i < canUse.size(); ++i) {
    FishProxy* proxy = nullptr;
    if (i < fishList.size()) {
      proxy = fishList[i];
    } else {
      engine::SceneObject* o =
          ObjectPool::Instance().Get("Fish", areaInfo->refFish->Name, &Transform(), false);
      // An early return leaves nothing to clear: creation starts only once the slots outnumber the
      // list.
      if (!o) return;  // the pool has logged the missing template
      proxy = Util::AddMissingComponent<FishProxy>(o);
      // Init must precede SetData, which fills the infoView that Init creates.
      proxy->Init(this);
      engine::Vec3 c = Transform().Position();
      engine::Vec2 p = ToolMgr::GetCirclePoint(radius);
      float h = ToolMgr::RangeTrueOrFalse() ? 0.0f : -1.0f;
      o->Transform().SetPosition({c.x + p.x, c.y + h, c.z + p.y});
      if (proxy->m_rig) proxy->m_rig->SetPosition(o->Transform().Position());
      fishList.push_back(proxy);
    }
    proxy->SetData(canUse[i]);
  }
  // With 2 slots and 5 proxies, indexes 2 to 4 are hidden but stay listed for reuse.
  for (size_t i = canUse.size(); i < fishList.size(); ++i) fishList[i]->ClearData();
}

void FishAreaProxy::RefreshRange() {
  if (!trRangeTip) trRangeTip = Transform().Find("trRangeTip");
  if (!trRangeTip) return;
  // Scale takes the diameter: radius 3 gives 6 along x and z.
  trRangeTip->SetLocalScale({2 * radius, 1, 2 * radius});
  trRangeTip->Object().SetActive(true);
}

void FishAreaProxy::FishBeCatch(FishProxy* fish) {
  std::erase(fishList, fish);
}

int FishAreaProxy::LiveFishCount() const {
  return static_cast<int>(
      std::count_if(fishList.begin(), fishList.end(), [](FishProxy* f) { return f->info; }));
}
