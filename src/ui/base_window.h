#pragma once
// The base of every window: the hooks the window manager calls at open and close, the open and
// close animations, the dimming mask and the tap-outside background.
#include <optional>
#include <string>

#include "platform/gui/canvas_group.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_name.h"
#include "ui/window_info.h"
#include "ui/window_tween.h"

class MaskItemView;

class BaseWindow : public engine::Component {
 public:
  engine::SceneObject* emptyClose = nullptr;
  MaskItemView* mask = nullptr;
  bool hasOpen = false;
  engine::CanvasGroup* canvasGroup = nullptr;

  WindowInfo* windowInfo();
  // The class name the window manager keys this window by.
  const std::string& WindowName() const { return winName_; }

  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  // Releases the mask and hides the window; overrides call this.
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  virtual void CloseWindow();

  void DoOpen();
  void DoClose(bool needPlay);
  void ResetWindow();
  void PlayOpenAnim();
  void PlayCloseAnim();
  void AddMask();
  void AddClose();
  void OnDestory();

  bool HasTweener() const { return tweener.has_value(); }

  // Window creation steps; windows put theirs in InitCtrl.
  void Awake() final;
  // Drives the window's tweens; windows put their per-frame work in OnUpdate.
  void Update() final;

 protected:
  virtual void OnUpdate() {}

 private:
  friend class WindowMgr;
  void KillTweens();
  void StartTween(WindowTween tween, bool alongside);

  WindowInfo* m_windowInfo = nullptr;
  std::optional<WindowTween> tweener;
  std::optional<WindowTween> alongside_;
  std::string winName_;
};

template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  // The window of class T, created hidden on first use; never opens it. Null when its template
  // is missing or carries another class.
  static T* Instance();

 private:
  static inline uint64_t instance_ = 0;
};

// BaseWindowWrapper<T>::Instance is defined with the window manager.
#include "ui/window_mgr.h"
