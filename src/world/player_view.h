#pragma once
// The player's boat in the scene: moves its rigid body with smoothed velocity and heading, probes
// for obstacles ahead, picks fish from its two catch areas within its rods and free cargo, drains
// them, and sends each catch onto the trailer. A small arrow points home while it carries cargo.
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace engine {
class Animator;
class MeshRenderer;
class Node;
class Rigidbody;
class TextMesh;
struct Material;
}  // namespace engine

class BoatData;
class BoatInfo;
class ExtraData;
class FieldOfView;
class FishProxy;

class PlayerView : public engine::Component {
 public:
  engine::Animator* m_anim = nullptr;
  engine::Rigidbody* m_rig = nullptr;
  engine::Node* rayPoint = nullptr;
  engine::Node* fishPool = nullptr;
  engine::Vec3 targetPos;
  engine::Vec3 velocityMove;
  float smoothMoveTime = 0.1f;
  float rotSmoothMoveTime = 0.5f;
  float curAngleY = 0;
  float velocityAngle = 0;
  float smoothAngleTime = 0.125f;
  float rotSmoothAngleTime = 0.25f;
  engine::Vec3 targetRot;
  std::vector<float> rayDirList{30, 0, -30};
  FieldOfView* m_fieldOfView = nullptr;
  FieldOfView* m_boatRange = nullptr;
  engine::MeshRenderer* mrFOV = nullptr;
  std::shared_ptr<engine::Material> materialFOV;
  engine::TweenHandle tweenerFOV;
  float tweenerTime = 0.5f;
  bool showFOV = false;
  float curFOVTime = 0;
  float hideFOVTime = 1;
  std::vector<engine::Node*> inRangeList;
  float catchSlowMul = 0.5f;
  std::vector<engine::Node*> curCatchList;
  BoatInfo* boatInfo = nullptr;
  bool canShowFullTip = true;
  engine::Node* homeTip = nullptr;
  engine::TextMesh* txtDistance = nullptr;
  BoatData* rodsCount = nullptr;
  BoatData* dataRadius = nullptr;
  BoatData* capacity = nullptr;
  ExtraData* extraCapacity = nullptr;

  void Init(BoatInfo* info);
  void Clear();
  void InitMsg();
  void ClearMsg();
  void RefreshFieldOfView();
  void SetTargetPos(engine::Vec3 pos, bool isInit);
  void SetTargetRot(engine::Vec3 rot, bool isInit);
  void OnUpdate(engine::Vec3 velocity);
  bool CheckObstacle() const;
  // The picking step on a list of seen fish (the catch scan calls it after every sweep).
  void CatchActionList(const std::vector<engine::Node*>& list);

 private:
  void CatchAction();
  void CatchFish(FishProxy* fish);
  void RefreshHomeTip();
  double CapacityValue() const;

  std::vector<engine::Node*> seenScratch_;
  std::vector<engine::Node*> goneScratch_;
  void FadeFOV(float alpha);
  bool listening_ = false;
};
