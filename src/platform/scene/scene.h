#pragma once
// Owns every scene object, hands out handles, runs the components' lifecycle and hosts routines.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/routines/routine_scheduler.h"
#include "platform/scene/scene_object.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject* CreateObject(std::string name, Node* parent = nullptr);
  // The object and its subtree stop at once (hooks run, handles die); memory goes at frame end.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  SceneObject* Resolve(ObjectHandle handle) const;
  Component* ResolveComponent(uint64_t id) const;
  template <class T>
  T* ResolveComponent(uint64_t id) const {
    return dynamic_cast<T*>(ResolveComponent(id));
  }

  // The first active object with this name (a slash path is followed from a root object).
  SceneObject* Find(std::string_view name) const;
  // In the order the components were added.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& [c, t] : KindOf<T>().items)
      if (!c->IsDestroyed() && (includeInactive || c->GameObject().ActiveInHierarchy()))
        return static_cast<T*>(t);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& [c, t] : KindOf<T>().items)
      if (!c->IsDestroyed() && (includeInactive || c->GameObject().ActiveInHierarchy()))
        out.push_back(static_cast<T*>(t));
    return out;
  }

  const std::vector<Node*>& RootNodes() const { return roots_; }
  std::vector<Node*>& RootNodesMutable() { return roots_; }
  int ObjectCount() const;

  // While a batch is open, new components wait for their Awake until the batch closes, so a
  // template's whole tree and field values exist before any of its hooks run.
  void BeginBatch() { ++batch_; }
  void EndBatch(SceneObject* root);

  // Frame phases, called by the loop.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunApplicationQuit();
  void CollectGarbage();
  RoutineScheduler& Routines() { return routines_; }

  // Destroys everything (end of a run).
  void Clear();

 private:
  friend class SceneObject;
  friend class Node;
  friend class Component;
  struct Slot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 0;
  };
  void Register(Component* c);
  void RefreshActivation(SceneObject& object);
  void RefreshComponent(Component* c, bool objectActive);
  void OnHierarchyActiveMaybeChanged(SceneObject& object, bool wasActive);
  void DestroyTree(SceneObject& object);
  void RetireComponent(Component* c);
  // The components that may have one per-step or per-frame hook, in the order they came.
  struct HookList {
    uint8_t bit;  // Component::kLacks...
    std::vector<Component*> list;
    int walking = 0;
  };
  // Every running component of the list that has its hook.
  template <class F>
  void ForEachRunning(HookList& hook, F&& f);

  // The components of one type (each with its pointer as that type), found again only when a
  // component has come or gone since: a frame asks for every renderer, trail, particle
  // emitter, label and camera, some of them many times, and a type test of every component
  // each time was a tenth of the game thread's frame.
  struct KindList {
    uint64_t epoch = 0;
    std::vector<std::pair<Component*, void*>> items;
  };
  template <class T>
  const KindList& KindOf() const {
    KindList& kind = kinds_[std::type_index(typeid(T))];
    if (kind.epoch != componentsEpoch_) {
      kind.items.clear();
      for (Component* c : components_)
        if (T* t = dynamic_cast<T*>(c)) kind.items.emplace_back(c, t);
      kind.epoch = componentsEpoch_;
    }
    return kind;
  }
  mutable std::unordered_map<std::type_index, KindList> kinds_;
  // Moves whenever components_ gains or loses one.
  uint64_t componentsEpoch_ = 1;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Node*> roots_;
  std::vector<Component*> components_;
  // FixedUpdate, Update, LateUpdate.
  std::array<HookList, 3> hooks_;
  std::unordered_map<uint64_t, Component*> liveComponents_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  bool startingBatch_ = false;
  std::deque<std::vector<Node*>> childWalks_;
  size_t walkDepth_ = 0;
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  RoutineScheduler routines_;
  // Ids are unique across scenes, so a stale id from an earlier run never names a new component.
  static inline uint64_t nextComponentId_ = 1;
  int batch_ = 0;
};

}  // namespace engine
