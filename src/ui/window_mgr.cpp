/*
 * Makes windows by name on first request, caches their component ids in allList and tracks the
 * open ones in openList. Opening, closing and closing by group all go through GetWindow, which
 * resolves a cached id or has InstantiateWin build the window. openList changes before DoOpen or
 * DoClose runs, so IsOpen already gives the new answer inside those calls. Masks are pooled
 * separately, as views that are reused once cleared.
 */
#include "ui/window_mgr.h"

#include <algorithm>

#include "core/local_asset_mgr.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/templates/object_template.h"
#include "ui/ui_root_two_d.h"

// Keeps a handle that is resolved on each use, so a mask destroyed along with its parent leaves no
// stale pointer.
MaskItemView::MaskItemView(engine::SceneObject* go)
    : itemGO_(go ? go->Handle() : engine::ObjectHandle{}) {}

engine::SceneObject* MaskItemView::ItemGO() const {
  return engine::Engine::Current().GetScene().Resolve(itemGO_);
}

void MaskItemView::SetData(engine::Node* winTR) {
  engine::SceneObject* go = ItemGO();
  if (!go || !winTR) return;
  go->SetLayer(winTR->Object().Layer());
  go->SetName("Mask");
  // Mask and window need the same parent, since sibling order counts only among the children of
  // one node.
  go->Transform().SetParent(winTR->Parent(), false);
  int i = winTR->GetSiblingIndex();
  go->Transform().SetSiblingIndex(i);
  // With the window at index 2 and the mask arriving from behind it in the list, the mask takes 2
  // and the window 3. Later siblings are drawn on top.
  winTR->SetSiblingIndex(i + 1);
  state_ = UIMaskState::Use;
  go->SetActive(true);
}

void MaskItemView::ClearData() {
  // The state is reset even when the object is gone; GetMaskView also tests ItemGO, so such an
  // entry is not picked again.
  state_ = UIMaskState::None;
  if (engine::SceneObject* go = ItemGO()) go->SetActive(false);
}

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
  engine::Scene& scene = engine::Engine::Current().GetScene();
  if (auto it = allList.find(name); it != allList.end()) {
    // A stored 0 records a failed build, so the template is not tried again for that name.
    if (it->second == 0) return nullptr;
    if (auto* w = scene.ResolveComponent<BaseWindow>(it->second)) return w;
    // Made in an earlier run of the engine: that window is gone, make it anew.
    allList.erase(it);
  }
  BaseWindow* w = InstantiateWin(name);
  allList[name] = w ? w->Id() : 0;
  return w;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
  auto t = LocalAssetMgr::Instance().Load_UI(winName);
  if (!t) {
    engine::Log::Error("无法获得窗口" + winName + "资源！");
    return nullptr;
  }
  // Built on a canvas so that its layout (and what InitCtrl reads of it) is the real one; every
  // canvas of the root has the same size.
  UIRootTwoD* root = UIRootTwoD::Ensure();
  // Without a root or a normal canvas the window is still made, only with no parent.
  engine::Node* parent = root && root->normalCanvas ? &root->normalCanvas->Transform() : nullptr;
  engine::SceneObject* go = engine::TemplateLibrary::Instantiate(*t, parent);
  go->SetName("Win_" + winName);
  auto* win = go->GetComponent<BaseWindow>();
  if (win) win->winName_ = winName;
  // A new window starts hidden, so calling GetWindow alone shows nothing.
  go->SetActive(false);
  if (!win) {
    engine::Log::Error("预制上没有挂对应的脚本:" + winName);
    return nullptr;
  }
  // The normal canvas was only a first parent; the window's type can be read only now that its
  // component is known.
  if (root) root->SortWindow(&go->Transform(), win->windowInfo()->windowType);
  return win;
}

void WindowMgr::OpenWindow(const std::string& winName) {
  BaseWindow* win = GetWindow(winName);
  if (!win) {
    engine::Log::Error("open window fail window is null " + winName);
    return;
  }
  // Stops here for an open window, so its name does not enter openList twice and the group step
  // below does not close it.
  if (win->hasOpen) return;
  // Has to run before the push below: once listed, the new window would be found as a member of
  // its own group.
  if (int group = win->windowInfo()->group; group != 0) CloseGroupWindow(group);
  openList.push_back(winName);
  // The last sibling is drawn last, which puts the window above the others under the same parent.
  win->Transform().SetAsLastSibling();
  win->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
  BaseWindow* win = GetWindow(winName);
  if (!win) {
    engine::Log::Error("open window fail window is null " + winName);
    return;
  }
  if (!win->hasOpen) return;
  openList.erase(std::remove(openList.begin(), openList.end(), winName), openList.end());
  win->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
  // Closing a window can erase its name from openList, which would invalidate a loop running over
  // that list, so the loop uses a copy.
  std::vector<std::string> copy = openList;
  for (const std::string& name : copy) {
    BaseWindow* win = GetWindow(name);
    if (win && win->windowInfo()->group == group) win->CloseWindow();
  }
}

MaskItemView* WindowMgr::GetMaskView(engine::Node* winTR) {
  MaskItemView* item = nullptr;
  for (auto& m : maskItemViewList)
    if (m->State() == UIMaskState::None && m->ItemGO()) {
      item = m.get();
      break;
    }
  if (!item) {
    auto t = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    if (!t) return nullptr;
    engine::SceneObject* go =
        engine::TemplateLibrary::Instantiate(*t, winTR ? winTR->Parent() : nullptr);
    // Each view is held by its own unique_ptr, so pointers already handed out stay valid when the
    // vector grows.
    maskItemViewList.push_back(std::make_unique<MaskItemView>(go));
    item = maskItemViewList.back().get();
  }
  item->SetData(winTR);
  return item;
}

// Reads openList alone, so asking about a window does not create it, unlike GetWindow.
bool WindowMgr::IsOpen(const std::string& winName) const {
  return std::find(openList.begin(), openList.end(), winName) != openList.end();
}
