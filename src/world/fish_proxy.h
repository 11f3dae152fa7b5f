#pragma once
// One visible fish: wanders inside its fishing area, turns away from boats and walls, and is
// caught by a catcher draining its hit points.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "world/fish_info_view.h"
#include "world/fish_state.h"

namespace engine {
class Animator;
class Collider;
class Outlinable;
class Rigidbody;
}  // namespace engine

class FishAreaProxy;
class FishInfo;
class RefFish;

class FishProxy : public engine::Component {
 public:
  FishAreaProxy* area = nullptr;
  FishInfo* info = nullptr;
  engine::Rigidbody* m_rig = nullptr;
  engine::Collider* m_collider = nullptr;
  engine::Animator* m_anim = nullptr;
  float speed = 150;
  float curTime = 0;
  float changeStateTime = 0;
  float minChangeTime = 5;
  float maxChangeTime = 10;
  float avoidTime = 2;
  float curAngle = 0;
  float targetAngle = 0;
  float velocityAngle = 0;
  float smoothAngle = 0.25f;
  FishState state = FishState::Idle;
  std::vector<float> rayDirList{30, 0, -30};
  float curHP = 0;
  float maxHP = 0;
  std::unique_ptr<FishInfoView> infoView;
  bool inPlayerCatch = false;
  bool inAICatch = false;
  engine::Outlinable* outlinable = nullptr;
  float curCheckTime = 0;
  float maxCheckTime = 1;
  bool inShow = true;

  void Init(FishAreaProxy* _area);
  void SetData(FishInfo* _info);
  void ClearData();
  void ChangeState();
  void InCatch(float _speed, const std::function<void(FishProxy*)>& _action, bool isPlayer);
  void OutCatch();
  void FixedUpdate() override;
  // The row of the area this fish belongs to; null while unassigned.
  const RefFish* Ref() const;

 private:
  void CheckRay();
  void SetOutline(bool on);
  void EnterAvoid(float angle);
  engine::TweenHandle scaleTween_;
};
