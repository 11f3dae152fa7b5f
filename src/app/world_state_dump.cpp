/*
 * Gathers a snapshot of the running world from its shared managers into one ordered JSON object,
 * whose keys keep the order they are first written in here. Boat, cargo and trailer figures come
 * from PlayerMgr; areas, bots, home and fences come from their own managers, and only while there
 * is a current engine.
 */
#include "app/world_state_dump.h"

#include <nlohmann/json.hpp>

#include "model/boat_mgr.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "world/bot_ai_proxy.h"
#include "world/bot_ctrl.h"
#include "world/fish_area_proxy.h"
#include "world/fish_ctrl.h"
#include "world/home_island.h"
#include "world/map_ctrl.h"
#include "world/map_view.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

namespace {

nlohmann::ordered_json Vec(engine::Vec3 v) {
  // Three bare numbers in braces make a JSON array, [x, y, z].
  return {v.x, v.y, v.z};
}

}  // namespace

nlohmann::ordered_json DumpWorldState() {
  nlohmann::ordered_json j;
  PlayerMgr& pm = PlayerMgr::Instance();
  // With no player there is no "boat" key at all, rather than one with zeros.
  if (pm.player) {
    j["boat"]["position"] = Vec(pm.player->Transform().Position());
    j["boat"]["heading"] = pm.player->curAngleY;
    j["boat"]["draining"] = pm.player->curCatchList.size();
  }
  if (BoatInfo* info = pm.boatInfo) {
    j["cargo"]["fish"] = info->fishIDList;
    j["cargo"]["capacity"] = info->CurCapacity;
    j["cargo"]["limit"] = info->CapacityLimit();
  }
  j["trailers"]["shown"] = pm.ShownTrailerCount();
  j["trailers"]["made"] = pm.Trailers().size();
  bool hasWorld = engine::Engine::HasCurrent();
  // Set before the checks, so without a world "areas" is still there as an empty list; "bots"
  // works the same way, while "home" and "fences" are left out.
  j["areas"] = nlohmann::ordered_json::array();
  if (hasWorld && FishCtrl::HasInstance())
    for (FishAreaProxy* area : FishCtrl::Instance().areaList)
      j["areas"].push_back({{"id", area->fishAreaID}, {"liveFish", area->LiveFishCount()}});
  j["bots"] = nlohmann::ordered_json::array();
  if (hasWorld && BotCtrl::HasInstance())
    for (BotAIProxy* bot : BotCtrl::Instance().aiList) {
      nlohmann::ordered_json b;
      // A bot that is not a catcher is reported as a deliverer, but only a real AIDeliverProxy
      // gets a "cargo" key.
      bool catcher = dynamic_cast<AICatcherProxy*>(bot) != nullptr;
      b["kind"] = catcher ? "catcher" : "deliverer";
      b["state"] = std::string(BotAIStateName(bot->state));
      b["position"] = Vec(bot->Transform().Position());
      if (auto* d = dynamic_cast<AIDeliverProxy*>(bot)) b["cargo"] = d->fishList;
      j["bots"].push_back(std::move(b));
    }
  if (hasWorld && MapCtrl::HasInstance()) {
    MapCtrl& map = MapCtrl::Instance();
    if (map.homeIsland) j["home"]["unloaded"] = map.homeIsland->unloadedCount;
    if (map.curMap) {
      // A fence counts as locked while its object is active.
      j["fences"] = nlohmann::ordered_json::array();
      for (FenceView* f : map.curMap->fenceList)
        j["fences"].push_back(
            {{"name", f->GameObject().Name()}, {"locked", f->GameObject().ActiveSelf()}});
    }
  }
  return j;
}
