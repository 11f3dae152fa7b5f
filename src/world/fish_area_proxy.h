#pragma once
// One fishing area of the map: shows one swimming fish per available slot of its model.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Node;
}
class FishAreaInfo;
class FishInfo;
class FishProxy;

class FishAreaProxy : public engine::Component {
 public:
  engine::Node* trRangeTip = nullptr;
  int32_t fishAreaID = 101;
  float radius = 1;
  FishAreaInfo* areaInfo = nullptr;
  std::vector<FishProxy*> fishList;

  void Init();
  void RefreshFish();
  void RefreshRange();
  void FishBeCatch(FishProxy* fish);
  // Fish of the list that are shown (hold a slot).
  int LiveFishCount() const;

 private:
  std::vector<FishInfo*> canUse_;
};
