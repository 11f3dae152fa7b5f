/*
 * Plain data with defaults: a window left untouched is Normal, has no animation and no mask, and
 * belongs to no group.
 */
#pragma once
// Per-window settings carried by every window template's root.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

// WindowMgr hands this to the root's SortWindow right after it creates the window.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };

enum class OpenAnimType {
  None = 0,
  Position = 1,
  Scale = 2,
  Alpha = 3,
  ScaleAndAlpha = 4,
  Custom = 5
};

enum class UIMaskState { None = 0, Use = 1 };

class WindowInfo : public engine::Component {
 public:
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;
  bool closeOnEmpty = false;
  bool mask = false;
  engine::Vec3 defaultPos;
  engine::Vec3 openPos;
  // 0 means no group. Opening a window with another value first closes the open windows that share
  // it.
  int group = 0;
};
