#pragma once
// Makes one scene object per bot of the model, keeps them in the model's order and steps them
// every frame.
#include <vector>

#include "core/scene_singleton.h"
#include "core/send.h"

class BotAIProxy;
class BotInfo;
class BotIsland;

class BotCtrl : public SceneSingleton<BotCtrl> {
 public:
  BotIsland* botIsland = nullptr;
  BotInfo* curBotInfo = nullptr;
  std::vector<BotAIProxy*> aiList;

  void Init();
  void BotUpgrade(const SendArgs& objects);
  void RefreshAI();
  void Update() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};
