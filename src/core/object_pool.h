#pragma once
// Name-keyed reuse of scene objects made from object templates: everything the game makes at
// run time comes from here and goes back here instead of being destroyed.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/local_asset_mgr.h"
#include "core/singleton.h"
#include "platform/scene/scene.h"

class ObjectPool : public Singleton<ObjectPool> {
 public:
  void Init();
  void Clear();

  // Nothing (after the loader's error) when no template has that name.
  engine::SceneObject* Get(const std::string& path, const std::string& templateName,
                           bool isResetPos);
  engine::SceneObject* Get(const std::string& path, const std::string& templateName,
                           engine::Node* parentTrans, bool isResetPos);
  engine::SceneObject* Get(const std::string& templateName, bool isResetPos);
  engine::SceneObject* Get(const std::string& templateName, engine::Node* parentTrans,
                           bool isResetPos);
  engine::SceneObject* Recycle(engine::SceneObject* o, bool isResetParent);

  engine::Node* PoolTrans() const { return Root(); }
  engine::Node* GetTrans() const { return Root(); }
  // How many recycled objects wait under a key (template name + "(Clone)").
  int PooledCount(const std::string& key) const;
  // Every object waiting in the pool for reuse, into out (cleared first; destroyed ones left out).
  void CollectPooled(std::vector<engine::SceneObject*>& out) const;

 private:
  engine::SceneObject* GetGO(const std::string& path, const std::string& templateName,
                             engine::Node* parentTrans, bool isResetPos);
  engine::Node* Root() const;

  // First in, first out, in an array that keeps its memory: objects cycle through the pool all
  // the time, and a deque would take and free blocks as they go.
  struct Waiting {
    std::vector<engine::ObjectHandle> items;
    size_t head = 0;
    bool Empty() const { return head == items.size(); }
    size_t Size() const { return items.size() - head; }
    void Push(engine::ObjectHandle h);
    engine::ObjectHandle Pop();
  };
  std::unordered_map<std::string, Waiting> poolDic;
  std::unordered_map<std::string, LocalAssetMgr::Template> GODic;
  engine::ObjectHandle poolTrans;
  std::string key_;  // the clone name being looked up, kept so a lookup builds no new string
};
