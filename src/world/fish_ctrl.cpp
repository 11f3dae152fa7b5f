/*
 * Init takes the area map from the pool, initialises each direct child that carries a
 * FishAreaProxy, and then listens for respawn messages. A message's first argument is matched
 * against fishAreaID, and the first matching area is refreshed.
 */
#include "world/fish_ctrl.h"

#include "core/object_pool.h"
#include "platform/scene/scene_object.h"
#include "world/fish_area_proxy.h"

void FishCtrl::Init() {
  SpawnArea();
  // The flag keeps a repeated Init from registering the callback twice, and lets OnDestroy
  // unregister only what was registered.
  if (!listening_) {
    Send::RegisterMsg(SendType::FishRespawn, BroadcastCallBack::Of(this, &FishCtrl::FishRespawn));
    listening_ = true;
  }
}

void FishCtrl::OnDestroy() {
  if (listening_)
    Send::UnregisterMsg(SendType::FishRespawn, BroadcastCallBack::Of(this, &FishCtrl::FishRespawn));
  listening_ = false;
}

void FishCtrl::SpawnArea() {
  engine::SceneObject* map = ObjectPool::Instance().Get("Area", "Area_1", false);
  if (!map) return;
  areaMapPrefab = &map->Transform();
  areaList.clear();
  for (engine::Node* child : areaMapPrefab->Children()) {
    if (FishAreaProxy* area = child->Object().GetComponent<FishAreaProxy>()) {
      area->Init();
      areaList.push_back(area);
    }
  }
}

FishAreaProxy* FishCtrl::GetFishArea() const {
  // A listed proxy is enough, even one hidden by ClearData.
  for (FishAreaProxy* area : areaList)
    if (!area->fishList.empty()) return area;
  return nullptr;
}

void FishCtrl::FishRespawn(const SendArgs& objects) {
  int32_t id = ArgAt(objects, 0).AsInt();
  for (FishAreaProxy* area : areaList)
    if (area->fishAreaID == id) {
      area->RefreshFish();
      return;
    }
}
