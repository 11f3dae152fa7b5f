#pragma once
// Behaviour attached to a scene object. The frame loop calls the lifecycle hooks of every
// enabled component on an active object; a hook that throws is logged and the frame goes on.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/routines/routine.h"

namespace engine {

class SceneObject;
class Node;
class Collider;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& GameObject() const { return *owner_; }
  Node& Transform() const;
  uint64_t Id() const { return id_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  // The registered type name, for logs and templates.
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Lifecycle, in the order the loop calls them. The per-step and per-frame hooks of this class
  // do nothing but note that the component has none, and the loop stops calling it for that
  // hook: most components have one or two of the three, and a scene holds thousands of them.
  // (So an override never calls them.)
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
  virtual void Update() { lacks_ |= kLacksUpdate; }
  virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Physics triggers: the other collider entered or left one of this object's triggers.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Routines hosted by this component stop when it is destroyed or its object deactivated.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  uint64_t id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
  enum : uint8_t { kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4 };
  uint8_t lacks_ = 0;  // the hooks found to be this class's empty ones
};

}  // namespace engine
