/*
 * Hands out scene objects by template name, reusing a recycled one before making a new one. The
 * Get overloads all end in GetGO, which looks in poolDic first, then in the template cache GODic,
 * and loads the template only when both fail. Recycle closes the loop by filing the object under
 * its own name, so that name has to match the key GetGO builds. The pool holds handles, not
 * pointers, and resolves them again on use. Init makes the object that serves as the default
 * parent.
 */
#include "core/object_pool.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace {
engine::Scene& CurrentScene() {
  return engine::Engine::Current().GetScene();
}
}  // namespace

void ObjectPool::Init() {
  poolTrans = CurrentScene().CreateObject("Pool")->Handle();
}

// Only forgets handles and templates; it destroys no object and leaves poolTrans as it is.
void ObjectPool::Clear() {
  poolDic.clear();
  GODic.clear();
}

// Null when the pool object no longer resolves, for instance before Init has run.
engine::Node* ObjectPool::Root() const {
  engine::SceneObject* o = CurrentScene().Resolve(poolTrans);
  return o ? &o->Transform() : nullptr;
}

engine::SceneObject* ObjectPool::Get(const std::string& path, const std::string& templateName,
                                     bool isResetPos) {
  return GetGO(path, templateName, Root(), isResetPos);
}
engine::SceneObject* ObjectPool::Get(const std::string& path, const std::string& templateName,
                                     engine::Node* parentTrans, bool isResetPos) {
  return GetGO(path, templateName, parentTrans, isResetPos);
}
engine::SceneObject* ObjectPool::Get(const std::string& templateName, bool isResetPos) {
  return GetGO("", templateName, Root(), isResetPos);
}
engine::SceneObject* ObjectPool::Get(const std::string& templateName, engine::Node* parentTrans,
                                     bool isResetPos) {
  return GetGO("", templateName, parentTrans, isResetPos);
}

engine::SceneObject* ObjectPool::GetGO(const std::string& path, const std::string& templateName,
                                       engine::Node* parentTrans, bool isResetPos) {
  engine::Scene& scene = CurrentScene();
  key_.assign(templateName).append("(Clone)");
  engine::SceneObject* obj = nullptr;
  if (auto it = poolDic.find(key_); it != poolDic.end()) {
    // Objects destroyed behind the pool's back are skipped, not handed out.
    while (!it->second.Empty() && !obj) obj = scene.Resolve(it->second.Pop());
    if (obj) {
      // The name is the pool key, so it is set again here in case it changed while the object
      // waited.
      obj->SetName(key_);
      obj->Transform().SetParent(parentTrans, true);
    }
  }
  if (!obj) {
    // A new object's components may take objects from the pool as they wake, which reuses key_.
    const std::string key = key_;
    LocalAssetMgr::Template t;
    if (auto g = GODic.find(templateName); g != GODic.end()) {
      t = g->second;
    } else {
      t = LocalAssetMgr::Instance().Load_Prefab(path.empty() ? templateName
                                                             : path + "/" + templateName);
      // A failed load is not cached, so the next call tries the loader again.
      if (!t) return nullptr;
      GODic[templateName] = t;
    }
    obj = engine::TemplateLibrary::Instantiate(*t, parentTrans);
    obj->SetName(key);
  }
  if (isResetPos) {
    obj->Transform().SetLocalPosition({0, 0, 0});
    obj->Transform().SetLocalEulerAngles({0, 0, 0});
  }
  // Activation comes last, after the parent and the optional reset are in place.
  obj->SetActive(true);
  return obj;
}

engine::SceneObject* ObjectPool::Recycle(engine::SceneObject* o, bool isResetParent) {
  if (!o) return o;
  // An object made from template "Boat" is filed under "Boat(Clone)", the key GetGO looks for.
  poolDic[o->Name()].Push(o->Handle());
  if (isResetParent) o->Transform().SetParent(Root(), true);
  o->SetActive(false);
  return o;
}

// Counts stored handles, including those whose object has since been destroyed; CollectPooled
// leaves these out.
int ObjectPool::PooledCount(const std::string& key) const {
  auto it = poolDic.find(key);
  return it == poolDic.end() ? 0 : static_cast<int>(it->second.Size());
}

// With 4 slots and head = 2, the two waiting handles move to the front and head returns to 0. At
// most head handles are moved, so the cost stays in line with the pops before it.
void ObjectPool::Waiting::Push(engine::ObjectHandle h) {
  // Handed-out slots at the front are reused once they are the larger part.
  if (head > 0 && head * 2 >= items.size()) {
    items.erase(items.begin(), items.begin() + static_cast<long>(head));
    head = 0;
  }
  items.push_back(h);
}

// The caller must check Empty first. Draining the last handle resets the array but keeps its
// memory.
engine::ObjectHandle ObjectPool::Waiting::Pop() {
  engine::ObjectHandle h = items[head++];
  if (head == items.size()) {
    items.clear();
    head = 0;
  }
  return h;
}

void ObjectPool::CollectPooled(std::vector<engine::SceneObject*>& out) const {
  out.clear();
  engine::Scene& scene = CurrentScene();
  for (const auto& [key, waiting] : poolDic)
    for (size_t i = waiting.head; i < waiting.items.size(); ++i)
      if (engine::SceneObject* o = scene.Resolve(waiting.items[i])) out.push_back(o);
}
