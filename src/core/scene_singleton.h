#pragma once
// A singleton that lives as a component on a scene object: found in the scene, or made on a new
// object named after its class. A second one destroys itself and its object.
#include <string>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/type_name.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T& Instance() {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    if (T* t = scene.ResolveComponent<T>(_Instance)) return *t;
    T* found = scene.FindObjectOfType<T>();
    if (!found) found = scene.CreateObject(engine::TypeName<T>())->template AddComponent<T>();
    _Instance = found->Id();
    return *found;
  }
  static bool HasInstance() {
    return engine::Engine::HasCurrent() &&
           engine::Engine::Current().GetScene().ResolveComponent<T>(_Instance) != nullptr;
  }

  // The duplicate guard; classes add their own creation steps in OnAwake.
  void Awake() override {
    if (&Instance() != this) {
      engine::Scene& scene = GameObject().GetScene();
      engine::SceneObject& object = GameObject();
      scene.Destroy(this);
      scene.Destroy(&object);
      engine::Log::Warning("has instance destory " + engine::TypeName<T>());
      return;
    }
    OnAwake();
  }

 protected:
  virtual void OnAwake() {}

 private:
  static inline uint64_t _Instance = 0;
};
