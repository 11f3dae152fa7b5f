/*
 * Keeps objects in numbered slots and drives their components through life. A new component is
 * refreshed into Awake and OnEnable, waits in pendingStart_ for RunStarts, and is then called by
 * the frame phases through the hook lists. Activation changes walk the subtree and use the same
 * refresh. Destruction runs the closing hooks at once but parks the memory in the dead lists, so
 * raw pointers held by a walk in progress stay valid; CollectGarbage frees that memory and so must
 * run outside every walk and hook.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <exception>

#include "platform/log/log.h"

namespace engine {
namespace {

// A hook that throws is reported with the component's type and the game carries on.
template <class F>
void SafeCall(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(c->TypeName() + "." + hook + " failed on '" + c->GameObject().Name() +
               "': " + e.what());
  } catch (...) {
    Log::Error(c->TypeName() + "." + hook + " failed on '" + c->GameObject().Name() + "'");
  }
}

}  // namespace

// RunFixedUpdate, RunUpdate and RunLateUpdate pick their list by position (0, 1 and 2), so this
// order must match theirs.
Scene::Scene()
    : hooks_{HookList{Component::kLacksFixedUpdate, {}, 0},
             HookList{Component::kLacksUpdate, {}, 0},
             HookList{Component::kLacksLateUpdate, {}, 0}} {}

Scene::~Scene() {
  // Done in the destructor's body, while the members that OnDisable and OnDestroy may reach
  // through the scene still exist.
  Clear();
}

SceneObject* Scene::CreateObject(std::string name, Node* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  // Raised on each use of the slot: the first object in slot 0 gets handle {0, 1}, the next one
  // {0, 2}, and Resolve then turns the old handle away.
  ++slot.generation;
  slot.object =
      std::make_unique<SceneObject>(*this, std::move(name), ObjectHandle{index, slot.generation});
  SceneObject* obj = slot.object.get();
  roots_.push_back(&obj->node_);
  if (parent) obj->node_.SetParent(parent, false);
  return obj;
}

SceneObject* Scene::Resolve(ObjectHandle h) const {
  if (h.IsNull() || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  // destroyed_ is set only after the object's own components have run OnDestroy, so its handle
  // still resolves inside those hooks.
  if (s.generation != h.generation || !s.object || s.object->destroyed_) return nullptr;
  return s.object.get();
}

Component* Scene::ResolveComponent(uint64_t id) const {
  auto it = liveComponents_.find(id);
  return it == liveComponents_.end() ? nullptr : it->second;
}

SceneObject* Scene::Find(std::string_view name) const {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Node* root : roots_) {
    SceneObject& o = root->Object();
    if (o.destroyed_ || o.Name() != head) continue;
    if (slash == std::string_view::npos) {
      if (o.ActiveInHierarchy()) return &o;
      continue;
    }
    // For "a/b/c" the root must be named "a" and "b/c" is looked up below it. If that fails, other
    // roots with the same name get their turn.
    Node* n = root->Find(name.substr(slash + 1));
    if (n && n->Object().ActiveInHierarchy()) return &n->Object();
  }
  if (slash != std::string_view::npos) return nullptr;
  // Not a root: any active object in the scene with that name, in creation order.
  for (const Slot& s : slots_)
    if (s.object && !s.object->destroyed_ && s.object->Name() == name &&
        s.object->ActiveInHierarchy())
      return s.object.get();
  return nullptr;
}

int Scene::ObjectCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
    return s.object && !s.object->destroyed_;
  }));
}

void Scene::Register(Component* c) {
  c->id_ = nextComponentId_++;
  components_.push_back(c);
  ++componentsEpoch_;
  // A new component joins all three lists; ForEachRunning later drops it from those whose hook it
  // lacks.
  for (HookList& hook : hooks_) hook.list.push_back(c);
  liveComponents_[c->id_] = c;
  if (batch_ == 0) RefreshComponent(c, c->owner_->ActiveInHierarchy());
}

void Scene::EndBatch(SceneObject* root) {
  if (batch_ > 0) --batch_;
  // With nested batches only the outermost call gets here, so its root has to contain everything
  // built meanwhile.
  if (batch_ == 0 && root && !root->destroyed_) RefreshActivation(*root);
}

void Scene::RefreshComponent(Component* c, bool objectActive) {
  if (c->destroyed_) return;
  if (objectActive && !c->awoken_) {
    // Each flag is set before its hook runs, so a hook that leads back here does not run a second
    // time. Awake ignores enabled_: a disabled component on an active object still gets it.
    c->awoken_ = true;
    SafeCall(c, "Awake", [&] { c->Awake(); });
    if (c->destroyed_) return;
  }
  bool want = objectActive && c->enabled_ && c->awoken_;
  if (want && !c->live_) {
    c->live_ = true;
    SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    // Turning a component off and on before its Start queues it twice; RunStarts skips the second
    // entry because started_ is set by then.
    if (!c->started_) pendingStart_.push_back(c);
  } else if (!want && c->live_) {
    c->live_ = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
  }
}

void Scene::RefreshActivation(SceneObject& object) {
  if (object.destroyed_) return;
  bool active = object.ActiveInHierarchy();
  if (!active) {
    for (auto& c : object.components_) routines_.StopAllOf(c->id_);
  }
  // Hooks may add components; walk by index over a stable count.
  size_t n = object.components_.size();
  // The second bound covers hooks that destroy a component, which shrinks the vector. Components
  // added by a hook are left to Register.
  for (size_t i = 0; i < n && i < object.components_.size(); ++i)
    RefreshComponent(object.components_[i].get(), active);
  // Hooks may reparent children; the walk goes over a copy, one kept per depth of the tree so
  // that (de)activating pooled objects takes no memory.
  if (childWalks_.size() <= walkDepth_) childWalks_.emplace_back();
  // This reference outlives deeper calls that add entries of their own; a deque keeps it valid
  // when growing at the end, where a vector could move its elements.
  std::vector<Node*>& children = childWalks_[walkDepth_];
  children.assign(object.node_.Children().begin(), object.node_.Children().end());
  struct Depth {
    size_t& depth;
    ~Depth() { --depth; }
  } nested{++walkDepth_};
  // A child destroyed by an earlier hook is still in memory, and the call returns at once on its
  // destroyed_ flag.
  for (Node* child : children) RefreshActivation(child->Object());
}

void Scene::OnHierarchyActiveMaybeChanged(SceneObject& object, bool wasActive) {
  if (batch_ > 0) return;
  // Switching off an object under an inactive parent goes from false to false and runs no hooks.
  if (object.ActiveInHierarchy() != wasActive) RefreshActivation(object);
}

void Scene::RetireComponent(Component* c) {
  if (c->destroyed_) return;
  if (c->live_) {
    c->live_ = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
  }
  // A component that never awoke gets no OnDestroy. The id is dropped after the hooks, so
  // ResolveComponent still finds the component while they run.
  if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  routines_.StopAllOf(c->id_);
  liveComponents_.erase(c->id_);
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  RetireComponent(c);
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Ownership moves instead of ending here, since the caller may be one of this component's own
    // hooks or a walk that still holds its pointer.
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Scene::DestroyTree(SceneObject& object) {
  if (object.destroyed_) return;
  for (size_t i = 0; i < object.components_.size(); ++i)
    RetireComponent(object.components_[i].get());
  object.destroyed_ = true;
  std::vector<Node*> children = object.node_.Children();
  for (Node* child : children) DestroyTree(child->Object());
  // Looked up only after the hooks and the recursion: they may create objects and grow slots_,
  // which would leave an earlier reference dangling.
  Slot& slot = slots_[object.handle_.index];
  freeSlots_.push_back(object.handle_.index);
  deadObjects_.push_back(std::move(slot.object));
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  Node& node = object->node_;
  DestroyTree(*object);
  // The node can still be used because DestroyTree only moved its object to deadObjects_. Nodes
  // further down are not detached one by one.
  node.Detach();
}

template <class F>
void Scene::ForEachRunning(HookList& hook, F&& f) {
  // Components registered during the walk wait for the next one. A walk leaves out, for good,
  // the components found to lack the hook and the destroyed ones; a walk inside a walk (a hook
  // running a frame phase itself) leaves the list as it is.
  std::vector<Component*>& list = hook.list;
  size_t n = list.size();
  bool outer = hook.walking == 0;
  ++hook.walking;
  struct Walking {
    int& depth;
    ~Walking() { --depth; }
  } walking{hook.walking};
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    // Read by index because a hook that registers a component may make the vector reallocate.
    Component* c = list[i];
    if (!c->destroyed_ && c->live_ && c->started_ && !(c->lacks_ & hook.bit)) f(c);
    // Tested after the call, so a component destroyed during it, or marked by then as lacking the
    // hook, drops out in this same walk. One that is merely disabled or not started stays.
    if (outer && (c->destroyed_ || (c->lacks_ & hook.bit))) continue;
    if (outer) list[kept++] = c;
  }
  // With A B C D and B destroyed, kept ends at 3 and the list becomes A C D; an E added during the
  // walk sits past n and moves up behind D.
  if (outer)
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::RunStarts() {
  // Starts may create components that want a Start of their own this frame.
  // The batch is kept between frames and swapped with the queue, so both keep their memory.
  while (!pendingStart_.empty()) {
    std::vector<Component*> local;
    // A Start that calls RunStarts itself gets a local batch, because the outer call is still
    // going through startBatch_.
    std::vector<Component*>& batch = startingBatch_ ? local : startBatch_;
    startingBatch_ = true;
    batch.clear();
    batch.swap(pendingStart_);
    struct Starting {
      bool& flag;
      bool outer;
      ~Starting() {
        if (outer) flag = false;
      }
    } starting{startingBatch_, &batch == &startBatch_};
    for (Component* c : batch) {
      // One disabled before its Start is queued again when it is enabled.
      if (c->destroyed_ || c->started_ || !c->live_) continue;
      // Set before the call, so a Start that throws is not tried again and the component still
      // gets its updates.
      c->started_ = true;
      SafeCall(c, "Start", [&] { c->Start(); });
    }
  }
}

void Scene::RunFixedUpdate() {
  ForEachRunning(hooks_[0],
                 [](Component* c) { SafeCall(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
}
void Scene::RunUpdate() {
  ForEachRunning(hooks_[1], [](Component* c) { SafeCall(c, "Update", [&] { c->Update(); }); });
}
void Scene::RunLateUpdate() {
  ForEachRunning(hooks_[2],
                 [](Component* c) { SafeCall(c, "LateUpdate", [&] { c->LateUpdate(); }); });
}
void Scene::RunApplicationQuit() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Inactive and disabled components are called too, as long as they once awoke.
    if (!c->destroyed_ && c->awoken_)
      SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void Scene::CollectGarbage() {
  if (deadObjects_.empty() && deadComponents_.empty()) return;
  auto dead = [](Component* c) { return c->destroyed_; };
  std::erase_if(components_, dead);
  // Makes the lists cached by KindOf rebuild before their next use, so they never hand out the
  // pointers freed below.
  ++componentsEpoch_;
  for (HookList& hook : hooks_) std::erase_if(hook.list, dead);
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](Component* c) { return c->destroyed_; }),
                      pendingStart_.end());
  deadComponents_.clear();
  deadObjects_.clear();
}

void Scene::Clear() {
  // A copy, because hooks run during destruction can change roots_. A root destroyed by another's
  // hook stays in memory until CollectGarbage, and Destroy ignores it.
  std::vector<Node*> roots = roots_;
  for (Node* r : roots) Destroy(&r->Object());
  CollectGarbage();
  routines_.Clear();
}

}  // namespace engine
