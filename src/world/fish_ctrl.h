#pragma once
// Puts the map of fishing areas into the scene and keeps their list; refreshes an area when the
// model says one of its fish is back.
#include <vector>

#include "core/scene_singleton.h"
#include "core/send.h"
#include "platform/scene/handle.h"

class FishAreaProxy;

class FishCtrl : public SceneSingleton<FishCtrl> {
 public:
  engine::Node* areaMapPrefab = nullptr;
  std::vector<FishAreaProxy*> areaList;

  void Init();
  FishAreaProxy* GetFishArea() const;
  void FishRespawn(const SendArgs& objects);
  void OnDestroy() override;

 private:
  void SpawnArea();
  bool listening_ = false;
};
