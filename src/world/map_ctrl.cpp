/*
 * Init takes the map from the pool, gives it the model's MapInfo, fits the islands to its nodes
 * and then listens for fence unlocks, which go on to the MapView by name. The island pointers are
 * null where the map lacks the node, so users must test them.
 */
#include "world/map_ctrl.h"

#include "core/object_pool.h"
#include "model/boat_mgr.h"
#include "model/map_mgr.h"
#include "platform/scene/scene_object.h"
#include "ui/util.h"
#include "world/home_island.h"
#include "world/map_view.h"
#include "world/sea_bounds.h"
#include "world/service_islands.h"

namespace {

// Returns null when the path has no node. Init runs on each call, also when a pooled map still
// carries the component from an earlier use.
template <class T>
T* AttachIsland(engine::SceneObject* map, const char* path) {
  engine::Node* node = map->Transform().Find(path);
  if (!node) return nullptr;
  T* island = Util::AddMissingComponent<T>(&node->Object());
  island->Init();
  return island;
}

}  // namespace

void MapCtrl::Init() {
  SpawnMap();
  // The flag keeps a repeated Init from registering the handler a second time.
  if (!listening_) {
    listening_ = true;
    Send::RegisterMsg(SendType::FenceUnlock, BroadcastCallBack::Of(this, &MapCtrl::FenceUnlock));
  }
}

void MapCtrl::OnDestroy() {
  if (listening_)
    Send::UnregisterMsg(SendType::FenceUnlock, BroadcastCallBack::Of(this, &MapCtrl::FenceUnlock));
  listening_ = false;
}

void MapCtrl::SpawnMap() {
  MapInfo* info = MapMgr::Instance().GetMapInfo(MapMgr::Instance().m_curMapID);
  if (!info) return;
  engine::SceneObject* map = ObjectPool::Instance().Get("Map", "Map_1", false);
  if (!map) return;
  curMap = Util::AddMissingComponent<MapView>(map);
  curMap->Init(info);
  // Before the boat is placed at its saved position.
  if (auto sea = SeaInsideWalls(*map))
    if (BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().m_curMapID))
      KeepSavedPositionInSea(*boat, *sea);
  homeIsland = AttachIsland<HomeIsland>(map, "Islands/Land1_1");
  exchangeIsland = AttachIsland<ExchangeIsland>(map, "Islands/land1_2");
  fishFarmIsland = AttachIsland<FishFarmIsland>(map, "Islands/land_2");
  botIsland = AttachIsland<BotIsland>(map, "Islands/land_3");
  blackMarketIsland = AttachIsland<BlackMarketIsland>(map, "Islands/land_3_2");
}

void MapCtrl::FenceUnlock(const SendArgs& objects) {
  if (curMap) curMap->UnlockFence(ArgAt(objects, 0).AsString());
}
