/*
 * Keeps one UI root alive across scenes and places windows on the canvas for their type. Awake
 * claims the role by storing its id in instance_, Instance resolves that id in the current scene,
 * and Ensure creates the root from its template when nothing resolves.
 */
#include "ui/ui_root_two_d.h"

#include "core/local_asset_mgr.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/templates/object_template.h"

UIRootTwoD* UIRootTwoD::Instance() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().GetScene().ResolveComponent<UIRootTwoD>(instance_);
}

UIRootTwoD* UIRootTwoD::Ensure() {
  if (UIRootTwoD* r = Instance()) return r;
  if (auto t = LocalAssetMgr::Instance().Load_UIPrefab("UIRootTwoD")) {
    engine::SceneObject* go = engine::TemplateLibrary::Instantiate(*t, nullptr);
    // Instantiate is expected to have run Awake, which sets instance_, so the new root is found
    // through Instance.
    if (UIRootTwoD* r = Instance()) return r;
    engine::Log::Error("ui/Prefab/UIRootTwoD has no UIRootTwoD component");
    go->GetScene().Destroy(go);
  }
  return nullptr;
}

void UIRootTwoD::Awake() {
  // The first root keeps the role; a later one destroys its own object and leaves instance_ alone.
  if (Instance() && Instance() != this) {
    engine::Log::Info(" UIRoot2D Already Awaked !!! ");
    GameObject().GetScene().Destroy(&GameObject());
    return;
  }
  instance_ = Id();
  GameObject().keepOnSceneChange = true;
  // Canvases not set otherwise are the children of these names.
  auto find = [this](engine::Canvas*& slot, const char* name) {
    // A canvas already assigned is kept, and only an empty slot is looked up by name.
    if (slot) return;
    if (engine::Node* n = Transform().Find(name)) slot = n->Object().GetComponent<engine::Canvas>();
    if (!slot) engine::Log::Error(std::string("UIRootTwoD: no canvas at '") + name + "'");
  };
  find(normalCanvas, "normalCanvas");
  find(modalCanvas, "modalCanvas");
  find(tipCanvas, "tipCanvas");
  find(systemCanvas, "systemCanvas");
}

void UIRootTwoD::SortWindow(engine::Node* winTransform, WindowType winType) {
  if (!winTransform) return;
  engine::Canvas* canvas = nullptr;
  switch (winType) {
    case WindowType::Normal:
      canvas = normalCanvas;
      break;
    case WindowType::Modal:
      canvas = modalCanvas;
      break;
    case WindowType::Tips:
      canvas = tipCanvas;
      break;
    case WindowType::System:
      canvas = systemCanvas;
      break;
  }
  // When the canvas is missing the window stays under its present parent.
  if (canvas) winTransform->SetParent(&canvas->Transform(), false);
}
