#pragma once
// The bots the player buys: catchers fish on their own and turn each catch into gold;
// deliverers take cargo from the player's boat home and sell it. Both steer through a
// navigation agent on the sea's mesh.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "world/bot_ai_state.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Node;
}  // namespace engine
class BotAIInfo;
class FishAreaProxy;
class FishProxy;
class TrailerView;

class BotAIProxy : public engine::Component {
 public:
  BotAIInfo* aiInfo = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Vec3 target;
  BotAIState state = BotAIState::Idle;

  virtual void Init();
  virtual void SetData(BotAIInfo* _info);
  virtual void OnUpdate() {}
  virtual void FindTarget() {}
  virtual void CheckAchieveTarget(float _distance);

 protected:
  void SetDestination(engine::Vec3 pos);
  // The agent stops exactly when the bot is idle.
  void ApplyStop();
  void ShowGain(const char* effect, engine::Vec3 at, double amount);
};

class AICatcherProxy : public BotAIProxy {
 public:
  engine::Node* fishPool = nullptr;
  engine::Animator* m_anim = nullptr;
  FishAreaProxy* curArea = nullptr;
  FishProxy* curFish = nullptr;
  float range = 5;

  void Init() override;
  void OnUpdate() override;
  void FindTarget() override;

 private:
  void FindArea();
  void FindFish();
  void CatchFish(FishProxy* fish);
  static constexpr float kIdleRetry = 2.0f;
  float idleTime_ = 0;
};

class AIDeliverProxy : public BotAIProxy {
 public:
  int32_t curCapacity = 0;
  float curTime = 0;
  float idleCheckTime = 2;
  std::vector<int32_t> fishList;
  std::vector<TrailerView*> trailerList;

  void OnUpdate() override;
  void FindTarget() override;
  void SetTrailer(int showID);
  void SetFishToTrailer(int capacity, engine::Node* fish, int showID);
  void ClearTrailer();

 private:
  void CheckPlayerCapacity(bool check);
  void RecycleFish();
  TrailerView* GetTrailer(int index);
};
