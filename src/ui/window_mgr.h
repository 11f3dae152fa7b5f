#pragma once
// Creates each window from its template on first use, keeps it for the run, opens and closes it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "platform/engine/engine.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_name.h"
#include "ui/base_window.h"

// One pooled dimming mask.
class MaskItemView {
 public:
  explicit MaskItemView(engine::SceneObject* go);
  engine::SceneObject* ItemGO() const;
  UIMaskState State() const { return state_; }
  // Puts the mask directly beneath the window node and shows it.
  void SetData(engine::Node* winTR);
  void ClearData();

 private:
  engine::ObjectHandle itemGO_;
  UIMaskState state_ = UIMaskState::None;
};

class WindowMgr : public Singleton<WindowMgr> {
 public:
  // Component ids of the windows (0: the template failed); see GetWindow.
  std::unordered_map<std::string, uint64_t> allList;
  std::vector<std::string> openList;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

  void Init() {}
  void Clear() {}

  template <class T>
  void OpenWindow() {
    OpenWindow(engine::TypeName<T>());
  }
  void OpenWindow(const std::string& winName);
  template <class T>
  void CloseWindow() {
    CloseWindow(engine::TypeName<T>());
  }
  void CloseWindow(const std::string& winName);
  void CloseGroupWindow(int group);
  BaseWindow* GetWindow(const std::string& name);
  MaskItemView* GetMaskView(engine::Node* winTR);
  bool IsOpen(const std::string& winName) const;

 private:
  BaseWindow* InstantiateWin(const std::string& winName);
};

template <class T>
T* BaseWindowWrapper<T>::Instance() {
  engine::Scene& scene = engine::Engine::Current().GetScene();
  if (T* t = scene.ResolveComponent<T>(instance_)) return t;
  T* t = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(engine::TypeName<T>()));
  instance_ = t ? t->Id() : 0;
  return t;
}
