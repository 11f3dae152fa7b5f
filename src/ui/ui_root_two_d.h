#pragma once
// Owns the four screen-space canvases windows live on; one per run.
#include "platform/gui/canvas.h"
#include "platform/scene/component.h"
#include "ui/window_info.h"

class UIRootTwoD : public engine::Component {
 public:
  engine::Canvas* normalCanvas = nullptr;
  engine::Canvas* modalCanvas = nullptr;
  engine::Canvas* tipCanvas = nullptr;
  engine::Canvas* systemCanvas = nullptr;

  static UIRootTwoD* Instance();
  // The root in the scene, or one made from "ui/Prefab/UIRootTwoD" when there is none.
  static UIRootTwoD* Ensure();

  void SortWindow(engine::Node* winTransform, WindowType winType);
  void Awake() override;

 private:
  static inline uint64_t instance_ = 0;
};
