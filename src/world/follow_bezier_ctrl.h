#pragma once
// Curved flights of objects towards moving targets (a fish onto the trailer, onto an island or a
// bot), with an arrival callback. Idle flights are reused, so steady play makes no new ones.
#include <functional>
#include <memory>
#include <vector>

#include "core/scene_singleton.h"
#include "platform/math/vec.h"
#include "platform/scene/handle.h"

namespace engine {
class Node;
}

class FollowBezierProxy {
 public:
  bool inUse = false;
  float curTime = 0;
  engine::ObjectHandle item;
  engine::ObjectHandle target;
  float height = 0;
  float flyTime = 0;
  std::function<void()> action;
  engine::Vec3 firstPos;

  void SetData(engine::Node* _item, engine::Node* _target, float _height, float _time,
               std::function<void()> _action);
  // One frame of flight.
  void m_Update(float dt);
  // The arc from where the flight began to where the target is now.
  std::vector<engine::Vec3> GetPath(engine::Vec3 end) const;

 private:
  // The arc of this frame, into buffers the flight keeps: it is redrawn every frame.
  const std::vector<engine::Vec3>& PathTo(engine::Vec3 end);
  std::vector<engine::Vec3> track_;
  std::vector<engine::Vec3> control_;
  std::vector<engine::Vec3> path_;
};

class FollowBezierCtrl : public SceneSingleton<FollowBezierCtrl> {
 public:
  void AddFollow(engine::Node* item, engine::Node* target, float height, float time,
                 std::function<void()> action);
  void Update() override;
  int ProxyCount() const { return static_cast<int>(list.size()); }
  int InUseCount() const;
  // Flights under way towards this target.
  int InFlightTo(const engine::Node* target) const;

 private:
  std::vector<std::unique_ptr<FollowBezierProxy>> list;
};
